// The end of the web program: exit asks the application, stops the page,
// and shuts down once the callback that asked has returned.
#include <gtest/gtest.h>

#include "fake_page.h"
#include "web_entry.h"
#include "web_exports.h"

namespace {

TEST(WebLifecycle, ExitRefusedKeepsRunningThenAgreedEndsWithTheRecordedStatus) {
  ASSERT_EQ(webplat::run(), 0);
  plat_services *t = fakepage::table;
  ASSERT_NE(t, nullptr);
  fakepage::exit_answer = 0;
  t->exit(3);
  EXPECT_FALSE(fakepage::stopped);
  EXPECT_NE(t->timed_call(
                10, [](void *) { return 1; }, nullptr),
            0);

  fakepage::exit_answer = 1;
  t->exit(4);
  EXPECT_TRUE(fakepage::stopped);
  EXPECT_EQ(fakepage::destroyed, 0);  // not while the caller still runs
  EXPECT_EQ(fakepage::ended_status, -1);
  // Ended: nothing more is scheduled or drawn.
  EXPECT_EQ(t->timed_call(
                10, [](void *) { return 1; }, nullptr),
            0);
  EXPECT_EQ(t->redraw(nullptr), 0);
  fakepage::calls.clear();
  web_frame();
  web_key_down("a", 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(fakepage::calls.empty());
  EXPECT_TRUE(fakepage::events.empty());

  web_shutdown();
  EXPECT_EQ(fakepage::destroyed, 1);
  EXPECT_EQ(fakepage::ended_status, 4);
  web_shutdown();  // once only
  EXPECT_EQ(fakepage::destroyed, 1);
}

}  // namespace
