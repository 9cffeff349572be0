// Entry of the GTK layer: start-up, the widget tree and its signals, the main
// loop, doevents, exit and the close veto, and the shutdown order.
#include <cstdlib>
#include <cstring>

#include "chrome.h"
#include "gtk_core.h"
#include "gtk_entry.h"
#include "gtk_slots.h"

namespace gtkplat {

// Carries a GTK program from start to finish. run allocates the services table, lets
// platform_app_init set it up, fills its slots, builds and shows the window, and hands control
// first to ongui_begin and then to gtk_main. The two ways out, exit_slot for the application and
// on_delete for a closed window, both ask ongui_exit and meet in quit_main_loop, which raises
// __quitting and clears wMain. Control then returns to run, which releases everything in a fixed
// order and returns __exit_code. The globals defined here are the state the other GTK files share
// through gtk_state.h.
plat_services *fwplat = nullptr;
GtkWidget *wMain = nullptr;
GtkWidget *drawing_area = nullptr;
int __exit_code = 0;
int __quitting = 0;
Widgets widgets;
list *toolbar_items = nullptr;
list *statusbar_items = nullptr;
cairo_t *ctxCairo = nullptr;
cairo_t *startup_context = nullptr;
int col_maxval = 65535;
plat::ColorModel colors;
char __font_user[FONT_USER_SIZE] = {};

namespace {

// The top-level window for shutdown; wMain is cleared as soon as the loop is
// told to quit, this one only when GTK destroys the window.
GtkWidget *main_window = nullptr;
// True only around the gtk_main call in run. A quit agreed to during ongui_begin therefore just
// raises __quitting and stops no loop.
bool main_loop_running = false;

// A quit agreed to inside a nested loop (a modal dialog) must still end the
// outer loop: keep quitting from idle until the outermost level is left.
gboolean quit_outer_levels(gpointer) {
  // The idle call may arrive after every loop has ended; gtk_main_quit needs a running one.
  if (gtk_main_level() == 0) return FALSE;
  gtk_main_quit();
  // gtk_main_quit only marks the innermost loop, so the level drops later, when that loop returns.
  // From level 3, quit_main_loop ends the third loop, the first idle call ends the second and
  // returns TRUE, and the next one, at level 1, ends the outermost and returns FALSE, which
  // removes the source.
  return gtk_main_level() > 1;
}

void quit_main_loop() {
  __quitting = 1;
  if (main_loop_running && gtk_main_level() > 0) {
    gtk_main_quit();
    if (gtk_main_level() > 1) g_idle_add(quit_outer_levels, nullptr);
  }
  // From here on, code that tests wMain, such as set_icon, does nothing, although the GTK window
  // may still exist; main_window keeps it reachable for release_module_state.
  wMain = nullptr;
}

// Handlers run inside this call, so an exit or a window close may have been agreed to by the time
// it returns.
void doevents() {
  while (gtk_events_pending()) gtk_main_iteration();
}

void exit_slot(int code) {
  // Stored before the question is put, so the code stays recorded even when ongui_exit refuses,
  // and a later call made while quitting still replaces it.
  __exit_code = code;
  if (__quitting) return;  // already leaving: do not quit the loop twice
  if (ongui_exit(fwplat)) quit_main_loop();
}

gboolean on_delete(GtkWidget *, GdkEvent *, gpointer) {
  if (__quitting) return FALSE;
  if (!ongui_exit(fwplat)) return TRUE;  // vetoed: keep the window open
  quit_main_loop();
  // FALSE lets GTK's default handling destroy the window, upon which the weak pointers null
  // main_window and drawing_area.
  return FALSE;
}

int int_get_setting(GtkWidget *w, const char *name) {
  GtkSettings *s = gtk_widget_get_settings(w);
  // g_object_get warns about a property it does not know, so the name is looked up first and an
  // unknown one yields 0. The property must be of integer type, since the value is written into a
  // gint.
  if (!s || !g_object_class_find_property(G_OBJECT_GET_CLASS(s), name)) return 0;
  gint v = 0;
  g_object_get(s, name, &v, nullptr);
  return v;
}

GtkWidget *create_drawing_area(plat_services *t) {
  GtkWidget *da = gtk_drawing_area_new();
  gtk_widget_set_app_paintable(da, TRUE);
  gtk_drag_dest_set(da, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
  GtkTargetList *targets = gtk_drag_dest_get_target_list(da);
  // Registering the destination without targets leaves it with no target list, so one is made
  // here. The widget takes its own reference, which is why ours is dropped at once; the pointer
  // stays valid through the widget's.
  if (!targets) {
    targets = gtk_target_list_new(nullptr, 0);
    gtk_drag_dest_set_target_list(da, targets);
    gtk_target_list_unref(targets);
  }
  gtk_target_list_add_uri_targets(targets, 100);
  gtk_widget_set_events(da, GDK_ALL_EVENTS_MASK);
  g_signal_connect(da, "motion_notify_event", G_CALLBACK(on_motion), nullptr);
  g_signal_connect(da, "button-press-event", G_CALLBACK(on_button_press), nullptr);
  g_signal_connect(da, "button-release-event", G_CALLBACK(on_button_release), nullptr);
  g_signal_connect(da, "expose_event", G_CALLBACK(on_draw), nullptr);
  g_signal_connect(da, "configure_event", G_CALLBACK(on_configure), nullptr);
  g_signal_connect(da, "state-changed", G_CALLBACK(on_state_changed), nullptr);
  // dbuffer is read while the tree is being built, so it has to be in the table before
  // build_widget_tree runs.
  gtk_widget_set_double_buffered(da, t->dbuffer ? TRUE : FALSE);
  gtk_widget_show(da);
  return da;
}

GtkWidget *vbox() { return gtk_vbox_new(FALSE, 0); }

void build_widget_tree(plat_services *t) {
  Widgets &w = widgets;
  w.main_box = vbox();
  gtk_container_add(GTK_CONTAINER(wMain), w.main_box);

  w.toolbar = gtk_toolbar_new();
  gtk_toolbar_set_style(GTK_TOOLBAR(w.toolbar), GTK_TOOLBAR_BOTH);
  gtk_toolbar_set_icon_size(GTK_TOOLBAR(w.toolbar), GTK_ICON_SIZE_MENU);
  gtk_box_pack_start(GTK_BOX(w.main_box), w.toolbar, FALSE, FALSE, 0);

  w.content_box = vbox();
  gtk_container_add(GTK_CONTAINER(w.main_box), w.content_box);

  w.notebook = gtk_notebook_new();
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(w.notebook), TRUE);
  gtk_notebook_set_show_border(GTK_NOTEBOOK(w.notebook), FALSE);
  gtk_box_pack_start(GTK_BOX(w.content_box), w.notebook, TRUE, TRUE, 0);

  w.canvas_box = vbox();
  gtk_box_pack_start(GTK_BOX(w.content_box), w.canvas_box, TRUE, TRUE, 0);
  w.canvas_row = gtk_hbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(w.canvas_box), w.canvas_row);
  w.canvas_column = vbox();
  gtk_container_add(GTK_CONTAINER(w.canvas_row), w.canvas_column);

