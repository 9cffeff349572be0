// Command-line splitting of the Win32 layer: spaces separate, quotes are
// dropped. Kept apart from the entry so the tests can feed it any text.
#include "win32_cmdline.h"

#include <cstdlib>
#include <cstring>

namespace win32plat {

list *split_command_line(const char *cmdline, list *args) {
  if (!cmdline || !args) return args;
  const char *p = cmdline;
  for (;;) {
    while (*p == ' ') ++p;
    if (!*p) break;
    const char *start = p;
    while (*p && *p != ' ') ++p;
    size_t n = size_t(p - start);
    char *arg = static_cast<char *>(std::malloc(n + 1));
    if (!arg) break;
    size_t k = 0;
    for (const char *q = start; q < p; ++q)
      if (*q != '"') arg[k++] = *q;
    arg[k] = '\0';
    size_t before = args->nused;
    args = list_add(args, arg);
    if (args->nused == before) {  // the list could not grow
      std::free(arg);
      break;
    }
  }
  return args;
}

list *free_arguments(list *args) {
  if (!args) return nullptr;
  while (args->nused > 0) std::free(list_pop(args));
  return list_destroy(args);
}

}  // namespace win32plat
