// A second X client that holds the keyboard (or the pointer) for a while,
// as another program's menu or a screen locker would:
//   grab_holder keyboard|pointer SECONDS
// Prints "grabbed" once the grab is in place, exits 1 when the server
// refused it.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: grab_holder keyboard|pointer SECONDS\n");
    return 2;
  }
  Display *dpy = XOpenDisplay(nullptr);
  if (!dpy) return 1;
  Window root = DefaultRootWindow(dpy);
  bool pointer = std::strcmp(argv[1], "pointer") == 0;
  int rc = pointer ? XGrabPointer(dpy, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime)
                   : XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  XSync(dpy, False);
  if (rc != GrabSuccess) return 1;
  std::printf("grabbed\n");
  std::fflush(stdout);
  usleep(useconds_t(std::atof(argv[2]) * 1e6));
  XCloseDisplay(dpy);  // ends the grab
  return 0;
}
