// The application's colours as red, green and blue fractions 0..1.
#ifndef ORBELUNE_APP_INKS_H
#define ORBELUNE_APP_INKS_H

#include "canvas.h"

namespace unitcircle {

struct InkFraction {
  double r, g, b;
};

InkFraction ink_fraction(Ink ink);

}  // namespace unitcircle

#endif
