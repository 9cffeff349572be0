// Colour state of the full layers: integer records scaled to colormax,
// converted back to 0..1 with brightness and opacity when drawing.
#include "color_model.h"

#include "platform.h"
#include "saturate.h"

namespace plat {

// Keeps colours as integer records on the 0..colormax scale and converts them back to 0..1 for
// drawing. Intensity and alpha are held apart from the records, so changing them affects later
// draw colours but not stored ones. Records are not rescaled when colormax changes, so it has to
// be set before the colours.
double clamp_unit(double v) {
  if (!(v > 0)) return 0.0;  // negative, zero or NaN
  return v > 1 ? 1.0 : v;
}

ColorRecord ColorModel::from_unit(double r, double g, double b, int opacity) const {
  ColorRecord c;
  c.red = saturate_int(clamp_unit(r) * colormax);
  c.green = saturate_int(clamp_unit(g) * colormax);
  c.blue = saturate_int(clamp_unit(b) * colormax);
  c.opacity = opacity;
  return c;
}

void ColorModel::set_fcolorn(double r, double g, double b) { fg = from_unit(r, g, b, fg.opacity); }
void ColorModel::set_bcolorn(double r, double g, double b) { bg = from_unit(r, g, b, bg.opacity); }

ColorRecord ColorModel::source_for(int id, int fallback_id) const {
  if (id >= 1 && id <= 8) return system[static_cast<size_t>(id)];
  if (id >= PALETTE_FIRST && id <= PALETTE_LAST) {
    double r, g, b, a;
    plat_normal_color(id, &r, &g, &b, &a);
    return from_unit(r, g, b, saturate_int(a * colormax));
  }
  // An id in neither range takes the system colour of the caller's fallback id.
  return system[static_cast<size_t>(fallback_id)];
}

void ColorModel::set_sys_color(int fg_id, int bg_id) {
  fg = source_for(fg_id, SYSCOLOR_WINDOW_TEXT);
  bg = source_for(bg_id, SYSCOLOR_WINDOW);
}

void ColorModel::swap_colors() { std::swap(fg, bg); }
void ColorModel::set_intensity(double k) { intensity = clamp_unit(k); }
void ColorModel::set_alpha(double a) { alpha = clamp_unit(a); }

DrawColor ColorModel::draw_color(const ColorRecord &c) const {
  // A colormax of 0 gives black instead of dividing by zero. At 65535 with intensity 0.5, a
  // channel of 65535 becomes 0.5.
  double scale = colormax > 0 ? intensity / colormax : 0.0;
  return DrawColor{c.red * scale, c.green * scale, c.blue * scale, alpha};
}

}  // namespace plat
