// The module state the web layer's concern files share; what one file
// alone needs (the caret's, the keys', the fonts') stays in that file.
#ifndef ORBELUNE_WEB_STATE_H
#define ORBELUNE_WEB_STATE_H

#include "color_model.h"
#include "plat_services.h"

namespace webplat {

// Entry and program lifetime.
extern plat_services *fwplat;  // the services table, owned by the entry
extern int __exit_code;
extern int __quitting;  // 1 from the moment the program agreed to end

// Drawing: a pass is open while onredraw runs; drawing slots draw only then.
extern int __is_drawing;
constexpr int col_maxval = 65535;
extern plat::ColorModel colors;
extern float __line_factor;  // line width multiplier (bold underline: 3)

}  // namespace webplat

#endif
