// Where a widget shows on the screen, for checks that a window or a button
// can be reached at all.
#ifndef ORBELUNE_TESTS_SCREEN_PLACE_H
#define ORBELUNE_TESTS_SCREEN_PLACE_H

#include <gtk/gtk.h>

#include <ostream>

namespace support {

struct ScreenPlace {
  int x = 0, y = 0, w = 0, h = 0;  // in root-window pixels
  bool on_screen = false;          // wholly inside the screen
};

// The widget's allocation in root-window pixels (a top-level window or a
// widget inside one); nothing on the screen for a widget without a window.
ScreenPlace screen_place(GtkWidget *widget);

inline std::ostream &operator<<(std::ostream &out, const ScreenPlace &p) {
  return out << p.w << "x" << p.h << " at " << p.x << "," << p.y;
}

}  // namespace support

#endif
