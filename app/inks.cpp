// Colour fractions of the application's inks.
#include "inks.h"

namespace unitcircle {

InkFraction ink_fraction(Ink ink) {
  // Grey is the single-precision 0.7 the figure has always used.
  constexpr double grey = static_cast<double>(0.7f);
  switch (ink) {
    case Ink::White:
      return {1, 1, 1};
    case Ink::Black:
      return {0, 0, 0};
    case Ink::GridBlue:
      return {0.875, 0.875, 1.0};
    case Ink::Grey:
      return {grey, grey, grey};
    case Ink::DimGrey:
      return {0.625, 0.625, 0.625};
    case Ink::DarkRed:
      return {0.5, 0, 0};
    case Ink::Red:
      return {1, 0, 0};
    case Ink::DarkGreen:
      return {0, 0.5, 0};
    case Ink::Green:
      return {0, 0.75, 0};
    case Ink::Blue:
      return {0, 0, 1};
    case Ink::LightBlue:
      return {0.75, 0.75, 1};
    case Ink::Olive:
      return {0.5, 0.5, 0};
    case Ink::HelpBlue:
      return {0.5, 0.5, 1};
  }
  return {0, 0, 0};
}

}  // namespace unitcircle
