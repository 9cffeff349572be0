// 8-bit text made valid UTF-8 for a layer without a local code page of its
// own (the browser): text that passes the strict check is kept as it is,
// anything else is read as Latin-1, which takes every byte.
#ifndef ORBELUNE_PLATFORM_LATIN1_TEXT_H
#define ORBELUNE_PLATFORM_LATIN1_TEXT_H

#include <cstddef>
#include <string>

namespace plat {

// Valid UTF-8 for the n bytes at s; empty for null.
std::string utf8_or_latin1(const char *s, size_t n);

}  // namespace plat

#endif
