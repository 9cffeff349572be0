// The background: a grid of 20-pixel squares whose vertical lines scroll
// with the wave traces while recording, the axes and their labels.
//
// The cleared area with its grid is the costliest part of a frame that
// never changes, except for the scroll offset. Where the layer has screen
// copies it is drawn once, kept as one copy (the tile) and put at its
// offset each frame; it is drawn again whenever the area's size, the font
// cell or the drawing surface changes, or when the layer makes no copy.
#include "saturate.h"
#include "text.h"
#include "unitcircle.h"

namespace unitcircle {

namespace {

constexpr int SQUARE = 20;

struct GridTile {
  void *copy = nullptr;
  int w = 0, h = 0;          // the area it covers
  int fontw = 0, fonth = 0;  // the font cell it was drawn with
  int offset = 0;            // druit it was drawn with
};

// At most one tile is alive; it belongs to the layer the application runs on.
GridTile tile;

void stroke_grid(Canvas &c, int W, int H, int offset) {
  c.set_color(Ink::GridBlue);
  for (int y = 0; y < H; y += SQUARE) c.line(0, y, W, y);
  // The extra 19 pixels keep a line near the right edge when shifted.
  for (long long x = 0; x <= static_cast<long long>(W) + SQUARE - 1; x += SQUARE) {
    int xs = static_cast<int>(x - offset);
    c.line(xs, H, xs, 0);
  }
}

bool tile_fits(Canvas &c, int W, int H, const State &st) {
  return tile.copy && tile.w == W && tile.h == H && tile.fontw == st.FONTW && tile.fonth == st.FONTH &&
         !c.surface_changed();
}

// The grid repeats every 20 pixels across the whole area: every row line
// spans it, and a column line stands every 20 pixels up to 19 beyond the
// right edge. So column x of the picture at offset d is column x + k of the
// tile, with k = (d - the tile's offset) mod 20, and the k columns that
// would lie beyond the tile's right edge equal those 20 pixels to their
// left. Two puts of the copy's top-left part cover the area exactly.
void put_tile(Canvas &c, int offset) {
  int k = ((offset - tile.offset) % SQUARE + SQUARE) % SQUARE;
  if (k == 0) {
    c.put_copy(tile.copy, 0, 0, tile.w, tile.h);
    return;
  }
  c.put_copy(tile.copy, -k, 0, SQUARE, tile.h);
  c.put_copy(tile.copy, SQUARE - k, 0, tile.w - SQUARE + k, tile.h);
}

}  // namespace

void drop_grid_tile(Canvas &c) {
  if (tile.copy) c.drop_copy(tile.copy);
  tile = {};
}

void forget_grid_tile() { tile = {}; }

void drawFrame(Canvas &c, int cx, int cy) {
  State &st = state();
  int H = c.height(), W = c.width();
  if (st.swDoWave) {
    // 20 pixels per second, the speed of the traces.
    st.druit = st.ln == 0 ? 0 : saturate_int(20 * st.ltime[st.ln - 1]) % SQUARE;
  }
  if (tile_fits(c, W, H, st)) {
    put_tile(c, st.druit);
  } else {
    drop_grid_tile(c);
    c.clear();
    stroke_grid(c, W, H, st.druit);
    // Narrower than a square, the repeat above does not hold.
    if (W >= SQUARE && H > 0) {
      if (void *copy = c.copy_area(0, 0, W, H)) tile = {copy, W, H, st.FONTW, st.FONTH, st.druit};
    }
  }
  c.set_color(Ink::Grey);
  c.line(cx, 0, cx, H);
  c.line(0, cy, W, cy);
  c.text(cx + st.FONTW, 0, st.swDoWave ? "X+" : "Y+");
  c.text(W - 3 * st.FONTW, cy + st.FONTH, st.swDoWave ? "T+" : "X+");
}

}  // namespace unitcircle
