// Runs the Win32 layer in the test program with callbacks of the test's own:
// each hook is called from the matching application callback while the
// layer runs, and the recording stand-in for blitra.dll tells what reached
// the library.
#ifndef ORBELUNE_WIN32_LAYER_HARNESS_H
#define ORBELUNE_WIN32_LAYER_HARNESS_H

#include <functional>
#include <string>
#include <vector>

#include "plat_services.h"

namespace harness {

struct Hooks {
  std::function<void(plat_services *)> app_init;
  std::function<void(plat_services *)> begin;
  std::function<void(plat_services *, const int *)> redraw;
  std::function<void(plat_services *, int)> key;
  std::function<void(plat_services *, int, int)> skey;
  std::function<void(plat_services *, int, int, int)> mouse;
  std::function<void(plat_services *, int, double)> scrollbar;
  std::function<int(plat_services *)> gui_exit;
  std::function<void(plat_services *)> destroy;
};
extern Hooks hooks;

// Runs the layer (win32plat::run) with these hooks and the command line;
// returns its exit status. The hooks are cleared afterwards.
int run(Hooks h, const char *cmdline = "");

// The stand-in's record since the last clear, one call per line.
std::string log();
void clear_log();
// Lines of the record that start with prefix.
std::vector<std::string> calls(const std::string &prefix);

// Pumps the layer's messages for about ms milliseconds (doevents + sleep).
void pump(int ms);

}  // namespace harness

#endif
