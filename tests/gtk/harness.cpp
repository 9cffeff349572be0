// The child-process harness of the GTK layer tests and the application
// callbacks it links in by name.
#include "harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gdk/gdkx.h>

#include "gtk_entry.h"
#include "gtk_state.h"

namespace harness {

Hooks hooks;
plat_services *table = nullptr;
int passes = 0;

namespace {

double now_s() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void drain() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  gdk_display_sync(gdk_display_get_default());
}

gboolean run_script(gpointer) {
  if (!wait_until([] { return passes > 0; }, 30)) ADD_FAILURE() << "the window was never drawn";
  drain();
  if (hooks.script) hooks.script();
  if (!gtkplat::__quitting && table) {
    hooks.gui_exit = [] { return 1; };
    table->exit(gtkplat::__exit_code);
  }
  return FALSE;
}

}  // namespace

bool wait_until(const std::function<bool()> &pred, double seconds) {
  double end = now_s() + seconds;
  while (!pred()) {
    if (now_s() > end) return false;
    // Dispatch everything that is ready, down to the repaint idles, before
    // looking again: a check between single dispatches can starve them.
    bool any = false;
    for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) any = true;
    if (!any) g_usleep(1000);
  }
  return true;
}

void pump(double seconds) {
  wait_until([] { return false; }, seconds);
}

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
  gdk_display_sync(gdk_display_get_default());
  std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool focus_main() {
  if (!gtkplat::wMain) return false;
  auto active = [] { return gtkplat::wMain && gtk_window_has_toplevel_focus(GTK_WINDOW(gtkplat::wMain)); };
  if (active()) return true;
  xdotool("windowfocus --sync " + std::to_string(main_xid()));
  return wait_until(active, 10);
}

bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

Shot::Shot() {
  GtkWidget *da = gtkplat::drawing_area;
  if (da) grab(0, 0, da->allocation.width, da->allocation.height);
}

Shot::Shot(int x, int y, int w, int h) { grab(x, y, w, h); }

void Shot::grab(int x, int y, int w, int h) {
  GtkWidget *da = gtkplat::drawing_area;
  if (!da || !da->window || w <= 0 || h <= 0) return;
  gdk_display_sync(gdk_display_get_default());
  gint ox = 0, oy = 0;
  gdk_window_get_origin(da->window, &ox, &oy);
  x0_ = x;
  y0_ = y;
  w_ = w;
  h_ = h;
  GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, ox + x,
                                               oy + y, 0, 0, w_, h_);
  if (!pb) {
    w_ = h_ = 0;
    return;
  }
  int stride = gdk_pixbuf_get_rowstride(pb), nch = gdk_pixbuf_get_n_channels(pb);
  const guchar *data = gdk_pixbuf_get_pixels(pb);
  px_.resize(size_t(w_) * size_t(h_));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const guchar *p = data + y * stride + x * nch;
      px_[size_t(y) * size_t(w_) + size_t(x)] = {p[0], p[1], p[2]};
    }
  g_object_unref(pb);
}

Rgb Shot::at(int x, int y) const {
  x -= x0_;
  y -= y0_;
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {-1, -1, -1};
  return px_[size_t(y) * size_t(w_) + size_t(x)];
}

int Shot::count(int x, int y, int w, int h, Rgb c, int tol) const {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (near(at(i, j), c, tol)) ++n;
  return n;
}

void Shot::save(const std::string &name) const {
  if (!w_ || !h_) return;
  GdkPixbuf *pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w_, h_);
  int stride = gdk_pixbuf_get_rowstride(pb);
  guchar *data = gdk_pixbuf_get_pixels(pb);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgb c = px_[size_t(y) * size_t(w_) + size_t(x)];
      guchar *p = data + y * stride + x * 3;
      p[0] = guchar(c.r), p[1] = guchar(c.g), p[2] = guchar(c.b);
    }
  const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
  std::string path = std::string(dir ? dir : ".") + "/tests/gtk/" + name + ".png";
  gdk_pixbuf_save(pb, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pb);
}

Outcome run_layer(const std::function<void()> &setup, const std::vector<std::string> &args, double seconds) {
  Outcome out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) return out;
  if (pid == 0) {
    close(fds[0]);
    hooks = Hooks{};
    setup();
    std::vector<std::string> store{"gtk-test"};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    int status = gtkplat::run(int(store.size()), argv.data());
    int report[2] = {status, ::testing::Test::HasFailure() ? 1 : 0};
    if (write(fds[1], report, sizeof report) != sizeof report) _exit(2);
    fflush(stdout);
    fflush(stderr);
    _exit(0);
  }
  close(fds[1]);
  double end = now_s() + seconds;
  int wstatus = 0;
  bool done = false;
  while (!done) {
    pid_t r = waitpid(pid, &wstatus, WNOHANG);
    if (r == pid) {
      done = true;
    } else if (now_s() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      out.message = "the child timed out";
      close(fds[0]);
      return out;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  int report[2];
  if (read(fds[0], report, sizeof report) == sizeof report) {
    out.status = report[0];
    out.failed = report[1] != 0;
  } else {
    out.message = WIFSIGNALED(wstatus)
                      ? "the child died of signal " + std::to_string(WTERMSIG(wstatus))
                      : "the child ended without a report, status " + std::to_string(WEXITSTATUS(wstatus));
  }
  close(fds[0]);
  return out;
}

}  // namespace harness

using harness::hooks;

extern "C" {

void platform_app_init(plat_services *t) {
  harness::table = t;
  t->dbuffer = 1;
  if (hooks.init) hooks.init(t);
}

void ongui_begin(plat_services *t) {
  if (hooks.begin) hooks.begin(t);
  g_timeout_add(1, harness::run_script, nullptr);
}

void onredraw(plat_services *t, const int *rect) {
  if (hooks.redraw) hooks.redraw(t, rect);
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

void onscrollbar(plat_services *, int, double) {}
void ontoolbar(plat_services *, plat_toolbar_item *) {}
void ontabactive(plat_services *, plat_tab) {}
int ontabclose(plat_services *, plat_tab) { return 1; }
int onprint_setup(plat_services *, const int *) { return 0; }
int onprint_page(plat_services *, const int *, int) { return 0; }
void ondrop(plat_services *, int, const char *, const char *) {}

int ongui_exit(plat_services *) { return hooks.gui_exit ? hooks.gui_exit() : 1; }

void platform_app_destroy(plat_services *) {
  if (hooks.destroy) hooks.destroy();
}
}
