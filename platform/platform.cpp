// Palette, UTF-8 check and rectangles shared by the full layers.
#include "platform.h"

#include <algorithm>

extern "C" {

// Supplies colour lookup, a character-counting text check, bounding boxes and time differences as
// plain functions that keep no state. The three tables hold the red, green and blue channels of
// one colour at the same index, so they must change together.
const double _r[16] = {0.0, 1.0, 0.9, 0.95, 1.0, 1.0, 0.0, 0.6, 0.0, 0.7, 0.5, 1.0, 0.5, 1.0, 0.0, 0.0};
const double _g[16] = {0.0, 1.0, 0.9, 0.95, 0.0, 0.25, 1.0, 1.0, 0.0, 0.7, 0.5, 1.0, 0.0, 0.0, 0.5, 1.0};
const double _b[16] = {0.0, 1.0, 0.9, 0.95, 0.0, 0.25, 0.0, 0.6, 1.0, 1.0, 0.0, 0.0, 0.5, 1.0, 0.5, 1.0};

void plat_normal_color(int id, double *r, double *g, double *b, double *a) {
  int entry = (id >= PALETTE_FIRST && id <= PALETTE_LAST) ? id - PALETTE_FIRST : 15;
  *r = _r[entry];
  *g = _g[entry];
  *b = _b[entry];
  *a = 1.0;
}

int plat_utf8_valid(const char *s) {
  if (!s) return 0;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
  int chars = 0;
  while (*p) {
    int follow;
    if (*p < 0x80)
      follow = 0;
    else if ((*p & 0xE0) == 0xC0)
      follow = 1;
    else if ((*p & 0xF0) == 0xE0)
      follow = 2;
    else if ((*p & 0xF8) == 0xF0)
      follow = 3;
    else
      return 0;
    ++p;
    for (int i = 0; i < follow; ++i, ++p)
      if (!(*p & 0x80)) return 0;  // also stops at the terminator
    ++chars;
  }
  return chars;
}

plat_rect *plat_rect_grow(plat_rect *out, const plat_rect *a, const plat_rect *b) {
  // Any null leaves out untouched. Past this check the result is built in a local, so out may be a
  // or b itself.
  if (!out || !a || !b) return out;
  plat_rect r;
  r.left = std::min({a->left, a->right, b->left, b->right});
  r.right = std::max({a->left, a->right, b->left, b->right});
  r.top = std::min({a->top, a->bottom, b->top, b->bottom});
  r.bottom = std::max({a->top, a->bottom, b->top, b->bottom});
  *out = r;
  return out;
}

float plat_time_between(struct timeval now, struct timeval stamp) {
  // From 3 s 900000 us to 5 s 200000 us, whole is 1 and micro 0.3, giving 1.3. Doubles keep the
  // microseconds until the last cast.
  double whole = static_cast<double>(now.tv_sec) - static_cast<double>(stamp.tv_sec) - 1.0;
  double micro = (static_cast<double>(now.tv_usec) + 1000000.0 - static_cast<double>(stamp.tv_usec)) * 1e-6;
  return static_cast<float>(whole + micro);
}

}  // extern "C"
