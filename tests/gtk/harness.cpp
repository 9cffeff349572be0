// The child-process harness of the GTK layer tests and the application
// callbacks it links in by name.
#include "harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gdk/gdkx.h>

#include "gtk_entry.h"
#include "gtk_state.h"

namespace harness {

Hooks hooks;
plat_services *table = nullptr;
int passes = 0;

namespace {

using support::drain;

// A one-shot timer callback that turns the main loop itself while it waits. After the script it
// asks the layer to exit, unless the layer is already quitting, and returning FALSE removes the
// timer.
gboolean run_script(gpointer) {
  if (!wait_until([] { return passes > 0; }, 30)) ADD_FAILURE() << "the window was never drawn";
  drain();
  if (hooks.script) hooks.script();
  if (!gtkplat::__quitting && table) {
    // A test's own gui_exit hook may refuse to close; it is replaced here so that the child can
    // end.
    hooks.gui_exit = [] { return 1; };
    table->exit(gtkplat::__exit_code);
  }
  return FALSE;
}

}  // namespace

// Counts from the moment of the call, so the pass has to be asked for but not yet run.
bool wait_pass(double seconds) {
  int before = passes;
  bool ok = wait_until([&] { return passes > before; }, seconds);
  drain();
  return ok;
}

unsigned long main_xid() {
  return gtkplat::wMain && gtkplat::wMain->window ? GDK_WINDOW_XID(gtkplat::wMain->window) : 0;
}

unsigned long area_xid() {
  return gtkplat::drawing_area && gtkplat::drawing_area->window
             ? GDK_WINDOW_XID(gtkplat::drawing_area->window)
             : 0;
}

bool xdotool(const std::string &args) {
  // Makes the X server finish this program's requests first, since xdotool is a separate client
  // and would otherwise act on an older state.
  gdk_display_sync(gdk_display_get_default());
  std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool focus_main() {
  if (!gtkplat::wMain) return false;
  auto active = [] { return gtkplat::wMain && gtk_window_has_toplevel_focus(GTK_WINDOW(gtkplat::wMain)); };
  if (active()) return true;
  // The result is not looked at, because the wait below decides.
  xdotool("windowfocus --sync " + std::to_string(main_xid()));
  return wait_until(active, 10);
}

Shot::Shot() {
  GtkWidget *da = gtkplat::drawing_area;
  if (da) grab_area(0, 0, da->allocation.width, da->allocation.height);
}

Shot::Shot(int x, int y, int w, int h) { grab_area(x, y, w, h); }

// Read from the root window, so that what other windows put over the area
// shows as the user would see it.
void Shot::grab_area(int x, int y, int w, int h) {
  GtkWidget *da = gtkplat::drawing_area;
  if (!da || !da->window) return;
  gint ox = 0, oy = 0;
  gdk_window_get_origin(da->window, &ox, &oy);
  // An origin of (50, 80) and a start of (10, 20) read from (60, 100) on the screen, while 10 and
  // 20 stay as the shot's own coordinates.
  grab(gdk_get_default_root_window(), ox + x, oy + y, x, y, w, h);
}

Outcome run_layer(const std::function<void()> &setup, const std::vector<std::string> &args, double seconds) {
  return support::run_in_child(
      [&] {
        hooks = Hooks{};
        setup();
        // argv points into these strings, so the vector is complete before the first pointer is
        // taken.
        std::vector<std::string> store{"gtk-test"};
        store.insert(store.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (auto &s : store) argv.push_back(s.data());
        argv.push_back(nullptr);
        return gtkplat::run(int(store.size()), argv.data());
      },
      seconds);
}

}  // namespace harness

using harness::hooks;

extern "C" {

void platform_app_init(plat_services *t) {
  harness::table = t;
  // Set before the init hook, which may change it to 0.
  t->dbuffer = 1;
  if (hooks.init) hooks.init(t);
}

void ongui_begin(plat_services *t) {
  if (hooks.begin) hooks.begin(t);
  g_timeout_add(1, harness::run_script, nullptr);
}

void onredraw(plat_services *t, const int *rect) {
  if (hooks.redraw) hooks.redraw(t, rect);
  // Counted after the hook, so a pass that is waited for has been drawn completely by it.
  ++harness::passes;
}

void onkey(plat_services *, int ch) {
  if (hooks.key) hooks.key(ch);
}

void onskey(plat_services *, int code, int pressed) {
  if (hooks.skey) hooks.skey(code, pressed);
}

void onmouse(plat_services *, int x, int y, int event) {
  if (hooks.mouse) hooks.mouse(x, y, event);
}

int ongui_exit(plat_services *) { return hooks.gui_exit ? hooks.gui_exit() : 1; }

void platform_app_destroy(plat_services *) {
  if (hooks.destroy) hooks.destroy();
}
}
