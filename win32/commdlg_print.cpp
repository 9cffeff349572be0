// The print dialog behind the tool bar's Print button.
#include "chrome_parts.h"

namespace win32chrome {

void run_print_dialog() {
  if (!dlls.dllPrintDlg) return;
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwndMain;
  pd.Flags = PD_NOSELECTION | PD_NOPAGENUMS;
  dlls.dllPrintDlg(&pd);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

}  // namespace win32chrome
