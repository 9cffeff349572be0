// The Win32 layer's command-line splitter, built natively, against its
// rule: scanned left to right, spaces separate arguments and runs of them
// are skipped, tabs are ordinary characters, every double quote is dropped
// without grouping (an argument of quotes only is the empty string); each
// argument is its own heap string, appended in order. The input is copied
// into a buffer of exactly its size, so the sanitizer sees any read past
// the terminator.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "win32_cmdline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  size_t n = strnlen(reinterpret_cast<const char *>(data), size);
  std::vector<char> line(data, data + n);
  line.push_back('\0');

  std::vector<std::string> want;
  bool in_arg = false;
  for (size_t i = 0; i < n; ++i) {
    char c = line[i];
    if (c == ' ') {
      in_arg = false;
      continue;
    }
    if (!in_arg) want.emplace_back();
    in_arg = true;
    if (c != '"') want.back() += c;
  }

  int alive = list_count;
  list *args = win32plat::split_command_line(line.data(), list_new(16));
  FUZZ_CHECK(args && args->nused == want.size(), "%llu arguments, the rule gives %zu",
             (unsigned long long)(args ? args->nused : 0), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    const char *got = static_cast<const char *>(args->cells[k]);
    FUZZ_CHECK(got && want[k] == got, "argument %zu differs from the rule's", k);
    for (size_t j = 0; j < k; ++j)
      FUZZ_CHECK(args->cells[j] != args->cells[k], "two arguments share a string");
  }
  FUZZ_CHECK(win32plat::free_arguments(args) == nullptr && list_count == alive, "the list was not released");
  // No list, or no text: nothing happens.
  FUZZ_CHECK(win32plat::split_command_line(line.data(), nullptr) == nullptr, "a null list was not ignored");
  list *empty = win32plat::split_command_line(nullptr, list_new(0));
  FUZZ_CHECK(empty && empty->nused == 0, "a null command line gave arguments");
  win32plat::free_arguments(empty);
  return 0;
}
