// A services table whose slots record every call with its arguments and its
// formatted text, for running the real application without a window.
#ifndef ORBELUNE_TESTS_APP_RECORDING_TABLE_H
#define ORBELUNE_TESTS_APP_RECORDING_TABLE_H

#include <string>
#include <vector>

#include "plat_services.h"

namespace rec {

struct Color {
  double r = 0, g = 0, b = 0;
  bool operator==(const Color &o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Call {
  std::string slot;          // slot name, e.g. "line"
  std::vector<long long> i;  // int arguments in order
  std::vector<double> d;     // double arguments (colours, point arrays: xs then ys)
  std::string text;          // formatted text of textout / lenpixels, path of set_icon
  std::string fmt;           // the format handed over
  Color fg;                  // foreground colour when the call was made
};

// What the fake layer answers.
struct Config {
  int width = 800, height = 600;
  int fontw = 10, fonth = 10;
  int char_width = 8;   // lenpixels: pixels per character (code point)
  double now = 1000.0;  // seconds of the fake clock
};

extern Config config;
extern std::vector<Call> calls;
// The callback and period of every timed_call.
struct Timed {
  int ms;
  int (*fn)(void *);
  void *user;
};
extern std::vector<Timed> timed;

// A fresh table (filled slots, zeroed header) and empty records; also puts
// the application back to its initial state and hands the table to it.
plat_services *reset();
// Calls of one slot, in order.
std::vector<Call> of(const std::string &slot);
// textout calls whose text equals / contains s.
std::vector<Call> texts_equal(const std::string &s);
const Call *text_containing(const std::string &s);
// Advances the fake clock.
void advance(double seconds);

}  // namespace rec

#endif
