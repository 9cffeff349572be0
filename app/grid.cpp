// The background: a grid of 20-pixel squares whose vertical lines scroll
// with the wave traces while recording, the axes and their labels.
#include "saturate.h"
#include "text.h"
#include "unitcircle.h"

namespace unitcircle {

void drawFrame(Canvas &c, int cx, int cy) {
  State &st = state();
  int H = c.height(), W = c.width();
  if (st.swDoWave) {
    // 20 pixels per second, the speed of the traces.
    st.druit = st.ln == 0 ? 0 : saturate_int(20 * st.ltime[st.ln - 1]) % 20;
  }
  c.set_color(Ink::GridBlue);
  for (int y = 0; y < H; y += 20) c.line(0, y, W, y);
  // The extra 19 pixels keep a line near the right edge when shifted.
  for (long long x = 0; x <= static_cast<long long>(W) + 19; x += 20) {
    int xs = static_cast<int>(x - st.druit);
    c.line(xs, H, xs, 0);
  }
  c.set_color(Ink::Grey);
  c.line(cx, 0, cx, H);
  c.line(0, cy, W, cy);
  c.text(cx + st.FONTW, 0, st.swDoWave ? "X+" : "Y+");
  c.text(W - 3 * st.FONTW, cy + st.FONTH, st.swDoWave ? "T+" : "X+");
}

}  // namespace unitcircle
