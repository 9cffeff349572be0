// Text conversion for the toolkits, shared by drawing, chrome and dialogs.
#include "utf8_text.h"

#include <glib.h>

#include <cstring>

namespace gtkplat {

namespace {

// GLib's check alone: it accepts nothing that the shared check refuses.
bool is_utf8(const std::string &s) { return g_utf8_validate(s.data(), gssize(s.size()), nullptr); }

// From the local code page, or from Latin-1 (which takes every byte) when
// the local one cannot read the text either.
std::string from_code_page(const std::string &s) {
  gchar *conv = g_locale_to_utf8(s.data(), gssize(s.size()), nullptr, nullptr, nullptr);
  if (!conv || !g_utf8_validate(conv, -1, nullptr)) {
    g_free(conv);
    conv = g_convert(s.data(), gssize(s.size()), "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
  }
  std::string out = conv ? conv : "";
  g_free(conv);
  return out;
}

std::string convert(std::string s) {
  if (s.empty() || is_utf8(s)) return s;
  return from_code_page(s);
}

}  // namespace

std::string text_as_utf8(const char *s) { return s ? convert(s) : std::string(); }

std::string text_as_utf8(const char *s, size_t n) {
  if (!s) return {};
  std::string head(s, strnlen(s, n));
  if (head.empty() || is_utf8(head)) return head;
  // UTF-8 cut inside its last character (the rest lies beyond n): seen as
  // UTF-8 only when what comes before holds a character of more than one
  // byte, since "caf\xe9" is a whole Latin-1 word that merely looks cut.
  const gchar *end = nullptr;
  g_utf8_validate(head.data(), gssize(head.size()), &end);
  size_t good = size_t(end - head.data());
  bool partial = g_utf8_get_char_validated(end, gssize(head.size() - good)) == gunichar(-2);
  bool multibyte = g_utf8_strlen(head.data(), gssize(good)) < glong(good);
  if (partial && multibyte) {
    head.resize(good);
    if (is_utf8(head)) return head;
  }
  return from_code_page(head);
}

std::string piece_as_utf8(const std::string &s) { return convert(s); }

}  // namespace gtkplat
