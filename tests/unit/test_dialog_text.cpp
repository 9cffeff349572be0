// The drop-down value as the Win32 layer reads it: empty lines are entries.
// (The GTK layer drops them; its cases are in tests/chrome.)
#include <gtest/gtest.h>

#include "dialog_text.h"

using plat::dlgtext::parse_combo_lines;
using V = std::vector<std::string>;

TEST(ComboValueKeepingEmptyLines, EveryLineIsAnEntry) {
  struct Case {
    const char *value;
    V entries;
  };
  const Case cases[] = {
      {"Red\n\nBlue", {"Red", "", "Blue"}},
      {"Red\n\nBlue\n", {"Red", "", "Blue"}},
      {"\n", {""}},
      {"a\n\n", {"a", ""}},
      {"", {}},
      {nullptr, {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(parse_combo_lines(c.value, true), c.entries) << (c.value ? c.value : "null");
  EXPECT_EQ(parse_combo_lines("Red\n\nBlue"), (V{"Red", "Blue"}));
}
