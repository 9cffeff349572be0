// The clock and the log of the minimal layer.
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "sys_services.h"
#include "ut_time.h"

// Checks the layout of the sys_services record, the clock arithmetic and the log writer. The
// layout test sets the sizes and offsets seen here against those returned by two functions with C
// linkage, so the two views cannot drift apart unnoticed. The clock is tried first on fixed pairs,
// then on the running system time; the log is written to a fresh directory and read back with
// slurp.
extern "C" size_t sys_services_size_from_c(void);
extern "C" size_t sys_services_name_offset_from_c(void);

namespace {

TEST(Record, SameLayoutFromCAndCxx) {
  EXPECT_EQ(sizeof(sys_services), 368u);
  EXPECT_EQ(sys_services_size_from_c(), 368u);
  EXPECT_EQ(sys_services_name_offset_from_c(), offsetof(sys_services, name));
  // The slots follow the header in the documented order.
  EXPECT_EQ(offsetof(sys_services, clrscr), 80u);
  EXPECT_EQ(offsetof(sys_services, textout2), offsetof(sys_services, textout) + sizeof(void *));
  EXPECT_EQ(offsetof(sys_services, screendelete), offsetof(sys_services, name) - sizeof(void *));
  EXPECT_EQ(offsetof(sys_services, onmouse), 360u);
}

// Seconds and microseconds are subtracted separately, without a borrow: 11.1 s less 10.9 s gives
// {1, -800000}, which utsec turns into 1 - 0.8 = 0.2.
TEST(Clock, DifferenceKeepsTheSignOfTheMicroseconds) {
  struct Case {
    sys_utime now, t0, expect;
  } cases[] = {
      {{11, 100000}, {10, 900000}, {1, -800000}},
      {{11, 900000}, {10, 100000}, {1, 800000}},
      {{10, 0}, {10, 0}, {0, 0}},
      {{10, 0}, {12, 500000}, {-2, -500000}},
      {{0, 0}, {5, 250000}, {-5, -250000}},              // a clock that cannot be read counts as 0
      {{INT64_MAX, 0}, {INT64_MIN, 0}, {INT64_MAX, 0}},  // saturates, no overflow
  };
  for (const Case &c : cases) {
    sys_utime d = liteplat::ut_difference(c.now, c.t0);
    EXPECT_EQ(d.sec, c.expect.sec) << c.now.sec << " - " << c.t0.sec;
    EXPECT_EQ(d.usec, c.expect.usec) << c.now.sec << " - " << c.t0.sec;
  }
  EXPECT_NEAR(utsec({1, -800000}), 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(utsec({3, 250000}), 3.25);
}

TEST(Clock, ReadsTheSystemClock) {
  struct timeval tv {};
  gettimeofday(&tv, nullptr);
  sys_utime now = utnow();
  // The two readings may fall on either side of a second's boundary, hence the tolerance.
  EXPECT_NEAR(double(now.sec), double(tv.tv_sec), 2.0);
  EXPECT_GE(now.usec, 0);
  EXPECT_LT(now.usec, 1000000);
  // Three seconds back with the same microseconds, so the later reading in utdelta gives 3.0 or
  // slightly more.
  sys_utime t0 = {now.sec - 3, now.usec};
  double elapsed = utsec(utdelta(t0));
  EXPECT_GE(elapsed, 3.0);
  EXPECT_LT(elapsed, 5.0);
}

// Returns an empty string when the file cannot be opened.
std::string slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Log, AppendsALinePerCallToTheNamedFile) {
  // A writable array, because mkdtemp replaces the X's in place.
  char dir[] = "/tmp/orbelune-log.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string path = std::string(dir) + "/app.log";
  __do_log(path.c_str(), "first");
  __do_log(path.c_str(), "second %s");  // written as it stands, not formatted
  __do_log(path.c_str(), nullptr);
  __do_log(nullptr, "lost");
  // The exact match also shows that the null text added no line.
  EXPECT_EQ(slurp(path), "first\nsecond %s\n");
  // A file that cannot be opened is ignored.
  __do_log((std::string(dir) + "/missing/app.log").c_str(), "x");
  __do_log(dir, "x");  // a directory
  // The file goes first, since rmdir removes only empty directories.
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