  drawing_area = create_drawing_area(t);
  // GTK may destroy the widget along with the window before run gets to its shutdown; the weak
  // pointer then nulls drawing_area instead of leaving it dangling.
  g_object_add_weak_pointer(G_OBJECT(drawing_area), reinterpret_cast<gpointer *>(&drawing_area));
  gtk_container_add(GTK_CONTAINER(w.canvas_column), drawing_area);

  w.hadjust = GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 0, 0, 0, 0));
  w.hscroll = gtk_hscrollbar_new(w.hadjust);
  // The horizontal bar sits under the drawing area inside the column, while the vertical one is
  // packed at the end of the row, beside that column.
  gtk_box_pack_start(GTK_BOX(w.canvas_column), w.hscroll, FALSE, FALSE, 0);
  w.vadjust = GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 0, 0, 0, 0));
  w.vscroll = gtk_vscrollbar_new(w.vadjust);
  gtk_box_pack_end(GTK_BOX(w.canvas_row), w.vscroll, FALSE, FALSE, 0);

  w.statusbar_box = gtk_hbox_new(FALSE, 0);
  gtk_box_pack_end(GTK_BOX(w.main_box), w.statusbar_box, FALSE, FALSE, 0);

  toolbar_items = list_new(16);
  statusbar_items = list_new(16);
}

