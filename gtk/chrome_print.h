// The print settings that a print job starts from: those of the last job
// that was printed, or the ones a caller puts in place (a test naming an
// output file, a program restoring its last printer).
#ifndef ORBELUNE_GTK_CHROME_PRINT_H
#define ORBELUNE_GTK_CHROME_PRINT_H

#include <gtk/gtk.h>

namespace gtkplat {

// Takes a reference on settings (null forgets them).
void print_remember_settings(GtkPrintSettings *settings);

}  // namespace gtkplat

#endif
