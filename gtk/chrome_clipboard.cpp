// Clipboard text on the CLIPBOARD selection. The reads wait for the owner's
// answer, running the main loop meanwhile.
#include <cstring>
#include <string>

#include "chrome_parts.h"
#include "saturate.h"
#include "utf8_text.h"

namespace gtkplat {

namespace {

GtkClipboard *clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

}  // namespace

// The first `length` bytes (a negative length: the whole text), as UTF-8 by
// the layer's rule, never reading past the text's end. Answers `length`
// (the text's own length for a negative one), or 0 when nothing was put,
// which leaves the clipboard as it was.
int clipboard_set_text(const char *text, int length) {
  GtkClipboard *cb = clipboard();
  if (!text || length == 0 || !cb) return 0;
  if (length < 0) length = saturate_int(double(std::strlen(text)));
  std::string utf8 = text_as_utf8(text, size_t(length));
  if (utf8.empty()) return 0;
  gtk_clipboard_set_text(cb, utf8.data(), gint(utf8.size()));
  return length;
}

int clipboard_text_size() {
  GtkClipboard *cb = clipboard();
  if (!cb || !gtk_clipboard_wait_is_text_available(cb)) return 0;
  gchar *text = gtk_clipboard_wait_for_text(cb);
  int n = text ? saturate_int(double(std::strlen(text))) : 0;
  g_free(text);
  return n;
}

char *clipboard_get_text() {
  GtkClipboard *cb = clipboard();
  if (!cb || !gtk_clipboard_wait_is_text_available(cb)) return nullptr;
  return gtk_clipboard_wait_for_text(cb);
}

int clipboard_free_text(char *text) {
  g_free(text);
  return 0;
}

}  // namespace gtkplat
