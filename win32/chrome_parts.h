// Internal interfaces between the chrome files of the Win32 layer: the
// routines the main window's hooks reach, the common dialogs behind the tool
// bar, and the text conversions they share.
#ifndef ORBELUNE_WIN32_CHROME_PARTS_H
#define ORBELUNE_WIN32_CHROME_PARTS_H

#include <string>

#include "win32_core.h"

namespace win32chrome {

using namespace win32plat;

// Longest text handed to a control, in UTF-16 units (terminator included).
constexpr size_t kMaxUnits = 4096;

// The window procedures the core registers for its classes.
LRESULT CALLBACK DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WinProcTabCloseBtn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Places tool bar, tab strip, drawing area and status bar in the main
// window, top to bottom.
void resize_children();
// A tool bar button was pressed.
void on_toolbar_item_clicked(plat_toolbar_item *item);
// A click on the tool bar: the item whose button has that command id, or
// nothing when no button of an item has it.
void on_toolbar_command(UINT_PTR command);
// The tab strip's current tab changed by the user's click.
void on_tab_selected();

// Dialogs and other state released at the end of the run.
void dialog_shutdown();
void toolbar_shutdown();

// Common dialogs behind the tool bar. The file dialog fills `path` and
// answers true when a file was chosen. The font dialog answers true when a
// font was chosen, false when cancelled (which also drops an earlier
// choice). The print dialog prints through the application's callbacks when
// the chosen printer can be drawn on.
bool run_file_dialog(int kind, const char *filter, std::string &path);
bool run_font_dialog();
void run_print_dialog();

// The filter list of a file dialog: the item's "name;pattern;" pairs with
// every ';' a zero byte, closed by a second zero, in a buffer of `size`
// bytes (at most size - 2 bytes of the filter are used). An empty filter
// gives the single entry "*.*". Returns the bytes used, terminators included.
size_t build_filter_list(const char *filter, char *out, size_t size);

// Message formatted printf-style into a 4096-byte buffer, shown in a box.
int any_box(HWND owner, UINT type, const char *title, const char *fmt, va_list ap);

}  // namespace win32chrome

#endif
