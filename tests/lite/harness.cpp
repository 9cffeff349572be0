// The child-process harness of the minimal layer tests and the
// platform_app_init / platform_app_destroy pair it links in.
#include "harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <gdk/gdkx.h>

namespace harness {

// Drives one layer test inside a forked child. run_layer fills the hooks and enters liteplat::run;
// platform_app_init then builds a record whose callbacks forward to those hooks. on_begin
// schedules run_script on the main loop, which waits for a first redraw, runs the test's script
// and ends the loop if the script has not. The passes counter links the redraw callback to the
// waits here, so hooks must be filled before the layer starts.
Hooks hooks;
sys_services *record = nullptr;
int passes = 0;

namespace {

using support::drain;

// Set by on_exit so that run_script does not call sys_exit a second time after a script that ended
// the loop itself.
bool loop_ended = false;

gboolean run_script(gpointer) {
  if (!wait_until([] { return passes > 0; }, 30)) ADD_FAILURE() << "the window was never drawn";
  drain();
  if (hooks.script) hooks.script();
  if (!loop_ended && record && record->sys_exit) record->sys_exit(liteplat::__exit_code);
  // FALSE removes the timeout source, so the script runs once.
  return FALSE;
}

void on_redraw(sys_services *r) {
  if (hooks.redraw) hooks.redraw(r);
  // Counted after the hook returns, so a wait on passes cannot finish before the hook's drawing
  // calls were made.
  ++passes;
}
void on_key(sys_services *, int ch) {
  if (hooks.key) hooks.key(ch);
}
void on_skey(sys_services *, int code) {
  if (hooks.skey) hooks.skey(code);
}
void on_mouse(sys_services *, int x, int y, int code) {
  if (hooks.mouse) hooks.mouse(x, y, code);
}
void on_begin(sys_services *r) {
  if (hooks.begin) hooks.begin(r);
  // A timeout fires only from a running main loop, which the script needs for its waits. With
  // no_begin set this callback is not installed and no script is scheduled.
  g_timeout_add(1, run_script, nullptr);
}
void on_exit(sys_services *) {
  loop_ended = true;
  if (hooks.exit) hooks.exit();
}

}  // namespace

bool repaint(double seconds) {
  // Taken before the request, so a pass that happens during sys_redraw itself still counts.
  int before = passes;
  if (!record->sys_redraw()) return false;
  bool ok = wait_until([&] { return passes > before; }, seconds);
  drain();
  return ok;
}

unsigned long main_xid() {
  return liteplat::wMain && liteplat::wMain->window ? GDK_WINDOW_XID(liteplat::wMain->window) : 0;
}

bool xdotool(const std::string &args) {
  // xdotool is a separate X client; the sync makes the server process our pending requests before
  // it acts.
  gdk_display_sync(gdk_display_get_default());
  std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool focus_main() {
  if (liteplat::__got_focus) return true;
  xdotool("windowfocus --sync " + std::to_string(main_xid()));
  // The layer's own flag decides, not xdotool's exit status, which is ignored above.
  bool ok = wait_until([] { return liteplat::__got_focus != 0; }, 10);
  drain();
  return ok;
}

void stop_blinking() {
  if (liteplat::__gcaret) g_source_remove(liteplat::__gcaret);
  // Clearing the id keeps a second call from removing a source that is already gone.
  liteplat::__gcaret = 0;
}

// Read from the drawing area's own window.
Shot::Shot() {
  GtkWidget *da = liteplat::drawing_area;
  if (da && da->window) grab(da->window, 0, 0, 0, 0, da->allocation.width, da->allocation.height);
}

Outcome run_layer(const std::function<void()> &setup, double seconds) {
  return support::run_in_child(
      [&] {
        // Runs in the child, so the parent's hooks stay as they were.
        hooks = Hooks{};
        setup();
        char name[] = "lite-test";
        char *argv[] = {name, nullptr};
        return liteplat::run(1, argv);
      },
      seconds);
}

void expect_clean(const Outcome &o, int status) {
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, status) << o.message;
}

}  // namespace harness

using harness::hooks;

extern "C" {

sys_services *platform_app_init(void) {
  if (hooks.no_record) return nullptr;
  // Zeroed memory leaves every slot not assigned below null.
  auto *r = static_cast<sys_services *>(std::calloc(1, sizeof(sys_services)));
  if (!r) return nullptr;
  r->name = hooks.title;
  r->onkey = harness::on_key;
  r->onskey = harness::on_skey;
  r->ongui_begin = hooks.no_begin ? nullptr : harness::on_begin;
  r->onexit = harness::on_exit;
  r->onredraw = harness::on_redraw;
  r->onmouse = harness::on_mouse;
  harness::record = r;
  return r;
}

int platform_app_destroy(sys_services *r) {
  std::free(r);
  // Cleared so that run_script's check finds null rather than a freed record.
  harness::record = nullptr;
  return 0;
}

}  // extern "C"
