// printf-style formatting into fixed buffers. Each numeric conversion is
// handed to the C library on its own; %s, %lc and %ls are written here: the
// C library would convert wide characters through the current locale (under
// the "C" locale it fails on anything outside ASCII), and writing strings
// here spares a second walk over a long one when the buffer is full.
#include "format.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "utf8_check.h"

namespace {

// Widths and precisions beyond this are held at it, however they are given:
// the buffers are far smaller, and the C library would otherwise build
// gigabytes of padding or digits for one conversion.
constexpr int kMaxField = 99999;

int cap_field(long long v) { return static_cast<int>(std::min<long long>(v, kMaxField)); }

// The output buffer. Once it is full, the rest of the text is still formatted
// (and dropped) while it may be UTF-8: only then does the cut back up to a
// character boundary, so the whole text has to be seen.
struct Sink {
  Sink(char *b, size_t n) : buf(b), size(n) {}
  char *buf;
  size_t size;
  size_t len = 0;
  bool full = false;
  plat::Utf8Check utf8;

  size_t room() const { return size - 1 - len; }
  // Nothing more can change the result.
  bool settled() const { return full && !utf8.ok(); }

  void append(const char *s, size_t n) {
    utf8.feed(s, n);
    if (full) return;
    if (n > room()) {
      n = room();
      full = true;
    }
    std::memcpy(buf + len, s, n);
    len += n;
  }
  void pad(size_t n) {
    static const char spaces[] = "                                ";
    while (n > 0 && !settled()) {
      size_t k = std::min(n, sizeof spaces - 1);
      append(spaces, k);
      n -= k;
    }
  }

  // One conversion through the C library: straight into the buffer when it
  // fits, else whole into a scratch string so that what is cut off can be
  // checked too.
  template <typename T>
  void convert(const char *one_conv, T value) {
    if (!full) {
      char *dst = buf + len;
      int n = std::snprintf(dst, room() + 1, one_conv, value);
      if (n < 0) {
        *dst = '\0';
        return;
      }
      if (static_cast<size_t>(n) <= room()) {
        utf8.feed(dst, static_cast<size_t>(n));
        len += static_cast<size_t>(n);
        return;
      }
      *dst = '\0';
    }
    int n = std::snprintf(nullptr, 0, one_conv, value);
    if (n <= 0) return;
    std::string whole(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(whole.data(), whole.size(), one_conv, value);
    append(whole.data(), static_cast<size_t>(n));
  }

  // Ends the text: a cut inside a character of UTF-8 text drops that
  // character's first bytes; text that is not UTF-8 is cut at the byte.
  size_t finish() {
    if (full && utf8.complete()) {
      size_t i = len;
      while (i > 0 && (static_cast<unsigned char>(buf[i - 1]) & 0xC0) == 0x80) --i;
      if (i > 0) {
        unsigned char lead = static_cast<unsigned char>(buf[i - 1]);
        size_t seq = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (len - (i - 1) < seq) len = i - 1;
      }
    }
    buf[len] = '\0';
    return len;
  }
};

void put_padded(Sink &out, size_t chars, bool left, int width, const auto &body) {
  size_t padding = width > 0 && static_cast<size_t>(width) > chars ? static_cast<size_t>(width) - chars : 0;
  if (!left) out.pad(padding);
  body();
  if (left) out.pad(padding);
}

// Next code point of a wide string, joining UTF-16 surrogate pairs where
// wchar_t is 16 bits wide.
unsigned long next_code_point(const wchar_t *&ws) {
  unsigned long cp = static_cast<unsigned long>(*ws++);
  if (sizeof(wchar_t) == 2 && cp >= 0xD800 && cp <= 0xDBFF && *ws >= 0xDC00 && *ws <= 0xDFFF)
    cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<unsigned long>(*ws++) - 0xDC00);
  return cp;
}

}  // namespace

