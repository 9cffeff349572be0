// Module state of the Win32 layer, in one place, shared by its concern files
// (entry and binding, window procedure, drawing, text and caret, timers, and
// the chrome and dialogs built on top of them). Everything here lives on the
// thread that runs the message loop; nothing is locked.
#ifndef ORBELUNE_WIN32_STATE_H
#define ORBELUNE_WIN32_STATE_H

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include "blitra.h"
#include "color_model.h"
#include "plat_services.h"
#include "text_style.h"

namespace win32plat {

// Entry and windows.
extern HINSTANCE hinstMain;
extern plat_services *fwplat;                                   // the services table; never freed
extern HWND hwndMain;                                           // top-level window, class "WinApp"
extern HWND hwndChild;                                          // the drawing area, class "ChildClass"
extern HWND hwndToolBar, hwndTab, hwndTabCloseBtn, hwndStatus;  // chrome
extern list *lstToolBarItems;                                   // plat_toolbar_item *, application-owned
extern list *lstTabPages;                                       // heap copies of the tab titles
extern list *lstStatusBar;                                      // plat_statusbar_item *, application-owned
extern int swWinExit;                                           // the message loop runs while it is 0
extern int TabHeight;                                           // height of the tab strip
extern int DialogSepHor, DialogSepVer;
extern HFONT hDialogFont;  // from the system caption font
extern HICON hIconMain;    // the program's icon, resource 200 (may be null)
extern int __exit_code;    // the code given to exit, 0 when never called

// What the chrome files plug into the core; win32chrome::install_hooks sets
// them (before the windows exist). Null members get the core's defaults.
struct ChromeHooks {
  void (*layout)();                         // main window resized: place the children
  WNDPROC tab_button_proc;                  // class "tabClassButton"
  WNDPROC dialog_proc;                      // class "DialogWindowClass"
  void (*toolbar_click)(UINT_PTR command);  // a tool bar button clicked (WM_COMMAND): its id
  void (*tab_click)();                      // NM_CLICK from the tab strip
  void (*shutdown)();                       // after the loop, before the windows go
};
extern ChromeHooks chrome_hooks;

enum { CURSOR_SLOT_ARROW, CURSOR_SLOT_TEXT, CURSOR_SLOT_WAIT, CURSOR_SLOTS };
extern HCURSOR cursors[CURSOR_SLOTS];

// Libraries bound at start and kept until the end.
extern HMODULE hBlitra, hWinGdi, hWinCtrl, hWinDlg, hUser32, hKernel32;
extern int dxResult;  // last status of blitra_init / blitra_render_start
extern INITCOMMONCONTROLSEX initCtrl;
extern WNDCLASSEXW wndclass, childclass, tabclassbutton, wndClassDialog;

// The window-class names, wide, converted once at start.
struct ClassNames {
  wchar_t WinApp[32], ToolbarWindow32[32], SysTabControl32[32], ChildClass[32], tabClassButton[32],
      msctls_statusbar32[32], DialogWindowClass[32];
};
extern ClassNames class_names;

// blitra.dll's exports, looked up by name; each keeps the export's type.
struct BlitraTable {
  decltype(&::blitra_init) dllBLITRA_init;
  decltype(&::blitra_exit) dllBLITRA_exit;
  decltype(&::blitra_render_start) dllBLITRA_render_start;
  decltype(&::blitra_render_end) dllBLITRA_render_end;
  decltype(&::blitra_color_pen) dllBLITRA_color_pen;
  decltype(&::blitra_color_brush) dllBLITRA_color_brush;
  decltype(&::blitra_usefont) dllBLITRA_usefont;
  decltype(&::blitra_set_text) dllBLITRA_set_text;
  decltype(&::blitra_fontw) dllBLITRA_fontw;
  decltype(&::blitra_fonth) dllBLITRA_fonth;
  decltype(&::blitra_lentextw) dllBLITRA_lentextw;
  decltype(&::blitra_outtextw) dllBLITRA_outtextw;
  decltype(&::blitra_cls) dllBLITRA_cls;
  decltype(&::blitra_line) dllBLITRA_line;
  decltype(&::blitra_dashline) dllBLITRA_dashline;
  decltype(&::blitra_rectangle) dllBLITRA_rectangle;
  decltype(&::blitra_circle) dllBLITRA_circle;
  decltype(&::blitra_polygon) dllBLITRA_polygon;
  decltype(&::blitra_linepath) dllBLITRA_linepath;
  // Beyond the nineteen, optional: without them screen copies give null.
  decltype(&::blitra_copy_area) dllBLITRA_copy_area;
  decltype(&::blitra_put_copy) dllBLITRA_put_copy;
  decltype(&::blitra_delete_copy) dllBLITRA_delete_copy;
  // Optional too: without it nothing is printed.
  decltype(&::blitra_render_start_dc) dllBLITRA_render_start_dc;
};
extern BlitraTable blitra;
extern blitra_iface dllBLITRA_iface;

// System entry points bound by name at start (gdi32, User32, Comctl32,
// Comdlg32, Kernel32); each keeps the real function's type.
struct DllTable {
  // gdi32.dll
  decltype(&::LineTo) dllLineTo;
  decltype(&::MoveToEx) dllMoveToEx;
  decltype(&::Rectangle) dllRectangle;
  decltype(&::Polygon) dllPolygon;
  decltype(&::Polyline) dllPolyline;
  decltype(&::Ellipse) dllEllipse;
  decltype(&::Arc) dllArc;
  decltype(&::TextOutA) dllTextOut;
  decltype(&::TextOutW) dllTextOutW;
  decltype(&::GetTextExtentPoint32A) dllGetTextExtentPoint;
  decltype(&::GetTextExtentPoint32W) dllGetTextExtentPointW;
  decltype(&::SetPixel) dllSetPixel;
  decltype(&::CreatePen) dllCreatePen;
  decltype(&::CreateSolidBrush) dllCreateSolidBrush;
  decltype(&::SelectObject) dllSelectObject;
  decltype(&::DeleteObject) dllDeleteObject;
  decltype(&::SetTextColor) dllSetTextColor;
  decltype(&::SetBkColor) dllSetBkColor;
  decltype(&::GetTextFaceA) dllGetTextFace;
  decltype(&::CreateFontA) dllCreateFont;
  decltype(&::CreateCompatibleDC) dllCreateCompatibleDC;
  decltype(&::BitBlt) dllBitBlt;
  decltype(&::CreateCompatibleBitmap) dllCreateCompatibleBitmap;
  decltype(&::GetTextMetricsA) dllGetTextMetrics;
  decltype(&::SetBkMode) dllSetBkMode;
  // User32.dll
  decltype(&::FillRect) dllFillRect;
  // Comctl32.dll
  decltype(&::InitCommonControlsEx) dllInitCommonControlsEx;
  decltype(&::ImageList_Create) dllImageList_Create;
  decltype(&::ImageList_Destroy) dllImageList_Destroy;
  // Comdlg32.dll
  decltype(&::GetOpenFileNameA) dllGetOpenFileName;
  decltype(&::GetSaveFileNameA) dllGetSaveFileName;
  decltype(&::PrintDlgA) dllPrintDlg;
  decltype(&::ChooseFontA) dllChooseFont;
  // Kernel32.dll, optional
  decltype(&::GlobalMemoryStatusEx) dllGlobalMemoryStatusEx;
};
extern DllTable dlls;

// Window procedure and focus (wndproc.cpp).
extern int __got_focus;  // 1 while the program has the keyboard focus

// Caret (caret.cpp): wanted, created, shape and size.
extern int __sw_showCaret;
extern int __caret_created;
extern int __caret_mode;
extern int __caret_wdt, __caret_hgt, __caret_gap;

// Redraw pass and colours (draw.cpp). mdc is what the header's drawing
// context points to while a pass is open; blitra draws, so its two device
// contexts stay null.
struct DrawContext {
  HDC reference;
  HDC surface;
};
extern DrawContext mdc;
extern int __is_drawing;
extern int swUpdateColors;  // re-read the system colours at the next pass
constexpr int col_maxval = 255;
extern plat::ColorModel colors;

// Text and fonts (text.cpp).
extern plat::TextStyle __sw;  // the text attributes
enum { WC_UNITS = 4096, UNI_BYTES = 4096 };
extern wchar_t __impl_wc[WC_UNITS];  // default target of WC, text buffer
extern char __impl_uni[UNI_BYTES];   // default target of UTF8
extern LOGFONTA lfStock;             // the last stock-font selection
extern LOGFONTA lfSelected;          // chosen in the font chooser
extern int __impl_winSwFontSelected;
extern int __def_font_sze;

// Timers and system queries (timers.cpp).
extern list *lstTimer;  // timer entries; null before the first timed_call
extern UINT_PTR __timer_handler;
extern int __sw_in_timer;
extern int i_mouse_cursor;

}  // namespace win32plat

#endif
