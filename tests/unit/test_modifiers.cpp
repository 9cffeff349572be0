// Modifier flags kept in line with the state that key events carry.
#include <gtest/gtest.h>

#include <vector>

#include "modifiers.h"
#include "plat_services.h"

using plat::ModifierChange;

namespace {

std::vector<ModifierChange> list(const plat::ModifierChanges &c) { return {c.begin(), c.end()}; }

TEST(Modifiers, ChangesMissedElsewhereAreReportedInOrder) {
  plat::Modifiers m;
  EXPECT_TRUE(list(m.sync(false, false, false)).empty());
  // All three went down while another window had the keys.
  EXPECT_EQ(list(m.sync(true, true, true)),
            (std::vector<ModifierChange>{{KEY_CONTROL, 1}, {KEY_SHIFT, 1}, {KEY_ALT, 1}}));
  EXPECT_TRUE(list(m.sync(true, true, true)).empty());  // reported once
  EXPECT_EQ(list(m.sync(true, false, true)), (std::vector<ModifierChange>{{KEY_SHIFT, 0}}));
  EXPECT_EQ(list(m.sync(false, false, false)), (std::vector<ModifierChange>{{KEY_CONTROL, 0}, {KEY_ALT, 0}}));
}

TEST(Modifiers, AModifiersOwnKeyReportsItself) {
  plat::Modifiers m;
  // Shift's own press, with the event already showing Shift held: the key
  // reports it, the sync does not report it a second time.
  EXPECT_TRUE(list(m.sync(false, true, false, KEY_SHIFT)).empty());
  EXPECT_TRUE(m.key(KEY_SHIFT, true));
  EXPECT_TRUE(m.held(KEY_SHIFT));
  // The next key shows Shift still held: nothing to report.
  EXPECT_TRUE(list(m.sync(false, true, false)).empty());
  // Shift released elsewhere: the next event's state says so.
  EXPECT_EQ(list(m.sync(false, false, false)), (std::vector<ModifierChange>{{KEY_SHIFT, 0}}));
  EXPECT_FALSE(m.held(KEY_SHIFT));
}

TEST(Modifiers, KeysThatAreNoModifierKeepNothing) {
  plat::Modifiers m;
  for (int code : {int(KEY_SUPER), int(KEY_UP), int(KEY_TAB), 0, int('a')}) {
    EXPECT_FALSE(m.key(code, true)) << code;
    EXPECT_FALSE(m.held(code)) << code;
  }
  EXPECT_TRUE(list(m.sync(false, false, false)).empty());
  EXPECT_TRUE(m.key(KEY_CONTROL, true));
  EXPECT_TRUE(m.key(KEY_ALT, true));
  EXPECT_TRUE(m.key(KEY_CONTROL, false));
  EXPECT_FALSE(m.held(KEY_CONTROL));
  EXPECT_TRUE(m.held(KEY_ALT));
}

}  // namespace
