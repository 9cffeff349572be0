// 8-bit text on its way to cairo, Pango and GTK. The application's text is
// UTF-8 when the shared check accepts it, else the local code page; the
// toolkits also refuse what that check lets through (a lead byte where a
// continuation belongs, surrogates, overlong forms, code points past
// U+10FFFF), so GLib's stricter check decides, and what fails it is
// read as the local code page. Every text the layer hands a toolkit passes
// here first.
#ifndef ORBELUNE_GTK_UTF8_TEXT_H
#define ORBELUNE_GTK_UTF8_TEXT_H

#include <cstddef>
#include <string>

namespace gtkplat {

// Valid UTF-8 for the text up to its terminator; empty for null.
std::string text_as_utf8(const char *s);

// The same for at most the first n bytes (fewer when a zero byte comes
// first). UTF-8 text cut inside a character by n loses that character's
// first bytes instead of being read as the local code page.
std::string text_as_utf8(const char *s, size_t n);

// text_as_utf8 for a piece of a longer text (the dialog text parsers).
std::string piece_as_utf8(const std::string &s);

// Cuts to a byte limit, between characters: plat::dlgtext::cut_text.

}  // namespace gtkplat

#endif
