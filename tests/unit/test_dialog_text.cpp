// The drop-down value as the Win32 layer reads it: empty lines are entries.
// (The GTK layer drops them; its cases are in tests/gtk/chrome.)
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

// Pieces longer than a cell are cut between characters when they are UTF-8;
// text in a local code page has no characters to split and keeps every
// byte that fits (bytes 0x80..0xBF once made a Latin-1 piece vanish).
TEST(CutText, CharactersOnlyInUtf8) {
  using plat::dlgtext::cut_text;
  using plat::dlgtext::kMaxCell;
  struct Case {
    const char *name;
    std::string text;
    size_t kept;
  };
  std::string e_acute;
  for (int i = 0; i < 2100; ++i) e_acute += "\xC3\xA9";
  const Case cases[] = {
      {"Latin-1 0xA9", std::string(5000, '\xA9'), kMaxCell},
      {"Latin-1 word", "caf" + std::string(5000, '\xE9'), kMaxCell},
      {"UTF-8 cut inside a character", e_acute, kMaxCell - 1},
      {"UTF-8 cut between characters", "x" + e_acute, kMaxCell},
      {"ASCII", std::string(5000, 'a'), kMaxCell},
  };
  for (const Case &c : cases) {
    std::string cut = cut_text(c.text);
    EXPECT_EQ(cut.size(), c.kept) << c.name;
    EXPECT_EQ(c.text.compare(0, cut.size(), cut), 0) << c.name;
  }
  EXPECT_EQ(parse_combo_lines(std::string(5000, '\xA9').c_str())[0].size(), kMaxCell);
}
