// The font dialog behind the tool bar's Fonts button. The chosen font
// becomes the drawing font of later font_use(FONT_USER) calls; a cancelled
// dialog drops an earlier choice, so the stock fonts come back.
#include "chrome_parts.h"

namespace win32chrome {

bool run_font_dialog() {
  if (!dlls.dllChooseFont) return false;
  LOGFONTA lf = __impl_winSwFontSelected ? lfSelected : lfStock;
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = hwndMain;
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_NOVERTFONTS;
  bool chosen = dlls.dllChooseFont(&cf) != 0;
  if (chosen) lfSelected = lf;
  __impl_winSwFontSelected = chosen ? 1 : 0;
  if (fwplat && fwplat->redraw) fwplat->redraw(nullptr);
  return chosen;
}

}  // namespace win32chrome
