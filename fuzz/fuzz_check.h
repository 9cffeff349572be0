// What every harness shares: a failed rule aborts with the rule and the
// input's size, so libFuzzer keeps the input as a finding.
#ifndef ORBELUNE_FUZZ_CHECK_H
#define ORBELUNE_FUZZ_CHECK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond, ...)                                                          \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      std::fprintf(stderr, "rule broken at %s:%d: %s\n  ", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, __VA_ARGS__);                                               \
      std::fprintf(stderr, "\n");                                                      \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

namespace fuzz {

// Reads the input as a stream of choices; past the end it gives zeros.
class Reader {
 public:
  Reader(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ >= end_; }
  size_t left() const { return size_t(end_ - p_); }
  uint8_t byte() { return empty() ? 0 : *p_++; }
  uint16_t u16() { return uint16_t(byte() | byte() << 8); }
  uint32_t u32() { return uint32_t(u16()) | uint32_t(u16()) << 16; }
  uint64_t u64() { return uint64_t(u32()) | uint64_t(u32()) << 32; }
  // Up to `max` bytes, as many as one length byte (or two) says.
  std::string text(size_t max) {
    size_t n = byte();
    if (n == 255) n = u16();
    if (n > max) n = max;
    if (n > left()) n = left();
    std::string s(reinterpret_cast<const char *>(p_), n);
    p_ += n;
    return s;
  }
  std::string rest() {
    std::string s(reinterpret_cast<const char *>(p_), left());
    p_ = end_;
    return s;
  }

 private:
  const uint8_t *p_, *end_;
};

// Strict UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF): the text GLib, cairo and Pango accept.
inline bool strict_utf8(const std::string &s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t need;
    unsigned lo = 0x80, hi = 0xBF;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + need >= n) return false;  // the text ends inside the character
    for (size_t k = 1; k <= need; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if (c < lo || c > hi) return false;
      lo = 0x80, hi = 0xBF;
    }
    i += need + 1;
  }
  return true;
}

// Length of the longest prefix of s of at most `max` bytes that ends on a
// character boundary, for text that is UTF-8.
inline size_t boundary_at_most(const std::string &s, size_t max) {
  if (s.size() <= max) return s.size();
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The UTF-8 of Latin-1 text: how text that is not UTF-8 reads in the C
// locale, where the layers fall back to Latin-1.
inline std::string latin1(const std::string &s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | c >> 6);
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace fuzz

#endif
