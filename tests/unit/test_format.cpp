#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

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

// Formats into a buffer of `size` bytes.
std::string fmt_in(size_t size, const char *f, ...) {
  std::vector<char> buf(size);
  va_list ap;
  va_start(ap, f);
  size_t n = plat_vformat(buf.data(), buf.size(), f, ap);
  va_end(ap);
  EXPECT_EQ(n, std::strlen(buf.data()));
  return std::string(buf.data(), n);
}

TEST(Format, StarWidthsFollowC) {
  // A negative width given with * is a '-' flag; a negative precision is
  // as if none was given.
  EXPECT_EQ(fmt("[%*d]", -5, 42), "[42   ]");
  EXPECT_EQ(fmt("[%*s]", -4, "ab"), "[ab  ]");
  EXPECT_EQ(fmt("[%*lc]", -3, 0x3C0), "[\xCF\x80  ]");
  EXPECT_EQ(fmt("[%*ls]", -3, L"\x3b1"), "[\xCE\xB1  ]");
  EXPECT_EQ(fmt("[%-*d]", -3, 7), "[7  ]");
  EXPECT_EQ(fmt("[%0*d]", -4, 7), "[7   ]");  // '-' wins over '0'
  EXPECT_EQ(fmt("%.*f|%.*s", -1, 0.5, -2, "abc"), "0.500000|abc");
  EXPECT_EQ(fmt("[%5.2s][%-4s][%.0s]", "abc", "d", "e"), "[   ab][d   ][]");
}

TEST(Format, FieldsAreHeldAtTheSameCapHoweverGiven) {
  // Widths and precisions from * are held where digit-given ones are, so a
  // huge one costs no more than the cap (it used to take gigabytes).
  struct Case {
    const char *star, *digits;
    int field;
  } cases[] = {
      {"%*d|", "%99999d|", INT_MAX},
      {"%*d|", "%-99999d|", INT_MIN},  // INT_MIN cannot be negated as an int
      {"%*d|", "%-99999d|", INT_MIN + 1},
      {"%.*d|", "%.99999d|", INT_MAX},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.star);
    auto t0 = std::chrono::steady_clock::now();
    std::string star = fmt_in(200000, c.star, c.field, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    std::string digits = fmt_in(200000, c.digits, 1);
    EXPECT_TRUE(star == digits) << star.size() << " bytes against " << digits.size();
    EXPECT_GE(star.size(), 99999u);
  }
  EXPECT_TRUE(fmt_in(200000, "%*s|", INT_MAX, "x") == fmt_in(200000, "%99999s|", "x"));
  auto t0 = std::chrono::steady_clock::now();
  std::string f = fmt("%.*f", INT_MAX, 1.0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_TRUE(f == fmt("%.99999f", 1.0));
  EXPECT_EQ(f.size(), 4095u);
  EXPECT_EQ(fmt_in(200000, "%.*Lf", INT_MAX, 1e300L).size(), 301u + 1 + 99999);
  EXPECT_EQ(fmt_in(200000, "%*lc", INT_MAX, 0x3C0).size(), 99998u + 2);
  EXPECT_EQ(fmt_in(200000, "%.*ls", INT_MAX, L"ab"), "ab");
}

TEST(Format, CutsUtf8OnACharacterAndOtherTextAtTheByte) {
  std::string latin1(5000, '\xE9');  // é in Latin-1: E9 also opens a 3-byte sequence
  std::string theta;                 // 2500 x U+03B8
  for (int i = 0; i < 2500; ++i) theta += "\xCE\xB8";
  struct Case {
    const char *name;
    size_t size;
    std::string text, expected;
  } cases[] = {
      {"UTF-8 cut inside a character", 6, "abcd\xC3\xA9", "abcd"},
      {"UTF-8 cut inside a 4-byte character", 6, "ab\xF0\x9F\x98\x80", "ab"},
      {"UTF-8 cut on a boundary", 5, "ab\xCE\xB8\xCE\xB8", "ab\xCE\xB8"},
      {"Latin-1 cut after a byte that looks like a lead", 6, "abcd\xE9\xE9", "abcd\xE9"},
      {"Latin-1 before a cut UTF-8 look-alike", 6, "ab\xE9\x64\xC3\xA9", "ab\xE9\x64\xC3"},
      {"invalid only after the cut", 5, "abc\xCE\xB8\xFF", "abc\xCE"},
      {"a surrogate is not UTF-8", 4, "ab\xED\xA0\x80", "ab\xED"},
      {"an overlong form is not UTF-8", 4, "ab\xC0\xAF", "ab\xC0"},
      {"ends inside a character", 4, "ab\xCE\xB8\xCE", "ab\xCE"},
      {"long Latin-1 keeps every byte that fits", 4096, latin1, latin1.substr(0, 4095)},
      {"long UTF-8 ends on a whole character", 4096, theta, theta.substr(0, 4094)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fmt_in(c.size, "%s", c.text.c_str()), c.expected);
    // The same text as part of the format itself.
    EXPECT_EQ(fmt_in(c.size, c.text.c_str()), c.expected);
  }
  // Text after the cut, from later conversions, decides too.
  EXPECT_EQ(fmt_in(6, "abcd%s%s", "\xC3\xA9", "\xFF"), "abcd\xC3");
  EXPECT_EQ(fmt_in(6, "abcd%s%d", "\xC3\xA9", 5), "abcd");
  EXPECT_EQ(fmt_in(6, "abcd%lc%c", 0xE9, 0xE9), "abcd\xC3");  // %c gives the lone byte E9: not UTF-8
  EXPECT_EQ(fmt_in(6, "abcd%lc%c", 0xE9, 'x'), "abcd");
  EXPECT_EQ(fmt_in(6, "abcd%lc%c", 0xE9, 0xFF), "abcd\xC3");
}

TEST(Format, WideStringsFillLargeBuffers) {
  std::wstring a(6000, L'a'), th(3000, L'\x3b8'), many(20000, L'\x3b8');
  std::string th_utf8;
  for (int i = 0; i < 8191; ++i) th_utf8 += "\xCE\xB8";
  EXPECT_EQ(fmt_in(16384, "%ls", a.c_str()), std::string(6000, 'a'));
  EXPECT_EQ(fmt_in(16384, "%ls", th.c_str()).size(), 6000u);
  EXPECT_EQ(fmt_in(16384, "%ls", many.c_str()), th_utf8);  // cut on a whole character
  EXPECT_EQ(fmt_in(16384, "%.5ls|%8ls", th.c_str(), L"ab").size(), 10u + 1 + 8);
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
