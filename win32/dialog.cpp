// The dialog toolkit on Win32: a window of class "DialogWindowClass" owned
// by the main window, whose children are standard controls, one per item,
// laid out in rows and run in a message loop of its own with one
// application callback. Runs nest; values cross as UTF-8 text.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chrome_parts.h"
#include "dialog_records.h"
#include "dialog_text.h"
#include "saturate.h"

namespace win32chrome {

namespace {

using Item = plat_dialog_item;
namespace dlgtext = plat::dlgtext;

plat_dialog *CurrentDialog = nullptr;
list *live_dialogs = nullptr;  // every dialog not yet destroyed
HFONT dialog_font = nullptr;   // the desktop's message font, for every control

// Number fields beyond these are held here, so sizes stay sane.
constexpr int kMaxColumns = 400, kMaxLines = 200;

size_t item_count(const plat_dialog *d) { return d && d->items ? size_t(d->items->nused) : 0; }
Item *item_at(const plat_dialog *d, size_t i) { return static_cast<Item *>(d->items->cells[i]); }

bool is_live(const plat_dialog *d) {
  for (uint64_t i = 0; live_dialogs && i < live_dialogs->nused; ++i)
    if (live_dialogs->cells[i] == d) return true;
  return false;
}

HFONT font() {
  if (!dialog_font) {
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0))
      dialog_font = CreateFontIndirectW(&m.lfMessageFont);
  }
  return dialog_font;
}

// Character and line sizes of the dialog font, and the width of a text.
struct Metrics {
  int ave = 7, line = 16;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  Metrics() {
    dc = GetDC(nullptr);
    if (!dc) return;
    if (font() && dlls.dllSelectObject) old = dlls.dllSelectObject(dc, font());
    TEXTMETRICA tm{};
    if (dlls.dllGetTextMetrics && dlls.dllGetTextMetrics(dc, &tm)) {
      ave = std::max(1, int(tm.tmAveCharWidth));
      line = std::max(1, int(tm.tmHeight));
    }
  }
  ~Metrics() {
    if (!dc) return;
    if (old && dlls.dllSelectObject) dlls.dllSelectObject(dc, old);
    ReleaseDC(nullptr, dc);
  }
  Metrics(const Metrics &) = delete;
  Metrics &operator=(const Metrics &) = delete;
  int text_width(const std::wstring &w) const {
    SIZE sz{};
    if (dc && !w.empty() && dlls.dllGetTextExtentPointW &&
        dlls.dllGetTextExtentPointW(dc, w.c_str(), int(w.size()), &sz))
      return sz.cx;
    return int(w.size()) * ave;
  }
};

HWND any_control_create(const wchar_t *cls, const char *text, DWORD style, HWND parent) {
  std::wstring wtext = widen(text);
  HWND w = CreateWindowExW(0, cls, text ? wtext.c_str() : nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                           parent, nullptr, hinstMain, nullptr);
  if (w && font()) SendMessageW(w, WM_SETFONT, WPARAM(font()), FALSE);
  return w;
}

int clamp_field(int v, int max) { return v < 0 ? 0 : v > max ? max : v; }

void setup_list(Item *it, const Metrics &m, const std::vector<std::string> &titles) {
  HWND lv = it->control;
  LVCOLUMNW col{};
  col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  col.fmt = LVCFMT_RIGHT;
  col.cx = 0;  // the hidden ID column
  wchar_t id_title[] = L"ID";
  col.pszText = id_title;
  SendMessageW(lv, LVM_INSERTCOLUMNW, 0, LPARAM(&col));
  int n = int(titles.size());
  int share = n > 0 ? (it->width - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL)) / n : 0;
  for (int k = 0; k < n; ++k) {
    std::wstring title = widen(titles[size_t(k)].c_str());
    col.cx = std::max(share, m.text_width(title) + 4 * m.ave);
    col.pszText = title.data();
    SendMessageW(lv, LVM_INSERTCOLUMNW, WPARAM(k + 1), LPARAM(&col));
  }
  it->columns = n;
  SendMessageW(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
}