void connect_signals() {
  // Keys, focus and scrolling are handled on the top-level window, whereas pointer buttons and
  // motion are connected on the drawing area. The widget tree must exist already, as run ensures
  // by calling build_widget_tree first.
  g_signal_connect(wMain, "key-press-event", G_CALLBACK(on_key), nullptr);
  g_signal_connect(wMain, "key-release-event", G_CALLBACK(on_key_release), nullptr);
  g_signal_connect(wMain, "focus-out-event", G_CALLBACK(on_focus_out), nullptr);
  g_signal_connect(wMain, "focus-in-event", G_CALLBACK(on_focus_in), nullptr);
  g_signal_connect(wMain, "scroll_event", G_CALLBACK(on_scroll), nullptr);
  g_signal_connect(wMain, "delete_event", G_CALLBACK(on_delete), nullptr);
  chrome_connect_signals();
}

// Window size from the screen: three quarters of each side, or of the
// smaller side for a square window, formed in single precision.
void initial_size(const plat_services *t, int sw, int sh, int *w, int *h) {
  // Fractions are cut off: a 1366 by 768 screen gives 1024 by 576, and 576 by 576 when square is
  // 1.
  if (t->square == 1) {
    *w = *h = static_cast<int>(0.75f * static_cast<float>(sw < sh ? sw : sh));
  } else {
    *w = static_cast<int>(0.75f * static_cast<float>(sw));
    *h = static_cast<int>(0.75f * static_cast<float>(sh));
  }
}

void release_module_state() {
  toolbar_items = list_destroy(toolbar_items);
  statusbar_items = list_destroy(statusbar_items);
  if (main_window) {
    // main_window becomes null during the destroy call, so the call works on a copy. If the user
    // closed the window, the pointer is null already and this step is skipped.
    GtkWidget *w = main_window;
    gtk_widget_destroy(w);  // the weak pointer clears main_window
  }
  widgets = Widgets{};
  wMain = nullptr;
  fwplat = nullptr;
}

}  // namespace

