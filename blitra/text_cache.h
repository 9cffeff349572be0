// Texts of the window's frames drawn from bitmaps (text_cache.cpp). Under
// Wine, DirectWrite text costs about as much per glyph as a whole bitmap
// costs per text, and most texts of a frame are the same from one frame to
// the next: those are rendered once into a bitmap and copied from there.
#ifndef ORBELUNE_BLITRA_TEXT_CACHE_H
#define ORBELUNE_BLITRA_TEXT_CACHE_H

#include <functional>
#include <string>

#include "state.h"

namespace blitra {

// Everything that decides a text's pixels, apart from where its cell lies.
struct TextKey {
  std::wstring text;
  std::wstring family;
  float size = 0;  // pixels
  bool bold = false, italic = false, opaque = false;
  float pen[4] = {};           // r, g, b, opacity
  float box[4] = {};           // the brush behind opaque text; zero for transparent text
  float sub_x = 0, sub_y = 0;  // where the text's layout box lies in its cell, to a fraction of a pixel
  bool operator==(const TextKey &) const = default;
};

// Draws a text of the open frame whose cell's top-left corner is (x, y),
// `cell_width()` x `cell_h` pixels (the width asked for only when a bitmap
// is made), through the cache when it can: from a bitmap
// already rendered, or rendering one now when the same text was drawn in
// the previous frame. `paint` draws the text on a target, its cell's corner
// at (ox, oy). False when the cache does not take the text; the caller then
// draws it straight. Counts the text as drawn in this frame either way.
bool draw_cached_text(const TextKey &key, int x, int y, const std::function<int()> &cell_width, int cell_h,
                      const std::function<void(ID2D1RenderTarget *target, float ox, float oy)> &paint);

// Whether texts drawn now may come from the cache (window frames with the
// cache on; not pages, whose transform scales).
bool text_cache_serves();

// A new frame begins: what the last one drew becomes the previous frame.
void text_cache_next_frame();
// The library starts: the cache is on unless the environment's
// BLITRA_TEXT_CACHE is 0.
void text_cache_start();
// Forgets every bitmap and every text seen (a new font, target or device,
// the library's end).
void text_cache_reset();

}  // namespace blitra

#endif
