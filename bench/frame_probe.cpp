// Frame counting for the benchmark build of unitcircle-gtk. The same
// sources as the shipped program are linked with --wrap=onredraw, so every
// repaint the layer asks for passes through here first. Once the program
// rotates with all six ratios on and the sample buffers are full, frames
// are timed for a few seconds; then the figures are printed and the
// program quits through the services table, as the q key would.
//
// With ORBELUNE_BENCH_PREFILL set, the buffers are filled at once when the
// rotation with all six ratios begins, with the samples that many frames at
// 60 per second would have taken (for slow programs, such as the Windows
// one under Wine, where filling them would take minutes).
//
// After every repaint the samples are put 1/60 s apart again (samples.h), so
// that the traces do not grow longer, and costlier, as the program slows.
//
// With ORBELUNE_BENCH_FREEZE=ANGLE, once the program is steady P is put at
// ANGLE radians with full buffers behind it, and every later repaint starts
// from that same state, its clock included: every frame then draws the same
// picture, and the work of one frame can be counted exactly. The number of
// frozen repaints so far is written to ORBELUNE_BENCH_FRAME_FILE after each
// (bench/server_work.sh reads it).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame_stats.h"
#include "plat_services.h"
#include "samples.h"
#include "unitcircle.h"

extern "C" void __real_onredraw(plat_services *t, const int *rect);

namespace {

bench::FrameStats stats;
bool first_done = false;
bool measuring = false;
bool reported = false;
double measure_start = 0;

bool all_on(const unitcircle::State &s) {
  return s.swDoRotate && s.swWaveCos && s.swWaveSin && s.swWaveTan && s.swWaveCot && s.swWaveSec &&
         s.swWaveCsc;
}

// Full buffers; with ORBELUNE_BENCH_AFTER_CARET set, also the caret of the
// first ten seconds gone (while it shows, every repaint also saves and
// repaints what lies under it, which a running program no longer does).
bool steady(const unitcircle::State &s) {
  static const bool after_caret = std::getenv("ORBELUNE_BENCH_AFTER_CARET") != nullptr;
  return all_on(s) && s.ln == unitcircle::SAMPLES && !(after_caret && s.sw_caret_on);
}

// P's last samples continued backwards, at the radius it has.
void prefill(unitcircle::State &s) {
  if (s.ln == 0) return;
  int last = s.ln - 1;
  double r = std::hypot(s.lcos[last], s.lsin[last]), a = std::atan2(s.lsin[last], s.lcos[last]);
  double t = s.ltime[last];
  for (int k = unitcircle::SAMPLES - 1; k >= 0; --k) {
    int back = unitcircle::SAMPLES - 1 - k;
    s.lcos[k] = r * std::cos(a - back * s.angle_interval);
    s.lsin[k] = r * std::sin(a - back * s.angle_interval);
    s.ltime[k] = t - back / 60.0;
  }
  s.ln = unitcircle::SAMPLES;
}

// The program's state at P = `angle`, its samples continued backwards.
void freeze_at(unitcircle::State &s, double angle) {
  int last = s.ln - 1;
  double r = std::hypot(s.lcos[last], s.lsin[last]);
  s.fix_angle = angle;
  s.lcos[last] = r * std::cos(angle);
  s.lsin[last] = r * std::sin(angle);
  prefill(s);
}

// Back to the frozen state, with the clock read so that the sample the
// repaint takes comes 1/60 s after the last one held.
void thaw_frame(plat_services *t, const unitcircle::State &frozen) {
  unitcircle::State &s = unitcircle::state();
  s = frozen;
  if (!t->time) return;
  timeval now = t->time();
  long long us = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec -
                 std::llround((s.ltime[s.ln - 1] + bench::SAMPLE_SECONDS) * 1e6);
  s.utStart = {us / 1000000, us % 1000000};
}

void count_frozen_frame() {
  static const char *path = std::getenv("ORBELUNE_BENCH_FRAME_FILE");
  static long frames = 0;
  ++frames;
  if (!path) return;
  if (FILE *f = std::fopen(path, "w")) {
    std::fprintf(f, "%ld\n", frames);
    std::fclose(f);
  }
}

}  // namespace

extern "C" void __wrap_onredraw(plat_services *t, const int *rect) {
  double start = bench::now();
  static const bool fill = std::getenv("ORBELUNE_BENCH_PREFILL") != nullptr;
  if (fill && all_on(unitcircle::state()) && unitcircle::state().ln < unitcircle::SAMPLES)
    prefill(unitcircle::state());
  static const char *freeze = std::getenv("ORBELUNE_BENCH_FREEZE");
  static bool frozen = false;
  static unitcircle::State held;
  if (freeze && t && measuring) {
    if (!frozen) {
      freeze_at(unitcircle::state(), std::atof(freeze));
      held = unitcircle::state();
      frozen = true;
    }
    thaw_frame(t, held);
  }
  __real_onredraw(t, rect);
  double busy = bench::now() - start;
  bench::space_samples(unitcircle::state());
  if (frozen) count_frozen_frame();
  if (!first_done) {
    first_done = true;
    std::printf("first_frame_s=%.3f\n", bench::since_start());
    std::fflush(stdout);
  }
  if (reported || !t) return;
  if (!measuring && steady(unitcircle::state())) {
    measuring = true;
    measure_start = start;
  }
  if (!measuring) return;
  stats.frame(start, busy);
  if (start - measure_start >= bench::measure_seconds()) {
    reported = true;
    stats.report(stdout, "");
    std::printf("samples=%d\n", unitcircle::state().ln);
    std::printf("peak_rss_kb=%ld\n", bench::peak_rss_kb());
    std::fflush(stdout);
    if (t->exit) t->exit(0);
  }
}
