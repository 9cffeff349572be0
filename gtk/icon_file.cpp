// Icon files shared by both GTK layers. Images are read only from regular
// files: a FIFO, device or folder named as the icon must never stall or
// disturb the start. A relative path is the program's data: an installed
// program (its data folder lies beside its executable) takes it from there
// and never looks at the folder it was started in, where any image would
// otherwise be parsed and shown; a program run from its source or build
// tree, which has no such folder, reads it from the working folder.
#include "icon_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

// Where the data folder lies seen from the folder of the executable; the
// build derives it from the install layout (bin and share/orbelune).
#ifndef ORBELUNE_DATA_FROM_BIN
#define ORBELUNE_DATA_FROM_BIN "../share/orbelune"
#endif

namespace gtkicon {

namespace {

struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

struct Loader {
  GdkPixbufLoader *p = gdk_pixbuf_loader_new();
  bool closed = false;
  ~Loader() {
    // A loader must be closed before its last reference goes.
    if (!closed) gdk_pixbuf_loader_close(p, nullptr);
    g_object_unref(p);
  }
};

}  // namespace

GdkPixbuf *pixbuf_from_regular_file(const char *path) {
  if (!path || !*path) return nullptr;
  // O_NONBLOCK: opening a FIFO without a writer returns at once instead of
  // waiting; fstat on what was opened then turns it away.
  FileDescriptor f{open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) return nullptr;
  struct stat st;
  if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;

  // The format is told from the data, as gdk_pixbuf_new_from_file would.
  Loader loader;
  guchar chunk[16384];
  for (;;) {
    ssize_t n = read(f.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return nullptr;
    if (n == 0) break;
    if (!gdk_pixbuf_loader_write(loader.p, chunk, static_cast<gsize>(n), nullptr)) return nullptr;
  }
  loader.closed = true;
  if (!gdk_pixbuf_loader_close(loader.p, nullptr)) return nullptr;
  GdkPixbuf *pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.p);
  if (pixbuf) g_object_ref(pixbuf);
  return pixbuf;
}

std::string program_data_folder() {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof exe) return {};
  std::string folder(exe, static_cast<size_t>(n));
  size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return {};
  folder.resize(slash + 1);
  return folder + ORBELUNE_DATA_FROM_BIN;
}

GdkPixbuf *program_icon(const char *path) {
  if (!path || !*path) return nullptr;
  if (path[0] == '/') return pixbuf_from_regular_file(path);
  std::string folder = program_data_folder();
  struct stat st;
  if (!folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return pixbuf_from_regular_file((folder + "/" + path).c_str());
  return pixbuf_from_regular_file(path);
}

}  // namespace gtkicon
