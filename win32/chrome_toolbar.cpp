// The tool bar: buttons of every kind with the standard images and labels,
// toggles, Control-key accelerators, and the refresh from the items' fields.
// Open, Save As, Fonts and Print run their dialog before ontoolbar.
#include <cctype>

#include "chrome_parts.h"

namespace win32chrome {

namespace {

HIMAGELIST hilstToolBar = nullptr;  // the standard small images, made once
bool watching_keys = false;

size_t item_count() { return lstToolBarItems ? size_t(lstToolBarItems->nused) : 0; }
plat_toolbar_item *item_at(size_t i) { return static_cast<plat_toolbar_item *>(lstToolBarItems->cells[i]); }
int command_of(const plat_toolbar_item *item) { return int(reinterpret_cast<intptr_t>(item->handle)); }

struct Kind {
  int kind;
  int image;
  const char *label;  // null: the item's text
  int key;            // default accelerator
  bool own_label;     // a non-null text replaces the label
};
constexpr Kind kKinds[] = {
    {TOOL_OPEN, STD_FILEOPEN, "Open File", 'o', true}, {TOOL_SAVE_AS, STD_FILESAVE, "Save As", 'a', true},
    {TOOL_SAVE, STD_FILESAVE, "Save", 's', true},      {TOOL_NEW, STD_FILENEW, "New", 'n', true},
    {TOOL_SEARCH, STD_FIND, "Search", 'f', false},     {TOOL_PRINT, STD_PRINT, "Print", 0, true},
    {TOOL_FONTS, STD_PROPERTIES, "Fonts", 0, true},    {TOOL_BUTTON, STD_COPY, nullptr, 0, true},
    {TOOL_TOGGLE, STD_COPY, nullptr, 0, true},
};

const Kind *kind_of(int kind) {
  for (const Kind &k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

bool has_button(const plat_toolbar_item *item) { return item->kind == TOOL_SEPARATOR || kind_of(item->kind); }

void make_image_list() {
  if (hilstToolBar || !dlls.dllImageList_Create) return;
  hilstToolBar = dlls.dllImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 64, 0);
  if (!hilstToolBar) return;
  SendMessageW(hwndToolBar, TB_SETIMAGELIST, 0, LPARAM(hilstToolBar));
  SendMessageW(hwndToolBar, TB_LOADIMAGES, IDB_STD_SMALL_COLOR, LPARAM(HINST_COMMCTRL));
}

// The button's state from the item's fields.
BYTE state_of(const plat_toolbar_item *item) {
  BYTE s = 0;
  if (item->enabled) s |= TBSTATE_ENABLED;
  if (!item->visible) s |= TBSTATE_HIDDEN;
  if (item->kind == TOOL_TOGGLE && item->toggled) s |= TBSTATE_CHECKED;
  return s;
}

int toolbar_add(plat_toolbar_item *item) {
  if (!item || !hwndToolBar || !lstToolBarItems) return 0;
  bool was_hidden = !(GetWindowLongW(hwndToolBar, GWL_STYLE) & WS_VISIBLE);
  lstToolBarItems = list_add(lstToolBarItems, item);
  int command = int(item_count() - 1);
  item->handle = reinterpret_cast<void *>(intptr_t(command));
  if (item_count() == 1) {
    SendMessageW(hwndToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    make_image_list();
    watch_keys();
  }
  int made = 0;
  TBBUTTON tbButtons{};
  std::wstring label;
  if (item->kind == TOOL_SEPARATOR) {
    tbButtons.fsStyle = BTNS_SEP;
    tbButtons.idCommand = command;
    tbButtons.fsState = state_of(item);
    SendMessageW(hwndToolBar, TB_ADDBUTTONSW, 1, LPARAM(&tbButtons));
  } else if (const Kind *k = kind_of(item->kind)) {
    if (item->key == 0) item->key = k->key;
    const char *text = k->own_label && item->text ? item->text : k->label;
    label = widen(text ? text : "");
    tbButtons.iBitmap = k->image;
    tbButtons.idCommand = command;
    tbButtons.fsState = state_of(item);
    tbButtons.fsStyle = BTNS_AUTOSIZE | (item->kind == TOOL_TOGGLE ? BTNS_CHECK : 0);
    tbButtons.dwData = reinterpret_cast<DWORD_PTR>(item);
    tbButtons.iString = reinterpret_cast<INT_PTR>(label.c_str());
    made = SendMessageW(hwndToolBar, TB_ADDBUTTONSW, 1, LPARAM(&tbButtons)) ? 1 : 0;
  }
  SendMessageW(hwndToolBar, TB_AUTOSIZE, 0, 0);
  if (was_hidden) resize_children();
  return made;
}

void toolbar_refresh() {
  if (!hwndToolBar || !(GetWindowLongW(hwndToolBar, GWL_STYLE) & WS_VISIBLE)) return;
  for (size_t i = 0; i < item_count(); ++i) {
    plat_toolbar_item *item = item_at(i);
    if (!item || !has_button(item)) continue;
    WPARAM id = WPARAM(command_of(item));
    SendMessageW(hwndToolBar, TB_HIDEBUTTON, id, item->visible ? FALSE : TRUE);
    if (!item->visible) continue;
    SendMessageW(hwndToolBar, TB_ENABLEBUTTON, id, item->enabled ? TRUE : FALSE);
    if (item->kind == TOOL_TOGGLE)
      SendMessageW(hwndToolBar, TB_CHECKBUTTON, id, item->toggled ? TRUE : FALSE);
  }
}

// Accelerators reach the main window or the drawing area, whichever has
// the focus: both are watched, and what they do not take goes on as before.
WNDPROC main_proc = nullptr, child_proc = nullptr;

LRESULT CALLBACK key_watch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC next = hwnd == hwndChild ? child_proc : main_proc;
  if (msg == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && toolbar_accelerator(wParam)) return 0;
  return next ? CallWindowProcW(next, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void watch_keys() {
  if (watching_keys) return;
  if (hwndMain)
    main_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwndMain, GWLP_WNDPROC, LONG_PTR(key_watch)));
  if (hwndChild)
    child_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwndChild, GWLP_WNDPROC, LONG_PTR(key_watch)));
  watching_keys = true;
}

bool toolbar_accelerator(WPARAM vk) {
  // Letters and digits: the virtual key is the upper-case character.
  if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) return false;
  int key = std::tolower(int(vk));
  for (size_t i = 0; i < item_count(); ++i) {
    plat_toolbar_item *item = item_at(i);
    if (!item || !item->enabled || !item->visible || !kind_of(item->kind)) continue;
    if (std::tolower(item->key) != key) continue;
    on_toolbar_item_clicked(item);
    return true;
  }
  return false;
}