// Makes the item's control and computes its size; kinds without a control
// keep a record only.
void create_control(plat_dialog *d, Item *it, const char *text) {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const int sh = DialogSepHor, sv = DialogSepVer;
  Metrics m;
  std::wstring wtext = widen(text);
  auto box = [&](const wchar_t *cls, const char *t, DWORD style) {
    it->control = any_control_create(cls, t, child | style, d->window);
  };
  switch (it->kind) {
    case DLG_SEPARATOR:
      box(L"Static", nullptr, SS_ETCHEDHORZ);
      it->caption = any_control_create(L"Static", text, child | SS_LEFT | SS_NOPREFIX, d->window);
      it->width = (text && *text ? m.text_width(wtext) : 0);
      it->height = m.line;
      return;
    case DLG_LABEL:
      box(L"Static", text, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE);
      it->width = sh + (text ? m.text_width(wtext) : 34 * m.ave);
      it->height = sv + m.line;
      return;
    case DLG_BUTTON:
    case DLG_TOGGLE:
      // A toggle is a push-like check box: it stays pressed until pressed again.
      box(L"Button", text,
          WS_TABSTOP | (it->kind == DLG_TOGGLE ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON));
      it->width = sh + (text ? m.text_width(wtext) + 2 * m.ave : 18 * m.ave);
      it->height = sv + m.line;
      return;
    case DLG_CHECKBOX:
      box(L"Button", text, WS_TABSTOP | BS_AUTOCHECKBOX);
      it->width =
          sh + GetSystemMetrics(SM_CXMENUCHECK) + (text ? m.text_width(wtext) + 2 * m.ave : 2 * m.ave);
      it->height = sv + m.line;
      return;
    case DLG_ENTRY:
    case DLG_COMBO: {
      int w = clamp_field(dlgtext::parse_creation(text, 1, false).width, kMaxColumns);
      if (it->kind == DLG_ENTRY)
        box(L"Edit", nullptr, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL);
      else
        box(L"ComboBox", nullptr, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS);
      it->width = sh + (w > 0 ? w + 2 : 34) * m.ave;
      it->height = sv + m.line;
      return;
    }
    case DLG_TEXT:
    case DLG_LIST: {
      auto c = dlgtext::parse_creation(text, 2, it->kind == DLG_LIST);
      int w = clamp_field(c.width, kMaxColumns), h = clamp_field(c.height, kMaxLines);
      // 0 asks for the default size: 32 characters, 4 lines.
      it->width = sh + ((w > 0 ? w : 32) + 2) * m.ave;
      int lines = (h > 0 ? h : 4) + (it->kind == DLG_LIST ? 1 : 0);  // a list's header row
      it->height = sv + lines * m.line;
      if (it->kind == DLG_TEXT) {
        box(L"Edit", nullptr,
            WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL);
      } else {
        box(WC_LISTVIEWW, nullptr,
            WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA);
        if (it->control) setup_list(it, m, c.titles);
      }
      return;
    }
    default:
      return;  // DLG_NEWLINE and kinds outside the toolkit: no control
  }
}

plat_dialog *new_dialog() {
  auto *d = new (std::nothrow) plat_dialog;
  if (!d) return nullptr;
  d->window = CreateWindowExW(0, class_names.DialogWindowClass, nullptr,
                              WS_CAPTION | WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME, CW_USEDEFAULT,
                              CW_USEDEFAULT, 0, 0, hwndMain, nullptr, hinstMain, nullptr);
  if (!d->window) {
    delete d;
    return nullptr;
  }
  SetWindowLongPtrW(d->window, GWLP_USERDATA, LONG_PTR(d));
  d->items = list_new(16);
  live_dialogs = list_add(live_dialogs ? live_dialogs : list_new(16), d);
  return d;
}

void free_dialog(plat_dialog *d) {
  if (CurrentDialog == d) CurrentDialog = nullptr;
  while (item_count(d) > 0) delete static_cast<Item *>(list_pop(d->items));
  d->items = list_destroy(d->items);
  // A window destroyed with the main window is not destroyed again; its
  // controls went with it.
  if (d->window) {
    SetWindowLongPtrW(d->window, GWLP_USERDATA, 0);
    DestroyWindow(d->window);
  }
  for (uint64_t i = 0; live_dialogs && i < live_dialogs->nused; ++i)
    if (live_dialogs->cells[i] == d) {
      list_del(live_dialogs, i);
      break;
    }
  if (live_dialogs && live_dialogs->nused == 0) live_dialogs = list_destroy(live_dialogs);
  delete d;
}

bool visible(HWND w) { return w && (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE); }

