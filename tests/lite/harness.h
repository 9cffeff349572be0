// Runs the real minimal layer in a child process with callbacks chosen by
// the test, so every case gets a fresh layer, its own window and a real
// exit status. Inside the child a script runs from the main loop and drives
// the window (xdotool, the record's slots) while GoogleTest checks collect.
#ifndef ORBELUNE_TESTS_LITE_HARNESS_H
#define ORBELUNE_TESTS_LITE_HARNESS_H

#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "main_loop.h"
#include "lite_state.h"
#include "pixels.h"

namespace harness {

struct Hooks {
  bool no_record = false;           // platform_app_init returns null
  const char *title = "lite-test";  // the record's name
  bool no_begin = false;            // leave ongui_begin null
  std::function<void(sys_services *)> begin;
  std::function<void(sys_services *)> redraw;
  std::function<void(int)> key;
  std::function<void(int)> skey;
  std::function<void(int, int, int)> mouse;
  std::function<void()> exit;  // onexit
  // Runs once from the main loop after the first pass has been shown; when
  // it returns without the loop having ended, the harness calls sys_exit(0).
  std::function<void()> script;
};

extern Hooks hooks;
extern sys_services *record;
extern int passes;  // onredraw calls so far

using Outcome = support::ChildOutcome;

// Forks; the child calls setup() to set the hooks, then liteplat::run, and
// reports back. Times out after `seconds`.
Outcome run_layer(const std::function<void()> &setup, double seconds = 90);
void expect_clean(const Outcome &o, int status = 0);

using support::pump;
using support::wait_until;
// Asks for a repaint and waits until it has been shown.
bool repaint(double seconds = 10);

unsigned long main_xid();
bool xdotool(const std::string &args);
// Gives the main window the input focus and waits until the layer saw it.
bool focus_main();
// Stops the layer's blink timer so caret checks do not race with it.
void stop_blinking();

using support::near;
using Rgb = support::Rgb;

// What the window shows in the drawing area, read back from the X server.
class Shot : public support::Pixels {
 public:
  Shot();
  void save(const std::string &name) const {
    save_in("lite", name);
  }  // PNG under tests/lite in the build tree
};

}  // namespace harness

#endif
