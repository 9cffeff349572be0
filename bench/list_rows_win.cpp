// List benchmark on the Win32 layer, under Wine: a dialog list of 100 000
// rows set through the services table while the dialog is up, against a
// reference that fills the same rows straight into an equal list view (its
// redrawing suspended meanwhile, as a careful program does). Each timing
// covers what the user waits for: setting the value and the window showing
// the list afterwards (every message the fill caused handled).
//   list-rows-win.exe [ROWS]   prints key=value lines, times in seconds
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plat_services.h"

namespace {

plat_services *plat = nullptr;
int rows = 100000;
double set_only = -1, shown = -1, reference = -1;

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Handles every message waiting, painting included, as the user would see it.
void settle(HWND w) {
  if (w) UpdateWindow(w);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::string list_value() {
  std::string v;
  v.reserve(size_t(rows) * 24);
  for (int i = 1; i <= rows; ++i)
    v += std::to_string(i) + ";Row " + std::to_string(i) + "\n" + std::to_string(i * 7 % 1000) + "\n";
  return v;
}

// The same rows, already split, straight into a report list view of the
// same columns on a window of its own.
double time_reference() {
  HWND win = CreateWindowExW(0, L"Static", L"List reference", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                             300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND lv = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0, 0, 380,
                            260, win, nullptr, GetModuleHandleW(nullptr), nullptr);
  const wchar_t *titles[] = {L"ID", L"Name", L"Size"};
  for (int k = 0; k < 3; ++k) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_RIGHT;
    col.cx = k == 0 ? 0 : 64;
    col.pszText = const_cast<wchar_t *>(titles[k]);
    SendMessageW(lv, LVM_INSERTCOLUMNW, WPARAM(k), LPARAM(&col));
  }
  settle(win);
  std::vector<std::wstring> cells;
  cells.reserve(size_t(rows) * 3);
  for (int i = 1; i <= rows; ++i) {
    cells.push_back(std::to_wstring(i));
    cells.push_back(L"Row " + std::to_wstring(i));
    cells.push_back(std::to_wstring(i * 7 % 1000));
  }
  double t0 = now();
  SendMessageW(lv, WM_SETREDRAW, FALSE, 0);
  SendMessageW(lv, LVM_SETITEMCOUNT, WPARAM(rows), 0);
  for (int i = 0; i < rows; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = cells[size_t(i) * 3].data();
    int at = int(SendMessageW(lv, LVM_INSERTITEMW, 0, LPARAM(&item)));
    for (int k = 1; k < 3; ++k) {
      LVITEMW sub{};
      sub.iSubItem = k;
      sub.pszText = cells[size_t(i) * 3 + size_t(k)].data();
      SendMessageW(lv, LVM_SETITEMTEXTW, WPARAM(at), LPARAM(&sub));
    }
  }
  SendMessageW(lv, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(lv, nullptr, TRUE);
  settle(win);
  double elapsed = now() - t0;
  DestroyWindow(win);
  return elapsed;
}

plat_dialog *dialog = nullptr;
const std::string *value = nullptr;

// Inside the dialog's run, once its window is up: the value set, then
// shown; then the dialog closes.
void CALLBACK fill(HWND, UINT, UINT_PTR id, DWORD) {
  HWND w = FindWindowW(L"DialogWindowClass", L"List benchmark");
  if (!w || !IsWindowVisible(w)) return;
  KillTimer(nullptr, id);
  settle(w);
  double t0 = now();
  plat->dlg_item_set_value(plat->dlg_item_find(dialog, 1), value->c_str());
  set_only = now() - t0;
  settle(w);
  shown = now() - t0;
  plat->dlg_set_response(dialog, DLG_CLOSE);
  PostMessageW(w, WM_CLOSE, 0, 0);
}

int keep_running(plat_dialog *, plat_dialog_item *, int) { return DLG_CONTINUE; }

void CALLBACK run_bench(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::string v = list_value();
  reference = time_reference();
  dialog = plat->dlg_add_item(nullptr, DLG_LIST, 1, "30;10;Name;Size;");
  value = &v;
  SetTimer(nullptr, 0, 50, fill);
  plat->dlg_domodal(dialog, "List benchmark", keep_running);
  plat->dlg_destroy(dialog);
  std::printf("rows=%d\nvalue_bytes=%zu\nreference_s=%.4f\nlayer_s=%.4f\nlayer_set_s=%.4f\nratio=%.2f\n",
              rows, v.size(), reference, shown, set_only, reference > 0 ? shown / reference : 0.0);
  std::fflush(stdout);
  plat->exit(shown >= 0 ? 0 : 1);
}

}  // namespace

extern "C" {
const char *platform_app_about(void) { return "The dialog list benchmark of the Win32 layer.\n"; }
void platform_app_init(plat_services *t) { plat = t; }
void ongui_begin(plat_services *t) {
  if (t->args && t->args->nused > 0) {
    int n = std::atoi(static_cast<const char *>(t->args->cells[0]));
    if (n > 0) rows = n;
  }
  SetTimer(nullptr, 0, 200, run_bench);
}
void onredraw(plat_services *t, const int *) { t->clrscr(); }
}
