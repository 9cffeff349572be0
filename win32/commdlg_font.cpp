// The font dialog behind the tool bar's Fonts button. The chosen font
// becomes the drawing font of later font_use(FONT_USER) calls; a cancelled
// dialog drops an earlier choice, so the stock fonts come back.
#include <cstdio>

#include "chrome_parts.h"

namespace win32chrome {

namespace {

std::string chosen;  // what ontoolbar gets: "Face [Bold] [Italic] size"

}  // namespace

const char *run_font_dialog() {
  if (!dlls.dllChooseFont) return nullptr;
  LOGFONTA lf = __impl_winSwFontSelected ? lfSelected : lfStock;
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = hwndMain;
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_NOVERTFONTS;
  if (!dlls.dllChooseFont(&cf)) {
    __impl_winSwFontSelected = 0;
    if (fwplat && fwplat->redraw) fwplat->redraw(nullptr);
    return nullptr;
  }
  lfSelected = lf;
  __impl_winSwFontSelected = 1;
  char size[16];
  std::snprintf(size, sizeof size, "%d", cf.iPointSize > 0 ? cf.iPointSize / 10 : 0);
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  chosen = lf.lfFaceName;
  if (lf.lfWeight >= FW_BOLD) chosen += " Bold";
  if (lf.lfItalic) chosen += " Italic";
  chosen += ' ';
  chosen += size;
  if (fwplat && fwplat->redraw) fwplat->redraw(nullptr);
  return chosen.c_str();
}

}  // namespace win32chrome
