/* Bounded printf-style formatting shared by every layer.
 *
 * Follows printf rules, except that %lc takes a Unicode code point and %ls a
 * wide string of code points, both written as UTF-8 whatever the locale
 * (their width and precision count characters). Widths and precisions are
 * held at 99999, whether written as digits or given with '*'.
 * Output longer than the buffer is cut and the buffer is always
 * zero-terminated. When the whole formatted text is UTF-8 the cut falls on a
 * character boundary; any other text (a local code page) is cut at the byte. */
#ifndef ORBELUNE_FORMAT_H
#define ORBELUNE_FORMAT_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the buffers for drawn and measured text: at most 4095 bytes. */
enum { PLAT_TEXT_BUFFER = 4096 };

/* Formats into buf (size bytes, size >= 1) and returns the length stored.
 * A null fmt stores the empty string. */
size_t plat_vformat(char *buf, size_t size, const char *fmt, va_list ap);
size_t plat_format(char *buf, size_t size, const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

/* Appends the UTF-8 form of code point cp (invalid ones give U+FFFD) to out,
 * which must have room for 4 bytes; returns the number of bytes written. */
size_t plat_utf8_encode(unsigned long cp, char *out);

#ifdef __cplusplus
}
#endif

#endif
