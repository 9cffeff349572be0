#include "frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <unistd.h>
#endif

namespace bench {

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The value a quarter of the way up: the quicker frames, those least held
// up by other work on a shared machine.
double lower_quartile(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) / 4];
}

}  // namespace

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double since_start() {
  if (const char *t0 = std::getenv("ORBELUNE_BENCH_T0")) {
    double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return wall - std::strtod(t0, nullptr) * 1e-9;
  }
#ifdef _WIN32
  FILETIME created, exited, kernel, user, now_ft;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  GetSystemTimeAsFileTime(&now_ft);
  auto ticks = [](FILETIME f) {
    return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  };
  return double(ticks(now_ft) - ticks(created)) * 1e-7;  // 100 ns units
#else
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
#endif
}

long peak_rss_kb() {
#ifdef _WIN32
  // Under Wine the peak working set is the process's peak resident size.
  PROCESS_MEMORY_COUNTERS pmc{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return -1;
  return static_cast<long>(pmc.PeakWorkingSetSize / 1024);
#else
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
#endif
}

double cpu_seconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](FILETIME f) {
    return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  };
  return double(ticks(kernel) + ticks(user)) * 1e-7;
#else
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
#endif
}

double server_cpu_seconds() {
#ifdef _WIN32
  return -1;
#else
  const char *pid = std::getenv("ORBELUNE_BENCH_SERVER_PID");
  if (!pid || !*pid) return -1;
  std::ifstream f(std::string("/proc/") + pid + "/stat");
  std::string line;
  if (!std::getline(f, line) || line.rfind(')') == std::string::npos) return -1;
  // Fields 14 and 15 (utime, stime, in clock ticks) come after the name.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int k = 3; k <= 15 && rest >> field; ++k)
    if (k >= 14) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / double(sysconf(_SC_CLK_TCK));
#endif
}

double measure_seconds() {
  const char *s = std::getenv("ORBELUNE_BENCH_SECONDS");
  double v = s ? std::strtod(s, nullptr) : 5.0;
  return v > 0 ? v : 5.0;
}

void FrameStats::frame(double start, double busy) {
  starts_.push_back(start);
  busy_.push_back(busy);
  cpu_.push_back(cpu_seconds());
  if (starts_.size() == 1) server_first_ = server_cpu_seconds();
}

void FrameStats::report(FILE *out, const std::string &prefix) const {
  std::vector<double> intervals;
  for (size_t k = 1; k < starts_.size(); ++k) intervals.push_back(starts_[k] - starts_[k - 1]);
  double frame = median(intervals);
  std::fprintf(out, "%sframes=%zu\n", prefix.c_str(), starts_.size());
  std::fprintf(out, "%sframe_ms_median=%.3f\n", prefix.c_str(), frame * 1e3);
  std::fprintf(out, "%sfps_median=%.1f\n", prefix.c_str(), frame > 0 ? 1 / frame : 0.0);
  std::fprintf(out, "%sframe_ms_lower_quartile=%.3f\n", prefix.c_str(), lower_quartile(intervals) * 1e3);
  std::fprintf(out, "%sfps_mean=%.1f\n", prefix.c_str(),
               elapsed() > 0 ? (starts_.size() - 1) / elapsed() : 0.0);
  std::fprintf(out, "%scallback_ms_median=%.3f\n", prefix.c_str(), median(busy_) * 1e3);
  // Processor time a frame, all threads: less at the mercy of other load
  // on the machine than the wall-clock figures.
  double cpu = cpu_.size() > 1 ? (cpu_.back() - cpu_.front()) / double(cpu_.size() - 1) : 0.0;
  std::fprintf(out, "%scpu_ms_per_frame=%.3f\n", prefix.c_str(), cpu * 1e3);
  // The display server's processor time a frame: on a server of its own,
  // the drawing the program asked of it.
  double server_last = server_first_ >= 0 ? server_cpu_seconds() : -1;
  if (server_last >= 0 && starts_.size() > 1)
    std::fprintf(out, "%sserver_cpu_ms_per_frame=%.3f\n", prefix.c_str(),
                 (server_last - server_first_) / double(starts_.size() - 1) * 1e3);
}

}  // namespace bench
