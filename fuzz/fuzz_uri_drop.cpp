// Dropped text/uri-list data, as the drop handler receives it (not
// zero-terminated), against the rule: the URIs that the URI-list splitter
// finds reach ondrop one by one and in order; a URI beginning with
// "file://" or "http://" is DROP_FILE or DROP_HTTP with the 7 bytes after
// which its location starts, "ftp://" DROP_FTP after 6, anything else
// DROP_OTHER with the whole URI as location; nothing reaches the
// application once the services table is gone.
#include <glib.h>

#include <cstring>

#include "chrome_parts.h"
#include "fuzz_check.h"
#include "stub_callbacks.h"

namespace {

plat_services table;

void expect_kind(const fuzz::Dropped &d, const char *uri) {
  struct {
    const char *prefix;
    int kind;
  } const kRule[] = {{"file://", DROP_FILE}, {"http://", DROP_HTTP}, {"ftp://", DROP_FTP}};
  int kind = DROP_OTHER;
  long offset = 0;
  for (const auto &r : kRule)
    if (std::strncmp(uri, r.prefix, std::strlen(r.prefix)) == 0) {
      kind = r.kind;
      offset = long(std::strlen(r.prefix));
      break;
    }
  FUZZ_CHECK(d.uri == uri, "the URI handed on differs from the one in the list");
  FUZZ_CHECK(d.kind == kind, "kind %d for a URI of kind %d", d.kind, kind);
  FUZZ_CHECK(d.offset == offset && d.location == uri + offset,
             "location at offset %ld inside the URI, the rule says %ld", d.offset, offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  // The splitter's own result over the same text (up to a zero byte).
  std::string copy(text, size);
  gchar **want = g_uri_list_extract_uris(copy.c_str());
  size_t n = want ? g_strv_length(want) : 0;

  gtkplat::fwplat = &table;
  fuzz::dropped.clear();
  gtkplat::drop_uri_list(text, size);
  FUZZ_CHECK(fuzz::dropped.size() == n, "%zu drops for %zu URIs", fuzz::dropped.size(), n);
  for (size_t k = 0; k < n; ++k) expect_kind(fuzz::dropped[k], want[k]);

  // Without the table (the program is ending) nothing is handed on.
  gtkplat::fwplat = nullptr;
  fuzz::dropped.clear();
  gtkplat::drop_uri_list(text, size);
  FUZZ_CHECK(fuzz::dropped.empty(), "drops reached the application without a services table");
  g_strfreev(want);
  return 0;
}
