#include "frame_stats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

}  // namespace

double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

double since_start() {
  if (const char *t0 = std::getenv("ORBELUNE_BENCH_T0")) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    double start = std::strtod(t0, nullptr) * 1e-9;
    return ts.tv_sec + ts.tv_nsec * 1e-9 - start;
  }
  std::ifstream f("/proc/self/stat");
  std::string line;
  std::getline(f, line);
  // Field 22 (starttime, in clock ticks since boot) comes after the name.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int k = 3; k <= 22 && rest >> field; ++k) {
  }
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9 - std::strtod(field.c_str(), nullptr) / sysconf(_SC_CLK_TCK);
}

long peak_rss_kb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

double measure_seconds() {
  const char *s = std::getenv("ORBELUNE_BENCH_SECONDS");
  double v = s ? std::strtod(s, nullptr) : 5.0;
  return v > 0 ? v : 5.0;
}

void FrameStats::frame(double start, double busy) {
  starts_.push_back(start);
  busy_.push_back(busy);
}

void FrameStats::report(FILE *out, const std::string &prefix) const {
  std::vector<double> intervals;
  for (size_t k = 1; k < starts_.size(); ++k) intervals.push_back(starts_[k] - starts_[k - 1]);
  double frame = median(intervals);
  std::fprintf(out, "%sframes=%zu\n", prefix.c_str(), starts_.size());
  std::fprintf(out, "%sframe_ms_median=%.3f\n", prefix.c_str(), frame * 1e3);
  std::fprintf(out, "%sfps_median=%.1f\n", prefix.c_str(), frame > 0 ? 1 / frame : 0.0);
  std::fprintf(out, "%sfps_mean=%.1f\n", prefix.c_str(),
               elapsed() > 0 ? (starts_.size() - 1) / elapsed() : 0.0);
  std::fprintf(out, "%scallback_ms_median=%.3f\n", prefix.c_str(), median(busy_) * 1e3);
}

}  // namespace bench
