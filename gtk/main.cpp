// Program entry of the GTK programs: everything else lives in the library.
#include "gtk_entry.h"

int main(int argc, char **argv) { return gtkplat::run(argc, argv); }