void on_toolbar_item_clicked(plat_toolbar_item *item) {
  if (!item || !fwplat || swWinExit || !item->enabled) return;
  fwplat->event = EV_CHROME;
  item->result = nullptr;
  std::string path;
  switch (item->kind) {
    case TOOL_OPEN:
    case TOOL_SAVE_AS:
      // A cancelled dialog still reaches ontoolbar, with a null result.
      if (run_file_dialog(item->kind, item->filter, path)) item->result = path.data();
      break;
    case TOOL_FONTS:
      item->result = const_cast<char *>(run_font_dialog());
      break;
    case TOOL_PRINT:
      run_print_dialog();
      break;
    case TOOL_TOGGLE:
      item->toggled = item->toggled ? 0 : 1;
      if (hwndToolBar)
        SendMessageW(hwndToolBar, TB_CHECKBUTTON, WPARAM(command_of(item)), item->toggled ? TRUE : FALSE);
      break;
    default:
      break;
  }
  if (!fwplat || swWinExit) return;
  ontoolbar(fwplat, item);
  if (fwplat) fwplat->event = EV_CHROME;
  // The chosen name lives only during ontoolbar.
  item->result = nullptr;
}

void toolbar_fill_slots(plat_services &t) {
  t.toolbar_add = toolbar_add;
  t.toolbar_refresh = toolbar_refresh;
}

void toolbar_shutdown() {
  if (hwndMain && main_proc) SetWindowLongPtrW(hwndMain, GWLP_WNDPROC, LONG_PTR(main_proc));
  if (hwndChild && child_proc) SetWindowLongPtrW(hwndChild, GWLP_WNDPROC, LONG_PTR(child_proc));
  main_proc = child_proc = nullptr;
  watching_keys = false;
  if (hwndToolBar) SendMessageW(hwndToolBar, TB_SETIMAGELIST, 0, 0);
  if (hilstToolBar && dlls.dllImageList_Destroy) dlls.dllImageList_Destroy(hilstToolBar);
  hilstToolBar = nullptr;
}

}  // namespace win32chrome
