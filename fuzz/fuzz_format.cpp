// The bounded formatter against the C library and the cut rule. The input
// builds a format whose conversions take one of four fixed argument lists
// (typed formats and arguments of every kind the formatter knows), with
// literal text, flags, widths and precisions, given as digits or with '*'.
// Rules checked:
//  - with room enough, the result is each literal and each conversion as the
//    C library writes it alone, widths and precisions held at 99999 (a
//    negative '*' width is a '-' flag, a negative '*' precision is none);
//    %lc and %ls are the UTF-8 of the code points (U+FFFD for invalid ones),
//    widths and precisions counting characters;
//  - in a smaller buffer the result is a prefix of that text: the longest
//    one that does not split a character when the text is UTF-8, else every
//    byte that fits; it is always zero-terminated and its length returned.
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "format.h"
#include "fuzz_check.h"

#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

namespace {

constexpr int kSlots = 12;
constexpr int kMaxField = 99999;

struct Values {
  int i[kSlots] = {};
  long l[kSlots] = {};
  long long q[kSlots] = {};
  size_t z[kSlots] = {};
  intmax_t j[kSlots] = {};
  ptrdiff_t t[kSlots] = {};
  double d[kSlots] = {};
  long double e[kSlots] = {};
  const char *s[kSlots] = {};
  const wchar_t *w[kSlots] = {};
  unsigned c[kSlots] = {};
  void *p[kSlots] = {};
};

size_t call0(char *buf, size_t size, const char *fmt, const Values &v) {
  return plat_format(buf, size, fmt, v.i[0], v.i[1], v.d[2], v.s[3], v.i[4], v.l[5], v.d[6], v.i[7], v.s[8],
                     v.q[9], v.i[10], v.d[11]);
}
size_t call1(char *buf, size_t size, const char *fmt, const Values &v) {
  return plat_format(buf, size, fmt, v.s[0], v.i[1], v.i[2], v.s[3], v.d[4], v.i[5], v.c[6], v.w[7], v.i[8],
                     v.z[9], v.e[10], v.p[11]);
}
size_t call2(char *buf, size_t size, const char *fmt, const Values &v) {
  return plat_format(buf, size, fmt, v.i[0], v.i[1], v.i[2], v.i[3], v.d[4], v.d[5], v.s[6], v.s[7], v.j[8],
                     v.t[9], v.i[10], v.i[11]);
}
size_t call3(char *buf, size_t size, const char *fmt, const Values &v) {
  return plat_format(buf, size, fmt, v.d[0], v.i[1], v.i[2], v.d[3], v.i[4], v.i[5], v.s[6], v.c[7], v.i[8],
                     v.i[9], v.w[10], v.q[11]);
}

const char *const kSignatures[] = {"IIDSILDISQID", "SIISDICWIZEP", "IIIIDDSSJTII", "DIIDIISCIIWQ"};
size_t (*const kCalls[])(char *, size_t, const char *, const Values &) = {call0, call1, call2, call3};

// One conversion as the C library writes it alone.
template <typename T>
std::string c_alone(const std::string &conversion, T value) {
  int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (n <= 0) return {};
  std::string out(size_t(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), conversion.c_str(), value);
  out.resize(size_t(n));
  return out;
}

// The expected UTF-8 of a code point, written out from the encoding rule.
std::string rule_utf8(unsigned long cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | cp >> 6);
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | cp >> 12);
    s += char(0x80 | (cp >> 6 & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | cp >> 18);
    s += char(0x80 | (cp >> 12 & 0x3F));
    s += char(0x80 | (cp >> 6 & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string padded(const std::string &body, size_t chars, int width, bool left) {
  size_t pad = width > 0 && size_t(width) > chars ? size_t(width) - chars : 0;
  return left ? body + std::string(pad, ' ') : std::string(pad, ' ') + body;
}

struct Built {
  std::string format;
  std::string expected;
};

// A width or precision: mostly small, sometimes up to the cap or beyond it.
int pick_field(fuzz::Reader &in) {
  uint8_t how = in.byte();
  if (how < 220) return how % 40;
  if (how < 250) return in.u16() % 400;
  if (how < 254) return in.u32() % 120000;
  return int(in.u32() & 0x7FFFFFFF);
}

int pick_star(fuzz::Reader &in) {
  uint8_t how = in.byte();
  if (how < 200) return int(how % 60) - 30;
  if (how < 250) return int(in.u16() % 800) - 400;
  static const int kExtremes[] = {INT32_MIN, INT32_MAX, -100000, 100000, kMaxField, -kMaxField, -1, 0};
  return kExtremes[how % 8];
}

Built build(fuzz::Reader &in, Values &v, const char *sig, std::vector<std::string> &strings,
            std::vector<std::wstring> &wides) {
  Built b;
  int slot = 0;
  while (slot < kSlots && !in.empty()) {
    uint8_t step = in.byte();
    if (step < 40) {  // literal text, any bytes but '%' and zero
      std::string lit = in.text(48);
      for (char &ch : lit)
        if (ch == '%' || ch == '\0') ch = 'A' + (static_cast<unsigned char>(ch) & 7);
      b.format += lit;
      b.expected += lit;
      continue;
    }
    if (step < 46) {
      b.format += "%%";
      b.expected += "%";
      continue;
    }
    if (step < 48) return b;  // the rest of the arguments stay unused
    char type = sig[slot];
    // Flags, a width and a precision, either written or taken from '*'
    // arguments when the slots before the value are ints.
    uint8_t fl = in.byte();
    std::string flags;
    bool left = fl & 1;
    if (left) flags += '-';
    bool numeric = strchr("ILQZJTDE", type) != nullptr;
    if (numeric) {
      if (fl & 2) flags += '+';
      if (fl & 4) flags += ' ';
      if (fl & 8) flags += '0';
    }
    int width = -1, precision = -1;
    bool star_w = false, star_p = false;
    uint8_t wp = in.byte();
    if (wp & 1) {
      if ((wp & 2) && type == 'I' && slot + 1 < kSlots) {
        star_w = true;
      } else {
        width = pick_field(in);
      }
    }
    if (wp & 4) {
      if ((wp & 8) && sig[slot + (star_w ? 1 : 0)] == 'I' && slot + (star_w ? 2 : 1) < kSlots) {
        star_p = true;
      } else {
        precision = pick_field(in);
      }
    }
    // The '*' arguments come first, then the value.
    std::string spec_out = "%" + flags;  // as written into the format
    if (star_w) {
      int w = pick_star(in);
      v.i[slot++] = w;
      spec_out += '*';
      if (w < 0) left = true;
      long long mag = w < 0 ? -(long long)w : w;
      width = int(std::min<long long>(mag, kMaxField));
    } else if (width >= 0) {
      spec_out += std::to_string(width);
      width = std::min(width, kMaxField);
    }
    if (star_p) {
      int p = pick_star(in);
      v.i[slot++] = p;
      spec_out += ".*";
      precision = p < 0 ? -1 : std::min(p, kMaxField);
    } else if (precision >= 0) {
      spec_out += "." + std::to_string(precision);
      precision = std::min(precision, kMaxField);
    }
    type = sig[slot];
    // The conversion for the value's type; types whose flags or precision C
    // leaves undefined get neither.
    std::string ref = "%" + std::string(left ? "-" : "") + (flags[0] == '-' ? flags.substr(1) : flags);
    auto ref_spec = [&](bool with_precision) {
      std::string s = ref;
      if (width >= 0) s += std::to_string(width);
      if (with_precision && precision >= 0) s += "." + std::to_string(precision);
      return s;
    };
    static const char kInts[] = "diouxX";
    static const char kFloats[] = "eEfFgGaA";
    uint8_t pick = in.byte();
    std::string conv, out;
    bool keep_flags = true;
    switch (type) {
      case 'I': {
        v.i[slot] = int(in.u32());
        if (pick % 8 == 7) {  // a character: no precision, no flags but '-'
          keep_flags = false;
          conv = "c";
          v.i[slot] &= 0xFF;
          out = c_alone("%" + std::string(left ? "-" : "") + (width >= 0 ? std::to_string(width) : "") + "c",
                        v.i[slot]);
          break;
        }
        static const char *const kLen[] = {"", "h", "hh"};
        conv = std::string(kLen[(pick >> 3) % 3]) + kInts[pick % 6];
        out = c_alone(ref_spec(true) + conv, v.i[slot]);
        break;
      }
      case 'L':
        v.l[slot] = long(in.u64());
        conv = std::string("l") + kInts[pick % 6];
        out = c_alone(ref_spec(true) + conv, v.l[slot]);
        break;
      case 'Q':
        v.q[slot] = (long long)in.u64();
        conv = std::string(pick & 0x80 ? "ll" : "q") + kInts[pick % 6];
        out = c_alone(ref_spec(true) + "ll" + kInts[pick % 6], v.q[slot]);
        break;
      case 'Z':
        v.z[slot] = size_t(in.u64());
        conv = std::string("z") + kInts[pick % 6];
        out = c_alone(ref_spec(true) + conv, v.z[slot]);
        break;
      case 'J':
        v.j[slot] = intmax_t(in.u64());
        conv = std::string("j") + kInts[pick % 6];
        out = c_alone(ref_spec(true) + conv, v.j[slot]);
        break;
      case 'T':
        v.t[slot] = ptrdiff_t(in.u64());
        conv = std::string("t") + kInts[pick % 6];
        out = c_alone(ref_spec(true) + conv, v.t[slot]);
        break;
      case 'D': {
        uint64_t bits = in.u64();
        if (pick & 0x80) bits = uint64_t(int64_t(int32_t(bits)));  // everyday values now and then
        if (pick & 0x40)
          std::memcpy(&v.d[slot], &bits, sizeof bits);
        else
          v.d[slot] = double(int64_t(bits)) / 1024.0;
        conv = std::string(1, kFloats[pick % 8]);
        out = c_alone(ref_spec(true) + conv, v.d[slot]);
        break;
      }
      case 'E':
        v.e[slot] = (long double)(int64_t(in.u64())) / 3.0L;
        conv = std::string("L") + kFloats[pick % 8];
        out = c_alone(ref_spec(true) + conv, v.e[slot]);
        break;
      case 'S': {
        keep_flags = false;
        strings.push_back(in.text(300));
        for (char &ch : strings.back())
          if (ch == '\0') ch = ' ';
        v.s[slot] = strings.back().c_str();
        conv = "s";
        std::string conversion = "%" + std::string(left ? "-" : "") +
                                 (width >= 0 ? std::to_string(width) : "") +
                                 (precision >= 0 ? "." + std::to_string(precision) : "") + "s";
        out = c_alone(conversion, v.s[slot]);
        break;
      }
      case 'W': {
        keep_flags = false;
        std::wstring w;
        size_t n = in.byte() % 40;
        if (pick & 1) n += in.u16() % 3000;  // longer than a 4 KB scratch buffer
        for (size_t k = 0; k < n && !in.empty(); ++k) {
          uint8_t how = in.byte();
          uint32_t cp = how < 100 ? 0x20 + how : how < 200 ? in.u16() : in.u32();
          if (cp == 0) cp = 'w';
          w += wchar_t(cp);
        }
        wides.push_back(w);
        v.w[slot] = wides.back().c_str();
        conv = pick & 2 ? "S" : "ls";
        std::string body;
        size_t chars = 0;
        for (wchar_t ch : w) {
          if (precision >= 0 && chars >= size_t(precision)) break;
          body += rule_utf8(static_cast<unsigned long>(static_cast<uint32_t>(ch)));
          ++chars;
        }
        out = padded(body, chars, width, left);
        break;
      }
      case 'C': {
        keep_flags = false;
        precision = -1;
        uint8_t how = in.byte();
        v.c[slot] = how < 128 ? 0x20 + how : how < 200 ? in.u16() : in.u32();
        conv = pick & 1 ? "C" : "lc";
        out = padded(rule_utf8(v.c[slot]), 1, width, left);
        break;
      }
      case 'P':
        keep_flags = false;
        precision = -1;
        v.p[slot] = reinterpret_cast<void *>(uintptr_t(in.u64()));
        conv = "p";
        out = c_alone("%" + std::string(left ? "-" : "") + (width >= 0 ? std::to_string(width) : "") + "p",
                      v.p[slot]);
        break;
    }
    if (!keep_flags) {
      // Only '-' and the fields C defines for this conversion are written.
      spec_out = "%" + std::string(flags.find('-') != std::string::npos ? "-" : "");
      if (star_w)
        spec_out += '*';
      else if (width >= 0)
        spec_out += std::to_string(width);
      if (type != 'C' && type != 'P' && !(type == 'I' && conv == "c")) {
        if (star_p)
          spec_out += ".*";
        else if (precision >= 0)
          spec_out += "." + std::to_string(precision);
      } else if (star_p) {
        spec_out += ".*";  // a precision C ignores for these: given as 0 so it changes nothing
        v.i[slot - 1] = -1;
      }
    }
    b.format += spec_out + conv;
    b.expected += out;
    ++slot;
  }
  return b;
}

char big[1 << 22];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Reader in(data, size);
  int which = in.byte() % 4;
  Values v;
  std::vector<std::string> strings;
  std::vector<std::wstring> wides;
  strings.reserve(kSlots);
  wides.reserve(kSlots);
  Built b = build(in, v, kSignatures[which], strings, wides);
  auto call = kCalls[which];
  const std::string &want = b.expected;
  if (want.size() >= sizeof big) return 0;

  size_t n = call(big, sizeof big, b.format.c_str(), v);
  std::string got(big, n);
  FUZZ_CHECK(big[n] == '\0', "no terminator after %zu bytes", n);
  FUZZ_CHECK(got == want,
             "format \"%s\": %zu bytes \"%.200s\", the C library and the rule give %zu bytes \"%.200s\"",
             b.format.c_str(), n, got.c_str(), want.size(), want.c_str());

  // Smaller buffers: the drawn-text size and sizes the input picks.
  bool utf8 = fuzz::strict_utf8(want);
  std::vector<size_t> sizes = {PLAT_TEXT_BUFFER, 1, 2};
  for (int k = 0; k < 3; ++k) sizes.push_back(1 + in.u16() % (want.size() + 2));
  std::vector<char> small;
  for (size_t cap : sizes) {
    small.assign(cap + 1, '\x7f');
    size_t m = call(small.data(), cap, b.format.c_str(), v);
    FUZZ_CHECK(m < cap && small[m] == '\0' && small[cap] == '\x7f',
               "buffer of %zu: length %zu or bytes past it", cap, m);
    std::string part(small.data(), m);
    FUZZ_CHECK(want.compare(0, m, part) == 0, "buffer of %zu: not a prefix of the whole text (format \"%s\")",
               cap, b.format.c_str());
    size_t expect = want.size() < cap ? want.size() : utf8 ? fuzz::boundary_at_most(want, cap - 1) : cap - 1;
    FUZZ_CHECK(m == expect,
               "buffer of %zu: %zu bytes kept, the rule keeps %zu (%s text of %zu bytes, format \"%s\")", cap,
               m, expect, utf8 ? "UTF-8" : "non-UTF-8", want.size(), b.format.c_str());
  }
  char none = 'x';
  FUZZ_CHECK(call(&none, 0, b.format.c_str(), v) == 0 && none == 'x', "a buffer of size 0 was written");
  return 0;
}
