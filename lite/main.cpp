// The entry of the programs on the minimal layer: --help and --version are
// answered before GDK starts (no display needed).
#include "info_options.h"
#include "lite_state.h"

int main(int argc, char **argv) {
  if (int code = plat::answer_info_request(argc, argv, platform_app_about()); code >= 0) return code;
  return liteplat::run(argc, argv);
}
