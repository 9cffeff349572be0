/*
 * Copies a rectangle of a drawable into an array of colours, row by row, and answers questions
 * about it in coordinates the caller picks. Everything after grab() works on that copy, so later
 * drawing doesn't change the answers until the next grab().
 */
#include "pixels.h"

#include <cstdlib>

namespace support {

bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

void Pixels::grab(GdkDrawable *src, int sx, int sy, int x0, int y0, int w, int h) {
  // Emptied first, so that after a failed grab at() answers {-1, -1, -1} instead of giving old
  // pixels.
  w_ = h_ = 0;
  px_.clear();
  if (!src || w <= 0 || h <= 0) return;
  // Drawing requests may still be queued; the sync has the X server process them before the pixels
  // are read.
  gdk_display_sync(gdk_display_get_default());
  GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, src, nullptr, sx, sy, 0, 0, w, h);
  if (!pb) return;
  x0_ = x0;
  y0_ = y0;
  w_ = w;
  h_ = h;
  int stride = gdk_pixbuf_get_rowstride(pb), nch = gdk_pixbuf_get_n_channels(pb);
  const guchar *data = gdk_pixbuf_get_pixels(pb);
  px_.resize(size_t(w_) * size_t(h_));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Rows can be padded, so the stride is used and not w * nch; a fourth channel, if there is
      // one, is skipped.
      const guchar *p = data + y * stride + x * nch;
      px_[size_t(y) * size_t(w_) + size_t(x)] = {p[0], p[1], p[2]};
    }
  g_object_unref(pb);
}

Rgb Pixels::at(int x, int y) const {
  // With x0 = 10 and w = 5, x = 12 reads column 2 and x = 15 is already outside.
  x -= x0_;
  y -= y0_;
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {-1, -1, -1};
  return px_[size_t(y) * size_t(w_) + size_t(x)];
}

int Pixels::count(int x, int y, int w, int h, Rgb c, int tol) const {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (near(at(i, j), c, tol)) ++n;
  return n;
}

void Pixels::save_in(const std::string &folder, const std::string &name) const {
  if (!w_ || !h_) return;
  GdkPixbuf *pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w_, h_);
  int stride = gdk_pixbuf_get_rowstride(pb);
  guchar *data = gdk_pixbuf_get_pixels(pb);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgb c = px_[size_t(y) * size_t(w_) + size_t(x)];
      guchar *p = data + y * stride + x * 3;
      p[0] = guchar(c.r), p[1] = guchar(c.g), p[2] = guchar(c.b);
    }
  const char *dir = std::getenv("ORBELUNE_BINARY_DIR");
  std::string path = std::string(dir ? dir : ".") + "/tests/" + folder + "/" + name + ".png";
  gdk_pixbuf_save(pb, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pb);
}

}  // namespace support
