// Parsing of the dialog toolkit's creation texts and item values.
#include "dialog_text.h"

#include <climits>
#include <cstring>

#include "platform.h"

namespace plat::dlgtext {

namespace {

// Stops growing at INT_MAX instead of overflowing.
int append_digit(int v, char c) {
  int d = c - '0';
  if (v > (INT_MAX - d) / 10) return INT_MAX;
  return v * 10 + d;
}

// One piece of the text, converted, then cut.
std::string piece(const char *from, size_t n, ToUtf8 convert) {
  std::string s(from, n);
  return cut_text(convert ? convert(s) : std::move(s));
}

}  // namespace

std::string entry_text(const char *value) {
  std::string s;
  for (const char *p = value; p && *p; ++p)
    if (*p != '\r') s += *p;
  return s;
}

std::string cut_text(std::string s, size_t max) {
  if (s.size() <= max) return s;
  size_t n = max;
  // Back up over continuation bytes so no character is split; text that is
  // not UTF-8 has no characters to split and keeps every byte that fits.
  if (plat_utf8_valid(s.c_str()))
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
  return s;
}

CreationText parse_creation(const char *text, int fields, bool titles, ToUtf8 convert) {
  CreationText out;
  const char *p = text ? text : "";
  for (int f = 0; f < fields; ++f) {
    int v = 0;
    for (; *p && *p != ';'; ++p)
      if (*p >= '0' && *p <= '9') v = append_digit(v, *p);
    if (*p == ';') ++p;
    if (f == 0) out.width = v;
    if (f == 1) out.height = v;
  }
  if (!titles) return out;
  while (const char *end = std::strchr(p, ';')) {
    out.titles.push_back(piece(p, size_t(end - p), convert));
    p = end + 1;
  }
  return out;
}

std::vector<Row> parse_list_rows(const char *value, int columns, ToUtf8 convert) {
  std::vector<Row> rows;
  const char *p = value ? value : "";
  for (;;) {
    const char *semi = std::strchr(p, ';');
    if (!semi || semi == p) break;
    Row row;
    row.push_back(piece(p, size_t(semi - p), convert));
    p = semi + 1;
    for (int k = 1; k <= columns; ++k) {
      const char *nl = std::strchr(p, '\n');
      if (!nl) break;
      row.push_back(piece(p, size_t(nl - p), convert));
      p = nl + 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> parse_combo_lines(const char *value, bool keep_empty, ToUtf8 convert) {
  std::vector<std::string> lines;
  const char *p = value ? value : "";
  while (*p) {
    const char *nl = std::strchr(p, '\n');
    size_t n = nl ? size_t(nl - p) : std::strlen(p);
    if (n > 0 || keep_empty) lines.push_back(piece(p, n, convert));
    if (!nl) break;
    p = nl + 1;
  }
  return lines;
}

}  // namespace plat::dlgtext
