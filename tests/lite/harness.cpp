// The child-process harness of the minimal layer tests and the
// platform_app_init / platform_app_destroy pair it links in.
#include "harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gdk/gdkx.h>

namespace harness {

Hooks hooks;
sys_services *record = nullptr;
int passes = 0;

namespace {

double now_s() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void drain() {
  gdk_display_sync(gdk_display_get_default());
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

bool loop_ended = false;

gboolean run_script(gpointer) {
  if (!wait_until([] { return passes > 0; }, 30)) ADD_FAILURE() << "the window was never drawn";
  drain();
  if (hooks.script) hooks.script();
  if (!loop_ended && record && record->sys_exit) record->sys_exit(liteplat::__exit_code);
  return FALSE;
}

void on_redraw(sys_services *r) {
  if (hooks.redraw) hooks.redraw(r);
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
  g_timeout_add(1, run_script, nullptr);
}
void on_exit(sys_services *) {
  loop_ended = true;
  if (hooks.exit) hooks.exit();
}

}  // namespace

bool wait_until(const std::function<bool()> &pred, double seconds) {
  double end = now_s() + seconds;
  while (!pred()) {
    if (now_s() > end) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return true;
}

void pump(double seconds) {
  wait_until([] { return false; }, seconds);
}

bool repaint(double seconds) {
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
  gdk_display_sync(gdk_display_get_default());
  std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool focus_main() {
  if (liteplat::__got_focus) return true;
  xdotool("windowfocus --sync " + std::to_string(main_xid()));
  bool ok = wait_until([] { return liteplat::__got_focus != 0; }, 10);
  drain();
  return ok;
}

void stop_blinking() {
  if (liteplat::__gcaret) g_source_remove(liteplat::__gcaret);
  liteplat::__gcaret = 0;
}

bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

Shot::Shot() {
  GtkWidget *da = liteplat::drawing_area;
  if (!da || !da->window) return;
  gdk_display_sync(gdk_display_get_default());
  w_ = da->allocation.width;
  h_ = da->allocation.height;
  GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, da->window, nullptr, 0, 0, 0, 0, w_, h_);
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
      Rgb c = at(x, y);
      guchar *p = data + y * stride + x * 3;
      p[0] = guchar(c.r), p[1] = guchar(c.g), p[2] = guchar(c.b);
    }
  const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
  std::string path = std::string(dir ? dir : ".") + "/tests/lite/" + name + ".png";
  gdk_pixbuf_save(pb, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pb);
}

Outcome run_layer(const std::function<void()> &setup, double seconds) {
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
    char name[] = "lite-test";
    char *argv[] = {name, nullptr};
    int status = liteplat::run(1, argv);
    int report[2] = {status, ::testing::Test::HasFailure() ? 1 : 0};
    if (write(fds[1], report, sizeof report) != sizeof report) _exit(2);
    fflush(stdout);
    fflush(stderr);
    _exit(0);
  }
  close(fds[1]);
  double end = now_s() + seconds;
  int wstatus = 0;
  for (;;) {
    pid_t r = waitpid(pid, &wstatus, WNOHANG);
    if (r == pid) break;
    if (now_s() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      out.message = "the child timed out";
      close(fds[0]);
      return out;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

void expect_clean(const Outcome &o, int status) {
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, status) << o.message;
}

}  // namespace harness

using harness::hooks;

extern "C" {

sys_services *platform_app_init(void) {
  if (hooks.no_record) return nullptr;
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
  harness::record = nullptr;
  return 0;
}

}  // extern "C"
