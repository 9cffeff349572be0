// Frame counting for the benchmark build of unitcircle-gtk. The same
// sources as the shipped program are linked with --wrap=onredraw, so every
// repaint the layer asks for passes through here first. Once the program
// rotates with all six ratios on and the sample buffers are full, frames
// are timed for a few seconds; then the figures are printed and the
// program quits through the services table, as the q key would.
#include <cstdio>
#include <cstdlib>

#include "frame_stats.h"
#include "plat_services.h"
#include "unitcircle.h"

extern "C" void __real_onredraw(plat_services *t, const int *rect);

namespace {

bench::FrameStats stats;
bool first_done = false;
bool measuring = false;
bool reported = false;
double measure_start = 0;

bool steady(const unitcircle::State &s) {
  return s.swDoRotate && s.swWaveCos && s.swWaveSin && s.swWaveTan && s.swWaveCot && s.swWaveSec &&
         s.swWaveCsc && s.ln == unitcircle::SAMPLES;
}

}  // namespace

extern "C" void __wrap_onredraw(plat_services *t, const int *rect) {
  double start = bench::now();
  __real_onredraw(t, rect);
  double busy = bench::now() - start;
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
