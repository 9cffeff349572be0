// Runs the real GTK layer in a child process per case, with application
// callbacks chosen by the case, and drives the chrome and the dialogs from
// the main loop: through the widgets' own signals, or as a user would with
// xdotool and a second X client. GoogleTest checks in the child are
// reported back to the parent.
#ifndef ORBELUNE_TESTS_CHROME_HARNESS_H
#define ORBELUNE_TESTS_CHROME_HARNESS_H

#include <gtk/gtk.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "child_process.h"
#include "main_loop.h"
#include "plat_services.h"

namespace ch {

struct Hooks {
  std::function<void(plat_services *)> begin;
  std::function<void(plat_services *, const int *)> redraw;
  std::function<void(plat_toolbar_item *)> toolbar;
  std::function<void(int, double)> scrollbar;
  std::function<void(plat_tab)> tabactive;
  std::function<int(plat_tab)> tabclose;  // default: allow
  std::function<int(const int *)> print_setup;
  std::function<int(const int *, int)> print_page;
  std::function<void(int, const char *, const char *)> drop;
  std::function<int()> gui_exit;                 // default: agree
  std::function<void(plat_services *)> destroy;  // platform_app_destroy
  // Runs once from the main loop after the window was first drawn; the
  // harness ends the program afterwards.
  std::function<void()> script;
};

extern Hooks hooks;
extern plat_services *table;
extern int passes;

using Outcome = support::ChildOutcome;

// Started from ongui_begin: waits for the first pass, runs the script and
// ends the program.
gboolean run_script_entry(gpointer);

// Forks; the child runs setup(), then the layer with the hooks, and reports.
Outcome run_layer(const std::function<void()> &setup, double seconds = 120);

// Runs one script in a fresh layer and checks that nothing failed in it.
#define RUN_IN_LAYER(...)                                                    \
  do {                                                                       \
    ch::Outcome _o = ch::run_layer([&] { ch::hooks.script = __VA_ARGS__; }); \
    EXPECT_FALSE(_o.failed) << _o.message;                                   \
    EXPECT_EQ(_o.status, 0) << _o.message;                                   \
  } while (0)

// Main-loop helpers.
inline bool wait_until(const std::function<bool()> &pred, double seconds = 20) {
  return support::wait_until(pred, seconds);
}
using support::drain;
using support::pump;
// Runs fn from the main loop as soon as possible: for acting while a modal
// run (a dialog, a chooser, a print dialog) holds the caller.
void soon(std::function<void()> fn);

// The first mapped top-level window that satisfies pred, waiting for it.
GtkWidget *wait_window(const std::function<bool(GtkWidget *)> &pred, double seconds = 20);
GtkWidget *wait_window_titled(const std::string &title, double seconds = 20);
// Calls fn with the window once it is up, from a timer, without blocking:
// for a modal window that may start while the caller would be waiting.
void on_window(std::function<bool(GtkWidget *)> pred, std::function<void(GtkWidget *)> fn,
               double seconds = 30);
// Descendants of a container that satisfy pred, in tree order.
std::vector<GtkWidget *> find_all(GtkWidget *root, const std::function<bool(GtkWidget *)> &pred);
GtkWidget *find_button(GtkWidget *root, const std::string &label);

// Input as a user gives it. xdotool runs on the test's own X server.
bool xdotool(const std::string &args);
bool move_pointer(int x, int y);           // root coordinates
bool click(GtkWidget *w, int button = 1);  // pointer to the widget's centre
// Clicks until done() holds, for clicks whose effect can be waited for.
bool click_until(GtkWidget *w, const std::function<bool()> &done, double seconds = 20);
// Clicks a button that ends a modal run, from a call that returns at once
// so the run can end; clicks again while the window stays up (a click can
// miss a window that still moves on a loaded machine), at last emitting the
// button's own signal.
bool click_to_close(GtkWidget *window, GtkWidget *button);
bool focus_window(GtkWidget *toplevel);
// What a window manager's close box does: WM_DELETE_WINDOW to the window.
void close_box(GtkWidget *toplevel);
// Runs a command without blocking the main loop (a peer that talks to this
// process over X) and returns its standard output; false when it failed.
bool run_peer(const std::string &command, std::string *out = nullptr, double seconds = 20);

// Collects the toolkit's warnings and criticals (GLib, GObject, GDK, GTK,
// Pango, cairo's GLib users) while it lives, instead of printing them.
class LogCatcher {
 public:
  LogCatcher();
  ~LogCatcher();
  LogCatcher(const LogCatcher &) = delete;
  LogCatcher &operator=(const LogCatcher &) = delete;
  const std::vector<std::string> &messages() const { return messages_; }
  std::string joined() const;

 private:
  static void handler(const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer self);
  std::vector<std::string> messages_;
  std::vector<std::pair<std::string, guint>> handlers_;
};

// A scratch directory under the build tree, emptied for each case.
std::string scratch_dir(const std::string &name);

}  // namespace ch

#endif
