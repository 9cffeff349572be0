// Conversion of 8-bit text to valid UTF-8 (latin1_text.h).
#include "latin1_text.h"

#include "utf8_check.h"

namespace plat {

// Keeps text that already passes the strict check and otherwise re-encodes each byte as Latin-1.
std::string utf8_or_latin1(const char *s, size_t n) {
  if (!s) return {};
  Utf8Check check;
  check.feed(s, n);
  if (check.complete()) return std::string(s, n);
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += char(b);
    } else {
      // Bytes 0x80 to 0xFF become two: 0xE9 gives 0xC3 0xA9.
      out += char(0xC0 | (b >> 6));
      out += char(0x80 | (b & 0x3F));
    }
  }
  return out;
}

}  // namespace plat
