// Entry of the minimal layer: start-up order, the window with its drawing
// area, the slots of the record, the size and screen queries, repaint
// requests and the end of the main loop. No chrome, dialogs or arguments.
#include <algorithm>
#include <cstdlib>

#include "icon_file.h"
#include "lite_state.h"

namespace liteplat {

sys_services *fwplat = nullptr;
GtkWidget *wMain = nullptr;
GtkWidget *vbox = nullptr;
GtkWidget *drawing_area = nullptr;
int __exit_code = 0;
int mouseX = 0, mouseY = 0, mouseB = 0;

namespace {
constexpr const char *WINDOW_ICON = "./art/Orbelune.ico";
// sys_exit before the main loop runs (from ongui_begin) has no loop to
// quit: remembered here, the loop is then not entered at all.
bool quit_requested = false;
}  // namespace

bool dispatch_pending() {
  // Once the program quits, the main loop ends only when control comes back
  // to it: input still arriving must not keep it here.
  if (quit_requested || !gtk_events_pending()) return false;
  gtk_main_iteration();
  return true;
}

bool quitting() { return quit_requested; }

void DoEvents() {
  while (dispatch_pending()) {
  }
}

int sys_maxx() { return is_widget(drawing_area) ? drawing_area->allocation.width : 0; }
int sys_maxy() { return is_widget(drawing_area) ? drawing_area->allocation.height : 0; }

void __redraw() {
  if (is_widget(drawing_area)) gtk_widget_queue_draw(drawing_area);
}

namespace {

int sys_resolutionx() {
  GdkWindow *root = wMain ? gtk_widget_get_root_window(wMain) : nullptr;
  int w = 0, h = 0;
  if (root) gdk_drawable_get_size(root, &w, &h);
  return w;
}

int sys_resolutiony() {
  GdkWindow *root = wMain ? gtk_widget_get_root_window(wMain) : nullptr;
  int w = 0, h = 0;
  if (root) gdk_drawable_get_size(root, &w, &h);
  return h;
}

int sys_redraw() {
  if (!wMain) return 0;
  __redraw();
  return 1;
}

void quit_main_loop() {
  quit_requested = true;
  // An error box runs a loop of its own, inside the main loop or before it.
  error_boxes_close();
  if (gtk_main_level() > 0) gtk_main_quit();
}

void sys_exit(int code) {
  __exit_code = code;
  quit_main_loop();
}

void on_destroy(GtkWidget *, gpointer) {
  quit_main_loop();
  wMain = nullptr;
  drawing_area = nullptr;
  vbox = nullptr;
}

// The header's colour maximum and every slot of the record, in its order;
// the slot functions live in the concern files (lite_state.h).
void fill_slots(sys_services *r) {
  r->colormax = 0xFFFF;
  r->clrscr = clrscr;
  r->DoEvents = DoEvents;
  r->caret_set = caret_set;
  r->set_fcolor = set_fcolor;
  r->set_bcolor = set_bcolor;
  r->putpixel = putpixel;
  r->line = line;
  r->dashline = dashline;
  r->textmode = textmode;
  r->lenpixels = lenpixels;
  r->textout = textout;
  r->textout2 = textout;  // the same function again
  r->textoutva = textoutva;
  r->lenpixels2 = lenpixels;  // the same function again
  r->lenpixelsva = lenpixelsva;
  r->sys_maxx = sys_maxx;
  r->sys_maxy = sys_maxy;
  r->sys_resolutionx = sys_resolutionx;
  r->sys_resolutiony = sys_resolutiony;
  r->sys_fontmetric = sys_fontmetric;
  r->sys_fontwdt = sys_fontwdt;
  r->sys_fonthgt = sys_fonthgt;
  r->sys_redraw = sys_redraw;
  r->sys_timer_redraw = sys_timer_redraw;
  r->sys_exit = sys_exit;
  r->sys_error_msg = sys_error_msg;
  r->screencopy = screencopy;
  r->screenput = screenput;
  r->screendelete = screendelete;
}

int no_window(sys_services *record) {
  fwplat = nullptr;
  platform_app_destroy(record);
  return -1;
}

}  // namespace

int run(int argc, char **argv) {
  __exit_code = 0;
  quit_requested = false;
  sys_services *record = platform_app_init();
  fwplat = record;
  if (!record) return -1;
  fill_slots(record);

  // Without a display there can be no window: say so, as the toolkit would,
  // and end with that status rather than the toolkit's own exit.
  if (!gdk_init_check(&argc, &argv) || !gtk_init_check(&argc, &argv)) {
    const char *name = gdk_get_display_arg_name();
    if (!name) name = g_getenv("DISPLAY");
    g_printerr("%s: cannot open display: %s\n", g_get_prgname() ? g_get_prgname() : "unitcircle-lite",
               name ? name : "");
    return no_window(record);
  }

  int screen_w = gdk_screen_width(), screen_h = gdk_screen_height();
  wMain = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!wMain) return no_window(record);
  vbox = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(wMain), vbox);
  drawing_area = gtk_drawing_area_new();
  gtk_widget_set_size_request(drawing_area, 200, 200);
  gtk_box_pack_start(GTK_BOX(vbox), drawing_area, TRUE, TRUE, 0);

  gtk_window_set_title(GTK_WINDOW(wMain), record->name ? record->name : "GtkApp");
  // The record has no icon: the window takes the full layer's programs'
  // icon, from the installation or the source tree as they do.
  if (GdkPixbuf *icon = gtkicon::program_icon(WINDOW_ICON)) {
    gtk_window_set_icon(GTK_WINDOW(wMain), icon);
    g_object_unref(icon);
  }
  gtk_window_set_default_size(GTK_WINDOW(wMain), 4 * screen_w / 10, screen_h / 2);

  // Exposure, pointer motion with hints, button press and release, enter
  // and leave.
  gtk_widget_set_events(drawing_area, 0x330F);
  input_connect();
  draw_connect();
  caret_connect();
  g_signal_connect(wMain, "destroy", G_CALLBACK(on_destroy), nullptr);

  gtk_widget_show(vbox);
  gtk_widget_show(drawing_area);
  gtk_widget_show(wMain);

  caret_set(SYS_CARET_HIDE, SYS_CARET_LINE, 0, 0);

  gint blink = 0;
  g_object_get(gtk_widget_get_settings(wMain), "gtk-cursor-blink-time", &blink, nullptr);
  // A blink time of 1 would give a period of 0, a timer that never rests.
  if (blink != 0) __gcaret = g_timeout_add(guint(std::max(1, std::abs(blink / 2))), __caret_blink, nullptr);

  if (record->ongui_begin) record->ongui_begin(record);

  if (!quit_requested) gtk_main();

  if (__gcaret) {
    g_source_remove(__gcaret);
    __gcaret = 0;
  }
  timers_stop();
  if (record->onexit) record->onexit(record);
  fwplat = nullptr;
  platform_app_destroy(record);
  text_release();
  caret_release();
  draw_release();
  return __exit_code;
}

}  // namespace liteplat
