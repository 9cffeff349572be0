// File choosers behind the toolbar's Open and Save As: filters from the
// item's filter text, and the folder last shown remembered for the next one.
#include <cstdlib>
#include <cstring>

#include "chrome_parts.h"
#include "utf8_text.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

// Counts the terminating zero, so a stored folder path has at most 65535 bytes.
constexpr size_t kFolderSize = 65536;
constexpr size_t kFilterPart = 255;
char last_folder[kFolderSize];
bool has_last_folder = false;

// Filters are added in list order. The chooser takes over each new filter's floating reference, so
// nothing is released here.
void add_filters(GtkFileChooser *chooser, const char *filter) {
  for (const FileFilter &f : parse_file_filters(filter)) {
    GtkFileFilter *ff = gtk_file_filter_new();
    gtk_file_filter_set_name(ff, f.name.c_str());
    if (!f.pattern.empty()) gtk_file_filter_add_pattern(ff, f.pattern.c_str());
    gtk_file_chooser_add_filter(chooser, ff);
  }
}

void set_start_folder(GtkFileChooser *chooser) {
  // HOME serves only until a first chooser has closed with a folder. Open and Save As share the
  // remembered one, and a null or empty folder leaves the chooser's own default.
  const char *folder = has_last_folder ? last_folder : std::getenv("HOME");
  if (folder && *folder) gtk_file_chooser_set_current_folder(chooser, folder);
}

}  // namespace

std::vector<FileFilter> parse_file_filters(const char *filter) {
  std::vector<FileFilter> out;
  const char *p = filter ? filter : "";
  // Converts before cutting, so the limit counts UTF-8 bytes and not those of the source text.
  auto part = [](const char *from, const char *to) {
    return dlgtext::cut_text(piece_as_utf8(std::string(from, size_t(to - from))), kFilterPart);
  };
  // "Text;*.txt;All" gives one filter, Text with *.txt: "All" has no closing ';' and is dropped.
  while (*p) {
    const char *end = std::strchr(p, ';');
    if (!end) break;  // no closing ';': the list ends
    FileFilter f;
    f.name = part(p, end);
    p = end + 1;
    // A pattern without its closing ';' is dropped but its name is kept: "Text;*.txt" gives Text
    // with an empty pattern, and p moves to the end to stop the loop.
    if (const char *pend = std::strchr(p, ';')) {
      f.pattern = part(p, pend);
      p = pend + 1;
    } else {
      p += std::strlen(p);
    }
    out.push_back(std::move(f));
  }
  return out;
}

char *run_file_chooser(int kind, const char *filter) {
  // Any kind other than TOOL_SAVE_AS opens.
  bool save = kind == TOOL_SAVE_AS;
  GtkWidget *dialog = gtk_file_chooser_dialog_new(
      save ? "Save File As" : "Open File", wMain ? GTK_WINDOW(wMain) : nullptr,
      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_CANCEL,
      GTK_RESPONSE_CANCEL, save ? GTK_STOCK_SAVE_AS : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  if (!dialog) return nullptr;
  GtkFileChooser *chooser = GTK_FILE_CHOOSER(dialog);
  if (save) {
    set_start_folder(chooser);
    add_filters(chooser, filter);
  } else {
    add_filters(chooser, filter);
    set_start_folder(chooser);
  }
  char *chosen = nullptr;
  if (run_modal(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) chosen = gtk_file_chooser_get_filename(chooser);
  // Remembered whatever the answer, so a cancelled chooser counts too.
  if (gchar *folder = gtk_file_chooser_get_current_folder(chooser)) {
    g_strlcpy(last_folder, folder, sizeof last_folder);
    has_last_folder = true;
    g_free(folder);
  }
  // The file name and folder must be read before this, as the chooser goes with its dialog.
  gtk_widget_destroy(dialog);
  return chosen;
}

void filechooser_shutdown() {
  last_folder[0] = '\0';
  has_last_folder = false;
}

}  // namespace gtkplat
