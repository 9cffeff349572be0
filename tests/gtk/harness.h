// Runs the real GTK layer in a child process with callbacks chosen by the
// test, so every case gets a fresh layer, its own window and a real exit
// status. Inside the child a script runs from the main loop and drives the
// window (xdotool, the contract's slots) while GoogleTest checks collect.
#ifndef ORBELUNE_TESTS_GTK_HARNESS_H
#define ORBELUNE_TESTS_GTK_HARNESS_H

#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "main_loop.h"
#include "pixels.h"
#include "plat_services.h"

namespace harness {

struct Hooks {
  std::function<void(plat_services *)> init;   // in platform_app_init
  std::function<void(plat_services *)> begin;  // in ongui_begin
  std::function<void(plat_services *, const int *)> redraw;
  std::function<void(int)> key;
  std::function<void(int, int)> skey;
  std::function<void(int, int, int)> mouse;
  std::function<int()> gui_exit;  // default: agree
  std::function<void()> destroy;
  // Runs once from the main loop after the first pass has been shown; when
  // it returns without the program quitting, the harness ends it with
  // exit(0) agreed.
  std::function<void()> script;
};

// The hooks of the running child and the table the layer handed over.
extern Hooks hooks;
extern plat_services *table;
extern int passes;  // onredraw calls so far

using Outcome = support::ChildOutcome;

// Forks; the child calls setup() to set the hooks, then gtkplat::run with
// the program name and args, and reports back. Times out after `seconds`.
Outcome run_layer(const std::function<void()> &setup, const std::vector<std::string> &args = {},
                  double seconds = 90);

using support::pump;
using support::wait_until;
// Waits for the next complete pass after the call.
bool wait_pass(double seconds = 10);

// X id of the main window and of the drawing area's window.
unsigned long main_xid();
unsigned long area_xid();
// Runs xdotool with the given arguments (DISPLAY is the test's own server).
bool xdotool(const std::string &args);
// Gives the main window the input focus and waits until GTK reports it.
bool focus_main();

using support::near;
using Rgb = support::Rgb;

// What the screen shows in the drawing area, read back from the X server.
class Shot : public support::Pixels {
 public:
  Shot();                            // the whole drawing area
  Shot(int x, int y, int w, int h);  // a part of it; at() keeps area coordinates
  void save(const std::string &name) const { save_in("gtk", name); }  // PNG in the build tree

 private:
  void grab_area(int x, int y, int w, int h);
};

}  // namespace harness

#endif
