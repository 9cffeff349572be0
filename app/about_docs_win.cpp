// Where the Windows program's Info box sends the reader: README.txt, which
// the zip and the installer put beside the program (there are no manual
// pages on Windows).
#include "unitcircle.h"

namespace unitcircle {

const char *const ABOUT_DOCS = "More in README.txt, in the program's folder.\n";

}  // namespace unitcircle
