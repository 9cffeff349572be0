// The colour state that the full layers (GTK, Win32, the browser) keep:
// foreground and background records in integer channels 0..colormax,
// brightness, opacity and the eight system colours. Layers own one
// ColorModel and compute what to draw from it.
#ifndef ORBELUNE_COLOR_MODEL_H
#define ORBELUNE_COLOR_MODEL_H

#include <array>

namespace plat {

struct ColorRecord {
  int red = 0, green = 0, blue = 0, opacity = 0;
  bool operator==(const ColorRecord &) const = default;
};

// A colour ready to draw: channels and opacity 0..1.
struct DrawColor {
  double r = 0, g = 0, b = 0, a = 1;
};

// Clamps to 0..1; a negative value or NaN gives 0.
double clamp_unit(double v);

class ColorModel {
 public:
  int colormax = 65535;
  ColorRecord fg{}, bg{};
  double intensity = 1.0;
  double alpha = 1.0;
  std::array<ColorRecord, 9> system{};  // ids 1..8; entry 0 unused

  void set_fcolorn(double r, double g, double b);
  void set_bcolorn(double r, double g, double b);
  void set_sys_color(int fg_id, int bg_id);
  void swap_colors();
  void set_intensity(double k);
  void set_alpha(double a);

  // Channel * intensity / colormax, opacity from alpha.
  DrawColor draw_color(const ColorRecord &c) const;
  DrawColor foreground() const { return draw_color(fg); }
  DrawColor background() const { return draw_color(bg); }

 private:
  ColorRecord from_unit(double r, double g, double b, int opacity) const;
  ColorRecord source_for(int id, int fallback_id) const;
};

// The colour slots of a layer that reads its model only when it draws: each
// forwards to that layer's one model, so the rules stay in ColorModel.
template <ColorModel &model>
struct ColorSlots {
  static void set_intensity(double k) { model.set_intensity(k); }
  static void set_fcolorn(double r, double g, double b) { model.set_fcolorn(r, g, b); }
  static void set_bcolorn(double r, double g, double b) { model.set_bcolorn(r, g, b); }
  static void set_alpha(double a) { model.set_alpha(a); }
  static void swap_colors() { model.swap_colors(); }
};

}  // namespace plat

#endif
