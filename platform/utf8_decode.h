// Code points from UTF-8 text, by the rules of the strict check beside it
// (utf8_check.h): a byte that does not start a well-formed sequence, or a
// sequence cut short, decodes as U+FFFD and one byte, so decoding always
// moves on and never reads past the end.
#ifndef ORBELUNE_PLATFORM_UTF8_DECODE_H
#define ORBELUNE_PLATFORM_UTF8_DECODE_H

#include <cstddef>
#include <cstdint>

namespace plat {

constexpr uint32_t kReplacementChar = 0xFFFD;

struct Utf8Char {
  uint32_t cp = 0;
  size_t len = 0;  // bytes taken: 1 to 4; 0 only at the end of the text
  bool valid = false;
};

// The character that starts at s[0], of the n bytes at s.
Utf8Char utf8_next(const char *s, size_t n);

// The code point of a text that is exactly one well-formed character, else
// -1 (empty, longer, or not UTF-8).
long utf8_single(const char *s, size_t n);

}  // namespace plat

#endif
