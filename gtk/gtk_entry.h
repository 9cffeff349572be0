// Entry point of the GTK layer. A program's main calls run(); the
// application's callbacks are linked in by name.
#ifndef ORBELUNE_GTK_ENTRY_H
#define ORBELUNE_GTK_ENTRY_H

namespace gtkplat {

// Starts GTK, builds the services table and the main window, runs the main
// loop until the application agrees to quit, shuts down and returns the
// exit status: the code given to exit (0 if never called), 1 when the table
// cannot be allocated, 255 when no window can be created.
int run(int argc, char **argv);

}  // namespace gtkplat

#endif
