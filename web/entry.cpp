// Start-up, the repaint pass, resizes and the end of the web program. There
// is no event loop of our own: after start-up the page's events, animation
// frames and timeouts call in, until the program agrees to end; then the
// page stops calling and the program shuts down.
#include <cstdlib>

#include "js_canvas.h"
#include "web_core.h"
#include "web_exports.h"
#include "web_entry.h"

namespace webplat {

plat_services *fwplat = nullptr;
int __exit_code = 0;
int __quitting = 0;
int __is_drawing = 0;
plat::ColorModel colors;

namespace {

// A page cannot run its own events from inside a callback: the browser
// delivers them once the callback has returned.
void doevents() {}

void exit_slot(int code) {
  __exit_code = code;
  if (__quitting || !fwplat) return;
  if (!ongui_exit(fwplat)) return;  // the program keeps running
  __quitting = 1;
  stop_timers();
  // The callback that asked is still running on the table: the page calls
  // web_shutdown once it has returned.
  orb_js_stop();
}

}  // namespace

// Every slot of the table, in its order; the slot functions live in the
// concern files (web_slots.h), the colour slots forward to colors. A page has no window chrome and no dialogs
// of its own: those slots stay null, and the application goes without them.
void fill_slots(plat_services *t) {
  t->set_title = set_title;
  t->set_icon = set_icon;
  t->clrscr = clrscr;
  t->redraw = redraw;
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
  t->toolbar_add = nullptr;        // no toolbar on the page
  t->toolbar_refresh = nullptr;    // no toolbar on the page
  t->sbar_show = nullptr;          // no scroll bars on the page
  t->sbar_set = nullptr;           // no scroll bars on the page
  t->tabwnd_create = nullptr;      // no tab strip on the page
  t->tabwnd_set_title = nullptr;   // no tab strip on the page
  t->tabwnd_lock = nullptr;        // no tab strip on the page
  t->statusbar_add = nullptr;      // no status bar on the page
  t->statusbar_refresh = nullptr;  // no status bar on the page
  t->error_msgbox = error_msgbox;
  t->yesno_msgbox = yesno_msgbox;
  t->msgbox = msgbox;
  // No dialogs: the browser's own boxes serve only the message boxes.
  t->dlg_add_item = nullptr;
  t->dlg_destroy = nullptr;
  t->dlg_domodal = nullptr;
  t->dlg_runtime_draw_dialog = nullptr;
  t->dlg_set_focus = nullptr;
  t->dlg_set_response = nullptr;
  t->dlg_item_type = nullptr;
  t->dlg_item_show = nullptr;
  t->dlg_item_shown = nullptr;
  t->dlg_item_enable = nullptr;
  t->dlg_item_enabled = nullptr;
  t->dlg_item_set_value = nullptr;
  t->dlg_item_get_value = nullptr;
  t->dlg_item_reset = nullptr;
  t->dlg_item_get_id = nullptr;
  t->dlg_item_get_value_size = nullptr;
  t->dlg_item_find = nullptr;
  t->dlg_item_next = nullptr;
  t->dlg_get_userdata = nullptr;
  t->dlg_set_userdata = nullptr;
  // args: a page has no command line; run gives an empty list.
  t->doevents = doevents;
  t->exit = exit_slot;
  t->total_memory = total_memory;
  // No clipboard: the page's clipboard answers later and asks the user.
  t->clipboard_set_text = nullptr;
  t->clipboard_text_size = nullptr;
  t->clipboard_get_text = nullptr;
  t->clipboard_free_text = nullptr;
  t->time = time_slot;
  t->time_delta = time_delta;
  t->timed_call = timed_call;
  t->get_user = get_user;
  t->get_home = get_home;
  t->get_path_seperator = get_path_seperator;
  t->makedir = makedir;
  t->ls_exists = ls_exists;
}

int run() {
  auto *t = static_cast<plat_services *>(std::calloc(1, sizeof(plat_services)));
  if (!t) return 1;
  fwplat = t;
  platform_app_init(t);
  t->args = list_new(16);  // a page has no command line: empty
  t->colormax = col_maxval;
  load_system_colors();
  fill_slots(t);
  if (!orb_js_init()) {
    // The page says why; nothing else runs.
    __quitting = 1;
    t->args = list_destroy(t->args);
    platform_app_destroy(t);
    std::free(t);
    fwplat = nullptr;
    return 255;
  }
  caret_set(CARET_HIDE, CARET_LINE, 0, 0, 0);
  caret_start_blink(1200);  // the desktop's usual blink period
  font_use(FONT_SANS);
  set_sys_color(SYSCOLOR_WINDOW_TEXT, SYSCOLOR_WINDOW);
  ongui_begin(t);
  redraw(nullptr);  // the first picture
  return 0;
}

}  // namespace webplat

using namespace webplat;

extern "C" {

// An animation frame: the calls paced by it, then, when a repaint was asked
// for (by them or since the last frame), one pass over the whole view.
void web_frame() {
  if (!fwplat || __quitting || __is_drawing) return;
  bool more = run_paced_timers();
  if (!fwplat || __quitting) return;
  if (more) orb_js_request_frame();
  if (!take_repaint_request()) return;
  orb_js_begin_pass();
  __is_drawing = 1;
  int rect[4] = {0, 0, maxx(), maxy()};
  onredraw(fwplat, rect);
  flush_lines();
  __is_drawing = 0;
  if (fwplat) fwplat->event = 0;
  orb_js_frame_done();
}

// The canvas was fitted to a new view size (its picture is gone).
void web_resize() {
  if (!fwplat || __quitting) return;
  fwplat->event = EV_RESIZE;
  caret_view_changed();
  redraw(nullptr);
}

// After the program agreed to end: release everything, then the page shows
// its end note.
void web_shutdown() {
  plat_services *t = fwplat;
  if (!t) return;
  t->args = list_destroy(t->args);
  platform_app_destroy(t);
  release_copies();  // what the application left
  std::free(t);
  fwplat = nullptr;
  orb_js_ended(__exit_code);
}

}  // extern "C"
