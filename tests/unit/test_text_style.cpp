// The text-mode switch that every layer keeps its text attributes with.
#include <gtest/gtest.h>

#include <string>

#include "plat_services.h"
#include "text_style.h"

namespace {

TEST(TextStyle, EachCodeSwitchesItsOwnAttribute) {
  // Codes applied in turn from the plain style, and what is set afterwards:
  // o(paque), b(old), i(talic), u(nderline).
  struct Case {
    std::string codes;
    const char *set;
  } cases[] = {
      {"+", "o"},          {"+*", ""},       {",", "b"},     {"-", "i"},
      {".", "u"},          {",-.+", "obiu"}, {",-.+0", "o"},  // plain keeps the box
      {"+,*", "b"},                                           // transparent keeps the weight
      {"-0", ""},          {"/", ""},                         // 47: between the codes, none of them
      {",\x01\x7f)", "b"},
  };
  for (const Case &c : cases) {
    plat::TextStyle s;
    for (char code : c.codes) s.apply(code);
    std::string set;
    if (s.opaque) set += 'o';
    if (s.bold) set += 'b';
    if (s.italic) set += 'i';
    if (s.underline) set += 'u';
    EXPECT_EQ(set, c.set) << c.codes;
  }
}

TEST(TextStyle, CodesAreTheContractsConstants) {
  plat::TextStyle s;
  s.apply(TEXT_OPAQUE);
  s.apply(TEXT_BOLD);
  s.apply(TEXT_ITALIC);
  s.apply(TEXT_UNDERLINE);
  EXPECT_EQ(s, (plat::TextStyle{1, 1, 1, 1}));
  s.apply(TEXT_PLAIN);
  EXPECT_EQ(s, (plat::TextStyle{1, 0, 0, 0}));
  s.apply(TEXT_TRANSPARENT);
  EXPECT_EQ(s, plat::TextStyle{});
}

}  // namespace
