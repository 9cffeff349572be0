// The strict UTF-8 check shared by the formatter and the text conversions:
// no overlong forms, surrogates or code points above U+10FFFF. It is fed
// piece by piece, so a text can be checked while it is written.
#ifndef ORBELUNE_PLATFORM_UTF8_CHECK_H
#define ORBELUNE_PLATFORM_UTF8_CHECK_H

#include <cstddef>

namespace plat {

class Utf8Check {
 public:
  void feed(const char *s, size_t n) {
    for (size_t i = 0; i < n && ok_; ++i) step(static_cast<unsigned char>(s[i]));
  }
  bool ok() const { return ok_; }
  bool complete() const { return ok_ && need_ == 0; }

 private:
  void step(unsigned char b) {
    if (need_ > 0) {
      if (b < lo_ || b > hi_) {
        ok_ = false;
        return;
      }
      --need_;
      lo_ = 0x80, hi_ = 0xBF;
      return;
    }
    if (b < 0x80) return;
    lo_ = 0x80, hi_ = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need_ = 2;
      if (b == 0xE0) lo_ = 0xA0;  // overlong
      if (b == 0xED) hi_ = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need_ = 3;
      if (b == 0xF0) lo_ = 0x90;  // overlong
      if (b == 0xF4) hi_ = 0x8F;  // above U+10FFFF
    } else {
      ok_ = false;
    }
  }
  int need_ = 0;
  unsigned char lo_ = 0x80, hi_ = 0xBF;
  bool ok_ = true;
};

}  // namespace plat

#endif