// Rows of visible items, in creation order; hidden items take no room. A
// separator takes a row of its own: its caption, then its line to the
// right edge of the widest row.
void layout(plat_dialog *d) {
  if (!d->window) return;
  const int sh = DialogSepHor, sv = DialogSepVer;
  int x = sh, y = sv, row_height = 0, right = 0;
  struct Line {
    Item *it;
    int left, top;
  };
  std::vector<Line> lines;
  for (size_t i = 0; i < item_count(d); ++i) {
    Item *it = item_at(d, i);
    if (it->kind == DLG_NEWLINE) {
      y += sv + row_height;
      x = sh;
      row_height = 0;
      continue;
    }
    if (!visible(it->control)) continue;
    if (it->kind == DLG_SEPARATOR) {
      if (x != sh || row_height > 0) y += sv + row_height;
      int left = 2 * sh;
      if (it->caption && it->width > 0) {
        MoveWindow(it->caption, left, y, it->width, it->height, TRUE);
        ShowWindow(it->caption, SW_SHOWNA);
        left += it->width + sh;
      } else if (it->caption) {
        ShowWindow(it->caption, SW_HIDE);
      }
      lines.push_back({it, left, y + it->height / 2});
      right = std::max(right, left);
      y += sv + it->height;
      x = sh;
      row_height = 0;
      continue;
    }
    int left = x + sh;
    // A drop-down list's window also holds its opened list.
    int h = it->kind == DLG_COMBO ? it->height * 8 : it->height;
    MoveWindow(it->control, left, y, it->width, h, TRUE);
    x = left + it->width;
    right = std::max(right, x);
    row_height = std::max(row_height, it->height);
  }
  for (const Line &l : lines) MoveWindow(l.it->control, l.left, l.top, std::max(right - l.left, sh), 2, TRUE);
  // The last row counts whether or not a row break closes it.
  int bottom = y + row_height;
  RECT r{0, 0, right + 2 * sh, bottom + 2 * sv};
  DWORD style = DWORD(GetWindowLongW(d->window, GWL_STYLE)),
        ex = DWORD(GetWindowLongW(d->window, GWL_EXSTYLE));
  AdjustWindowRectEx(&r, style, FALSE, ex);
  int w = r.right - r.left, h = r.bottom - r.top;
  RECT now{};
  GetWindowRect(d->window, &now);
  int left = now.left, top = now.top;
  if (!d->placed) {
    // The first time over the middle of the main window.
    RECT owner{};
    if (hwndMain && GetWindowRect(hwndMain, &owner)) {
      left = owner.left + ((owner.right - owner.left) - w) / 2;
      top = owner.top + ((owner.bottom - owner.top) - h) / 2;
      left = std::max(left, 0);
      top = std::max(top, 0);
    }
    d->placed = true;
  }
  SetWindowPos(d->window, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void give_focus(plat_dialog *d) {
  if (!d->window) return;
  Item *f = d->focus;
  if (f && is_live(d) && visible(f->control) && IsWindowEnabled(f->control)) {
    SetFocus(f->control);
    // As when a dialog's tab order reaches an entry: its text selected.
    if (f->kind == DLG_ENTRY) SendMessageW(f->control, EM_SETSEL, 0, -1);
  } else
    SetFocus(d->window);
}

void draw_dialog(plat_dialog *d, const char *title) {
  if (!d->window) return;
  if (title) SetWindowTextW(d->window, widen(title).c_str());
  layout(d);
  ShowWindow(d->window, SW_SHOWNORMAL);
  UpdateWindow(d->window);
  give_focus(d);
}

Item *find_by_control(plat_dialog *d, HWND control) {
  if (!control) return nullptr;
  for (size_t i = 0; i < item_count(d); ++i)
    if (item_at(d, i)->control == control) return item_at(d, i);
  return nullptr;
}

// One user action on a control of a running dialog reaches its callback.
// The callback may destroy the dialog: it is then only marked, and freed
// when the run ends.
void deliver(plat_dialog *d, Item *item, int event) {
  d->response = 0;
  d->response_set = false;
  int answer = d->callback(d, item, event);
  if (d->doomed) return;
  // What the callback stored with dlg_set_response stands; else its answer.
  if (!d->response_set) d->response = answer;
  if (answer == DLG_CLOSE) {
    d->close_requested = true;
    if (d->window) ShowWindow(d->window, SW_HIDE);
  }
}

bool reports(plat_dialog *d) {
  return d && d == CurrentDialog && d->callback && d->window && !d->muted && !d->doomed;
}

void on_command(plat_dialog *d, HWND control, int code) {
  if (!reports(d)) return;
  Item *item = find_by_control(d, control);
  if (!item) return;
  switch (code) {
    case BN_CLICKED:
      if (item->kind == DLG_BUTTON || item->kind == DLG_TOGGLE || item->kind == DLG_CHECKBOX)
        deliver(d, item, DLG_EV_CLICK);
      return;
    case CBN_SELCHANGE: {
      if (item->kind != DLG_COMBO) return;
      LRESULT sel = SendMessageW(control, CB_GETCURSEL, 0, 0);
      if (sel == CB_ERR) return;
      LRESULT n = SendMessageW(control, CB_GETLBTEXTLEN, WPARAM(sel), 0);
      std::wstring text(n > 0 ? size_t(n) + 1 : 1, L'\0');
      if (n > 0) SendMessageW(control, CB_GETLBTEXT, WPARAM(sel), LPARAM(text.data()));
      item->selected = narrow(text.c_str());
      item->has_selection = true;
      deliver(d, item, DLG_EV_CLICK);
      return;
    }
    case EN_CHANGE:
      if (item->kind == DLG_ENTRY || item->kind == DLG_TEXT) deliver(d, item, DLG_EV_EDIT);
      return;
    default:
      return;
  }
}

// A list reports once per change of the selected row: the row that gains
// the selection, with its ID already the list's value.
void on_list_changed(plat_dialog *d, const NMLISTVIEW *nm) {
  if (!reports(d) || !nm) return;
  if (!(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
  if (!(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED)) return;
  Item *item = find_by_control(d, nm->hdr.hwndFrom);
  if (!item || item->kind != DLG_LIST) return;
  if (size_t(nm->iItem) >= item->rows.size()) return;
  item->selected = narrow(widen(item->rows[size_t(nm->iItem)][0].c_str()).c_str());
  item->has_selection = true;
  deliver(d, item, DLG_EV_CLICK);
}

// The program's own changes report nothing.
struct Muted {
  plat_dialog *d;
  explicit Muted(plat_dialog *dialog) : d(dialog) {
    if (d) ++d->muted;
  }
  ~Muted() {
    if (d) --d->muted;
  }
  Muted(const Muted &) = delete;
  Muted &operator=(const Muted &) = delete;
};

// The rows stay with the item and the control is told only how many there
// are (it asks for the texts it shows, LVN_GETDISPINFO): a list that holds
// its rows itself takes milliseconds a row to fill, and seconds for a long
// value even with its redrawing suspended.
void set_list_rows(Item *it, const char *value) {
  HWND lv = it->control;
  it->rows = dlgtext::parse_list_rows(value, it->columns);
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(lv, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&none));
  SendMessageW(lv, LVM_SETITEMCOUNT, WPARAM(it->rows.size()), 0);
  InvalidateRect(lv, nullptr, TRUE);
}

// The text of one cell, for the control to show.
void list_cell_text(const Item *it, NMLVDISPINFOW *info) {
  LVITEMW &li = info->item;
  if (!(li.mask & LVIF_TEXT) || !li.pszText || li.cchTextMax <= 0) return;
  li.pszText[0] = L'\0';
  if (li.iItem < 0 || size_t(li.iItem) >= it->rows.size()) return;
  const dlgtext::Row &row = it->rows[size_t(li.iItem)];
  if (li.iSubItem < 0 || size_t(li.iSubItem) >= row.size()) return;
  std::wstring w = widen(row[size_t(li.iSubItem)].c_str(), size_t(li.cchTextMax));
  std::copy(w.begin(), w.end(), li.pszText);
  li.pszText[w.size()] = L'\0';
}

void set_combo_lines(Item *it, const char *value) {
  SendMessageW(it->control, CB_RESETCONTENT, 0, 0);
  for (const std::string &line : dlgtext::parse_combo_lines(value, true))
    SendMessageW(it->control, CB_ADDSTRING, 0, LPARAM(widen(line.c_str()).c_str()));
  SendMessageW(it->control, CB_SETCURSEL, 0, 0);
}

// "\n" becomes "\r\n" and carriage returns of the value are dropped; the
// text is cut to what a control takes, never between '\r' and '\n'.
std::wstring text_area_value(const char *value) {
  std::string crlf;
  for (const char *p = value; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') crlf += '\r';
    crlf += *p;
  }
  std::wstring w = widen(crlf.c_str());
  if (!w.empty() && w.back() == L'\r') w.pop_back();
  return w;
}

std::string window_text(HWND w) {
  int n = GetWindowTextLengthW(w);
  if (n <= 0) return std::string();
  std::wstring buf(size_t(n) + 1, L'\0');
  int got = GetWindowTextW(w, buf.data(), n + 1);
  return narrow(buf.c_str(), size_t(std::max(got, 0)));
}

std::string without_cr(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

bool checked(const Item *it) { return SendMessageW(it->control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// ---- slots ----

// Whether the item is one of the dialog's own, found without reading it.
bool holds(const plat_dialog *d, const plat_dialog_item *item) {
  for (size_t i = 0; i < item_count(d); ++i)
    if (item_at(d, i) == item) return true;
  return false;
}

}  // namespace

plat_dialog *dlg_add_item(plat_dialog *d, int kind, int id, const char *text) {
  if (d && !is_live(d)) return nullptr;
  if (!d) d = new_dialog();
  if (!d) return nullptr;
  auto *it = new (std::nothrow) Item;
  if (!it) return d;
  it->kind = kind;
  it->id = id;
  it->owner = d;
  if (d->window) create_control(d, it, text);
  d->items = list_add(d->items, it);
  return d;
}

int dlg_destroy(plat_dialog *d) {
  if (!d || !is_live(d)) return 0;
  if (d->running > 0) {
    // Destroyed from inside its own run: the run ends, and the dialog goes
    // when it has.
    d->doomed = true;
    if (d->window) ShowWindow(d->window, SW_HIDE);
    return 0;
  }
  free_dialog(d);
  return 0;
}

int dlg_domodal(plat_dialog *d, const char *title, dlg_callback callback) {
  if (!d || !is_live(d) || d->doomed || !callback || !d->window || item_count(d) == 0) return 0;
  if (swWinExit) return 0;
  plat_dialog *previous = CurrentDialog;
  CurrentDialog = d;
  d->callback = callback;
  d->response = DLG_CONTINUE;
  d->close_requested = false;
  ++d->running;
  draw_dialog(d, title);
  while (!swWinExit && !d->doomed && d->window) {
    if (d->close_requested || !IsWindowVisible(d->window)) break;
    MSG msg;
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The program quits: the main loop must see the quit message too.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (got == -1) break;
    if (d->window && IsDialogMessageW(d->window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  --d->running;
  if (d->window && d->running == 0) ShowWindow(d->window, SW_HIDE);
  int result = d->response;
  CurrentDialog = previous;
  if (CurrentDialog && !is_live(CurrentDialog)) CurrentDialog = nullptr;
  if (d->doomed && d->running == 0) free_dialog(d);
  return result;
}

void dlg_runtime_draw_dialog(plat_dialog *d, const char *title) {
  if (d && d == CurrentDialog && d->window) draw_dialog(d, title);
}

void dlg_set_focus(plat_dialog *d, plat_dialog_item *item) {
  // An item of another dialog is refused: the dialog would keep it beyond
  // its own dialog's end, and focus a control of another window.
  if (!d || !is_live(d) || (item && !holds(d, item))) return;
  d->focus = item;
  if (d->window && IsWindowVisible(d->window)) give_focus(d);
}

void dlg_set_response(plat_dialog *d, int response) {
  if (!d || !is_live(d)) return;
  d->response = response;
  d->response_set = true;
}

int dlg_item_type(plat_dialog_item *it) { return it ? it->kind : 0; }
int dlg_item_get_id(plat_dialog_item *it) { return it ? it->id : 0; }

void dlg_item_show(plat_dialog_item *it, int show) {
  if (!it || !it->control) return;
  ShowWindow(it->control, show ? SW_SHOWNA : SW_HIDE);
  if (it->caption) ShowWindow(it->caption, show ? SW_SHOWNA : SW_HIDE);
  // A dialog on the screen makes room for what appears and closes the gaps.
  plat_dialog *d = it->owner;
  if (d && d->window && IsWindowVisible(d->window)) layout(d);
}

int dlg_item_shown(plat_dialog_item *it) { return it && visible(it->control) ? 1 : 0; }

void dlg_item_enable(plat_dialog_item *it, int enable) {
  if (!it || !it->control) return;
  EnableWindow(it->control, enable ? TRUE : FALSE);
  if (it->caption) EnableWindow(it->caption, enable ? TRUE : FALSE);
}

int dlg_item_enabled(plat_dialog_item *it) {
  return it && it->control && IsWindowEnabled(it->control) ? 1 : 0;
}

int dlg_item_set_value(plat_dialog_item *it, const char *value) {
  if (!it || !it->control || !value) return 0;
  Muted muted(it->owner);
  switch (it->kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      SendMessageW(it->control, BM_SETCHECK, std::strcmp(value, "1") == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
      return 1;
    case DLG_ENTRY:
      SetWindowTextW(it->control, widen(dlgtext::entry_text(value).c_str()).c_str());
      return 1;
    case DLG_TEXT:
      SetWindowTextW(it->control, text_area_value(value).c_str());
      return 1;
    case DLG_LIST:
      set_list_rows(it, value);
      return 1;
    case DLG_COMBO:
      set_combo_lines(it, value);
      return 1;
    default:
      return 0;
  }
}

// The text stays ours until the next read of the item or its dialog's end.
const char *dlg_item_get_value(plat_dialog_item *it) {
  if (!it || !it->control) return nullptr;
  switch (it->kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      return checked(it) ? "1" : "0";
    case DLG_ENTRY:
      it->value_copy = window_text(it->control);
      return it->value_copy.c_str();
    case DLG_TEXT:
      it->value_copy = without_cr(window_text(it->control));
      return it->value_copy.c_str();
    case DLG_LIST:
    case DLG_COMBO:
      if (!it->has_selection) return nullptr;
      it->value_copy = it->selected;
      return it->value_copy.c_str();
    default:
      return nullptr;
  }
}

int dlg_item_get_value_size(plat_dialog_item *it) {
  if (!it || !it->control) return 0;
  switch (it->kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      return 1;
    case DLG_ENTRY:
      return saturate_int(double(window_text(it->control).size()));
    case DLG_TEXT:
      return saturate_int(double(without_cr(window_text(it->control)).size()));
    case DLG_LIST:
    case DLG_COMBO:
      return it->has_selection ? saturate_int(double(it->selected.size())) : 0;
    default:
      return 0;
  }
}

void dlg_item_reset(plat_dialog_item *) {}

plat_dialog_item *dlg_item_find(plat_dialog *d, int id) {
  if (!d || id == 0 || !is_live(d)) return nullptr;
  for (size_t i = 0; i < item_count(d); ++i)
    if (item_at(d, i)->id == id) return item_at(d, i);
  return nullptr;
}

plat_dialog_item *dlg_item_next(plat_dialog *d, plat_dialog_item *after) {
  if (!d || !is_live(d)) return nullptr;
  size_t n = item_count(d);
  if (n == 0) return nullptr;
  if (!after) return item_at(d, 0);
  for (size_t i = 0; i + 1 < n; ++i)
    if (item_at(d, i) == after) return item_at(d, i + 1);
  return nullptr;
}

void *dlg_get_userdata(plat_dialog *d) { return d && is_live(d) ? d->userdata : nullptr; }

void *dlg_set_userdata(plat_dialog *d, void *data) {
  if (!d || !is_live(d)) return nullptr;
  void *previous = d->userdata;
  d->userdata = data;
  return previous;
}

LRESULT CALLBACK DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto *d = reinterpret_cast<plat_dialog *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_COMMAND:
      if (d && lParam) {
        int code = HIWORD(wParam);
        if (code == BN_CLICKED || code == CBN_SELCHANGE || code == EN_CHANGE) {
          on_command(d, reinterpret_cast<HWND>(lParam), code);
          return 0;
        }
      }
      break;
    case WM_NOTIFY: {
      const auto *nm = reinterpret_cast<const NMHDR *>(lParam);
      if (d && nm && nm->code == UINT(LVN_ITEMCHANGED))
        on_list_changed(d, reinterpret_cast<const NMLISTVIEW *>(nm));
      if (d && nm && nm->code == UINT(LVN_GETDISPINFOW)) {
        Item *item = find_by_control(d, nm->hwndFrom);
        if (item && item->kind == DLG_LIST) list_cell_text(item, reinterpret_cast<NMLVDISPINFOW *>(lParam));
        return 0;
      }
      break;
    }
    case WM_CLOSE:
      ShowWindow(hwnd, SW_HIDE);
      return 0;
    case WM_NCDESTROY:
      // Gone with the main window: the record stays until dlg_destroy.
      if (d) {
        d->window = nullptr;
        for (size_t i = 0; i < item_count(d); ++i) item_at(d, i)->control = item_at(d, i)->caption = nullptr;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void dialog_shutdown() {
  // Dialogs the application never destroyed go with the layer.
  while (live_dialogs && live_dialogs->nused > 0)
    free_dialog(static_cast<plat_dialog *>(live_dialogs->cells[live_dialogs->nused - 1]));
  live_dialogs = list_destroy(live_dialogs);
  CurrentDialog = nullptr;
  if (dialog_font) DeleteObject(dialog_font);
  dialog_font = nullptr;
}

}  // namespace win32chrome
