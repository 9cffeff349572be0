// Text for cairo's text calls. cairo refuses a whole string, and puts the
// drawing context in an error state for the rest of the pass, when it holds
// a noncharacter (U+FDD0..U+FDEF, U+xxFFFE and U+xxFFFF), which GLib and
// Pango accept as UTF-8; such characters, and any byte that is not UTF-8,
// are drawn as U+FFFD instead.
#ifndef ORBELUNE_GTK_CAIRO_TEXT_H
#define ORBELUNE_GTK_CAIRO_TEXT_H

#include <string>

namespace gtkplat {

std::string cairo_text(const std::string &utf8);

}  // namespace gtkplat

#endif
