// Frame timing shared by the benchmark programs: intervals between the
// starts of successive repaints, reported as key=value lines.
#ifndef ORBELUNE_BENCH_FRAME_STATS_H
#define ORBELUNE_BENCH_FRAME_STATS_H

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Monotonic seconds.
double now();
// Seconds since this process started (from /proc/self/stat), or since
// ORBELUNE_BENCH_T0 (nanoseconds of the realtime clock) when it is set.
double since_start();
// Peak resident set size in kilobytes.
long peak_rss_kb();
// Processor time of the whole process (all threads), in seconds.
double cpu_seconds();
// Processor time of the display server whose process id is in
// ORBELUNE_BENCH_SERVER_PID, in seconds; negative when it is not known.
double server_cpu_seconds();
// Measuring time in seconds: ORBELUNE_BENCH_SECONDS or 5.
double measure_seconds();

class FrameStats {
 public:
  // A repaint started at `start` and took `busy` seconds inside the callback.
  void frame(double start, double busy);
  double elapsed() const { return starts_.empty() ? 0 : starts_.back() - starts_.front(); }
  size_t frames() const { return starts_.size(); }
  // Writes median frame time and fps, mean fps, median callback time.
  void report(FILE *out, const std::string &prefix) const;

 private:
  std::vector<double> starts_;
  std::vector<double> busy_;
  std::vector<double> cpu_;   // cpu_seconds() at each start
  double server_first_ = -1;  // server_cpu_seconds() at the first start
};

}  // namespace bench

#endif
