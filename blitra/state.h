// The module state of blitra.dll and the helpers its files share. Every
// export runs on the program's one GUI thread; nothing here is locked.
#ifndef ORBELUNE_BLITRA_STATE_H
#define ORBELUNE_BLITRA_STATE_H

#include <d2d1.h>
#include <dwrite.h>

#include <string>

#include "blitra.h"

namespace blitra {

// Owner of one COM reference.
template <class T>
class Com {
 public:
  Com() = default;
  Com(const Com &) = delete;
  Com &operator=(const Com &) = delete;
  ~Com() { reset(); }
  void reset(T *p = nullptr) {
    if (p_) p_->Release();
    p_ = p;
  }
  T *get() const { return p_; }
  T *operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For the factory functions that hand out a new reference.
  T **out() {
    reset();
    return &p_;
  }

 private:
  T *p_ = nullptr;
};

struct State {
  bool initialised = false;
  blitra_wc_fn wc = nullptr;
  int double_buffer = 0;  // kept; the window target is double-buffered anyway

  Com<ID2D1Factory> factory;
  Com<IDWriteFactory> dwrite;
  Com<IDWriteFontCollection> fonts;
  Com<ID2D1StrokeStyle> solid;  // bevelled joins for the batched figures

  // The DC target that draws frames for windows lives until the device is
  // lost; copies remember the generation of the one they came from. It is
  // bound to the window's device context for each frame.
  Com<ID2D1DCRenderTarget> window_target;
  HWND target_window = nullptr;
  HDC window_dc = nullptr;
  bool dc_borrowed = false;  // the caller's device context: not released here
  unsigned generation = 0;
  // What the open frame draws on (the DC target), null between frames.
  ID2D1RenderTarget *canvas = nullptr;

  bool in_frame = false;
  int width = 0, height = 0;  // the open frame's size

  D2D1_COLOR_F pen_color{0, 0, 0, 1};
  D2D1_COLOR_F brush_color{0, 0, 0, 1};
  Com<ID2D1SolidColorBrush> pen;  // brushes of the current target
  Com<ID2D1SolidColorBrush> brush;

  bool batching = true;
};

State &state();

// True while a frame is open on a usable target.
inline bool drawing() { return state().in_frame && state().canvas; }

// The pen and brush of the open frame, set to the current colours.
ID2D1SolidColorBrush *pen();
ID2D1SolidColorBrush *brush();

// Draws the pending batch of lines, if any. Everything that is not a line
// of the batch's pen calls this first, so that the picture keeps the order
// of the calls.
void flush_lines();
// Drops the pending batch without drawing it (the target went away).
void drop_lines();

// Text state: made when the library starts, released when it ends.
void text_reset();
void copies_reset();

// A channel value in 0..1 from 0..max; anything non-finite gives 0.
float unit_channel(float max, float v);

}  // namespace blitra

#endif
