// File-chooser filter texts against their grammar: from the start, a
// display name up to the next ';' and a pattern up to the following ';',
// again and again; a name without a closing ';' ends the list, a name
// without a pattern after it makes a filter with a name only. Names and
// patterns are made UTF-8 by the text rule (UTF-8 stays, anything else is
// read as the local code page: Latin-1 in the C locale), then cut to at
// most 255 bytes between two characters.
#include <cstring>

#include "chrome_parts.h"
#include "fuzz_check.h"

namespace {

constexpr size_t kPart = 255;

void check_part(const std::string &got, const std::string &raw, const char *what) {
  std::string part = fuzz::strict_utf8(raw) ? raw : fuzz::latin1(raw);
  std::string want = part.substr(0, fuzz::boundary_at_most(part, kPart));
  FUZZ_CHECK(got == want, "%s of %zu bytes (%zu as UTF-8) became %zu bytes, the rule gives %zu", what,
             raw.size(), part.size(), got.size(), want.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), strnlen(reinterpret_cast<const char *>(data), size));
  std::vector<gtkplat::FileFilter> got = gtkplat::parse_file_filters(text.c_str());
  size_t k = 0, p = 0;
  while (p < text.size()) {
    size_t end = text.find(';', p);
    if (end == std::string::npos) break;
    FUZZ_CHECK(k < got.size(), "%zu filters, the grammar has more", got.size());
    check_part(got[k].name, text.substr(p, end - p), "filter name");
    p = end + 1;
    size_t pend = text.find(';', p);
    if (pend == std::string::npos) {
      FUZZ_CHECK(got[k].pattern.empty(), "a filter without a closing ';' after its pattern kept a pattern");
      p = text.size();
    } else {
      check_part(got[k].pattern, text.substr(p, pend - p), "filter pattern");
      p = pend + 1;
    }
    ++k;
  }
  FUZZ_CHECK(got.size() == k, "%zu filters, the grammar has %zu", got.size(), k);
  FUZZ_CHECK(gtkplat::parse_file_filters(nullptr).empty(), "a null filter text made filters");
  return 0;
}
