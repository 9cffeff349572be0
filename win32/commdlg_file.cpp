// The file dialogs behind the tool bar's Open and Save As buttons: the
// item's filter list in the system's format, and the chosen path.
#include <cstring>
#include <vector>

#include "chrome_parts.h"
#include "dialog_text.h"

namespace win32chrome {

namespace {

constexpr size_t kFilterSize = 1024;     // the filter list of the last dialog
constexpr size_t kFileNameSize = 65536;  // the chosen path
char __ofn_file_ext[kFilterSize];

}  // namespace

size_t build_filter_list(const char *filter, char *out, size_t size) {
  if (!out || size < 2) return 0;
  // Fit the filter and the two closing zeros; cut on a character boundary.
  std::string f = plat::dlgtext::cut_text(filter ? filter : "", size - 2);
  if (f.empty()) f = "*.*;*.*;";
  if (f.size() > size - 2) f.resize(size - 2);
  size_t n = f.size();
  for (size_t i = 0; i < n; ++i) out[i] = f[i] == ';' ? '\0' : f[i];
  out[n] = '\0';
  out[n + 1] = '\0';
  return n + 2;
}

bool run_file_dialog(int kind, const char *filter, std::string &path) {
  auto get = kind == TOOL_OPEN ? dlls.dllGetOpenFileName : dlls.dllGetSaveFileName;
  if (!get) return false;
  build_filter_list(filter, __ofn_file_ext, sizeof __ofn_file_ext);
  std::vector<char> file(kFileNameSize, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwndMain;
  ofn.hInstance = hinstMain;
  ofn.lpstrFilter = __ofn_file_ext;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | (kind == TOOL_OPEN ? OFN_HIDEREADONLY : 0);
  if (!get(&ofn)) return false;
  file.back() = '\0';
  path.assign(file.data());
  return !path.empty();
}

}  // namespace win32chrome
