// The texts that cross the dialog and chrome services without a display:
// creation texts, list and drop-down values, file filters, dropped URIs.
#include <gtest/gtest.h>

#include "chrome_parts.h"
#include "dialog_text.h"
#include "utf8_text.h"

using namespace gtkplat;
using namespace gtkplat::dlgtext;

TEST(CreationText, NumberFieldsAndTitles) {
  struct Case {
    const char *text;
    int fields;
    bool titles;
    int w, h;
    std::vector<std::string> cols;
  };
  const Case cases[] = {
      {"20", 1, false, 20, 0, {}},
      {"x1y2", 1, false, 12, 0, {}},  // other characters are skipped
      {"20;5", 1, false, 20, 0, {}},  // one field: ends at ';'
      {"", 2, false, 0, 0, {}},       // empty: natural size
      {nullptr, 2, true, 0, 0, {}},   // null counts as empty
      {";7", 2, false, 0, 7, {}},     // an empty field is 0
      {"30;4", 2, false, 30, 4, {}},
      {"20;5;Name;Size;", 2, true, 20, 5, {"Name", "Size"}},
      {"20;5;Name;Size", 2, true, 20, 5, {"Name"}},  // no ';' after the last title
      {"1;2;;B;", 2, true, 1, 2, {"", "B"}},
      {"99999999999999;3", 2, false, 2147483647, 3, {}},  // held at the int range
  };
  for (const Case &c : cases) {
    CreationText t = parse_creation(c.text, c.fields, c.titles);
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(t.width, c.w);
    EXPECT_EQ(t.height, c.h);
    EXPECT_EQ(t.titles, c.cols);
  }
}

TEST(ListValue, RowsAndFields) {
  auto rows = parse_list_rows("7;x\n10\n8;y\n20\n", 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{"7", "x", "10"}));
  EXPECT_EQ(rows[1], (Row{"8", "y", "20"}));

  // A row whose fields run out ends there; the next row starts after them.
  rows = parse_list_rows("1;a\n2;b\nc\n", 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (Row{"1", "a", "2;b"}));

  EXPECT_TRUE(parse_list_rows("no separator", 2).empty());
  EXPECT_TRUE(parse_list_rows(";empty id\n", 1).empty());
  EXPECT_TRUE(parse_list_rows(nullptr, 1).empty());
  rows = parse_list_rows("5;only", 1);  // the field has no '\n'
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (Row{"5"}));
}

TEST(ComboValue, LinesWithOrWithoutFinalNewline) {
  using V = std::vector<std::string>;
  EXPECT_EQ(parse_combo_lines("one\ntwo"), (V{"one", "two"}));
  EXPECT_EQ(parse_combo_lines("one\ntwo\n"), (V{"one", "two"}));
  EXPECT_EQ(parse_combo_lines("\n\na\n\nb"), (V{"a", "b"}));
  EXPECT_EQ(parse_combo_lines(""), V{});
  EXPECT_EQ(parse_combo_lines(nullptr), V{});
}

TEST(CellText, CutAtCharacterBoundary) {
  std::string longer(4094, 'a');
  longer += "\xc3\xa9\xc3\xa9";  // two 2-byte characters across the limit
  std::string cut = cut_text(longer);
  EXPECT_EQ(cut.size(), 4094u);
  EXPECT_EQ(cut_text(std::string(5000, 'b')).size(), 4095u);
  EXPECT_EQ(cut_text("short"), "short");
}

