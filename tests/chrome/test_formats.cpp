// The texts that cross the dialog and chrome services without a display:
// creation texts, list and drop-down values, file filters, dropped URIs.
#include <gtest/gtest.h>

#include "chrome_parts.h"
#include "dialog_text.h"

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
