// The dialog toolkit's texts against their grammar, each rule written out
// here on its own:
//  - creation texts: number fields collect their digits, skip anything
//    else and end at ';' or at the end; a field is exact while it is small
//    and held (never wrapped) when it is huge; for lists every further text
//    ended by ';' is a column title, the text after the last ';' is ignored;
//  - list values: rows of "ID;" and one '\n'-ended field per column; a
//    missing ';' or an empty ID ends the rows, a missing '\n' the row;
//  - drop-down values: the non-empty '\n'-separated lines;
//  - every title, cell and entry is the piece itself, or when longer than
//    4095 bytes a prefix of it that does not split a character when it is
//    UTF-8 and keeps 4095 bytes when it is not;
//  - with the GTK layer's conversion, every piece is first made UTF-8 by
//    the text rule (UTF-8 stays, anything else is read as the local code
//    page, Latin-1 in the C locale), and the cut falls between characters.
#include <climits>
#include <cstring>

#include <glib.h>

#include "dialog_text.h"
#include "fuzz_check.h"
#include "platform.h"
#include "utf8_text.h"

using namespace plat::dlgtext;

namespace {

ToUtf8 convert = nullptr;  // the conversion of the round being checked

void check_piece(const std::string &got, const std::string &raw, const char *what) {
  std::string piece = convert && !fuzz::strict_utf8(raw) ? fuzz::latin1(raw) : raw;
  if (convert) FUZZ_CHECK(g_utf8_validate(got.data(), gssize(got.size()), nullptr), "%s is not UTF-8", what);
  if (piece.size() <= kMaxCell) {
    FUZZ_CHECK(got == piece, "%s of %zu bytes changed to %zu bytes", what, piece.size(), got.size());
    return;
  }
  FUZZ_CHECK(got.size() <= kMaxCell && piece.compare(0, got.size(), got) == 0,
             "%s of %zu bytes: %zu bytes that are not its prefix", what, piece.size(), got.size());
  if (plat_utf8_valid(piece.c_str()))
    FUZZ_CHECK(got.size() == fuzz::boundary_at_most(piece, kMaxCell),
               "%s of %zu UTF-8 bytes cut to %zu, not at the last character boundary", what, piece.size(),
               got.size());
  else
    FUZZ_CHECK(got.size() == kMaxCell, "%s of %zu bytes that are not UTF-8 cut to %zu", what, piece.size(),
               got.size());
}

// Number field as the grammar reads it; true when its value is huge.
long double field_value(const char *&p) {
  long double v = 0;
  for (; *p && *p != ';'; ++p)
    if (*p >= '0' && *p <= '9') v = v * 10 + (*p - '0');
  if (*p == ';') ++p;
  return v;
}

void check_field(int got, long double want, const char *what) {
  if (want <= 32767)
    FUZZ_CHECK(got == int(want), "%s: %d for a field worth %.0Lf", what, got, want);
  else
    FUZZ_CHECK(got >= 32767, "%s: %d for a field worth %.0Lf (wrapped or dropped)", what, got, want);
}

void check_creation(const std::string &text) {
  for (int fields = 1; fields <= 2; ++fields)
    for (bool titles : {false, true}) {
      CreationText c = parse_creation(text.c_str(), fields, titles, convert);
      const char *p = text.c_str();
      long double w = field_value(p);
      long double h = fields == 2 ? field_value(p) : 0;
      check_field(c.width, w, "width");
      if (fields == 2)
        check_field(c.height, h, "height");
      else
        FUZZ_CHECK(c.height == 0, "a one-field text gave a height of %d", c.height);
      std::vector<std::string> want;
      if (titles)
        while (const char *end = std::strchr(p, ';')) {
          want.emplace_back(p, size_t(end - p));
          p = end + 1;
        }
      FUZZ_CHECK(c.titles.size() == want.size(), "%zu titles, the grammar has %zu", c.titles.size(),
                 want.size());
      for (size_t k = 0; k < want.size(); ++k) check_piece(c.titles[k], want[k], "column title");
    }
  FUZZ_CHECK(parse_creation(nullptr, 2, true).width == 0 && parse_creation(nullptr, 2, true).titles.empty(),
             "a null creation text is not empty");
}

void check_rows(const std::string &value, int columns) {
  std::vector<Row> rows = parse_list_rows(value.c_str(), columns, convert);
  const char *p = value.c_str();
  size_t r = 0;
  for (;; ++r) {
    const char *semi = std::strchr(p, ';');
    if (!semi || semi == p) break;
    FUZZ_CHECK(r < rows.size(), "only %zu rows, the grammar has more", rows.size());
    const Row &row = rows[r];
    check_piece(row[0], std::string(p, size_t(semi - p)), "row ID");
    p = semi + 1;
    size_t k = 1;
    for (; k <= size_t(columns); ++k) {
      const char *nl = std::strchr(p, '\n');
      if (!nl) break;
      FUZZ_CHECK(k < row.size(), "row %zu has %zu fields, the grammar more", r, row.size());
      check_piece(row[k], std::string(p, size_t(nl - p)), "list cell");
      p = nl + 1;
    }
    FUZZ_CHECK(row.size() == k, "row %zu has %zu fields, the grammar %zu", r, row.size(), k);
  }
  FUZZ_CHECK(rows.size() == r, "%zu rows, the grammar has %zu", rows.size(), r);
}

void check_combo(const std::string &value, bool keep_empty) {
  std::vector<std::string> lines = parse_combo_lines(value.c_str(), keep_empty, convert);
  std::vector<std::string> want;
  size_t start = 0;
  while (start <= value.size()) {
    size_t nl = value.find('\n', start);
    size_t end = nl == std::string::npos ? value.size() : nl;
    // The last line counts only when it is not empty.
    if (end > start || (keep_empty && nl != std::string::npos))
      want.push_back(value.substr(start, end - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  FUZZ_CHECK(lines.size() == want.size(), "%zu entries, the grammar has %zu", lines.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) check_piece(lines[k], want[k], "drop-down entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  int columns = data[0] % 12;
  // The texts end at the first zero byte, as C strings do.
  std::string text(reinterpret_cast<const char *>(data + 1),
                   strnlen(reinterpret_cast<const char *>(data + 1), size - 1));
  for (ToUtf8 c : {ToUtf8(nullptr), ToUtf8(gtkplat::piece_as_utf8)}) {
    convert = c;
    check_creation(text);
    check_rows(text, columns);
    check_combo(text, false);
    check_combo(text, true);
  }
  return 0;
}
