// A sys_services record whose slots record every call with its arguments
// and formatted text, for running the real application without a display.
#ifndef ORBELUNE_TESTS_LITE_RECORDING_H
#define ORBELUNE_TESTS_LITE_RECORDING_H

#include <string>
#include <vector>

#include "sys_services.h"

namespace recording {

struct Call {
  std::string slot;
  std::vector<int> args;
  std::string text;  // formatted text of textout and lenpixels, font name of sys_fontmetric
  int color[3];      // foreground colour in force when the call was made
};

struct Recorder {
  std::vector<Call> calls;
  int maxx = 800, maxy = 600;
  int fontw = 8, fonth = 17;  // what sys_fontwdt / sys_fonthgt answer
  int timer_ms = 0;           // the one repaint timer, as the layer keeps it
  int fg[3] = {0, 0, 0};

  std::vector<Call> of(const std::string &slot) const;
};

extern Recorder rec;

// The application's record (platform_app_init) with the recording slots
// and a colour range of 65535, as the layer would fill it.
sys_services *make_record();

}  // namespace recording

#endif
