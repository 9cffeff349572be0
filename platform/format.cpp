// printf-style formatting into fixed buffers. Each conversion is handed to
// the C library on its own, except %lc and %ls, which are encoded as UTF-8
// here: the C library would convert them through the current locale, and
// under the "C" locale it fails on anything outside ASCII.
#include "format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

struct Sink {
  char *buf;
  size_t size;
  size_t len = 0;
  bool full = false;

  size_t room() const { return size - 1 - len; }

  void append(const char *s, size_t n) {
    if (full) return;
    if (n > room()) {
      n = room();
      full = true;
    }
    std::memcpy(buf + len, s, n);
    len += n;
  }
  void pad(size_t n) {
    while (n-- > 0 && !full) append(" ", 1);
  }
  // Accounts for what snprintf wrote straight into the buffer.
  void wrote(int would_be) {
    if (would_be < 0) return;
    size_t n = static_cast<size_t>(would_be);
    if (n > room()) {
      n = room();
      full = true;
    }
    len += n;
  }
};

// Drops a multi-byte sequence that the cut left incomplete.
size_t trim_partial_utf8(const char *buf, size_t len) {
  size_t i = len;
  size_t cont = 0;
  while (i > 0 && (static_cast<unsigned char>(buf[i - 1]) & 0xC0) == 0x80 && cont < 3) {
    --i;
    ++cont;
  }
  if (i == 0) return len;
  unsigned char lead = static_cast<unsigned char>(buf[i - 1]);
  size_t need = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
  if (lead >= 0xC0 && need > cont) return i - 1;
  return len;
}

void put_wide(Sink &out, const char *utf8, size_t bytes, size_t chars, bool left, int width) {
  size_t padding = width > 0 && static_cast<size_t>(width) > chars ? width - chars : 0;
  if (!left) out.pad(padding);
  out.append(utf8, bytes);
  if (left) out.pad(padding);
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
  Sink out{buf, size};
  const char *p = fmt;
  while (*p && !out.full) {
    if (*p != '%') {
      const char *q = std::strchr(p, '%');
      size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    // One conversion: %[flags][width][.precision][length]conversion
    const char *start = p++;
    bool left = false;
    while (*p && std::strchr("-+ #0'", *p)) {
      if (*p == '-') left = true;
      ++p;
    }
    int width = -1, precision = -1;
    bool width_star = false, precision_star = false;
    if (*p == '*') {
      width_star = true;
      width = va_arg(ap, int);
      if (width < 0) {
        left = true;
        width = -width;
      }
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') width = std::min((width < 0 ? 0 : width) * 10 + (*p++ - '0'), 99999);
    }
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') {
        precision_star = true;
        precision = va_arg(ap, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') precision = std::min(precision * 10 + (*p++ - '0'), 99999);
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
    size_t flags_len = 0;
    for (const char *f = start + 1; f < p && std::strchr("-+ #0'", *f); ++f) ++flags_len;
    if (flags_len > 8) flags_len = 8;
    int n = std::snprintf(one_conv, sizeof one_conv, "%%%.*s", static_cast<int>(flags_len), start + 1);
    if (width >= 0) n += std::snprintf(one_conv + n, sizeof one_conv - n, "%d", width);
    if (precision >= 0) n += std::snprintf(one_conv + n, sizeof one_conv - n, ".%d", precision);
    std::snprintf(one_conv + n, sizeof one_conv - n, "%s%c", length, conv);
    (void)width_star;
    (void)precision_star;

    char *dst = buf + out.len;
    size_t avail = out.room() + 1;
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
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, long long)));
        else if (is_long)
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, long)));
        else if (length[0] == 'j')
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, intmax_t)));
        else if (length[0] == 'z')
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, size_t)));
        else if (length[0] == 't')
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, ptrdiff_t)));
        else
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, int)));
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
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, long double)));
        else
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, double)));
        break;
      case 'c':
      case 'C':
        if (is_long || conv == 'C') {
          char utf8[4];
          size_t bytes = plat_utf8_encode(va_arg(ap, unsigned int), utf8);
          put_wide(out, utf8, bytes, 1, left, width);
        } else {
          out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, int)));
        }
        break;
      case 's':
      case 'S':
        if (is_long || conv == 'S') {
          const wchar_t *ws = va_arg(ap, const wchar_t *);
          if (!ws) ws = L"(null)";
          char tmp[PLAT_TEXT_BUFFER];
          size_t bytes = 0, chars = 0;
          for (; *ws && (precision < 0 || chars < static_cast<size_t>(precision)); ++ws) {
            unsigned long cp = static_cast<unsigned long>(*ws);
            if (sizeof(wchar_t) == 2 && cp >= 0xD800 && cp <= 0xDBFF && ws[1] >= 0xDC00 && ws[1] <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<unsigned long>(ws[1]) - 0xDC00);
              ++ws;
            }
            if (bytes + 4 > sizeof tmp) break;
            bytes += plat_utf8_encode(cp, tmp + bytes);
            ++chars;
          }
          put_wide(out, tmp, bytes, chars, left, width);
        } else {
          const char *s = va_arg(ap, const char *);
          out.wrote(std::snprintf(dst, avail, one_conv, s ? s : "(null)"));
        }
        break;
      case 'p':
        out.wrote(std::snprintf(dst, avail, one_conv, va_arg(ap, void *)));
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
  if (out.full) out.len = trim_partial_utf8(buf, out.len);
  buf[out.len] = '\0';
  return out.len;
}

size_t plat_format(char *buf, size_t size, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  size_t n = plat_vformat(buf, size, fmt, ap);
  va_end(ap);
  return n;
}

}  // extern "C"
