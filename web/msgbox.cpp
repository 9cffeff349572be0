// Message boxes of the web layer: the browser's own blocking alert and
// confirm boxes, the title as the box's first line.
#include <cstdarg>
#include <string>

#include "format.h"
#include "js_canvas.h"
#include "latin1_text.h"
#include "web_core.h"

namespace webplat {

namespace {

std::string message(const char *fmt, va_list ap) {
  char buf[PLAT_TEXT_BUFFER];
  size_t n = plat_vformat(buf, sizeof buf, fmt, ap);
  return plat::utf8_or_latin1(buf, n);
}

std::string title_or(const char *title, const char *fallback) {
  return title ? plat::utf8_or_latin1(title, std::char_traits<char>::length(title)) : fallback;
}

}  // namespace

int error_msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = message(fmt, ap);
  va_end(ap);
  if (text.empty() || __quitting) return 0;
  orb_js_alert(title_or(title, "Error").c_str(), text.c_str());
  return 0;
}

int yesno_msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = message(fmt, ap);
  va_end(ap);
  if (text.empty() || __quitting) return MSG_NO;
  return orb_js_confirm(title_or(title, "Please confirm").c_str(), text.c_str()) ? MSG_YES : MSG_NO;
}

// An information box has only OK, which answers no, as on GTK.
int msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = message(fmt, ap);
  va_end(ap);
  if (text.empty() || __quitting) return MSG_NO;
  orb_js_alert(title_or(title, "Info").c_str(), text.c_str());
  return MSG_NO;
}

}  // namespace webplat
