// Timed calls, the clock and the system queries of the real GTK layer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

using namespace harness;

namespace {

// Checks the layer's services through its function table, from a script that runs inside the
// layer. Timing is measured against the monotonic clock or against stamps built from the layer's
// own time, with tolerances for a busy machine. The system queries are compared with what the
// environment, stat and getrlimit say, so the environment is set in the setup, before the script
// runs.
TEST(Timers, TimedCallsKeepTheirCadenceUntilTheyReturnZero) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      static int never = 0;
      // Returns 1 after counting, so a call scheduled by mistake would go on and show in never.
      auto count = [](void *p) -> int { return ++*static_cast<int *>(p), 1; };
      EXPECT_EQ(table->timed_call(0, count, &never), 0);
      EXPECT_EQ(table->timed_call(-5, count, &never), 0);
      EXPECT_EQ(table->timed_call(10, nullptr, &never), 0);

      // Static because a lambda passed as a plain function pointer cannot capture.
      static std::vector<gint64> fired;
      auto four = [](void *) -> int {
        fired.push_back(g_get_monotonic_time());
        return fired.size() < 4;
      };
      gint64 start = g_get_monotonic_time();
      EXPECT_NE(table->timed_call(100, four, nullptr), 0);
      EXPECT_TRUE(wait_until([] { return fired.size() >= 4; }, 10));
      // Four more periods, in which a fifth call would show.
      pump(0.4);
      EXPECT_EQ(fired.size(), 4u) << "ended when it returned 0";
      EXPECT_EQ(never, 0);
      // The first call one period after scheduling, then one per period.
      ASSERT_EQ(fired.size(), 4u);
      std::vector<double> gaps{(fired[0] - start) / 1000.0};
      for (size_t i = 1; i < fired.size(); ++i) gaps.push_back((fired[i] - fired[i - 1]) / 1000.0);
      std::sort(gaps.begin(), gaps.end());
      EXPECT_GE(gaps.front(), 95);
      // The median of the four gaps, index 2 after sorting, so a single late call does not fail
      // the test.
      EXPECT_NEAR(gaps[gaps.size() / 2], 100, 40);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Timers, TimeDeltaInSeconds) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      struct timeval t0 = table->time();
      pump(0.3);
      EXPECT_NEAR(table->time_delta(t0), 0.3, 0.15);
      // Stamps whose microseconds lie above and below those of now.
      for (long back_us : {1250000L, 200000L, 1999999L, 1000000L, 86400L * 1000000L + 500000L}) {
        struct timeval now = table->time();
        // With now at 10.1 s and 1250000 to go back, total is 8850000: the stamp is 8 s and 850000
        // us, more microseconds than now has, so the difference needs a borrow.
        long long total = now.tv_sec * 1000000LL + now.tv_usec - back_us;
        struct timeval stamp {};
        stamp.tv_sec = total / 1000000;
        stamp.tv_usec = total % 1000000;
        EXPECT_NEAR(table->time_delta(stamp), back_us / 1e6, back_us > 10000000 ? 0.1 : 0.05) << back_us;
      }
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Timers, SystemQueries) {
  Outcome o = run_layer([] {
    setenv("USER", "tester", 1);
    unsetenv("HOME");
    hooks.script = [] {
      EXPECT_STREQ(table->get_user(), "tester");
      EXPECT_EQ(table->get_home(), nullptr);
      EXPECT_EQ(table->get_path_seperator(), '/');
      EXPECT_EQ(table->ls_exists(nullptr), 0);
      EXPECT_EQ(table->ls_exists("/"), 1);
      EXPECT_EQ(table->ls_exists("/nonexistent/orbelune"), 0);

      char tmpl[] = "/tmp/orbelune-mkdir.XXXXXX";
      // mkdtemp writes the name into tmpl, which must therefore be an array.
      ASSERT_NE(mkdtemp(tmpl), nullptr);
      std::string dir = std::string(tmpl) + "/new";
      EXPECT_EQ(table->makedir(dir.c_str()), 0);
      EXPECT_EQ(table->ls_exists(dir.c_str()), 1);
      struct stat st {};
      ASSERT_EQ(stat(dir.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_TRUE(st.st_mode & S_ISVTX);
      EXPECT_EQ(table->makedir(dir.c_str()), -1) << "it exists";
      EXPECT_EQ(table->makedir(nullptr), -1);
      // The inner folder goes first, as rmdir takes only empty ones.
      rmdir(dir.c_str());
      rmdir(tmpl);

      struct rlimit rl {};
      ASSERT_EQ(getrlimit(RLIMIT_AS, &rl), 0);
      // RLIM_INFINITY, 2^64 - 1, rounds to 2^64 as a double; divided by 2^20 that gives 2^44, the
      // 17592186044416 below.
      double expected = double(uint64_t(rl.rlim_cur)) / (1024.0 * 1024.0);
      EXPECT_DOUBLE_EQ(table->total_memory(), expected);
      if (rl.rlim_cur == RLIM_INFINITY) {
        EXPECT_DOUBLE_EQ(table->total_memory(), 17592186044416.0);
      }
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

}  // namespace
