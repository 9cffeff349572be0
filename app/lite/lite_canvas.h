// The drawing adapter over the minimal layer's services record.
#ifndef ORBELUNE_APP_LITE_CANVAS_H
#define ORBELUNE_APP_LITE_CANVAS_H

#include "canvas.h"
#include "sys_services.h"

namespace unitcircle {

// Integer colour of an ink on a layer whose channels run 0 .. max.
struct LiteColor {
  int r, g, b;
  bool operator==(const LiteColor &) const = default;
};
// Looked up in a table of shares; an ink missing there comes out black. Each channel is num * max
// / den, multiplied in long long and truncated: at max 255, GridBlue gives 7 * 255 / 8 = 223 for
// red and green, 255 for blue.
LiteColor lite_color(Ink ink, int max);

class LiteCanvas final : public Canvas {
 public:
  // Borrows the record: callbacks build an adapter on the stack, and platform_app_destroy frees
  // the record itself. r must not be null, since methods test its entries but not r.
  explicit LiteCanvas(sys_services *r) : r_(r) {}

  int width() override;
  int height() override;
  // Selects the text font before measuring, so the current font changes here.
  void cell_size(int &fontw, int &fonth) override;
  void select_font(FontRole role, int fontw, int fonth) override;
  void set_color(Ink ink) override;
  void set_background(Ink ink) override;
  void clear() override;
  void line(int x1, int y1, int x2, int y2) override;
  void dashline(int x1, int y1, int x2, int y2) override;
  void putpixel(int x, int y) override;
  void circle(int cx, int cy, double r) override;
  void arc(int cx, int cy, double r, double a0, double a1) override;
  void text(int x, int y, const char *utf8) override;
  int text_width(const char *utf8) override;
  void *copy_area(int x, int y, int w, int h) override;
  void put_copy(void *copy, int x, int y, int w, int h) override;
  void drop_copy(void *copy) override;
  void caret(bool show, int x, int y) override;
  void request_redraw() override;
  void periodic_repaint(bool on) override;
  void quit(int code) override;
  Stamp now() override;
  double seconds_since(Stamp stamp) override;

 private:
  sys_services *r_;
};

}  // namespace unitcircle

#endif