// Texts go to the toolkits as valid UTF-8: kept when GLib takes them as
// UTF-8 too, else read as the local code page (Latin-1 here, in the C
// locale of this program).
TEST(TextAsUtf8, WhatGlibRejectsIsReadAsTheCodePage) {
  struct Case {
    const char *what;
    const char *in;
    const char *out;
  };
  const Case cases[] = {
      {"ASCII", "abc", "abc"},
      {"UTF-8", "caf\xc3\xa9", "caf\xc3\xa9"},
      {"Latin-1", "caf\xe9", "caf\xc3\xa9"},
      {"a lead byte as continuation", "\xc3\xc3", "\xc3\x83\xc3\x83"},
      {"a surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},
      {"an overlong slash", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},
      {"a lone C1 byte", "\x8a", "\xc2\x8a"},
      {"empty", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string got = text_as_utf8(c.in);
    EXPECT_EQ(got, c.out);
    EXPECT_TRUE(g_utf8_validate(got.data(), gssize(got.size()), nullptr));
  }
  EXPECT_EQ(text_as_utf8(nullptr), "");

  // With a length: a cut inside a UTF-8 character drops its first bytes;
  // a Latin-1 text that merely ends in a lead byte stays whole.
  struct Bounded {
    const char *in;
    size_t n;
    const char *out;
  };
  const Bounded bounded[] = {
      {"caf\xe9", 4, "caf\xc3\xa9"},
      {"h\xc3\xa9 caf\xc3\xa9", 8, "h\xc3\xa9 caf"},
      {"h\xc3\xa9 \xe2\x82\xac", 6, "h\xc3\xa9 "},
      {"abc", 63, "abc"},  // stops at the terminator
      {"abc", 0, ""},
      {"\xc3\xc3", 2, "\xc3\x83\xc3\x83"},
  };
  for (const Bounded &b : bounded) EXPECT_EQ(text_as_utf8(b.in, b.n), b.out) << b.in << " / " << b.n;
}

// The cuts of dialog texts come after the conversion, at a character
// boundary of the converted text, whatever the text was.
TEST(CellText, ConvertedBeforeTheCut) {
  auto valid = [](const std::string &s) { return g_utf8_validate(s.data(), gssize(s.size()), nullptr); };
  std::string nbsp(5000, '\xa0');  // Latin-1 no-break spaces: all 0x80..0xBF
  std::string cell = cut_text(piece_as_utf8(nbsp));
  EXPECT_EQ(cell.size(), 4094u);
  EXPECT_TRUE(valid(cell));

  CreationText t = parse_creation(("1;1;" + std::string(5000, '\xe9') + ";").c_str(), 2, true, piece_as_utf8);
  ASSERT_EQ(t.titles.size(), 1u);
  EXPECT_EQ(t.titles[0].size(), 4094u);
  EXPECT_EQ(t.titles[0].substr(0, 2), "\xc3\xa9");
  EXPECT_TRUE(valid(t.titles[0]));

  auto rows = parse_list_rows("7;caf\xe9\n", 1, piece_as_utf8);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "caf\xc3\xa9");
  EXPECT_EQ(parse_combo_lines("\xe9t\xe9", false, piece_as_utf8),
            std::vector<std::string>{"\xc3\xa9t\xc3\xa9"});

  auto f = parse_file_filters((std::string(300, '\xe9') + ";*.\xe9;").c_str());
  ASSERT_EQ(f.size(), 1u);
  std::string accents;  // 127 whole characters: the 128th would pass 255 bytes
  for (int i = 0; i < 127; ++i) accents += "\xc3\xa9";
  EXPECT_EQ(f[0].name, accents);
  EXPECT_EQ(f[0].pattern, "*.\xc3\xa9");
}

TEST(FileFilters, PairsEndedBySemicolons) {
  auto f = parse_file_filters("Text files;*.txt;All files;*;");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].name, "Text files");
  EXPECT_EQ(f[0].pattern, "*.txt");
  EXPECT_EQ(f[1].name, "All files");
  EXPECT_EQ(f[1].pattern, "*");

  f = parse_file_filters("Images;*.png;Odd;");  // a name without its pattern
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].name, "Odd");
  EXPECT_EQ(f[1].pattern, "");

  EXPECT_TRUE(parse_file_filters("no closing").empty());
  EXPECT_TRUE(parse_file_filters("").empty());
  EXPECT_TRUE(parse_file_filters(nullptr).empty());
  EXPECT_EQ(parse_file_filters((std::string(300, 'n') + ";*;").c_str())[0].name.size(), 255u);
}

TEST(DropKinds, PrefixesComparedExactly) {
  struct Case {
    const char *uri;
    int kind;
    size_t prefix;
  };
  const Case cases[] = {
      {"file:///tmp/a b.txt", DROP_FILE, 7},
      {"http://example.invalid/x", DROP_HTTP, 7},
      {"ftp://host/f", DROP_FTP, 6},
      {"mailto:someone@example.invalid", DROP_OTHER, 0},
      {"FILE:///tmp/x", DROP_OTHER, 0},
      {"https://host/", DROP_OTHER, 0},
      {"file:/", DROP_OTHER, 0},
  };
  for (const Case &c : cases) {
    size_t n = 99;
    EXPECT_EQ(drop_kind(c.uri, &n), c.kind) << c.uri;
    EXPECT_EQ(n, c.prefix) << c.uri;
  }
}
