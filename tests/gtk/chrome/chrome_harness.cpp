// The child-process harness of the chrome tests and the application
// callbacks it links in by name.
#include "chrome_harness.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "gtk_entry.h"
#include "gtk_state.h"

// Last: Xlib's macros (None, Status) must not meet the test framework's names.
#include <gdk/gdkx.h>

namespace ch {

// Shared by the harness and the callbacks at the end. run_layer empties it before setup fills it,
// and each callback tests its entry first, so a case sets just the hooks it needs.
Hooks hooks;
// Set in platform_app_init and cleared in platform_app_destroy, so it is null outside that span
// and must be tested before late use.
plat_services *table = nullptr;
// Raised at the start of onredraw, before the redraw hook, so a hook already sees its own pass
// counted.
int passes = 0;

namespace {

double now_s() { return support::now_seconds(); }

}  // namespace

// Idle source queued by ongui_begin. It holds the script back until the first redraw; if none
// comes in 60 seconds a failure is recorded, yet the script still runs and the program still ends.
// Returning FALSE makes it run once.
gboolean run_script_entry(gpointer) {
  if (!wait_until([] { return passes > 0; }, 60)) ADD_FAILURE() << "the window was never drawn";
  drain();
  if (hooks.script) hooks.script();
  // The script may have ended the program itself, in which case the table can already be null.
  if (!gtkplat::__quitting && table) table->exit(gtkplat::__exit_code);
  return FALSE;
}

namespace {

// Takes ownership of the function that soon() allocated: it is called once and freed, and FALSE
// removes the timeout.
gboolean run_soon(gpointer data) {
  auto *fn = static_cast<std::function<void()> *>(data);
  (*fn)();
  delete fn;
  return FALSE;
}

// Callers go on to use w->window for coordinates and X ids, so a widget without one does not count
// as mapped.
bool mapped(GtkWidget *w) { return w && gtk_widget_get_mapped(w) && w->window; }

}  // namespace

// Returns at once and leaves fn to the main loop, so a script can queue an action before a call
// that blocks in a loop of its own.
void soon(std::function<void()> fn) { g_timeout_add(10, run_soon, new std::function<void()>(std::move(fn))); }

// Blocks until a mapped toplevel satisfies pred, or gives null after the time limit. The returned
// widget carries no extra reference, so it is valid only as long as the window lives.
GtkWidget *wait_window(const std::function<bool(GtkWidget *)> &pred, double seconds) {
  GtkWidget *found = nullptr;
  wait_until(
      [&] {
        GList *tops = gtk_window_list_toplevels();
        for (GList *l = tops; l && !found; l = l->next) {
          auto *w = GTK_WIDGET(l->data);
          if (mapped(w) && pred(w)) found = w;
        }
        g_list_free(tops);
        return found != nullptr;
      },
      seconds);
  if (found) drain();
  return found;
}

namespace {

// Allocated by on_window and freed by the last run of watch_windows. The deadline is a point on
// the now_s() clock, not a duration.
struct WindowWatch {
  std::function<bool(GtkWidget *)> pred;
  std::function<void(GtkWidget *)> fn;
  double deadline;
};

// Scans once per tick, and TRUE keeps the timeout alive. The deadline is looked at only when
// nothing matched, so a window found on a late tick still counts.
gboolean watch_windows(gpointer data) {
  auto *w = static_cast<WindowWatch *>(data);
  GtkWidget *found = nullptr;
  GList *tops = gtk_window_list_toplevels();
  for (GList *l = tops; l && !found; l = l->next) {
    auto *t = GTK_WIDGET(l->data);
    if (mapped(t) && w->pred(t)) found = t;
  }
  g_list_free(tops);
  if (!found && now_s() < w->deadline) return TRUE;
  if (found) {
    drain();
    // fn may run a nested main loop. GLib does not dispatch a source again while it is being
    // dispatched, so w stays valid and fn is not entered twice.
    w->fn(found);
  } else {
    ADD_FAILURE() << "the awaited window never came";
  }
  delete w;
  return FALSE;
}

}  // namespace

// The counterpart of wait_window that does not block: the caller continues, and fn is called from
// the main loop once the window is there.
void on_window(std::function<bool(GtkWidget *)> pred, std::function<void(GtkWidget *)> fn, double seconds) {
  g_timeout_add(20, watch_windows, new WindowWatch{std::move(pred), std::move(fn), now_s() + seconds});
}

GtkWidget *wait_window_titled(const std::string &title, double seconds) {
  return wait_window(
      [&](GtkWidget *w) {
        const char *t = gtk_window_get_title(GTK_WINDOW(w));
        return t && title == t;
      },
      seconds);
}

namespace {
// Tests a widget before its children, so results run from the outside in. The child list is a
// fresh copy and must be freed, but the widgets in it are not owned.
void collect(GtkWidget *w, const std::function<bool(GtkWidget *)> &pred, std::vector<GtkWidget *> *out) {
  if (pred(w)) out->push_back(w);
  if (!GTK_IS_CONTAINER(w)) return;
  GList *children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList *c = children; c; c = c->next) collect(GTK_WIDGET(c->data), pred, out);
  g_list_free(children);
}
}  // namespace

