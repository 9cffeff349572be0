// The strict UTF-8 decoder.
#include "utf8_decode.h"

namespace plat {

// Decodes one character: the lead byte sets how many bytes follow and the range of the second, and
// utf8_single accepts the result only if it fills the text.
Utf8Char utf8_next(const char *s, size_t n) {
  if (!s || n == 0) return {};
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  unsigned char b = p[0];
  if (b < 0x80) return {b, 1, true};
  const Utf8Char bad{kReplacementChar, 1, false};
  size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  uint32_t cp;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1, cp = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2, cp = b & 0x0Fu;
    if (b == 0xE0) lo = 0xA0;  // overlong
    if (b == 0xED) hi = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3, cp = b & 0x07u;
    if (b == 0xF0) lo = 0x90;  // overlong
    if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return bad;
  }
  if (n <= need) return bad;
  for (size_t i = 1; i <= need; ++i) {
    if (p[i] < lo || p[i] > hi) return bad;
    // Each byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    cp = cp << 6 | (p[i] & 0x3Fu);
    lo = 0x80, hi = 0xBF;
  }
  return {cp, need + 1, true};
}

long utf8_single(const char *s, size_t n) {
  Utf8Char c = utf8_next(s, n);
  // Tests valid, not cp, since a well-formed U+FFFD also counts.
  return c.valid && c.len == n ? long(c.cp) : -1;
}

}  // namespace plat
