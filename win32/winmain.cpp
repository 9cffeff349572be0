// Program entry of the Windows programs: everything else lives in the layer.
#include "win32_entry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdline, int) {
  return win32plat::run(instance, cmdline);
}
