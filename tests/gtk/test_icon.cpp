// The window icon of the real GTK layer: only regular files are read (a FIFO
// must not stall the start), anything unreadable leaves the icon as it was,
// and a relative path is read from the program's data folder next to the
// executable once that exists (installed), else from the working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gtk_state.h"
#include "harness.h"
#include "icon.h"

using namespace harness;
namespace fs = std::filesystem;

namespace {

// A square PNG of `size` pixels at `path`.
void write_png(const fs::path &path, int size) {
  GdkPixbuf *p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
  gdk_pixbuf_fill(p, 0xc00000ff);
  ASSERT_TRUE(gdk_pixbuf_save(p, path.c_str(), "png", nullptr, nullptr));
  g_object_unref(p);
}

int icon_width() {
  GdkPixbuf *icon = gtk_window_get_icon(GTK_WINDOW(gtkplat::wMain));
  return icon ? gdk_pixbuf_get_width(icon) : 0;
}

fs::path scratch(const char *name) {
  const char *build = std::getenv("ORBELUNE_BINARY_DIR");
  fs::path dir = fs::path(build ? build : fs::temp_directory_path().c_str()) / "gtk-icon" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(Icon, OnlyRegularFilesAreRead) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      fs::path dir = scratch("kinds");
      const char *source = std::getenv("ORBELUNE_SOURCE_DIR");
      ASSERT_NE(source, nullptr);
      fs::copy_file(fs::path(source) / "art/Orbelune.ico", dir / "Orbelune.ico");
      write_png(dir / "small.png", 16);
      fs::create_symlink(dir / "small.png", dir / "link.png");
      ASSERT_EQ(mkfifo((dir / "fifo.ico").c_str(), 0600), 0);
      fs::create_directory(dir / "folder.ico");
      std::ofstream(dir / "empty.ico").close();
      std::ofstream(dir / "text.ico") << "not an image at all\n";

      // Each case follows the one before: a failure leaves the icon set
      // last, whose width is given.
      struct Case {
        const char *name;
        int result, width;
      } cases[] = {
          {"Orbelune.ico", 1, 128},  // the largest image of the icon file
          {"fifo.ico", 0, 128},     {"folder.ico", 0, 128}, {"empty.ico", 0, 128}, {"text.ico", 0, 128},
          {"absent.ico", 0, 128},   {"link.png", 1, 16},    {"/dev/null", 0, 16},  {"/dev/zero", 0, 16},
      };
      for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::path path = c.name[0] == '/' ? fs::path(c.name) : dir / c.name;
        EXPECT_EQ(table->set_icon(path.c_str()), c.result);
        EXPECT_EQ(icon_width(), c.width);
      }
      EXPECT_EQ(table->set_icon(""), 0);
      EXPECT_EQ(table->set_icon(nullptr), 0);
      EXPECT_EQ(icon_width(), 16);
      fs::remove_all(dir);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

TEST(Icon, RelativePathIsTheInstallationsOnceInstalled) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      // The data folder as the executable finds it; for this test program
      // in the build tree that is a folder of its own, made here.
      fs::path data = gtkplat::program_data_folder();
      ASSERT_FALSE(data.empty());
      char exe[4096] = {};
      ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
      std::string exe_dir = fs::path(exe).parent_path().string() + "/";
      EXPECT_EQ(data.string().rfind(exe_dir, 0), 0u) << data;
      ASSERT_FALSE(fs::exists(data)) << "the build tree has no data folder";

      fs::path cwd = scratch("cwd");
      fs::path before = fs::current_path();
      fs::current_path(cwd);
      fs::create_directories(cwd / "gtk-icon-test");
      write_png(cwd / "gtk-icon-test/icon.png", 24);
      // Not installed: the working folder's file, as in the source tree.
      EXPECT_EQ(table->set_icon("./gtk-icon-test/icon.png"), 1);
      EXPECT_EQ(icon_width(), 24);
      // A FIFO in its place gives nothing, without waiting.
      fs::remove(cwd / "gtk-icon-test/icon.png");
      ASSERT_EQ(mkfifo((cwd / "gtk-icon-test/icon.png").c_str(), 0600), 0);
      EXPECT_EQ(table->set_icon("gtk-icon-test/icon.png"), 0);
      EXPECT_EQ(icon_width(), 24);

      // Installed: the data folder's file, and the working folder is never
      // read, whatever image it holds.
      fs::remove(cwd / "gtk-icon-test/icon.png");
      write_png(cwd / "gtk-icon-test/icon.png", 7);
      fs::path mine = data / "gtk-icon-test";
      fs::create_directories(mine);
      EXPECT_EQ(table->set_icon("./gtk-icon-test/icon.png"), 0) << "only the working folder has it";
      EXPECT_EQ(icon_width(), 24);
      write_png(mine / "icon.png", 48);
      EXPECT_EQ(table->set_icon("./gtk-icon-test/icon.png"), 1);
      EXPECT_EQ(icon_width(), 48);
      // Absolute paths are taken as they stand.
      EXPECT_EQ(table->set_icon((cwd / "gtk-icon-test/icon.png").c_str()), 1);
      EXPECT_EQ(icon_width(), 7);
      EXPECT_EQ(table->set_icon("/gtk-icon-test/icon.png"), 0);

      fs::current_path(before);
      fs::remove_all(cwd);
      fs::remove_all(mine);
      std::error_code ignored;
      fs::remove(data, ignored);  // only when empty: never someone's real folder
      fs::remove(data.parent_path(), ignored);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

}  // namespace
