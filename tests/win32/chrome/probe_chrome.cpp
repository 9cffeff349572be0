// Chrome scenarios: the tool bar's kinds, labels, refresh and toggles; the
// status panes; tabs with stable handles and the close protocol; the scroll
// bars moved by the program; message boxes and the common dialogs behind
// the tool bar, answered from timers.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <winspool.h>

#include "probe_app.h"
#include "win32_state.h"

using namespace win32plat;

namespace probe {

namespace {

plat_toolbar_item tools[12];

bool shown(HWND w) { return w && (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE); }

std::wstring button_text(int command) {
  wchar_t buf[128] = {};
  SendMessageW(hwndToolBar, TB_GETBUTTONTEXTW, WPARAM(command), LPARAM(buf));
  return buf;
}

int command(const plat_toolbar_item &it) { return int(reinterpret_cast<intptr_t>(it.handle)); }

// What the tool bar sends when one of its buttons is clicked.
void click_tool(plat_toolbar_item &it) {
  SendMessageW(hwndMain, WM_COMMAND, MAKEWPARAM(command(it), BN_CLICKED), LPARAM(hwndToolBar));
}

void toolbar() {
  CHECK(!shown(hwndToolBar));
  CHECK_EQ(P->toolbar_add(nullptr), 0);
  P->toolbar_refresh();  // nothing yet
  struct Case {
    int kind;
    const char *text;
    const wchar_t *label;
    int made;
  };
  const Case cases[] = {
      {TOOL_OPEN, nullptr, L"Open File", 1},
      {TOOL_SEARCH, "Find", L"Search", 1},
      {TOOL_SAVE, "Keep", L"Keep", 1},
      {TOOL_SEPARATOR, nullptr, L"", 0},
      {56, "none", L"", 0},
      {TOOL_BUTTON, "Go", L"Go", 1},
      {TOOL_TOGGLE, "Grid", L"Grid", 1},
      {TOOL_FONTS, nullptr, L"Fonts", 1},
  };
  int i = 0;
  for (const Case &c : cases) {
    plat_toolbar_item &it = tools[i++];
    it.kind = c.kind;
    it.text = c.text;
    it.enabled = it.visible = 1;
    CHECK_EQ(P->toolbar_add(&it), c.made);
    if (c.made) CHECK(button_text(command(it)) == c.label);
  }
  CHECK(shown(hwndToolBar));
  CHECK_EQ(tools[0].key, 0);  // no accelerators here: the key stays as given
  // The state fields wait for the refresh: added disabled, pressed and
  // hidden, the buttons are enabled, up and shown until then.
  plat_toolbar_item &pressed = tools[8], &hidden = tools[9];
  pressed.kind = TOOL_TOGGLE;
  pressed.text = "Pressed";
  pressed.visible = pressed.toggled = 1;
  hidden.kind = TOOL_BUTTON;
  hidden.text = "Hidden";
  hidden.enabled = 1;
  CHECK_EQ(P->toolbar_add(&pressed), 1);
  CHECK_EQ(P->toolbar_add(&hidden), 1);
  CHECK(SendMessageW(hwndToolBar, TB_ISBUTTONENABLED, WPARAM(command(pressed)), 0));
  CHECK(!SendMessageW(hwndToolBar, TB_ISBUTTONCHECKED, WPARAM(command(pressed)), 0));
  CHECK(!SendMessageW(hwndToolBar, TB_ISBUTTONHIDDEN, WPARAM(command(hidden)), 0));
  P->toolbar_refresh();
  CHECK(!SendMessageW(hwndToolBar, TB_ISBUTTONENABLED, WPARAM(command(pressed)), 0));
  CHECK(SendMessageW(hwndToolBar, TB_ISBUTTONCHECKED, WPARAM(command(pressed)), 0));
  CHECK(SendMessageW(hwndToolBar, TB_ISBUTTONHIDDEN, WPARAM(command(hidden)), 0));
  RECT tb = client_rect_in(hwndToolBar, hwndMain), child = client_rect_in(hwndChild, hwndMain);
  CHECK_EQ(child.top, tb.bottom);
  // The items' fields take effect at the refresh.
  plat_toolbar_item &go = tools[5], &grid = tools[6];
  go.enabled = 0;
  tools[2].visible = 0;
  grid.toggled = 1;
  P->toolbar_refresh();
  CHECK(!SendMessageW(hwndToolBar, TB_ISBUTTONENABLED, WPARAM(command(go)), 0));
  CHECK(SendMessageW(hwndToolBar, TB_ISBUTTONHIDDEN, WPARAM(command(tools[2])), 0));
  CHECK(SendMessageW(hwndToolBar, TB_ISBUTTONCHECKED, WPARAM(command(grid)), 0));
  size_t before = seen.toolbar.size();
  click_tool(go);  // disabled: nothing
  CHECK_EQ(seen.toolbar.size(), before);
  go.enabled = 1;
  P->toolbar_refresh();
  click_tool(go);
  CHECK_EQ(seen.toolbar.size(), before + 1);
  CHECK_EQ(P->event, int(EV_CHROME));
  click_tool(grid);
  CHECK_EQ(grid.toggled, 0);
  CHECK(!SendMessageW(hwndToolBar, TB_ISBUTTONCHECKED, WPARAM(command(grid)), 0));
  CHECK_EQ(seen.toolbar.back(), &grid);
}

plat_statusbar_item *pane(const char *text, int enabled) {
  auto *p = static_cast<plat_statusbar_item *>(std::calloc(1, sizeof(plat_statusbar_item) + 64));
  p->enabled = enabled;
  std::snprintf(p->text, 64, "%s", text);
  return p;
}

void status_panes() {
  CHECK(!shown(hwndStatus));
  P->statusbar_add(nullptr);
  CHECK(!shown(hwndStatus));
  plat_statusbar_item *panes[4] = {pane("one", 1),
                                   pane("\xce\xb8"
                                        " two",
                                        1),
                                   pane("three", 0), pane("", 1)};
  for (auto *p : panes) P->statusbar_add(p);
  CHECK(shown(hwndStatus));
  RECT rc{};
  GetClientRect(hwndStatus, &rc);
  int edges[8] = {};
  CHECK_EQ(int(SendMessageW(hwndStatus, SB_GETPARTS, 8, LPARAM(edges))), 4);
  int w = rc.right / 4;
  for (int i = 0; i < 4; ++i) CHECK_EQ(edges[i], w * (i + 1));
  auto text = [](int i) {
    wchar_t buf[64] = {};
    SendMessageW(hwndStatus, SB_GETTEXTW, WPARAM(i), LPARAM(buf));
    return std::wstring(buf);
  };
  CHECK(text(0) == L"one");
  CHECK(text(1) == L"\u03b8 two");
  CHECK(text(2) == L"");  // disabled: no text
  std::snprintf(panes[0]->text, 64, "changed");
  panes[2]->enabled = 1;
  P->statusbar_refresh();
  CHECK(text(0) == L"changed");
  CHECK(text(2) == L"three");
  // The drawing area ends where the status bar starts.
  RECT child = client_rect_in(hwndChild, hwndMain), bar = client_rect_in(hwndStatus, hwndMain);
  CHECK_EQ(child.bottom, bar.top);
}

plat_tab H(intptr_t v) { return reinterpret_cast<plat_tab>(v); }

int tab_count() { return int(SendMessageW(hwndTab, TCM_GETITEMCOUNT, 0, 0)); }
int current() { return int(SendMessageW(hwndTab, TCM_GETCURSEL, 0, 0)); }
std::wstring tab_text(int i) {
  wchar_t buf[64] = {};
  TCITEMW t{};
  t.mask = TCIF_TEXT;
  t.pszText = buf;
  t.cchTextMax = 64;
  SendMessageW(hwndTab, TCM_GETITEMW, WPARAM(i), LPARAM(&t));
  return buf;
}

void press_close_button() {
  SendMessageW(hwndTabCloseBtn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageW(hwndTabCloseBtn, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

void tabs() {
  CHECK(!shown(hwndTab));
  CHECK(P->tabwnd_create(nullptr) == nullptr);
  CHECK(P->tabwnd_create("") == nullptr);
  seen.active.clear();
  plat_tab a = P->tabwnd_create("Alpha"),
           b = P->tabwnd_create(
               "\xce\xb2"
               "eta"),
           c = P->tabwnd_create("Gamma");
  CHECK(a && b && c && a != b && b != c);
  CHECK(shown(hwndTab) && shown(hwndTabCloseBtn));
  CHECK_EQ(current(), 2);
  // Every change of the current tab is reported, creation included.
  CHECK(seen.active == (std::vector<plat_tab>{a, b, c}));
  CHECK(tab_text(1) == L"\u03b2eta");
  CHECK(P->tabwnd_set_title(b, "Beta") == b);
  CHECK(tab_text(1) == L"Beta");
  CHECK(P->tabwnd_set_title(b, nullptr) == b);
  CHECK(P->tabwnd_set_title(H(999), "Nobody") == nullptr);
  CHECK(P->tabwnd_set_title(nullptr, "Nobody") == nullptr);
  // Closing the middle tab: the one that took its place becomes current,
  // and keeps its handle.
  SendMessageW(hwndTab, TCM_SETCURSEL, 1, 0);
  seen.active.clear();
  press_close_button();
  CHECK(seen.closing.back() == b);
  CHECK_EQ(tab_count(), 2);
  CHECK(seen.active == std::vector<plat_tab>{c});
  CHECK(P->tabwnd_set_title(c, "Gamma 2") == c);
  CHECK(tab_text(1) == L"Gamma 2");
  // A refused close keeps the tab and reports nothing.
  seen.tabclose = [](plat_tab) { return 0; };
  seen.active.clear();
  press_close_button();
  CHECK_EQ(tab_count(), 2);
  CHECK(seen.active.empty());
  seen.tabclose = nullptr;
  press_close_button();
  press_close_button();
  CHECK_EQ(tab_count(), 0);
  CHECK(!shown(hwndTab) && !shown(hwndTabCloseBtn));
  RECT tb = client_rect_in(hwndToolBar, hwndMain), child = client_rect_in(hwndChild, hwndMain);
  CHECK_EQ(child.top, tb.bottom);
  // A new tab after all were closed gets a new handle.
  plat_tab d = P->tabwnd_create("Delta");
  CHECK(d != a && d != b && d != c);
  CHECK(shown(hwndTab));
}

void scroll_bars() {
  CHECK(!(GetWindowLongW(hwndChild, GWL_STYLE) & WS_VSCROLL));
  P->sbar_show(SBAR_VERT, 1);
  P->sbar_show(SBAR_HORZ, 1);
  P->sbar_show(5, 1);  // not a bar
  CHECK(GetWindowLongW(hwndChild, GWL_STYLE) & WS_VSCROLL);
  CHECK(GetWindowLongW(hwndChild, GWL_STYLE) & WS_HSCROLL);
  seen.scrolls.clear();
  struct Case {
    int kind;
    double percent;
    int pos;
  };
  const Case cases[] = {{SBAR_VERT, 50, 50},
                        {SBAR_HORZ, 25.9, 25},
                        {SBAR_VERT, NAN, 0},
                        {SBAR_VERT, 1e300, 100},
                        {SBAR_HORZ, -3, 0}};
  for (const Case &c : cases) {
    P->sbar_set(c.kind, c.percent);
    CHECK_EQ(GetScrollPos(hwndChild, c.kind == SBAR_VERT ? SB_VERT : SB_HORZ), c.pos);
  }
  CHECK(seen.scrolls.empty());
  P->sbar_show(SBAR_HORZ, 0);
  CHECK(!(GetWindowLongW(hwndChild, GWL_STYLE) & WS_HSCROLL));
}

}  // namespace

void scenario_chrome() {
  toolbar();
  status_panes();
  tabs();
  scroll_bars();
  finish();
}

// ---- message boxes and common dialogs ----

namespace {

HWND box_titled(const wchar_t *title) { return top_window(title, L"#32770"); }

// The message text of a box: its static control that is not the icon.
std::wstring box_message(HWND box) {
  std::wstring best;
  for (HWND c : children(box)) {
    wchar_t cls[32] = {};
    GetClassNameW(c, cls, 32);
    if (wcscmp(cls, L"Static") == 0 && text_of(c).size() > best.size()) best = text_of(c);
  }
  return best;
}

void answer(const wchar_t *title, int button, std::wstring *message = nullptr) {
  when_window([title] { return box_titled(title); },
              [button, message](HWND box) {
                if (message) *message = box_message(box);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
              });
}

void message_boxes() {
  answer(L"Please confirm", IDYES);
  CHECK_EQ(P->yesno_msgbox(nullptr, "Yes?"), int(MSG_YES));
  answer(L"Please confirm", IDNO);
  CHECK_EQ(P->yesno_msgbox(nullptr, "No?"), int(MSG_NO));
  std::wstring text;
  answer(L"Info", IDOK, &text);
  CHECK_EQ(P->msgbox(nullptr, "%d %s %lc", 42, "\xce\xb8", 0x3c6), int(MSG_YES));
  CHECK(text == L"42 \u03b8 \u03c6");
  answer(L"Error", IDOK, &text);
  P->error_msgbox(nullptr, "%s", "went wrong");
  CHECK(text == L"went wrong");
  answer(L"Own title", IDOK, &text);
  P->msgbox("Own title", "%s", "");  // an empty message still shows its box
  CHECK(text.empty());
  // A long message is cut, never overflowed.
  std::string longer(10000, 'm');
  answer(L"Long", IDOK, &text);
  P->msgbox("Long", "%s", longer.c_str());
  CHECK(text.size() == 4095);
  answer(L"Bad", IDOK, &text);
  P->msgbox("Bad", "%s", "caf\xe9");
  CHECK(text == L"caf\u00e9");
}

plat_toolbar_item open_item, save_item, font_item, print_item;

// Types a name into a file dialog and confirms it; counts the file types.
void pick_file(const wchar_t *title, const wchar_t *name, int *types, std::wstring *first_type) {
  when_window([title] { return box_titled(title); },
              [name, types, first_type](HWND box) {
                HWND combo = GetDlgItem(box, cmb1);
                if (types) *types = combo ? int(SendMessageW(combo, CB_GETCOUNT, 0, 0)) : -1;
                if (first_type && combo) {
                  wchar_t buf[256] = {};
                  SendMessageW(combo, CB_GETLBTEXT, 0, LPARAM(buf));
                  *first_type = buf;
                }
                HWND edit = GetDlgItem(box, edt1);
                if (!edit) edit = GetDlgItem(box, cmb13);
                SetWindowTextW(edit, name);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              });
}

void cancel(const wchar_t *title) {
  when_window([title] { return box_titled(title); },
              [](HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
}

void file_dialogs() {
  open_item.kind = TOOL_OPEN;
  open_item.text = "Open";
  open_item.filter = "Text files;*.txt;All files;*;";
  open_item.enabled = open_item.visible = 1;
  save_item = open_item;
  save_item.kind = TOOL_SAVE_AS;
  save_item.text = "Save As";
  save_item.filter = "";
  P->toolbar_add(&open_item);
  P->toolbar_add(&save_item);
  int types = 0;
  std::wstring first;
  pick_file(L"Open", L"C:\\windows\\win.ini", &types, &first);
  click_tool(open_item);
  CHECK_EQ(types, 2);
  CHECK(first == L"Text files");
  CHECK_EQ(seen.toolbar_results.back(), std::string("C:\\windows\\win.ini"));
  // The dialog's repaints do not change what ontoolbar sees.
  CHECK_EQ(seen.toolbar_events.back(), int(EV_CHROME));
  CHECK(open_item.result == nullptr);  // valid only during ontoolbar
  pick_file(L"Save As", L"C:\\users\\chosen.txt", &types, &first);
  click_tool(save_item);
  CHECK_EQ(types, 1);
  CHECK(first == L"*.*");
  CHECK_EQ(seen.toolbar_results.back(), std::string("C:\\users\\chosen.txt"));
  // Cancelled: ontoolbar still comes, with no result.
  size_t before = seen.toolbar.size();
  cancel(L"Open");
  click_tool(open_item);
  CHECK_EQ(seen.toolbar.size(), before + 1);
  CHECK_EQ(seen.toolbar_results.back(), std::string("(null)"));
}

void font_dialog() {
  font_item.kind = TOOL_FONTS;
  font_item.enabled = font_item.visible = 1;
  P->toolbar_add(&font_item);
  when_window([] { return box_titled(L"Font"); },
              [](HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
  click_tool(font_item);
  // The result says only that a font was chosen.
  CHECK_EQ(seen.toolbar_results.back(), std::string("1"));
  CHECK_EQ(seen.toolbar_events.back(), int(EV_CHROME));
  CHECK(__impl_winSwFontSelected == 1);
  // The choice reaches font_use.
  P->font_use(FONT_USER);
  CHECK(std::strcmp(lfStock.lfFaceName, lfSelected.lfFaceName) == 0);
  say("font %s", lfSelected.lfFaceName);
  // Cancelled the next time: the stock fonts come back.
  cancel(L"Font");
  click_tool(font_item);
  CHECK_EQ(seen.toolbar_results.back(), std::string("(null)"));
  CHECK_EQ(seen.toolbar_events.back(), int(EV_CHROME));
  CHECK(__impl_winSwFontSelected == 0);
}

void print_dialog() {
  print_item.kind = TOOL_PRINT;
  print_item.enabled = print_item.visible = 1;
  P->toolbar_add(&print_item);
  size_t before = seen.toolbar.size();
  cancel(L"Print");
  click_tool(print_item);
  CHECK_EQ(seen.toolbar.size(), before + 1);
}

}  // namespace

void scenario_boxes() {
  message_boxes();
  file_dialogs();
  font_dialog();
  print_dialog();
  finish();
}

void scenario_input() {}

// After exit nothing new shows: boxes and dialogs answer at once, a tool
// bar click reaches nobody, and the program ends with the code given.
namespace {

int windows_shown = 0;

LRESULT CALLBACK count_shown(int code, WPARAM wParam, LPARAM lParam) {
  const auto *m = reinterpret_cast<const CWPSTRUCT *>(lParam);
  if (code == HC_ACTION && m->message == WM_SHOWWINDOW && m->wParam && m->hwnd != hwndMain &&
      !GetParent(m->hwnd))
    ++windows_shown;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int keep_running(plat_dialog *, plat_dialog_item *, int) { return DLG_CONTINUE; }

}  // namespace

void scenario_exit() {
  plat_toolbar_item &go = tools[0];
  go.kind = TOOL_BUTTON;
  go.text = "Go";
  go.enabled = go.visible = 1;
  P->toolbar_add(&go);
  plat_dialog *d = P->dlg_add_item(nullptr, DLG_BUTTON, 1, "Never");
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, count_shown, nullptr, GetCurrentThreadId());
  CHECK(hook != nullptr);
  P->exit(6);
  DWORD start = GetTickCount();
  CHECK_EQ(P->yesno_msgbox(nullptr, "Still there?"), int(MSG_NO));
  CHECK_EQ(P->msgbox(nullptr, "Still there."), int(MSG_YES));
  P->error_msgbox(nullptr, "Still there!");
  CHECK_EQ(P->dlg_domodal(d, "Never shown", keep_running), 0);
  size_t calls = seen.toolbar.size();
  click_tool(go);
  CHECK_EQ(seen.toolbar.size(), calls);
  P->doevents();
  CHECK(GetTickCount() - start < 1000);
  CHECK_EQ(windows_shown, 0);
  if (hook) UnhookWindowsHookEx(hook);
  P->dlg_destroy(d);
  say(failures ? "DONE with %d failures" : "DONE", failures);
  if (failures) P->exit(1);
}

// Printing to a file: a PostScript printer on the FILE: port, set up in
// this run's own Wine prefix; the print dialog and the file name asked at
// the start of the job answered from timers.
namespace {

std::wstring ps_path(const wchar_t *name = L"printed.ps") {
  wchar_t dir[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, dir);
  return std::wstring(dir) + L"\\" + name;
}

bool add_file_printer() {
  DRIVER_INFO_3W d{};
  d.cVersion = 3;
  d.pName = const_cast<LPWSTR>(L"Wine PostScript Driver");
  d.pEnvironment = const_cast<LPWSTR>(L"Windows x64");
  d.pDriverPath = d.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
  // The driver's data file is its printer description, the pages it
  // knows: put beside the program, copied into the drivers' folder.
  wchar_t exe[MAX_PATH] = {}, drivers[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring source(exe);
  source = source.substr(0, source.find_last_of(L'\\') + 1) + L"file_printer.ppd";
  DWORD need = 0;
  GetPrinterDriverDirectoryW(nullptr, d.pEnvironment, 1, reinterpret_cast<LPBYTE>(drivers), sizeof drivers,
                             &need);
  std::wstring target = std::wstring(drivers) + L"\\file_printer.ppd";
  CHECK(CopyFileW(source.c_str(), target.c_str(), FALSE));
  d.pDataFile = const_cast<LPWSTR>(L"file_printer.ppd");
  AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d));
  PRINTER_INFO_2W p{};
  p.pPrinterName = const_cast<LPWSTR>(L"File printer");
  p.pPortName = const_cast<LPWSTR>(L"FILE:");
  p.pDriverName = d.pName;
  p.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
  p.pDatatype = const_cast<LPWSTR>(L"RAW");
  HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
  bool made = h != nullptr || GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
  if (h) ClosePrinter(h);
  return made && SetDefaultPrinterW(L"File printer");
}

// A file dialog of this process other than the print dialog: the job's
// question for the output file.
HWND output_question() {
  struct S {
    HWND found;
  } s{nullptr};
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != GetCurrentProcessId() || !IsWindowVisible(w)) return TRUE;
        if (GetDlgItem(w, cmb13) || GetDlgItem(w, edt1)) {
          if (text_of(w) != L"Print") {
            reinterpret_cast<S *>(lp)->found = w;
            return FALSE;
          }
        }
        return TRUE;
      },
      LPARAM(&s));
  return s.found;
}

// Answers the print dialog (after `adjust` has changed it) and the job's
// question for the output file, which becomes `file` in the working folder.
void answer_print(const wchar_t *file, std::function<void(HWND)> adjust = nullptr) {
  std::wstring path = ps_path(file);
  when_window([] { return box_titled(L"Print"); },
              [path, adjust](HWND box) {
                when_window(output_question, [path](HWND q) {
                  HWND edit = GetDlgItem(q, cmb13) ? GetDlgItem(q, cmb13) : GetDlgItem(q, edt1);
                  SetWindowTextW(edit, path.c_str());
                  PostMessageW(q, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                });
                // Once the dialog has filled in the printer's details.
                after(500, [box, adjust] {
                  if (adjust) adjust(box);
                  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                });
              });
}

std::string read_file(const std::wstring &path) {
  std::string bytes;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  CHECK(f != INVALID_HANDLE_VALUE);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(f);
  return bytes;
}

size_t page_count(const std::string &ps) {
  size_t pages = 0;
  for (size_t at = ps.find("%%Page:"); at != std::string::npos; at = ps.find("%%Page:", at + 1)) ++pages;
  return pages;
}

}  // namespace

void scenario_print() {
  CHECK(add_file_printer());
  DeleteFileW(ps_path().c_str());
  print_item.kind = TOOL_PRINT;
  print_item.enabled = print_item.visible = 1;
  P->toolbar_add(&print_item);
  answer_print(L"printed.ps");
  click_tool(print_item);
  CHECK(seen.pages == (std::vector<int>{0, 1}));
  CHECK_EQ(seen.print_rects.size(), size_t(3));
  if (!seen.print_rects.empty()) {
    const std::vector<int> &r = seen.print_rects[0];
    // A page in points, margins inside it (A4 or Letter: about 595 or 612 wide).
    CHECK(r[0] >= 0 && r[0] < 100 && r[1] >= 0 && r[1] < 100);
    CHECK(r[2] > 500 && r[2] < 700 && r[3] > 700 && r[3] < 900);
  }
  CHECK_EQ(seen.toolbar.size(), size_t(1));  // ontoolbar follows the job
  // The file has two pages, each with the drawn picture in it.
  std::string ps = read_file(ps_path());
  CHECK_EQ(page_count(ps), size_t(2));
  CHECK(ps.find("image") != std::string::npos);
  say("printed %d bytes", int(ps.size()));
  // One range of pages prints that range, without asking for the count.
  seen.pages.clear();
  seen.print_rects.clear();
  answer_print(L"range.ps", [](HWND box) {
    CheckRadioButton(box, rad1, rad3, rad3);
    SetDlgItemInt(box, edt1, 2, FALSE);
    SetDlgItemInt(box, edt2, 3, FALSE);
  });
  click_tool(print_item);
  CHECK(seen.pages == (std::vector<int>{1, 2}));
  CHECK_EQ(seen.print_rects.size(), size_t(2));  // the pages only
  // exit from a page's callback: the job ends after that page, and
  // ontoolbar does not follow.
  seen.pages.clear();
  seen.print_count = 40;
  seen.exit_at_page = 0;
  size_t calls = seen.toolbar.size();
  answer_print(L"exit.ps");
  click_tool(print_item);
  CHECK(seen.pages == (std::vector<int>{0}));
  CHECK_EQ(seen.toolbar.size(), calls);
  CHECK_EQ(page_count(read_file(ps_path(L"exit.ps"))), size_t(1));
  finish();
}

}  // namespace probe
