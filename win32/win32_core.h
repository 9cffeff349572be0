// Internal interfaces between the core files of the Win32 layer: the
// routines they share (their slot functions are in win32_slots.h).
#ifndef ORBELUNE_WIN32_CORE_H
#define ORBELUNE_WIN32_CORE_H

#include <cstdarg>
#include <string>

#include "win32_slots.h"
#include "win32_state.h"

namespace win32plat {

// Every slot into the table (entry.cpp).
void fill_slots(plat_services &t);

// Run-time binding (binding.cpp). Each returns the start-up exit code, 0 on
// success, after showing the failure's message box.
int bind_blitra(const plat_services &t);
int bind_system_libraries();
void release_libraries();
// The start-up failure box: no owner, caption "Error", error icon.
void startup_error(const char *fmt, ...);

// Window procedure (wndproc.cpp).
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Virtual key to the contract's special-key code, 0 when it does not map.
int translate_vkey(WPARAM vk);
void doevents();
void win_impl_exit(int code);
// Places the children of the main window (the chrome's layout when given).
void layout_children();

// Redraw pass (draw.cpp).
void __begin_draw();
void __end_draw();
void read_system_colors();
// Pen and brush from the stored colours, brightness and opacity.
void push_pen();
void push_brush();

// Text (text.cpp).
wchar_t *WC(const char *s, wchar_t *out);
char *UTF8(const wchar_t *s, char *out);
// 8-bit text to UTF-16: as UTF-8 when it is valid UTF-8, else in the
// thread's ANSI code page; cut to fewer than `max_units` units, never inside
// a surrogate pair. Null gives the empty string.
std::wstring widen(const char *s, size_t max_units = WC_UNITS);
// UTF-16 to UTF-8 (the first `n` units, or up to the terminator).
std::string narrow(const wchar_t *s, size_t n = size_t(-1));
int font_use(int id);
// The same at the given size (0: the stock font's own).
int font_use_at(int id, int size);
int fontwdt();
int fonthgt();
int lenpixels(int *w, int *h, const char *fmt, ...);
void __get_stock_font_info(int id, const char **face, int *size, LOGFONTA **font);

// Caret (caret.cpp).
void caret_set(int state, int shape, int x, int y, int ch);
void __create_caret(int show);

// Timers (timers.cpp).
void __kill_timers();
void CALLBACK __proc_timer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

}  // namespace win32plat

#endif