extern "C" {

size_t plat_utf8_encode(unsigned long cp, char *out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

size_t plat_vformat(char *buf, size_t size, const char *fmt, va_list ap_in) {
  if (!buf || size == 0) return 0;
  buf[0] = '\0';
  if (!fmt) return 0;
  va_list ap;
  va_copy(ap, ap_in);
  Sink out(buf, size);
  const char *p = fmt;
  while (*p && !out.settled()) {
    if (*p != '%') {
      const char *q = std::strchr(p, '%');
      size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    // One conversion: %[flags][width][.precision][length]conversion
    const char *start = p++;
    const char *flags = p;
    bool left = false;
    while (*p && std::strchr("-+ #0'", *p)) {
      if (*p == '-') left = true;
      ++p;
    }
    size_t flags_len = std::min<size_t>(static_cast<size_t>(p - flags), 8);
    int width = -1, precision = -1;
    if (*p == '*') {
      // A negative width is a '-' flag and its magnitude, as in C.
      long long w = va_arg(ap, int);
      if (w < 0) {
        left = true;
        w = -w;
      }
      width = cap_field(w);
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') width = std::min((width < 0 ? 0 : width) * 10 + (*p++ - '0'), kMaxField);
    }
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') {
        int v = va_arg(ap, int);
        precision = v < 0 ? -1 : cap_field(v);  // negative: as if none was given
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') precision = std::min(precision * 10 + (*p++ - '0'), kMaxField);
      }
    }
    char length[3] = {0, 0, 0};
    if (*p == 'h' || *p == 'l') {
      length[0] = *p++;
      if (*p == length[0]) length[1] = *p++;
    } else if (*p && std::strchr("jztLq", *p)) {
      length[0] = *p++;
    }
    char conv = *p;
    if (!conv) break;  // a lone % at the end prints nothing
    ++p;

    // This conversion alone, with the numbers of any * filled in.
    char one_conv[64];
    int n = std::snprintf(one_conv, sizeof one_conv, "%%%s%.*s", left ? "-" : "", static_cast<int>(flags_len),
                          flags);
    if (width >= 0) n += std::snprintf(one_conv + n, sizeof one_conv - n, "%d", width);
    if (precision >= 0) n += std::snprintf(one_conv + n, sizeof one_conv - n, ".%d", precision);
    std::snprintf(one_conv + n, sizeof one_conv - n, "%s%c", length, conv);

    bool is_long = length[0] == 'l' && length[1] == 0;
    bool is_ll = (length[0] == 'l' && length[1] == 'l') || length[0] == 'q';
    switch (conv) {
      case '%':
        out.append("%", 1);
        break;
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        if (is_ll)
          out.convert(one_conv, va_arg(ap, long long));
        else if (is_long)
          out.convert(one_conv, va_arg(ap, long));
        else if (length[0] == 'j')
          out.convert(one_conv, va_arg(ap, intmax_t));
        else if (length[0] == 'z')
          out.convert(one_conv, va_arg(ap, size_t));
        else if (length[0] == 't')
          out.convert(one_conv, va_arg(ap, ptrdiff_t));
        else
          out.convert(one_conv, va_arg(ap, int));
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (length[0] == 'L')
          out.convert(one_conv, va_arg(ap, long double));
        else
          out.convert(one_conv, va_arg(ap, double));
        break;
      case 'c':
      case 'C':
        if (is_long || conv == 'C') {
          char utf8[4];
          size_t bytes = plat_utf8_encode(va_arg(ap, unsigned int), utf8);
          put_padded(out, 1, left, width, [&] { out.append(utf8, bytes); });
        } else {
          out.convert(one_conv, va_arg(ap, int));
        }
        break;
      case 's':
      case 'S':
        if (is_long || conv == 'S') {
          // Width and precision count characters.
          const wchar_t *ws = va_arg(ap, const wchar_t *);
          if (!ws) ws = L"(null)";
          size_t chars = 0;
          for (const wchar_t *w = ws; *w && (precision < 0 || chars < static_cast<size_t>(precision));
               ++chars)
            next_code_point(w);
          put_padded(out, chars, left, width, [&] {
            for (size_t i = 0; i < chars && !out.settled(); ++i) {
              char utf8[4];
              out.append(utf8, plat_utf8_encode(next_code_point(ws), utf8));
            }
          });
        } else {
          // Width and precision count bytes, as in C.
          const char *s = va_arg(ap, const char *);
          if (!s) s = "(null)";
          size_t bytes = precision < 0 ? std::strlen(s) : strnlen(s, static_cast<size_t>(precision));
          put_padded(out, bytes, left, width, [&] { out.append(s, bytes); });
        }
        break;
      case 'p':
        out.convert(one_conv, va_arg(ap, void *));
        break;
      case 'n':
        (void)va_arg(ap, void *);  // writing through a format is never wanted here
        break;
      default:
        out.append(start, static_cast<size_t>(p - start));  // unknown: shown as written
        break;
    }
  }
  va_end(ap);
  return out.finish();
}

size_t plat_format(char *buf, size_t size, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  size_t n = plat_vformat(buf, size, fmt, ap);
  va_end(ap);
  return n;
}

}  // extern "C"