std::vector<GtkWidget *> find_all(GtkWidget *root, const std::function<bool(GtkWidget *)> &pred) {
  std::vector<GtkWidget *> out;
  if (root) collect(root, pred, &out);
  return out;
}

// Compares the button's own label first, then the labels inside it. A button made with the
// mnemonic "_Open" is found as "_Open" by the first test and as "Open" by the second, because the
// label text drops the underscore.
GtkWidget *find_button(GtkWidget *root, const std::string &label) {
  auto v = find_all(root, [&](GtkWidget *w) {
    if (!GTK_IS_BUTTON(w)) return false;
    const char *l = gtk_button_get_label(GTK_BUTTON(w));
    if (l && label == l) return true;
    // Stock buttons: the label text sits in a child GtkLabel.
    auto labels = find_all(w, [](GtkWidget *c) { return GTK_IS_LABEL(c); });
    for (GtkWidget *c : labels) {
      const char *t = gtk_label_get_text(GTK_LABEL(c));
      if (t && label == t) return true;
    }
    return false;
  });
  return v.empty() ? nullptr : v.front();
}

bool xdotool(const std::string &args) {
  // xdotool is a separate client, so requests still buffered here must reach the X server before
  // it acts.
  gdk_display_sync(gdk_display_get_default());
  // Bounded: a --sync that waits for a motion that never comes must not
  // hold the case until its deadline.
  std::string cmd = "timeout 10 xdotool " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool move_pointer(int x, int y) {
  // xdotool's --sync waits for a motion, which never comes when the
  // pointer is already there.
  gint px = -1, py = -1;
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &px, &py, nullptr);
  if (px == x && py == y) return true;
  return xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
}

namespace {

// Gives the centre in root window coordinates. For a windowless widget with a parent window at x
// 100, allocation x 20 and width 60, x is 100 + 20 + 30 = 150.
void centre_of(GtkWidget *w, int *x, int *y) {
  // A windowless widget's allocation is relative to its parent's window.
  gint ox = 0, oy = 0;
  gdk_window_get_origin(w->window, &ox, &oy);
  if (gtk_widget_get_has_window(w)) {
    *x = ox + w->allocation.width / 2;
    *y = oy + w->allocation.height / 2;
  } else {
    *x = ox + w->allocation.x + w->allocation.width / 2;
    *y = oy + w->allocation.y + w->allocation.height / 2;
  }
}

}  // namespace

// True means that the pointer was moved and the click was sent, not that the widget reacted;
// click_until checks for an effect.
bool click(GtkWidget *w, int button) {
  if (!w || !mapped(w)) return false;
  // A window still being placed or resized moves its buttons: wait until
  // the widget's centre stays put.
  int x = 0, y = 0, px = -1, py = -1;
  // Settled means two equal readings in a row, 40 ms apart. The result is ignored: after 5 seconds
  // the click goes to the last position read.
  wait_until(
      [&] {
        drain();
        centre_of(w, &x, &y);
        bool settled = x == px && y == py;
        px = x, py = y;
        if (!settled) g_usleep(40000);
        return settled;
      },
      5);
  bool ok = move_pointer(x, y) && xdotool("click " + std::to_string(button));
  drain();
  return ok;
}

// Shares the time among four attempts: with 8 seconds, each click is followed by a wait of up to
// 2. A slow reaction can lead to a second click, so the action must bear repeating. A click that
// cannot be sent ends the attempts at once.
bool click_until(GtkWidget *w, const std::function<bool()> &done, double seconds) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!click(w)) return false;
    if (wait_until(done, seconds / 4)) return true;
  }
  return false;
}

