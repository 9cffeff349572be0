// The visualiser on a steady clock, for pictures that come out the same on
// every run and every machine (unitcircle-gtk-steady, unitcircle-web-steady).
// The program's own sources are linked with --wrap=ongui_begin and
// --wrap=onredraw:
//  - the services table's clock reads a time that advances by 5 ms with
//    each repaint instead of the wall clock, so the samples' times, the
//    intervals and the measured speed follow the frames, not the machine;
//  - after ROTATION_FRAMES frames of rotation the picture holds still (P
//    neither turns nor records any more) and the clock jumps past the
//    caret's first ten seconds, so the caret goes as it does for a user who
//    waits, and no blink phase shows; then the window title gains
//    "(still)", for which the demonstrations wait before the screenshot.
// Everything else, input included, is the shipped program's.
#include "plat_services.h"
#include "unitcircle.h"

extern "C" void __real_ongui_begin(plat_services *t);
extern "C" void __real_onredraw(plat_services *t, const int *rect);

namespace {

constexpr long long STEP_US = 5000;
constexpr int ROTATION_FRAMES = 1600;          // 8 s of samples
constexpr long long CARET_JUMP_US = 11000000;  // past the caret's ten seconds
constexpr const char *STILL_TITLE = "Orbelune: Unit Circle (still)";

long long now_us = 0;
int rotation_frames = 0;
bool still = false;

struct timeval steady_time() {
  struct timeval tv {};
  tv.tv_sec = static_cast<decltype(tv.tv_sec)>(now_us / 1000000);
  tv.tv_usec = static_cast<decltype(tv.tv_usec)>(now_us % 1000000);
  return tv;
}

float steady_delta(struct timeval stamp) {
  long long then = static_cast<long long>(stamp.tv_sec) * 1000000 + stamp.tv_usec;
  return static_cast<float>(static_cast<double>(now_us - then) / 1e6);
}

}  // namespace

// The layer has filled the table by now; the caret's ten seconds start here.
extern "C" void __wrap_ongui_begin(plat_services *t) {
  if (t) {
    t->time = steady_time;
    t->time_delta = steady_delta;
  }
  __real_ongui_begin(t);
}

extern "C" void __wrap_onredraw(plat_services *t, const int *rect) {
  unitcircle::State &st = unitcircle::state();
  bool freezing = false;
  if (!still && st.swDoRotate && ++rotation_frames > ROTATION_FRAMES) {
    still = freezing = true;
    now_us += CARET_JUMP_US;
  }
  if (!still) {
    now_us += STEP_US;
    __real_onredraw(t, rect);
    return;
  }
  // The last frame again: no turn, no new sample.
  int rotate = st.swDoRotate, wave = st.swDoWave;
  st.swDoRotate = st.swDoWave = 0;
  __real_onredraw(t, rect);
  st.swDoRotate = rotate;
  st.swDoWave = wave;
  // Said once the still picture is drawn.
  if (freezing && t && t->set_title) t->set_title(STILL_TITLE);
}
