// Program entry of the web programs: everything else lives in the library.
#include "web_entry.h"

int main() { return webplat::run(); }
