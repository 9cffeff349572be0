// The message boxes: error, yes/no question and information over the main
// window, and the owner-less error box of the start-up, with printf-style
// messages formatted by the layer's bounded formatter.
#include <cstdarg>

#include "chrome_parts.h"
#include "format.h"
#include "win32_chrome.h"

namespace win32chrome {

int any_box(HWND owner, UINT type, const char *title, const char *fmt, va_list ap) {
  // The program is ending: no box, answered as if closed.
  if (swWinExit) return 0;
  // At most 4095 bytes, cut on a character boundary.
  char message[PLAT_TEXT_BUFFER];
  plat_vformat(message, sizeof message, fmt, ap);
  std::wstring wtitle = widen(title), wmessage = widen(message);
  if (owner && !IsWindow(owner)) owner = nullptr;
  return MessageBoxW(owner, wmessage.c_str(), wtitle.c_str(), type);
}

namespace {

const char *or_default(const char *title, const char *fallback) { return title ? title : fallback; }

}  // namespace

int error_msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = any_box(hwndMain, MB_ICONERROR, or_default(title, "Error"), fmt, ap);
  va_end(ap);
  return r;
}

int yesno_msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = any_box(hwndMain, MB_ICONQUESTION | MB_YESNO, or_default(title, "Please confirm"), fmt, ap);
  va_end(ap);
  return r == IDYES ? MSG_YES : MSG_NO;
}

int msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  any_box(hwndMain, MB_ICONINFORMATION, or_default(title, "Info"), fmt, ap);
  va_end(ap);
  return MSG_YES;
}

void error_msg(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  any_box(nullptr, MB_ICONERROR, "Error", fmt, ap);
  va_end(ap);
}

}  // namespace win32chrome
