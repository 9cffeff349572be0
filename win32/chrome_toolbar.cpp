// The tool bar: buttons of every kind with the standard images and labels,
// toggles, and the refresh from the items' fields. Open, Save As, Fonts and
// Print run their dialog before ontoolbar. The items' keys are not used on
// this layer: a button is pressed with the mouse only.
#include "chrome_parts.h"

namespace win32chrome {

namespace {

HIMAGELIST hilstToolBar = nullptr;  // the standard small images, made once

size_t item_count() { return lstToolBarItems ? size_t(lstToolBarItems->nused) : 0; }
plat_toolbar_item *item_at(size_t i) { return static_cast<plat_toolbar_item *>(lstToolBarItems->cells[i]); }
int command_of(const plat_toolbar_item *item) { return int(reinterpret_cast<intptr_t>(item->handle)); }

struct Kind {
  int kind;
  int image;
  const char *label;  // null: the item's text
  bool own_label;     // a non-null text replaces the label
};
constexpr Kind kKinds[] = {
    {TOOL_OPEN, STD_FILEOPEN, "Open File", true}, {TOOL_SAVE_AS, STD_FILESAVE, "Save As", true},
    {TOOL_SAVE, STD_FILESAVE, "Save", true},      {TOOL_NEW, STD_FILENEW, "New", true},
    {TOOL_SEARCH, STD_FIND, "Search", false},     {TOOL_PRINT, STD_PRINT, "Print", true},
    {TOOL_FONTS, STD_PROPERTIES, "Fonts", true},  {TOOL_BUTTON, STD_COPY, nullptr, true},
    {TOOL_TOGGLE, STD_COPY, nullptr, true},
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

}  // namespace

int toolbar_add(plat_toolbar_item *item) {
  if (!item || !hwndToolBar || !lstToolBarItems) return 0;
  bool was_hidden = !(GetWindowLongW(hwndToolBar, GWL_STYLE) & WS_VISIBLE);
  lstToolBarItems = list_add(lstToolBarItems, item);
  int command = int(item_count() - 1);
  item->handle = reinterpret_cast<void *>(intptr_t(command));
  if (item_count() == 1) {
    SendMessageW(hwndToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    make_image_list();
  }
  int made = 0;
  TBBUTTON tbButtons{};
  std::wstring label;
  if (item->kind == TOOL_SEPARATOR) {
    tbButtons.fsStyle = BTNS_SEP;
    tbButtons.idCommand = command;
    tbButtons.fsState = TBSTATE_ENABLED;
    SendMessageW(hwndToolBar, TB_ADDBUTTONSW, 1, LPARAM(&tbButtons));
  } else if (const Kind *k = kind_of(item->kind)) {
    const char *text = k->own_label && item->text ? item->text : k->label;
    label = widen(text ? text : "");
    tbButtons.iBitmap = k->image;
    tbButtons.idCommand = command;
    tbButtons.fsState = TBSTATE_ENABLED;
    tbButtons.fsStyle = BTNS_AUTOSIZE | (item->kind == TOOL_TOGGLE ? BTNS_CHECK : 0);
    tbButtons.dwData = reinterpret_cast<DWORD_PTR>(item);
    tbButtons.iString = reinterpret_cast<INT_PTR>(label.c_str());
    made = SendMessageW(hwndToolBar, TB_ADDBUTTONSW, 1, LPARAM(&tbButtons)) ? 1 : 0;
  }
  // The item's visible, enabled and toggled take effect at the next refresh.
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
      // This layer answers only that a font was chosen.
      item->result = run_font_dialog() ? reinterpret_cast<void *>(intptr_t(1)) : nullptr;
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
  // A dialog's repaints reset the event code: set it again for the call.
  fwplat->event = EV_CHROME;
  ontoolbar(fwplat, item);
  if (fwplat) fwplat->event = EV_CHROME;
  // The chosen name lives only during ontoolbar.
  item->result = nullptr;
}

void on_toolbar_command(UINT_PTR command) {
  if (command >= item_count()) return;
  plat_toolbar_item *item = item_at(size_t(command));
  // Separators and kinds without a button have no click.
  if (item && kind_of(item->kind)) on_toolbar_item_clicked(item);
}

void toolbar_shutdown() {
  if (hwndToolBar) SendMessageW(hwndToolBar, TB_SETIMAGELIST, 0, 0);
  if (hilstToolBar && dlls.dllImageList_Destroy) dlls.dllImageList_Destroy(hilstToolBar);
  hilstToolBar = nullptr;
}

}  // namespace win32chrome
