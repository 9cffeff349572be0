// Module state of the GTK layer, in one place, shared by its concern files
// (entry, drawing, text and caret, input, timers, chrome, dialogs).
#ifndef ORBELUNE_GTK_STATE_H
#define ORBELUNE_GTK_STATE_H

#include <cairo.h>
#include <gtk/gtk.h>

#include "color_model.h"
#include "plat_services.h"

namespace gtkplat {

// Entry and main window.
extern plat_services *fwplat;    // the services table, owned by the entry
extern GtkWidget *wMain;         // top-level window; null once quitting
extern GtkWidget *drawing_area;  // null once the widget is destroyed
extern int __exit_code;
extern int __quitting;

// Widget tree (created by the entry, chrome parts hidden at start).
struct Widgets {
  GtkWidget *main_box = nullptr;
  GtkWidget *toolbar = nullptr;
  GtkWidget *content_box = nullptr;
  GtkWidget *notebook = nullptr;
  GtkWidget *canvas_box = nullptr;
  GtkWidget *canvas_row = nullptr;
  GtkWidget *canvas_column = nullptr;
  GtkWidget *hscroll = nullptr;
  GtkWidget *vscroll = nullptr;
  GtkAdjustment *hadjust = nullptr;
  GtkAdjustment *vadjust = nullptr;
  GtkWidget *statusbar_box = nullptr;
};
extern Widgets widgets;

extern list *toolbar_items;    // plat_toolbar_item *, application-owned
extern list *statusbar_items;  // plat_statusbar_item *, application-owned

// Drawing: the active cairo context, non-null only inside a pass (and while
// ongui_begin runs, for font measuring, while the caret is painted and while
// a page is printed). Drawing and text slots draw on whatever it is.
extern cairo_t *ctxCairo;
extern int col_maxval;
extern plat::ColorModel colors;

// Fonts: the Pango description of the current font ("Family Size"), and the
// one chosen in the font chooser, empty when none was chosen; FONT_USER
// selects the latter's family at the desktop size.
enum { FONT_NAME_SIZE = 4096, FONT_USER_SIZE = 2048 };
extern char __font_name[FONT_NAME_SIZE];
extern char __font_user[FONT_USER_SIZE];

// Moves the canvas box to the start of `parent` (the content box or a
// notebook page) with expand and fill.
void put_canvas_box(GtkWidget *parent);

}  // namespace gtkplat

#endif
