// unitcircle-lite end to end: the real program on the test's own Xvfb,
// driven with xdotool, its window read back from the X server. Screenshots
// of each step are kept under tests/lite in the build tree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gdk/gdk.h>

namespace {

std::string program;  // path of unitcircle-lite, the first argument

double now_s() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool wait_for(const std::function<bool()> &pred, double seconds = 15) {
  double end = now_s() + seconds;
  while (!pred()) {
    if (now_s() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string run(const std::string &cmd) {
  std::string out;
  if (FILE *p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

bool xdotool(const std::string &args) {
  return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb &) const = default;
};

// The program's window on screen.
class Window {
 public:
  std::string id;
  int x = 0, y = 0, w = 0, h = 0;

  bool find() {
    id = run("xdotool search --sync --name '^Orbelune: Unit Circle$' 2>/dev/null | head -n1");
    if (id.empty()) return false;
    std::string geo = run("xdotool getwindowgeometry --shell " + id);
    std::sscanf(geo.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &x, &y, &w, &h);
    return w > 0 && h > 0;
  }
  void move(int px, int py) {
    xdotool("mousemove --window " + id + " " + std::to_string(px) + " " + std::to_string(py));
  }
  void key(const std::string &k) { xdotool("key --window " + id + " " + k); }
};

class Shot {
 public:
  explicit Shot(const Window &win) : w_(win.w), h_(win.h) {
    gdk_display_sync(gdk_display_get_default());
    GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, win.x,
                                                 win.y, 0, 0, w_, h_);
    if (!pb) {
      w_ = h_ = 0;
      return;
    }
    int stride = gdk_pixbuf_get_rowstride(pb), nch = gdk_pixbuf_get_n_channels(pb);
    const guchar *d = gdk_pixbuf_get_pixels(pb);
    px_.resize(size_t(w_) * size_t(h_));
    for (int j = 0; j < h_; ++j)
      for (int i = 0; i < w_; ++i) {
        const guchar *p = d + j * stride + i * nch;
        px_[size_t(j) * w_ + i] = {p[0], p[1], p[2]};
      }
    g_object_unref(pb);
  }
  Rgb at(int x, int y) const {
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? Rgb{-1, -1, -1} : px_[size_t(y) * w_ + x];
  }
  int count(int x, int y, int w, int h, const std::function<bool(Rgb)> &pred) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (pred(at(i, j))) ++n;
    return n;
  }
  int count(int x, int y, int w, int h, Rgb c) const {
    return count(x, y, w, h, [&](Rgb p) { return p == c; });
  }
  bool same(const Shot &o, int x, int y, int w, int h) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (!(at(i, j) == o.at(i, j))) return false;
    return true;
  }
  void save(const std::string &name) const {
    const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
    std::string path = std::string(dir ? dir : ".") + "/tests/lite/e2e_" + name + ".png";
    GdkPixbuf *pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w_, h_);
    int stride = gdk_pixbuf_get_rowstride(pb);
    guchar *d = gdk_pixbuf_get_pixels(pb);
    for (int j = 0; j < h_; ++j)
      for (int i = 0; i < w_; ++i) {
        Rgb c = at(i, j);
        guchar *p = d + j * stride + i * 3;
        p[0] = guchar(c.r), p[1] = guchar(c.g), p[2] = guchar(c.b);
      }
    gdk_pixbuf_save(pb, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pb);
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// The application's colours on a 24-bit screen: the high byte of each
// 16-bit channel (grey 45874 = 0xB332 shows as 0xB3).
const Rgb grey{179, 179, 179}, dark_red{127, 0, 0}, olive{127, 127, 0}, white{255, 255, 255},
    grid{223, 223, 255};

// The angle, modulo 180 degrees, of the dim grey line through P where it
// crosses the circle of radius 100 around the centre (beyond P once the
// radius has been set to about 71); NaN when it is not found.
double line_angle(const Shot &s, int cx, int cy) {
  const Rgb dim_grey{159, 159, 159};
  for (int k = 0; k < 1440; ++k) {
    double a = k * 0.25 * M_PI / 180;
    int x = int(std::lround(cx + 100 * std::cos(a))), y = int(std::lround(cy - 100 * std::sin(a)));
    if (s.at(x, y) == dim_grey) return std::fmod(k * 0.25, 180.0);
  }
  return NAN;
}

// Degrees P turned, counter-clockwise positive, over a third of a second.
double turn(const Window &win, int cx, int cy) {
  double a1 = line_angle(Shot(win), cx, cy);
  std::this_thread::sleep_for(std::chrono::milliseconds(330));
  double a2 = line_angle(Shot(win), cx, cy);
  double d = std::fmod(a2 - a1 + 270.0, 180.0) - 90.0;  // into -90 .. 90
  return std::isnan(d) ? 0 : d;
}

class Program {
 public:
  // stderr_path: where the program's standard error goes (empty: here).
  bool start(bool without_display = false, const std::string &stderr_path = {}) {
    pid_ = fork();
    if (pid_ == 0) {
      if (without_display) unsetenv("DISPLAY");
      if (!stderr_path.empty() && !std::freopen(stderr_path.c_str(), "w", stderr)) _exit(126);
      // Sanitizer builds: fontconfig keeps its caches until exit.
      if (const char *src = std::getenv("ORBELUNE_SOURCE_DIR"))
        setenv("LSAN_OPTIONS", (std::string("suppressions=") + src + "/tests/lite/lsan.supp").c_str(), 0);
      execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    return pid_ > 0;
  }
  // Exit status, or -1 when it did not end in time.
  int wait_exit(double seconds = 15) {
    int status = -1;
    bool done = wait_for([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, seconds);
    if (!done) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      return -1;
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

TEST(LiteEndToEnd, VisualiserFollowsPointerAndKeys) {
  Program prog;
  ASSERT_TRUE(prog.start());
  Window win;
  ASSERT_TRUE(win.find());
  EXPECT_EQ(run("xdotool getwindowname " + win.id), "Orbelune: Unit Circle");
  // 40 % by a half of the 1920 x 1080 screen.
  EXPECT_EQ(win.w, 768);
  EXPECT_EQ(win.h, 540);
  const int cx = win.w / 2, cy = win.h / 2;
  xdotool("windowfocus --sync " + win.id);

  // The pointer sets the angle of P: the radius runs towards it.
  auto on_radius = [&](int dx, int dy) { return Shot(win).at(cx + dx, cy + dy) == grey; };
  win.move(cx + 150, cy - 150);
  EXPECT_TRUE(wait_for([&] { return on_radius(60, -60); }));
  EXPECT_FALSE(on_radius(-60, -60));
  Shot(win).save("pointer_45");
  win.move(cx - 150, cy - 150);
  EXPECT_TRUE(wait_for([&] { return on_radius(-60, -60) && !on_radius(60, -60); }));

  // A left drag sets the radius: the circle through P shrinks to 70.7.
  auto circle_near = [&](int x, int y) {
    Shot s(win);
    return s.count(x - 1, y - 1, 3, 3, grey) > 0;
  };
  EXPECT_FALSE(circle_near(cx + 50, cy + 50));
  win.move(cx + 50, cy - 50);
  xdotool("mousedown 1");
  win.move(cx + 50, cy - 51);
  win.move(cx + 50, cy - 50);
  xdotool("mouseup 1");
  EXPECT_TRUE(wait_for([&] { return circle_near(cx + 50, cy + 50); }));
  Shot(win).save("drag_radius");

  // The ratio switches: the cosine leg (dark red) on the horizontal axis,
  // the olive tangent line of the secant and cosecant.
  const int fig_w = int(1.4 * cx) - 8;  // left of the read-outs
  auto count_in_figure = [&](Rgb c) { return Shot(win).count(0, 0, fig_w, win.h, c); };
  Shot(win).save("before_ratios");
  EXPECT_GT(count_in_figure(dark_red), 60);
  EXPECT_LT(count_in_figure(olive), 10);  // stray blends of text at most
  win.key("0");
  EXPECT_TRUE(wait_for([&] { return count_in_figure(dark_red) < 40; }));  // only the label P is left
  win.key("1");
  EXPECT_TRUE(wait_for([&] { return count_in_figure(dark_red) > 60; }));
  win.key("asterisk");
  EXPECT_TRUE(wait_for([&] { return count_in_figure(olive) > 30; }));
  Shot(win).save("all_ratios");
  win.key("0");
  EXPECT_TRUE(wait_for([&] { return count_in_figure(olive) < 10; }));
  win.key("asterisk");

  // r rotates: the figure keeps changing without input; r again stops it.
  const int fx = cx - 200, fy = cy - 200, fw = 400, fh = 380;
  win.key("r");
  {
    Shot a(win);
    EXPECT_TRUE(wait_for([&] { return !Shot(win).same(a, fx, fy, fw, fh); }));
    Shot b(win);
    EXPECT_TRUE(wait_for([&] { return !Shot(win).same(b, fx, fy, fw, fh); }));
  }
  // Counter-clockwise at first; d reverses the direction.
  auto turning = [&](int sign) {
    return wait_for([&] {
      double d = turn(win, cx, cy);
      return sign > 0 ? d > 3 : d < -3;
    });
  };
  EXPECT_TRUE(turning(+1));
  win.key("d");
  EXPECT_TRUE(turning(-1));
  Shot(win).save("rotating");
  win.key("d");
  EXPECT_TRUE(turning(+1));

  win.key("r");
  auto settled = [&] {
    Shot a(win);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Shot(win).same(a, fx, fy, fw, fh);
  };
  EXPECT_TRUE(wait_for(settled));
  // The last frame shows the mode just left: the same picture as one drawn
  // anew (the cosine switched off and on again), axis labels and all.
  // Above the help lines only, where the caret may blink.
  const int above_help = win.h - 100;
  auto last_frame_is_current = [&](const std::string &name) {
    Shot last(win);
    last.save(name);
    win.key("1");
    if (!wait_for([&] { return !Shot(win).same(last, 0, 0, win.w, above_help); })) return false;
    win.key("1");
    return wait_for([&] { return Shot(win).same(last, 0, 0, win.w, above_help); }, 5);
  };
  EXPECT_TRUE(last_frame_is_current("rotation_stopped"));

  // + and -: with the waves frozen only the last rate read-out, the set
  // speed, depends on them. Ten steps up change that one row, ten steps down
  // bring back the same picture; each key repaints by itself.
  const int bx = int(0.725 * win.w), by = int(4.0 / 7.0 * win.h);
  Shot before(win);
  auto changed_rows = [&](const Shot &s, int &first, int &last) {
    first = last = -1;
    for (int y = by; y < win.h; ++y)
      for (int x = bx; x < win.w; ++x)
        if (!(s.at(x, y) == before.at(x, y))) {
          if (first < 0) first = y;
          last = y;
        }
    return first >= 0;
  };
  for (int i = 0; i < 10; ++i) win.key("plus");
  int first = -1, last = -1;
  EXPECT_TRUE(wait_for([&] { return changed_rows(Shot(win), first, last); }, 5));
  EXPECT_GT(first, by);
  EXPECT_LT(last - first, 20);  // one line of text
  for (int i = 0; i < 10; ++i) win.key("minus");
  EXPECT_TRUE(wait_for([&] { return !changed_rows(Shot(win), first, last); }, 5));

  // The waves stay, frozen, with their rate read-outs at the right; c
  // clears them.
  const int rx = int(0.725 * win.w), ry = int(4.0 / 7.0 * win.h) + 17, rw = win.w - 30 - rx, rh = 75;
  auto ink_in_readouts = [&] {
    // The grey text of the read-outs; the line through P (dim grey) and the
    // tangent at P (olive) may cross the place, depending on P's angle.
    return Shot(win).count(rx, ry, rw, rh,
                           [](Rgb p) { return p.r == p.g && p.g == p.b && p.r < 255 && p.r != 159; });
  };
  EXPECT_GT(ink_in_readouts(), 50);
  win.key("c");
  EXPECT_TRUE(wait_for([&] { return ink_in_readouts() == 0; }));

  // space records the pointer's waves: the picture moves on its own, and
  // a second space stops it.
  win.key("space");
  {
    Shot a(win);
    EXPECT_TRUE(wait_for([&] { return !Shot(win).same(a, 0, 0, win.w, cy); }));
  }
  win.move(cx + 100, cy - 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  win.move(cx - 20, cy - 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot(win).save("mouse_waves");
  win.key("space");
  EXPECT_TRUE(wait_for(settled));
  EXPECT_GT(ink_in_readouts(), 50);
  EXPECT_TRUE(last_frame_is_current("recording_stopped"));

  // q quits with status 0.
  win.key("q");
  EXPECT_EQ(prog.wait_exit(), 0);
}

TEST(LiteEndToEnd, XQuitsToo) {
  Program prog;
  ASSERT_TRUE(prog.start());
  Window win;
  ASSERT_TRUE(win.find());
  xdotool("windowfocus --sync " + win.id);
  win.key("X");
  EXPECT_EQ(prog.wait_exit(), 0);
}

TEST(LiteEndToEnd, WithoutADisplayEndsWith255AndSaysWhy) {
  const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
  std::string err = std::string(dir ? dir : ".") + "/tests/lite/e2e_no_display.stderr";
  Program prog;
  ASSERT_TRUE(prog.start(true, err));
  EXPECT_EQ(prog.wait_exit(), 255);
  std::string said = run("cat '" + err + "'");
  EXPECT_NE(said.find("cannot open display"), std::string::npos) << said;
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH-OF-unitcircle-lite\n", argv[0]);
    return 2;
  }
  program = argv[1];
  gdk_init(&argc, &argv);
  return RUN_ALL_TESTS();
}
