// Clipboard text through the layer's slots on a real X server (the harness
// runs on a private Xvfb), against the rule: a null text or a length of 0
// stores nothing and answers 0, leaving the clipboard as it was; a negative
// length stands for the text's own length; otherwise the first `length`
// bytes (never past the text's end) are stored by the text rule and read
// back with their size: as they are when they are UTF-8, without the first
// bytes of a character that the length cut, and read as the local code page
// (Latin-1 in the C locale) when they are not UTF-8. Nothing stored answers
// 0 and leaves the clipboard as it was; anything stored answers the length.
#include <gtk/gtk.h>

#include <cstring>

#include "chrome_parts.h"
#include "fuzz_check.h"

namespace {

plat_services table;

std::string read_back(size_t *size) {
  *size = size_t(table.clipboard_text_size());
  char *got = table.clipboard_get_text();
  std::string s = got ? got : "";
  table.clipboard_free_text(got);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  if (!gtk_init_check(argc, argv)) {
    std::fprintf(stderr, "fuzz_clipboard needs an X display\n");
    std::exit(1);
  }
  gtkplat::fill_slots(&table);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Reader in(data, size);
  uint8_t mode = in.byte();
  std::string text = in.rest();
  size_t bytes = strnlen(text.c_str(), text.size());
  int length = mode % 4 == 0   ? int(bytes)
               : mode % 4 == 1 ? int(mode / 4)
               : mode % 4 == 2 ? int(bytes) + 5
                               : 0;

  size_t before_size;
  std::string before = read_back(&before_size);
  int r = table.clipboard_set_text(text.c_str(), length);
  size_t after_size;
  std::string after = read_back(&after_size);
  FUZZ_CHECK(after_size == after.size(), "clipboard_text_size says %zu for %zu bytes", after_size,
             after.size());
  if (length == 0) {
    FUZZ_CHECK(r == 0 && after == before, "a length of 0 answered %d or changed the clipboard", r);
    return 0;
  }
  FUZZ_CHECK(table.clipboard_set_text(nullptr, 5) == 0, "a null text was not refused");
  size_t take = length < 0 ? bytes : std::min(bytes, size_t(length));
  std::string piece = text.substr(0, take);
  std::string want;
  if (fuzz::strict_utf8(piece)) {
    want = piece;
  } else {
    // UTF-8 whose last character the length cut: that character goes.
    size_t whole = piece.size();
    while (whole > 0 && (static_cast<unsigned char>(piece[whole - 1]) & 0xC0) == 0x80) --whole;
    if (whole > 0) --whole;
    std::string head = piece.substr(0, whole);
    bool cut = whole < piece.size() && whole + 4 > piece.size() && fuzz::strict_utf8(head) &&
               g_utf8_get_char_validated(piece.data() + whole, gssize(piece.size() - whole)) == gunichar(-2);
    bool multibyte = g_utf8_strlen(head.data(), gssize(head.size())) < glong(head.size());
    want = cut && multibyte ? head : fuzz::latin1(piece);
  }
  if (want.empty()) {
    FUZZ_CHECK(r == 0 && after == before, "nothing to store answered %d or changed the clipboard", r);
  } else {
    FUZZ_CHECK(after == want, "%zu bytes given, %zu read back, the rule gives %zu", piece.size(),
               after.size(), want.size());
    FUZZ_CHECK(r == (length < 0 ? int(bytes) : length), "answered %d for a length of %d", r, length);
  }
  return 0;
}
