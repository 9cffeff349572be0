#include <gtest/gtest.h>

#include <string>

#include "format.h"

namespace {

std::string fmt(const char *f, ...) {
  char buf[PLAT_TEXT_BUFFER];
  va_list ap;
  va_start(ap, f);
  plat_vformat(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

TEST(Format, FollowsPrintf) {
  EXPECT_EQ(fmt("x=%d y=%5.2f %s %c %%", 42, 3.14159, "ok", 'Z'), "x=42 y= 3.14 ok Z %");
  EXPECT_EQ(fmt("%-4d|%04x|%+.1e", 7, 255, 12345.0), "7   |00ff|+1.2e+04");
  EXPECT_EQ(fmt("%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 0.25), "   1|2  |0.2");
  EXPECT_EQ(fmt("%ld %lld %zu %lu", 5L, -6LL, static_cast<size_t>(7), 8UL), "5 -6 7 8");
  EXPECT_EQ(fmt("%s", static_cast<const char *>(nullptr)), "(null)");
}

TEST(Format, WideCharactersAreUtf8WhateverTheLocale) {
  EXPECT_EQ(fmt("%lc=%.1f", 0x3B8, 1.5), "\xCE\xB8=1.5");  // theta
  EXPECT_EQ(fmt("[%3lc][%-2lc]", 0x3C0, 0x3C6), "[  \xCF\x80][\xCF\x86 ]");
  EXPECT_EQ(fmt("%lc", 0x1F600), "\xF0\x9F\x98\x80");
  EXPECT_EQ(fmt("%lc", 0xD800), "\xEF\xBF\xBD");  // surrogate: replacement character
  EXPECT_EQ(fmt("%ls", L"\x3b1\x3b2"), "\xCE\xB1\xCE\xB2");
}

TEST(Format, CutsLongOutputAtTheBuffer) {
  std::string big(5000, 'a');
  std::string out = fmt("%s tail", big.c_str());
  EXPECT_EQ(out.size(), 4095u);
  EXPECT_EQ(out, std::string(4095, 'a'));

  char small[6];
  EXPECT_EQ(plat_format(small, sizeof small, "%d-%d", 1234, 5678), 5u);
  EXPECT_STREQ(small, "1234-");
  // A cut never leaves half a character behind.
  EXPECT_EQ(plat_format(small, sizeof small, "abcd%lc", 0x3B8), 4u);
  EXPECT_STREQ(small, "abcd");
}

TEST(Format, NullAndOddFormats) {
  char buf[16] = "junk";
  EXPECT_EQ(plat_format(buf, sizeof buf, nullptr), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(fmt("100%"), "100");
  EXPECT_EQ(fmt("%q!"), "%q!");  // unknown conversion shown as written
  int n = 0;
  EXPECT_EQ(fmt("ab%n", &n), "ab");
  EXPECT_EQ(n, 0);  // %n writes nothing
}

}  // namespace
