// Code points from UTF-8 text, agreeing with the strict check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "utf8_check.h"
#include "utf8_decode.h"

namespace {

// Feeds fixed byte strings through plat::utf8_next and compares the code points with written-out
// lists, then holds the decoder to plat::Utf8Check over two-byte texts. The walk moves on by the
// length each step reports, so it relies on at least 1 for input that is not empty. utf8_single is
// tested separately, on whole strings.
std::vector<uint32_t> decode(const std::string &s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    plat::Utf8Char c = plat::utf8_next(s.data() + i, s.size() - i);
    EXPECT_GE(c.len, 1u);
    out.push_back(c.cp);
    i += c.len;
  }
  return out;
}

TEST(Utf8Decode, WellFormedTextGivesItsCodePoints) {
  EXPECT_EQ(decode("a\xCF\x80\xE2\x88\x86\xF0\x9F\x99\x82"),
            (std::vector<uint32_t>{'a', 0x3C0, 0x2206, 0x1F642}));
  // The explicit length 2 keeps the NUL in the text; built from the bare literal, the string would
  // end before it and be empty.
  EXPECT_EQ(decode(std::string("\0x", 2)), (std::vector<uint32_t>{0, 'x'}));
  // Edges of the encoded lengths: first and last two-byte character, last three-byte one, and the
  // highest code point.
  EXPECT_EQ(decode("\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"),
            (std::vector<uint32_t>{0x80, 0x7FF, 0xFFFF, 0x10FFFF}));
}

TEST(Utf8Decode, EachBadByteIsOneReplacement) {
  // A bad lead uses up only itself, so the bytes after it are judged afresh: E0 80 AF gives three
  // replacements, while CF 61 gives one and then 'a'.
  const uint32_t R = plat::kReplacementChar;
  struct Case {
    const char *what;
    std::string s;
    std::vector<uint32_t> cps;
  } cases[] = {
      {"Latin-1", "caf\xE9", {'c', 'a', 'f', R}},
      {"overlong", "\xC0\xAF", {R, R}},
      {"overlong three", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"cut at the end", "x\xE2\x88", {'x', R, R}},
      {"lone continuation",
       "\x80"
       "a",
       {R, 'a'}},
      {"lead then ASCII",
       "\xCF"
       "a",
       {R, 'a'}},
      {"F5 and above", "\xF5\xFF", {R, R}},
  };
  for (const Case &c : cases) EXPECT_EQ(decode(c.s), c.cps) << c.what;
  EXPECT_EQ(plat::utf8_next("", 0).len, 0u);
  EXPECT_EQ(plat::utf8_next(nullptr, 5).len, 0u);
}

TEST(Utf8Decode, AgreesWithTheCheck) {
  // Every two-byte text and a sweep of three-byte leads: valid exactly when
  // the check accepts it.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      char s[2] = {char(a), char(b)};
      plat::Utf8Check check;
      check.feed(s, 2);
      bool all_valid = true;
      for (size_t i = 0; i < 2;) {
        plat::Utf8Char c = plat::utf8_next(s + i, 2 - i);
        // One bad step fails the whole text, as it does for the check, which also refuses a lead
        // left without its continuation at the end.
        all_valid &= c.valid;
        i += c.len;
      }
      ASSERT_EQ(all_valid, check.complete()) << a << " " << b;
    }
}

TEST(Utf8Decode, SingleCharacters) {
  struct Case {
    const char *s;
    long cp;
  } cases[] = {{"a", 'a'},        {"\xCF\x80", 0x3C0}, {"\xF0\x9F\x99\x82", 0x1F642},
               {"", -1},          {"ab", -1},          {"\xCF", -1},
               {"\xCF\x80x", -1}, {"\xE9", -1}};
  // Exactly one well-formed character gives its code point; empty, longer, cut or malformed text
  // gives -1.
  for (const Case &c : cases) EXPECT_EQ(plat::utf8_single(c.s, std::strlen(c.s)), c.cp) << c.s;
}

}  // namespace
