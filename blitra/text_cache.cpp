// The text cache of the window's frames. A text is rendered into a bitmap
// of its own (transparent, premultiplied, its cell with a margin for ink
// that reaches beyond it) only once it has been drawn in two consecutive
// frames, so texts that change every frame (read-outs of a turning angle)
// are drawn straight and never fill the cache. The bitmap keeps the text's
// position within a pixel, and is copied pixel for pixel to whole-pixel
// positions, so the same text lands on the very sub-pixel offset DrawText
// would give it. The cache is bounded in entries and bytes, the least
// recently drawn entry going first.
#include "text_cache.h"

#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace blitra {

namespace {

// Enough for the labels, read-outs and help lines of a frame several times
// over; texts longer than kMaxUnits or bitmaps larger than kMaxEntryBytes
// are drawn straight.
constexpr size_t kMaxEntries = 256;
constexpr size_t kMaxBytes = size_t(8) << 20;
constexpr size_t kMaxEntryBytes = size_t(1) << 20;
constexpr size_t kMaxUnits = 256;
// Texts remembered per frame, to tell which were drawn in the last one.
constexpr size_t kMaxSeen = 1024;

void mix(size_t &h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

void mix_float(size_t &h, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  mix(h, bits);
}

struct KeyHash {
  size_t operator()(const TextKey &k) const {
    size_t h = std::hash<std::wstring>()(k.text);
    mix(h, std::hash<std::wstring>()(k.family));
    mix_float(h, k.size);
    mix(h, size_t(k.bold) | size_t(k.italic) << 1 | size_t(k.opaque) << 2);
    for (float f : k.pen) mix_float(h, f);
    for (float f : k.box) mix_float(h, f);
    mix_float(h, k.sub_x);
    mix_float(h, k.sub_y);
    return h;
  }
};

struct Entry {
  TextKey key;
  Com<ID2D1Bitmap> bitmap;
  int w = 0, h = 0;          // the bitmap's pixels
  int pad_x = 0, pad_y = 0;  // where the cell's corner lies in it
  size_t bytes = 0;
};

struct Cache {
  std::list<Entry> entries;  // most recently drawn first
  std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> index;
  size_t bytes = 0;
  std::unordered_set<TextKey, KeyHash> seen_last, seen_now;
  HWND window = nullptr;  // the window of the last frame
  bool on = true;
};

Cache &cache() {
  static Cache &c = *new Cache;  // see state()
  return c;
}

void evict_last() {
  Cache &c = cache();
  Entry &e = c.entries.back();
  c.bytes -= e.bytes;
  c.index.erase(e.key);
  c.entries.pop_back();
}

void note_drawn(const TextKey &key) {
  Cache &c = cache();
  if (c.seen_now.size() < kMaxSeen) c.seen_now.insert(key);
}

// Room for `bytes` more; false when the entry could never fit.
bool make_room(size_t bytes) {
  Cache &c = cache();
  if (bytes > kMaxEntryBytes) return false;
  while (!c.entries.empty() && (c.entries.size() >= kMaxEntries || c.bytes + bytes > kMaxBytes)) evict_last();
  return true;
}

// A new entry for the text, rendered by paint; null when Direct2D refuses.
Entry *render(const TextKey &key, const std::function<int()> &cell_width, int cell_h,
              const std::function<void(ID2D1RenderTarget *, float, float)> &paint) {
  int cell_w = cell_width();
  // Glyphs may reach beyond the cell: italic overhangs, accents, bearings.
  int pad_x = int(std::ceil(key.size * 0.5f)) + 2, pad_y = int(std::ceil(key.size * 0.25f)) + 2;
  long long w = (long long)cell_w + 2 * pad_x, h = (long long)cell_h + 2 * pad_y;
  if (cell_w < 0 || cell_h <= 0 || w > 4096 || h > 4096) return nullptr;
  size_t bytes = size_t(w) * size_t(h) * 4;
  if (!make_room(bytes)) return nullptr;
  Com<ID2D1BitmapRenderTarget> target;
  D2D1_PIXEL_FORMAT premultiplied =
      D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
  D2D1_SIZE_U pixels = D2D1::SizeU(UINT32(w), UINT32(h));
  if (FAILED(state().canvas->CreateCompatibleRenderTarget(
          D2D1::SizeF(float(w), float(h)), pixels, premultiplied, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE,
          target.out())) ||
      !target)
    return nullptr;
  target->BeginDraw();
  target->SetTransform(D2D1::Matrix3x2F::Identity());
  target->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  target->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  target->Clear(D2D1::ColorF(0, 0, 0, 0));
  paint(target.get(), float(pad_x), float(pad_y));
  Cache &c = cache();
  c.entries.emplace_front();
  Entry &e = c.entries.front();
  if (FAILED(target->EndDraw()) || FAILED(target->GetBitmap(e.bitmap.out())) || !e.bitmap) {
    c.entries.pop_front();
    return nullptr;
  }
  e.key = key;
  e.w = int(w);
  e.h = int(h);
  e.pad_x = pad_x;
  e.pad_y = pad_y;
  e.bytes = bytes;
  c.bytes += bytes;
  c.index.emplace(e.key, c.entries.begin());
  return &e;
}

}  // namespace

bool text_cache_serves() {
  State &s = state();
  return cache().on && drawing() && !s.dc_borrowed;
}

bool draw_cached_text(const TextKey &key, int x, int y, const std::function<int()> &cell_width, int cell_h,
                      const std::function<void(ID2D1RenderTarget *, float, float)> &paint) {
  if (!text_cache_serves() || key.text.empty() || key.text.size() > kMaxUnits) return false;
  // Under Wine, DrawText cuts glyphs that cross the frame's left edge a
  // little differently from the same glyphs copied from a bitmap: texts
  // that begin left of or above the frame are drawn straight.
  if (x < 0 || y < 0) return false;
  Cache &c = cache();
  Entry *e = nullptr;
  auto found = c.index.find(key);
  if (found != c.index.end()) {
    c.entries.splice(c.entries.begin(), c.entries, found->second);
    e = &c.entries.front();
    note_drawn(key);
  } else {
    bool again = c.seen_last.count(key) != 0;
    note_drawn(key);
    if (!again || !(e = render(key, cell_width, cell_h, paint))) return false;
  }
  double left = double(x) - e->pad_x, top = double(y) - e->pad_y;
  state().canvas->DrawBitmap(e->bitmap.get(),
                             D2D1::RectF(float(left), float(top), float(left + e->w), float(top + e->h)),
                             1.0f, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
  return true;
}

void text_cache_next_frame() {
  Cache &c = cache();
  State &s = state();
  if (s.target_window != c.window) {  // another window: another target to draw on
    text_cache_reset();
    c.window = s.target_window;
  }
  c.seen_last.swap(c.seen_now);
  c.seen_now.clear();
}

void text_cache_start() {
  // BLITRA_TEXT_CACHE=0 draws every text straight: for measuring what the
  // cache gains, and for telling a text fault of the cache from one of
  // DirectWrite.
  char v[4] = {};
  DWORD n = GetEnvironmentVariableA("BLITRA_TEXT_CACHE", v, sizeof v);
  cache().on = !(n == 1 && v[0] == '0');
  text_cache_reset();
}

void text_cache_reset() {
  Cache &c = cache();
  c.index.clear();
  c.entries.clear();
  c.bytes = 0;
  c.seen_last.clear();
  c.seen_now.clear();
  c.window = nullptr;
}

}  // namespace blitra

using namespace blitra;

extern "C" {

void blitra_set_text_cache(int on) {
  cache().on = on != 0;
  if (!on) text_cache_reset();
}

void blitra_text_cache_size(int *entries, int *bytes) {
  Cache &c = cache();
  if (entries) *entries = int(c.entries.size());
  if (bytes) *bytes = int(c.bytes);
}

}  // extern "C"
