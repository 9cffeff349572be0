// What the programs of this application say about themselves for --help;
// where to read more depends on what ships beside the program
// (about_docs.cpp, or about_docs_win.cpp for the Windows program).
#include <string>

#include "info_options.h"
#include "unitcircle.h"

extern "C" const char *platform_app_about(void) {
  static const std::string text =
      std::string(
          "Orbelune, a unit-circle trigonometry visualiser: a point P moves on a circle\n"
          "around the centre of the window, following the mouse or rotating by itself,\n"
          "with the constructions of the six trigonometric ratios, their values and the\n"
          "waves they trace over time.\n"
          "\n"
          "In the window:\n"
          "  mouse        P follows the pointer's direction\n"
          "  left button  held down, P's distance follows the pointer too\n"
          "  r            rotation on or off (records the waves while on)\n"
          "  space        record the waves while P follows the mouse, or stop\n"
          "  + / -        rotation faster / slower; d reverses it\n"
          "  c            clear the recorded waves\n"
          "  1 ... 6      cosine, sine, tangent, cotangent, secant, cosecant on or off\n"
          "  * / 0        all six on / all off\n"
          "  q or x       quit\n"
          "\n") +
      unitcircle::ABOUT_DOCS;
  return text.c_str();
}
