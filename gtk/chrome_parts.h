// Internal interfaces between the chrome files of the GTK layer: the signal
// hookups of each concern, the common dialogs that the toolbar starts, and
// the few pure helpers worth checking on their own.
#ifndef ORBELUNE_GTK_CHROME_PARTS_H
#define ORBELUNE_GTK_CHROME_PARTS_H

#include <string>
#include <vector>

#include "dialog_text.h"
#include "gtk_slots.h"
#include "gtk_state.h"

namespace gtkplat {

// The creation texts and values of dialog items, shared with the other layer.
namespace dlgtext = plat::dlgtext;

// Signal hookups and shutdowns of the concern files (their slot functions
// are in gtk_slots.h).
void dialog_shutdown();
// The widgets behind a dialog and its items, for checks of what the toolkit
// shows: the dialog window, an item's main widget (null for a row break) and
// a separator's caption label.
GtkWidget *dialog_window(const plat_dialog *dialog);
GtkWidget *dialog_item_widget(const plat_dialog_item *item);
GtkWidget *dialog_item_caption(const plat_dialog_item *item);
void toolbar_connect_signals();
void tabs_connect_signals();
void scrollbars_connect_signals();
void drop_connect_signals();
// Closes a menu that holds GTK's grab without being on screen.
void grabs_connect_signals();
void grabs_shutdown();

// Makes a toolbar button or status pane sensitive or insensitive when it is
// not already. Sensitivity, not the widget state: a widget put into the
// insensitive state cannot be brought back by setting another state.
void set_enabled(GtkWidget *w, int enabled);

// Runs a GTK dialog modally like gtk_dialog_run, but also ends the run when
// the program starts quitting (the exit slot quits only the main loop).
gint run_modal(GtkDialog *dialog);

// Common dialogs behind the toolbar's Open, Save As, Fonts and Print kinds.
// The file chooser returns a new allocation (g_free) or null when cancelled;
// the font chooser returns __font_user after a choice, else null.
char *run_file_chooser(int kind, const char *filter);
char *run_font_chooser();
void run_print_job();
void filechooser_shutdown();
void print_shutdown();

// Filters of a chooser: display name and pattern pairs, every part ended by
// ';'. A name without a pattern has an empty pattern. Both are UTF-8 of at
// most 255 bytes.
struct FileFilter {
  std::string name;
  std::string pattern;
};
std::vector<FileFilter> parse_file_filters(const char *filter);

// Kind of a dropped URI and the length of its recognised prefix.
int drop_kind(const char *uri, size_t *prefix_length);
// Hands each URI of dropped text/uri-list data (not zero-terminated) to
// ondrop with its kind and its location.
void drop_uri_list(const char *data, size_t length);

}  // namespace gtkplat

#endif
