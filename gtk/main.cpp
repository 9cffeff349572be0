// Program entry of the GTK programs: --help and --version are answered
// before GTK starts (no display needed); everything else lives in the library.
#include "gtk_entry.h"
#include "info_options.h"

int main(int argc, char **argv) {
  if (int code = plat::answer_info_request(argc, argv, platform_app_about()); code >= 0) return code;
  return gtkplat::run(argc, argv);
}
