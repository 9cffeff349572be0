// URIs dropped on the drawing area, handed to ondrop one by one with their
// kind and their location without the scheme prefix.
#include <cstring>
#include <string>

#include "chrome_parts.h"

namespace gtkplat {

namespace {

constexpr guint kUriTargets = 100;

void on_drag_data_received(GtkWidget *, GdkDragContext *, gint, gint, GtkSelectionData *data, guint info,
                           guint, gpointer) {
  if (info != kUriTargets || !data) return;
  const guchar *raw = gtk_selection_data_get_data(data);
  gint len = gtk_selection_data_get_length(data);
  if (!raw || len <= 0) return;
  drop_uri_list(reinterpret_cast<const char *>(raw), size_t(len));
}

}  // namespace

void drop_uri_list(const char *data, size_t length) {
  // The data need not end in a zero byte.
  std::string text(data, length);
  gchar **uris = g_uri_list_extract_uris(text.c_str());
  for (gchar **u = uris; u && *u && fwplat && !__quitting; ++u) {
    size_t prefix = 0;
    int kind = drop_kind(*u, &prefix);
    ondrop(fwplat, kind, *u + prefix, *u);
  }
  g_strfreev(uris);
}

int drop_kind(const char *uri, size_t *prefix_length) {
  struct Scheme {
    const char *prefix;
    int kind;
  };
  static const Scheme kSchemes[] = {{"file://", DROP_FILE}, {"http://", DROP_HTTP}, {"ftp://", DROP_FTP}};
  size_t n = 0;
  int kind = DROP_OTHER;
  for (const Scheme &s : kSchemes)
    if (uri && std::strncmp(uri, s.prefix, std::strlen(s.prefix)) == 0) {
      n = std::strlen(s.prefix);
      kind = s.kind;
      break;
    }
  if (prefix_length) *prefix_length = n;
  return kind;
}

void drop_connect_signals() {
  if (drawing_area)
    g_signal_connect(drawing_area, "drag-data-received", G_CALLBACK(on_drag_data_received), nullptr);
}

}  // namespace gtkplat