namespace {

// GObject clears these pointers through their addresses when the widgets are destroyed, so the
// struct must stay in place until the weak pointers are removed.
struct CloseClick {
  GtkWidget *window;
  GtkWidget *button;
  int tries;
};

// Runs every 2 seconds until the window is unmapped or either widget is destroyed. With 4 tries it
// clicks again at about 2, 4, 6 and 8 seconds, and on the fifth run emits the button's signal
// directly.
gboolean check_closed(gpointer data) {
  auto *c = static_cast<CloseClick *>(data);
  bool done = !c->window || !c->button || !gtk_widget_get_mapped(c->window);
  if (!done && c->tries-- > 0) {
    click(c->button);
    return TRUE;
  }
  if (!done) gtk_button_clicked(GTK_BUTTON(c->button));  // the last resort
  // The pointers are read afresh here, since the signal above may have destroyed the widgets and
  // so cleared them.
  if (c->window) g_object_remove_weak_pointer(G_OBJECT(c->window), reinterpret_cast<gpointer *>(&c->window));
  if (c->button) g_object_remove_weak_pointer(G_OBJECT(c->button), reinterpret_cast<gpointer *>(&c->button));
  delete c;
  return FALSE;
}

}  // namespace

bool click_to_close(GtkWidget *window, GtkWidget *button) {
  if (!window || !button) return false;
  auto *c = new CloseClick{window, button, 4};
  // Registered before the first click, because click() runs pending events and the window may be
  // gone when it returns.
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer *>(&c->window));
  g_object_add_weak_pointer(G_OBJECT(button), reinterpret_cast<gpointer *>(&c->button));
  bool ok = click(button);
  g_timeout_add(2000, check_closed, c);
  return ok;
}

bool focus_window(GtkWidget *top) {
  if (!mapped(top)) return false;
  auto active = [top] { return gtk_window_has_toplevel_focus(GTK_WINDOW(top)); };
  if (active()) return true;
  xdotool("windowfocus " + std::to_string(GDK_WINDOW_XID(top->window)));
  // Focus arrives as an X event, so the main loop has to run before GTK reports it.
  return wait_until(active, 20);
}

// Sends the message a window manager sends for its close button, so GTK emits delete-event and the
// window's own handlers decide, as they would for a user.
void close_box(GtkWidget *top) {
  if (!mapped(top)) return;
  Display *dpy = GDK_WINDOW_XDISPLAY(top->window);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = GDK_WINDOW_XID(top->window);
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, ev.xclient.window, False, NoEventMask, &ev);
  // Pushes the event out of Xlib's buffer. The window has not handled it when this returns.
  XFlush(dpy);
}

// True only if the command exits with status 0 within the time. The output gathered so far is
// handed over on failure too, except when the process could not be started.
bool run_peer(const std::string &command, std::string *out, double seconds) {
  gchar *argv[] = {const_cast<gchar *>("/bin/sh"), const_cast<gchar *>("-c"),
                   const_cast<gchar *>(command.c_str()), nullptr};
  GPid pid = 0;
  gint out_fd = -1;
  // The child must be left unreaped, or waitpid below could not collect its exit status.
  if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                                nullptr, &out_fd, nullptr, nullptr))
    return false;
  // Without this the last read loop could block for as long as a process started by the command
  // holds the pipe open.
  fcntl(out_fd, F_SETFL, fcntl(out_fd, F_GETFL) | O_NONBLOCK);
  std::string text;
  int status = -1;
  bool done = false;
  // The peer may need this process to answer (a selection request), so the
  // main loop keeps running while it works.
  bool finished = wait_until(
      [&] {
        char buf[4096];
        fd_set set;
        FD_ZERO(&set);
        FD_SET(out_fd, &set);
        timeval tv{0, 0};
        // The zero timeout only polls. Emptying the pipe on each round keeps the peer from
        // stalling on a full one.
        while (select(out_fd + 1, &set, nullptr, nullptr, &tv) > 0) {
          ssize_t n = read(out_fd, buf, sizeof buf);
          if (n <= 0) break;
          text.append(buf, size_t(n));
        }
        if (!done && waitpid(pid, &status, WNOHANG) == pid) done = true;
        return done;
      },
      seconds);
  if (!finished) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  // Collects what the peer wrote between the last poll and its exit.
  char buf[4096];
  ssize_t n;
  while ((n = read(out_fd, buf, sizeof buf)) > 0) text.append(buf, size_t(n));
  close(out_fd);
  g_spawn_close_pid(pid);
  if (out) *out = text;
  return finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {
const char *const kLogDomains[] = {"GLib", "GLib-GObject", "GLib-GIO", "Gdk", "Gtk", "GdkPixbuf", "Pango"};
}  // namespace

// Each handler is registered with this object's address, so the catcher must stay where it is
// until its destructor removes them.
LogCatcher::LogCatcher() {
  auto levels = GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
  for (const char *domain : kLogDomains)
    handlers_.emplace_back(domain, g_log_set_handler(domain, levels, handler, this));
}

LogCatcher::~LogCatcher() {
  for (auto &[domain, id] : handlers_) g_log_remove_handler(domain.c_str(), id);
}

