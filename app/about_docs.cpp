// Where the Linux programs' --help sends the reader: the manual pages and
// the README, installed with them.
#include "unitcircle.h"

namespace unitcircle {

const char *const ABOUT_DOCS =
    "More in the manual pages unitcircle-gtk(1) and unitcircle-lite(1), and in\n"
    "the README.\n";

}  // namespace unitcircle