// Every slot of the table, in its order; the slot functions live in the
// concern files (gtk_slots.h), the colour slots forward to colors.
void fill_slots(plat_services *t) {
  t->set_title = set_title;
  t->set_icon = set_icon;
  t->clrscr = clrscr;
  t->redraw = redraw;
  // ColorSlots takes the colors object as a template argument, so each slot is a plain function
  // tied to that one model and needs no context pointer.
  t->set_intensity = plat::ColorSlots<colors>::set_intensity;
  t->set_fcolorn = plat::ColorSlots<colors>::set_fcolorn;
  t->set_bcolorn = plat::ColorSlots<colors>::set_bcolorn;
  t->set_alpha = plat::ColorSlots<colors>::set_alpha;
  t->set_sys_color = set_sys_color;
  t->swap_colors = plat::ColorSlots<colors>::swap_colors;
  t->caret_set = caret_set;
  t->rectangle = rectangle;
  t->circle = circle;
  t->polygon = polygon;
  t->linepath = linepath;
  t->putpixel = putpixel;
  t->line = line;
  t->dashline = dashline;
  t->textmode = textmode;
  t->textout = textout;
  t->lenpixels = lenpixels;
  t->maxx = maxx;
  t->maxy = maxy;
  t->resolutionx = resolutionx;
  t->resolutiony = resolutiony;
  t->font_use = font_use;
  t->font_face = font_face;
  t->fontwdt = fontwdt;
  t->fonthgt = fonthgt;
  t->screencopy = screencopy;
  t->screenput = screenput;
  t->screendelete = screendelete;
  t->set_mouse_cursor = set_mouse_cursor;
  t->get_mouse_cursor = get_mouse_cursor;
  t->toolbar_add = toolbar_add;
  t->toolbar_refresh = toolbar_refresh;
  t->sbar_show = sbar_show;
  t->sbar_set = sbar_set;
  t->tabwnd_create = tabwnd_create;
  t->tabwnd_set_title = tabwnd_set_title;
  t->tabwnd_lock = tabwnd_lock;
  t->statusbar_add = statusbar_add;
  t->statusbar_refresh = statusbar_refresh;
  t->error_msgbox = error_msgbox;
  t->yesno_msgbox = yesno_msgbox;
  t->msgbox = msgbox;
  t->dlg_add_item = dlg_add_item;
  t->dlg_destroy = dlg_destroy;
  t->dlg_domodal = dlg_domodal;
  t->dlg_runtime_draw_dialog = dlg_runtime_draw_dialog;
  t->dlg_set_focus = dlg_set_focus;
  t->dlg_set_response = dlg_set_response;
  t->dlg_item_type = dlg_item_type;
  t->dlg_item_show = dlg_item_show;
  t->dlg_item_shown = dlg_item_shown;
  t->dlg_item_enable = dlg_item_enable;
  t->dlg_item_enabled = dlg_item_enabled;
  t->dlg_item_set_value = dlg_item_set_value;
  t->dlg_item_get_value = dlg_item_get_value;
  t->dlg_item_reset = nullptr;  // GTK's dialog items have no reset of their own
  t->dlg_item_get_id = dlg_item_get_id;
  t->dlg_item_get_value_size = dlg_item_get_value_size;
  t->dlg_item_find = dlg_item_find;
  t->dlg_item_next = dlg_item_next;
  t->dlg_get_userdata = dlg_get_userdata;
  t->dlg_set_userdata = dlg_set_userdata;
  // args: the command line, set by run after platform_app_init.
  t->doevents = doevents;
  t->exit = exit_slot;
  t->total_memory = total_memory;
  t->clipboard_set_text = clipboard_set_text;
  t->clipboard_text_size = clipboard_text_size;
  t->clipboard_get_text = clipboard_get_text;
  t->clipboard_free_text = clipboard_free_text;
  t->time = time_slot;
  t->time_delta = time_delta;
  t->timed_call = timed_call;
  t->get_user = get_user;
  t->get_home = get_home;
  t->get_path_seperator = get_path_seperator;
  t->makedir = makedir;
  t->ls_exists = ls_exists;
}

void put_canvas_box(GtkWidget *parent) {
  GtkWidget *box = widgets.canvas_box;
  if (!box || !parent) return;
  // Removing the box from its old parent drops that parent's reference, which could be the last
  // one; this extra reference keeps the box and the canvas in it alive until it is packed again.
  g_object_ref(box);
  GtkWidget *old = gtk_widget_get_parent(box);
  if (old && old != parent) gtk_container_remove(GTK_CONTAINER(old), box);
  if (gtk_widget_get_parent(box) != parent) gtk_box_pack_start(GTK_BOX(parent), box, TRUE, TRUE, 0);
  g_object_unref(box);
}

