// Texts of the dialog toolkit: the creation texts of the items (number fields
// and column titles) and the values of lists and drop-down lists, shared by
// the full layers. Pure functions, so the formats can be checked without a
// display.
#ifndef ORBELUNE_PLATFORM_DIALOG_TEXT_H
#define ORBELUNE_PLATFORM_DIALOG_TEXT_H

#include <string>
#include <vector>

namespace plat::dlgtext {

// Longest text put into one list cell, column title or drop-down entry.
constexpr size_t kMaxCell = 4095;

// Turns one piece of an application's text into the UTF-8 that the layer
// hands its toolkit. The parsers apply it to every piece before they cut the
// piece to its limit, so the limit holds for what the toolkit gets and the
// cut falls between its characters. Null keeps the pieces as they are.
using ToUtf8 = std::string (*)(const std::string &);

// What a creation text asks for: sizes in character widths and text lines
// (0 for the toolkit's natural size) and, for lists, the column titles.
struct CreationText {
  int width = 0;
  int height = 0;
  std::vector<std::string> titles;
};

// Number fields: digits are collected, anything else skipped, a field ends
// at ';' or at the end. `fields` is how many number fields the kind has (1
// for entries and drop-downs, 2 for text areas and lists); with `titles`
// every further text ended by ';' is a column title. Null counts as empty.
CreationText parse_creation(const char *text, int fields, bool titles, ToUtf8 convert = nullptr);

// One list row: the ID, then one entry per column that the value supplied.
using Row = std::vector<std::string>;

// Rows of a list value: "ID;" then `columns` fields each ended by '\n'.
// A missing ';' or an empty ID ends the rows; a missing '\n' ends the row.
std::vector<Row> parse_list_rows(const char *value, int columns, ToUtf8 convert = nullptr);

// Entries of a drop-down value: the '\n'-separated lines, the last one also
// without a final '\n'. Empty lines are dropped unless `keep_empty`.
std::vector<std::string> parse_combo_lines(const char *value, bool keep_empty = false,
                                           ToUtf8 convert = nullptr);

// The text a single-line entry holds for a value: the value without its
// carriage returns (null counts as empty).
std::string entry_text(const char *value);

// At most `max` bytes of s, cut at a character boundary when s is UTF-8.
std::string cut_text(std::string s, size_t max = kMaxCell);

}  // namespace plat::dlgtext

#endif
