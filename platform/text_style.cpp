// The text-mode switch.
#include "text_style.h"

#include "plat_services.h"

namespace plat {

// Each call folds one code into the kept attributes: bold, italic and underline add up until
// TEXT_PLAIN clears them, while opaque and transparent replace each other.
void TextStyle::apply(int code) {
  switch (code) {
    case TEXT_OPAQUE:
      opaque = 1;
      break;
    case TEXT_TRANSPARENT:
      opaque = 0;
      break;
    case TEXT_BOLD:
      bold = 1;
      break;
    case TEXT_ITALIC:
      italic = 1;
      break;
    case TEXT_UNDERLINE:
      underline = 1;
      break;
    case TEXT_PLAIN:
      bold = italic = underline = 0;
      break;
    default:
      break;
  }
}

}  // namespace plat
