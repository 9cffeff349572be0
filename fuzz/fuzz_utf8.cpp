// The shared UTF-8 check against the rule, written out independently: a
// lead byte 110xxxxx, 1110xxxx or 11110xxx takes one, two or three bytes
// with the top bit set; any other byte of 0x80 and above fails the string;
// the result is the number of characters, 0 for a failing or empty string.
// The input is copied into a buffer of exactly its size plus the zero, so
// the address sanitizer sees any read past the terminator.
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "platform.h"

namespace {

int rule_count(const std::vector<unsigned char> &s) {
  int chars = 0;
  size_t i = 0;
  while (s[i]) {
    unsigned char b = s[i];
    size_t follow = b < 0x80 ? 0 : b >> 5 == 6 ? 1 : b >> 4 == 14 ? 2 : b >> 3 == 30 ? 3 : 99;
    if (follow == 99) return 0;
    for (size_t k = 1; k <= follow; ++k)
      if (s[i + k] < 0x80) return 0;  // includes the terminator
    i += follow + 1;
    ++chars;
  }
  return chars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The string ends at the first zero byte, as a C string does.
  size_t n = strnlen(reinterpret_cast<const char *>(data), size);
  std::vector<unsigned char> s(data, data + n);
  s.push_back(0);
  int got = plat_utf8_valid(reinterpret_cast<const char *>(s.data()));
  int want = rule_count(s);
  FUZZ_CHECK(got == want, "plat_utf8_valid gave %d, the rule %d, for %zu bytes", got, want, n);
  // Strict UTF-8 always passes the check, with one count per character.
  std::string text(reinterpret_cast<const char *>(s.data()), n);
  if (n > 0 && fuzz::strict_utf8(text)) FUZZ_CHECK(got > 0, "strict UTF-8 of %zu bytes failed", n);
  return 0;
}
