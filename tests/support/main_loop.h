// Driving the GLib main loop from inside a test's script, which itself runs
// from the loop of the layer under test.
#ifndef ORBELUNE_TESTS_MAIN_LOOP_H
#define ORBELUNE_TESTS_MAIN_LOOP_H

#include <functional>

namespace support {

// Iterates the main loop until pred() holds or the time is up.
bool wait_until(const std::function<bool()> &pred, double seconds = 10);
// Iterates the main loop for the given time.
void pump(double seconds);
// Lets the X server catch up and dispatches everything that is ready.
void drain();

}  // namespace support

#endif
