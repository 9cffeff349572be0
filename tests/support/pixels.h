// Pixels read back from the X server, for checks at positions computed from
// the geometry of what was drawn.
#ifndef ORBELUNE_TESTS_PIXELS_H
#define ORBELUNE_TESTS_PIXELS_H

#include <gdk/gdk.h>

#include <string>
#include <vector>

namespace support {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb &) const = default;
};

// Each channel within tol.
bool near(Rgb a, Rgb b, int tol = 8);

class Pixels {
 public:
  // Outside the grabbed part: {-1, -1, -1}.
  Rgb at(int x, int y) const;
  int width() const { return w_; }
  int height() const { return h_; }
  // Number of pixels in the rectangle whose colour is within tol of c.
  int count(int x, int y, int w, int h, Rgb c, int tol = 8) const;
  // Writes a PNG to ORBELUNE_BINARY_DIR/tests/<folder>/<name>.png.
  void save_in(const std::string &folder, const std::string &name) const;

 protected:
  // Reads w x h pixels of `src` at (sx, sy); at() then answers for (x0, y0)
  // onwards, in the caller's coordinates.
  void grab(GdkDrawable *src, int sx, int sy, int x0, int y0, int w, int h);

 private:
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
};

}  // namespace support

#endif
