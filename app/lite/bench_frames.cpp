// Frame counting for the benchmark build of unitcircle-lite: linked with
// --wrap=platform_app_init, it takes the application's record and wraps
// its callbacks; the application and the layer are the shipped sources.
//
// At GUI start it switches all six ratios on, starts rotation and fills
// the sample buffers, then counts the frames of ORBELUNE_BENCH_SECONDS
// (default 5) after one second of warm-up and ends the program, printing
// one line of figures. ORBELUNE_BENCH_UNPACED=1 queues a new repaint after
// every frame instead of waiting for the layer's repaint timer.
#include <gdk/gdk.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sys_services.h"
#include "unitcircle.h"

extern "C" sys_services *__real_platform_app_init(void);

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point process_start = Clock::now();

struct Bench {
  void (*onredraw)(sys_services *) = nullptr;
  void (*ongui_begin)(sys_services *) = nullptr;
  bool unpaced = false;
  double warmup_s = 1.0, measure_s = 5.0;
  double first_frame_ms = -1;
  Clock::time_point begin, measure_start;
  std::vector<double> frame_ms;  // start to start, inside the measured span
  std::vector<double> busy_ms;   // inside the application's onredraw
  Clock::time_point last_start;
  int frames = 0;
  bool done = false;
  int width = 0, height = 0;
} bench;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The samples of a rotation that has been running for a while.
void fill_samples(sys_services *r) {
  unitcircle::State &st = unitcircle::state();
  int w = r->sys_maxx(), h = r->sys_maxy();
  double radius = std::min(w / 2, h / 2) * static_cast<double>(0.7f);
  const double dt = 0.025;
  for (int i = 0; i < unitcircle::SAMPLES; ++i) {
    double a = st.fix_angle - (unitcircle::SAMPLES - 1 - i) * st.angle_interval * st.rot_dir;
    st.lcos[i] = radius * std::cos(a);
    st.lsin[i] = radius * std::sin(a);
    st.ltime[i] = i * dt;
  }
  st.ln = unitcircle::SAMPLES;
  st.utStart.sec -= static_cast<std::int64_t>(unitcircle::SAMPLES * dt) + 1;
}

void wrapped_begin(sys_services *r) {
  if (bench.ongui_begin) bench.ongui_begin(r);
  if (const char *s = std::getenv("ORBELUNE_BENCH_SECONDS")) bench.measure_s = std::max(0.5, std::atof(s));
  const char *u = std::getenv("ORBELUNE_BENCH_UNPACED");
  bench.unpaced = u && *u == '1';
  r->onkey(r, '*');
  r->onkey(r, 'r');
  fill_samples(r);
  bench.width = r->sys_maxx();
  bench.height = r->sys_maxy();
  bench.begin = Clock::now();
}

void wrapped_redraw(sys_services *r) {
  if (bench.unpaced) gdk_flush();  // the previous frame has reached the screen
  Clock::time_point start = Clock::now();
  if (bench.onredraw) bench.onredraw(r);
  double busy = ms_between(start, Clock::now());
  if (bench.first_frame_ms < 0) bench.first_frame_ms = ms_between(process_start, Clock::now());
  if (bench.done) return;
  double since_begin = ms_between(bench.begin, start) / 1000.0;
  if (since_begin >= bench.warmup_s) {
    if (bench.frames == 0) {
      bench.measure_start = start;
    } else {
      bench.frame_ms.push_back(ms_between(bench.last_start, start));
    }
    bench.busy_ms.push_back(busy);
    ++bench.frames;
    bench.last_start = start;
    if (ms_between(bench.measure_start, start) / 1000.0 >= bench.measure_s) {
      bench.done = true;
      r->sys_exit(0);
      return;
    }
  }
  if (bench.unpaced) r->sys_redraw();
}

void report() {
  if (!bench.done) return;
  double span_s = ms_between(bench.measure_start, bench.last_start) / 1000.0;
  auto median_of = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  double median = median_of(bench.frame_ms), busy = median_of(bench.busy_ms);
  struct rusage ru {};
  getrusage(RUSAGE_SELF, &ru);
  std::printf(
      "mode=%s width=%d height=%d frames=%d seconds=%.3f fps=%.2f frame_ms_median=%.3f busy_ms_median=%.3f "
      "first_frame_ms=%.1f "
      "maxrss_kb=%ld\n",
      bench.unpaced ? "unpaced" : "timer", bench.width, bench.height, bench.frames - 1, span_s,
      span_s > 0 ? (bench.frames - 1) / span_s : 0.0, median, busy, bench.first_frame_ms, ru.ru_maxrss);
  std::fflush(stdout);
}

}  // namespace

extern "C" sys_services *__wrap_platform_app_init(void) {
  sys_services *r = __real_platform_app_init();
  if (!r) return r;
  bench.onredraw = r->onredraw;
  bench.ongui_begin = r->ongui_begin;
  r->onredraw = wrapped_redraw;
  r->ongui_begin = wrapped_begin;
  std::atexit(report);
  return r;
}
