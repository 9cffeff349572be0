// The text attributes that the text-mode switch sets, kept by every layer
// that draws text: whether text stands on a box of the background colour,
// and its weight, slant and underline.
#ifndef ORBELUNE_PLATFORM_TEXT_STYLE_H
#define ORBELUNE_PLATFORM_TEXT_STYLE_H

namespace plat {

struct TextStyle {
  int opaque = 0, bold = 0, italic = 0, underline = 0;
  bool operator==(const TextStyle &) const = default;

  // One text-mode code (TEXT_*). The plain mode clears weight, slant and
  // underline but not the box; a code that is none changes nothing.
  void apply(int code);
};

}  // namespace plat

#endif
