// The layer's 8-bit to UTF-16 and UTF-16 to UTF-8 conversions under many
// random texts (seeded; the seed is printed and ORBELUNE_CONVERSION_SEED
// replays it), against their rules: UTF-8 text converts character for
// character and back unchanged; text that is not UTF-8 converts in the
// thread's code page (one unit per byte in the single-byte code pages, ASCII
// unchanged); a conversion that does not fit its 4096 units converts to the
// empty string; nothing is ever written past the buffer; UTF-16 of any kind
// (lone surrogates too) becomes valid UTF-8. libFuzzer does not exist for
// this compiler, so this is the Windows side's random-input check.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "win32_core.h"

namespace {

constexpr size_t kUnits = 4096;
constexpr wchar_t kCanaryW = 0x7A7A;
constexpr char kCanary = '\x5A';

std::string utf8_of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | c >> 6);
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | c >> 12);
    s += char(0x80 | (c >> 6 & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | c >> 18);
    s += char(0x80 | (c >> 12 & 0x3F));
    s += char(0x80 | (c >> 6 & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

std::wstring utf16_of(const std::u32string &cps) {
  std::wstring w;
  for (char32_t c : cps) {
    if (c >= 0x10000) {
      w += wchar_t(0xD800 + ((c - 0x10000) >> 10));
      w += wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      w += wchar_t(c);
    }
  }
  return w;
}

// Strict UTF-8 decoding; false for anything else.
bool strict_utf8(const std::string &s) {
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), int(s.size()), nullptr, 0);
  return s.empty() || n > 0;
}

struct Random {
  std::mt19937_64 rng;
  size_t pick(size_t n) { return n ? size_t(rng() % n) : 0; }
  char32_t code_point() {
    switch (pick(4)) {
      case 0:
        return char32_t(0x20 + pick(0x5F));
      case 1:
        return char32_t(0xA0 + pick(0x700));
      case 2: {
        char32_t c = char32_t(0x800 + pick(0xF800));
        return c >= 0xD800 && c <= 0xDFFF ? 0x3B8 : c;
      }
      default:
        return char32_t(0x10000 + pick(0x100000));
    }
  }
  size_t length() {
    switch (pick(4)) {
      case 0:
        return pick(16);
      case 1:
        return pick(300);
      case 2:
        return 4090 + pick(12);  // around the buffer's size
      default:
        return 1000 + pick(3000);
    }
  }
};

uint64_t seed_from_environment() {
  if (const char *s = std::getenv("ORBELUNE_CONVERSION_SEED")) return std::strtoull(s, nullptr, 10);
  return std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32);
}

TEST(Conversions, RandomTextsFollowTheRules) {
  uint64_t seed = seed_from_environment();
  std::printf("conversion seed %llu (ORBELUNE_CONVERSION_SEED replays it)\n", (unsigned long long)seed);
  Random r{std::mt19937_64(seed)};
  UINT acp = GetACP();
  CPINFO info{};
  bool single_byte = GetCPInfo(acp, &info) && info.MaxCharSize == 1;
  std::vector<wchar_t> wide(kUnits + 16);
  std::vector<char> narrow(kUnits + 16);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    std::fill(wide.begin(), wide.end(), kCanaryW);
    std::fill(narrow.begin(), narrow.end(), kCanary);
    size_t n = r.length();
    int kind = int(r.pick(3));
    if (kind == 0) {
      // UTF-8 text.
      std::u32string cps;
      std::string s;
      while (cps.size() < n) {
        cps += r.code_point();
        s += utf8_of(cps.back());
      }
      std::wstring want = utf16_of(cps);
      win32plat::WC(s.c_str(), wide.data());
      ASSERT_EQ(wide[kUnits], kCanaryW) << "written past the buffer";
      if (want.size() < kUnits) {
        ASSERT_EQ(std::wstring(wide.data()), want);
        // And back, unchanged, when the UTF-8 fits too.
        win32plat::UTF8(wide.data(), narrow.data());
        ASSERT_EQ(narrow[kUnits], kCanary) << "written past the buffer";
        if (s.size() < kUnits) {
          ASSERT_EQ(std::string(narrow.data()), s);
        } else {
          ASSERT_STREQ(narrow.data(), "") << "a UTF-8 result that does not fit";
        }
      } else {
        ASSERT_STREQ(wide.data(), L"") << "a conversion that does not fit";
      }
    } else if (kind == 1) {
      // Bytes in the code page (not UTF-8 as a whole).
      std::string s;
      for (size_t k = 0; k < n || s.empty(); ++k)
        s += char(r.pick(2) ? 0x20 + r.pick(0x5F) : 0x80 + r.pick(0x80));
      if (plat_utf8_valid(s.c_str())) s += '\xFF';  // never read as UTF-8
      win32plat::WC(s.c_str(), wide.data());
      ASSERT_EQ(wide[kUnits], kCanaryW) << "written past the buffer";
      std::wstring got(wide.data());
      if (single_byte && s.size() < kUnits) {
        ASSERT_EQ(got.size(), s.size()) << "one unit per byte in code page " << acp;
        for (size_t k = 0; k < s.size(); ++k) {
          if (static_cast<unsigned char>(s[k]) < 0x80) {
            ASSERT_EQ(got[k], wchar_t(s[k]));
          }
        }
      }
      if (s.size() >= kUnits && single_byte) {
        ASSERT_TRUE(got.empty()) << "a conversion that does not fit";
      }
    } else {
      // Any UTF-16, lone surrogates included, to UTF-8.
      std::wstring w;
      for (size_t k = 0; k < n; ++k) w += wchar_t(1 + r.pick(0xFFFF));
      win32plat::UTF8(w.c_str(), narrow.data());
      ASSERT_EQ(narrow[kUnits], kCanary) << "written past the buffer";
      std::string got(narrow.data());
      ASSERT_LT(got.size(), kUnits);
      ASSERT_TRUE(strict_utf8(got)) << "UTF-8 with invalid sequences";
      int need = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
      if (need > 0 && size_t(need) <= kUnits) {
        ASSERT_FALSE(got.empty() && !w.empty()) << "a fitting text was lost";
      }
    }
  }
}

}  // namespace