int run(int argc, char **argv) {
  // GTK takes the options it recognises out of argv and lowers argc, so the args list built below
  // holds only what is left, without the program name.
  gtk_init(&argc, &argv);
  __font_user[0] = '\0';
  __exit_code = 0;
  __quitting = 0;

  // Zeroed memory, so whatever neither platform_app_init nor fill_slots sets reads as null or 0.
  auto *t = static_cast<plat_services *>(std::calloc(1, sizeof(plat_services)));
  if (!t) return 1;
  fwplat = t;
  platform_app_init(t);

  t->args = list_new(16);
  for (int i = 1; i < argc; ++i) t->args = list_add(t->args, argv[i]);

  GdkColor white{};
  gdk_color_parse("White", &white);
  // GdkColor channels have 16 bits, so white gives 65535; the table and the colour model must
  // share this maximum.
  col_maxval = white.red;
  t->colormax = col_maxval;
  colors.colormax = col_maxval;

  fill_slots(t);

  int sw = gdk_screen_width(), sh = gdk_screen_height();
  wMain = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!wMain) {
    t->args = list_destroy(t->args);
    std::free(t);
    fwplat = nullptr;
    // As a process exit status, which keeps the low eight bits, -1 shows up as 255.
    return -1;
  }
  main_window = wMain;
  g_object_add_weak_pointer(G_OBJECT(main_window), reinterpret_cast<gpointer *>(&main_window));

  int w = 0, h = 0;
  initial_size(t, sw, sh, &w, &h);
  gtk_window_resize(GTK_WINDOW(wMain), w, h);
  build_widget_tree(t);
  // Event masks must be set before a widget is realised, hence before gtk_widget_show_all.
  gtk_widget_set_events(wMain, GDK_ALL_EVENTS_MASK);
  gtk_window_set_default_size(GTK_WINDOW(wMain), w, h);
  connect_signals();
  put_canvas_box(widgets.content_box);

  gtk_widget_show_all(wMain);
  // show_all has just shown the whole tree, so the parts that start hidden can only be hidden
  // after it.
  gtk_widget_hide(widgets.notebook);
  gtk_widget_hide(widgets.hscroll);
  gtk_widget_hide(widgets.vscroll);
  gtk_widget_hide(widgets.statusbar_box);
  if (!toolbar_items || toolbar_items->nused == 0) gtk_widget_hide(widgets.toolbar);

  // A context for fonts chosen and measured while ongui_begin runs.
  if (wMain->window) {
    ctxCairo = gdk_cairo_create(wMain->window);
    // cairo reports failure through an error context, not a null pointer; it is dropped so that
    // ctxCairo is either usable or null.
    if (cairo_status(ctxCairo) != CAIRO_STATUS_SUCCESS) {
      cairo_destroy(ctxCairo);
      ctxCairo = nullptr;
    }
  }
  // A second name for the same context, not a second reference: it is destroyed once, after
  // ongui_begin, and both pointers are cleared together.
  startup_context = ctxCairo;
  create_font_options();
  caret_set(CARET_HIDE, CARET_LINE, 0, 0, 0);
  caret_start_blink(int_get_setting(wMain, "gtk-cursor-blink-time"));
  create_cursors();
  font_use(FONT_SANS);
  set_sys_color(SYSCOLOR_WINDOW_TEXT, SYSCOLOR_WINDOW);

  ongui_begin(t);

  if (ctxCairo) cairo_destroy(ctxCairo);
  ctxCairo = startup_context = nullptr;
  caret_settle();  // after passes that ran from ongui_begin

  // exit() agreed to inside ongui_begin has nothing to quit yet.
  if (!__quitting) {
    main_loop_running = true;
    gtk_main();
    main_loop_running = false;
  }
  // Also covers a loop that ended without quit_main_loop. An exit call made during shutdown now
  // only records its code and asks ongui_exit nothing.
  __quitting = 1;
  wMain = nullptr;

  caret_shutdown();
  t->args = list_destroy(t->args);
  // The table still has its slots here, but args is already gone.
  platform_app_destroy(t);
  if (ctxCairo) cairo_destroy(ctxCairo);
  ctxCairo = nullptr;
  release_font_options();
  chrome_shutdown();
  release_cursors();
  // Clears fwplat, so it has to come before the table is freed.
  release_module_state();
  std::free(t);
  return __exit_code;
}

}  // namespace gtkplat
