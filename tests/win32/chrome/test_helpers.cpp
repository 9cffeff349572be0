// The chrome's text helpers: conversions cut on character boundaries and the
// file dialog's filter list, which keeps its double terminator whatever the
// filter's length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chrome_parts.h"
#include "dialog_text.h"

using namespace win32chrome;

TEST(FilterList, PairsBecomeZeroSeparatedAndEndWithTwoZeros) {
  char buf[1024];
  size_t n = build_filter_list("Text files;*.txt;All files;*;", buf, sizeof buf);
  const char want[] = "Text files\0*.txt\0All files\0*\0\0";
  ASSERT_EQ(n, sizeof want);
  EXPECT_EQ(std::memcmp(buf, want, n), 0);
  n = build_filter_list(nullptr, buf, sizeof buf);
  const char all[] = "*.*\0*.*\0\0";
  ASSERT_EQ(n, sizeof all);
  EXPECT_EQ(std::memcmp(buf, all, n), 0);
  EXPECT_EQ(build_filter_list("", buf, sizeof buf), n);
}

TEST(FilterList, LongFiltersAreCutOnACharacterAndStillTerminated) {
  std::string longer;
  while (longer.size() < 3000) longer += "\xce\xb8;*.t;";  // θ;*.t;
  char buf[1024];
  std::memset(buf, 'X', sizeof buf);
  char guard[16];
  std::memset(guard, 'G', sizeof guard);
  size_t n = build_filter_list(longer.c_str(), buf, sizeof buf);
  ASSERT_LE(n, sizeof buf);
  EXPECT_EQ(buf[n - 1], '\0');
  EXPECT_EQ(buf[n - 2], '\0');
  // No half of a two-byte character before the terminators.
  EXPECT_NE(static_cast<unsigned char>(buf[n - 3]), 0xCE);
  for (char g : guard) EXPECT_EQ(g, 'G');
  EXPECT_EQ(build_filter_list("a;b;", buf, 1), 0u);
  char tiny[4];
  EXPECT_EQ(build_filter_list("abcdef", tiny, sizeof tiny), 4u);
  EXPECT_EQ(std::memcmp(tiny, "ab\0\0", 4), 0);
}

TEST(Conversions, WideTextIsCutBeforeTheLimitAndNeverInsideAPair) {
  EXPECT_EQ(widen(nullptr), std::wstring());
  EXPECT_EQ(widen("\xce\xb8"), std::wstring(L"\u03b8"));
  EXPECT_EQ(widen("caf\xe9"), std::wstring(L"caf\u00e9"));  // the ANSI code page
  std::string pairs;
  for (int i = 0; i < 3000; ++i) pairs += "\xf0\x9f\x98\x80";  // U+1F600, two units each
  std::wstring w = widen(pairs.c_str());
  EXPECT_LT(w.size(), kMaxUnits);
  EXPECT_EQ(w.size() % 2, 0u);
  EXPECT_EQ(narrow(w.c_str()), pairs.substr(0, w.size() * 2));
  EXPECT_EQ(plat::dlgtext::cut_text("a\xce\xb8", 2), "a");
  EXPECT_EQ(plat::dlgtext::cut_text("abc", 2), "ab");
}