void LogCatcher::handler(const gchar *domain, GLogLevelFlags, const gchar *message, gpointer self) {
  static_cast<LogCatcher *>(self)->messages_.push_back(std::string(domain ? domain : "") + ": " +
                                                       (message ? message : ""));
}

std::string LogCatcher::joined() const {
  std::string s;
  for (const std::string &m : messages_) s += m + "\n";
  return s;
}

// The folder is emptied on each call, so a second call with the same name discards the first one's
// files. The process id keeps cases in different children apart.
std::string scratch_dir(const std::string &name) {
  const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
  gchar *cwd = g_get_current_dir();
  std::string base = dir ? dir : cwd;  // absolute: choosers report absolute paths
  g_free(cwd);
  std::string path = base + "/tests/gtk/chrome/scratch-" + name + "-" + std::to_string(getpid());
  std::string cmd = "rm -rf '" + path + "' && mkdir -p '" + path + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot make " << path;
  return path;
}

// setup and the hooks run in the child, so values they change are not seen by the caller; results
// come back through the Outcome.
Outcome run_layer(const std::function<void()> &setup, double seconds) {
  Outcome out = support::run_in_child(
      [&] {
        // Lines reach the log even when the child is killed at its deadline.
        setvbuf(stdout, nullptr, _IOLBF, 0);
        hooks = Hooks{};
        // The layer's own files (recently used, print settings) stay in the
        // build tree, never in the real home.
        std::string home = scratch_dir("home");
        // Set before the layer starts, since GLib looks up the user's directories once and then
        // keeps them.
        setenv("HOME", home.c_str(), 1);
        if (std::system(("mkdir -p '" + home + "/.local/share'").c_str()) != 0) _exit(3);
        setup();
        char name[] = "chrome-test";
        char *argv[] = {name, nullptr};
        return gtkplat::run(1, argv);
      },
      seconds);
  // The child's scratch folders are kept only when something went wrong.
  if (out.pid > 0 && !out.failed && out.status == 0) {
    const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
    gchar *cwd = g_get_current_dir();
    std::string base = dir ? dir : cwd;
    g_free(cwd);
    // The pattern stands outside the quotes so that the shell expands it. For child 4321 it
    // matches scratch-home-4321 and any other folder that child made.
    std::string cmd = "rm -rf '" + base + "/tests/gtk/chrome/'scratch-*-" + std::to_string(out.pid);
    if (std::system(cmd.c_str()) != 0) out.message = "scratch folders left behind";
  }
  return out;
}

}  // namespace ch

// The application's callbacks, forwarding to the case's hooks.
extern "C" {

void platform_app_init(plat_services *t) {
  ch::table = t;
  t->dbuffer = 1;
}

void ongui_begin(plat_services *t) {
  if (ch::hooks.begin) ch::hooks.begin(t);
  // Deferred to the main loop, so the begin hook has finished before the script starts.
  g_idle_add(ch::run_script_entry, nullptr);
}

void onredraw(plat_services *t, const int *rect) {
  ++ch::passes;
  if (ch::hooks.redraw) ch::hooks.redraw(t, rect);
}

void onkey(plat_services *, int) {}
void onskey(plat_services *, int, int) {}
void onmouse(plat_services *, int, int, int) {}

void onscrollbar(plat_services *, int which, double percent) {
  if (ch::hooks.scrollbar) ch::hooks.scrollbar(which, percent);
}

void ontoolbar(plat_services *, plat_toolbar_item *item) {
  if (ch::hooks.toolbar) ch::hooks.toolbar(item);
}

void ontabactive(plat_services *, plat_tab tab) {
  if (ch::hooks.tabactive) ch::hooks.tabactive(tab);
}

// Without a hook the answer is 1, as in ongui_exit, while the print callbacks answer 0.
int ontabclose(plat_services *, plat_tab tab) { return ch::hooks.tabclose ? ch::hooks.tabclose(tab) : 1; }

int onprint_setup(plat_services *, const int *rect) {
  return ch::hooks.print_setup ? ch::hooks.print_setup(rect) : 0;
}

int onprint_page(plat_services *, const int *rect, int page) {
  return ch::hooks.print_page ? ch::hooks.print_page(rect, page) : 0;
}

void ondrop(plat_services *, int kind, const char *location, const char *uri) {
  if (ch::hooks.drop) ch::hooks.drop(kind, location, uri);
}

int ongui_exit(plat_services *) { return ch::hooks.gui_exit ? ch::hooks.gui_exit() : 1; }

void platform_app_destroy(plat_services *t) {
  // The hook comes first so that it can still reach the table through ch::table.
  if (ch::hooks.destroy) ch::hooks.destroy(t);
  ch::table = nullptr;
}
}
