// Random input for one program's windows through the X test extension:
// pointer moves inside and outside the window, drags, clicks, the wheel,
// the keys the program knows and random ones (never its quit keys),
// resizes down to 1 x 1, 1 x 800 and 800 x 1 and back, unmap and map; for
// the chrome demo also its accelerators, input into the dialogs it opens,
// drops from a second X client and clipboard bytes from xclip (an open
// menu of the demo is closed with Escape, never clicked into, and each of
// its presses and keys is sent only where it is aimed, see guard_input).
// Afterwards it closes any dialog, restores the window and sends the quit
// key.
//
//   storm_driver --window ID --pid PID --profile app|win|demo|windemo --seconds S
//                [--seed N] [--drag-source PROGRAM] [--trace FILE]
//                [--quit-button "L T R B"]
//                [--quit-only 1]   (only the quit key, for a second try)
//
// windemo is the chrome demo under Wine: the win profile's focus and keys,
// presses anywhere in the window (tool bar, tabs, scroll bars, status bar,
// drawing area) except on the Quit button, whose screen rectangle at the
// start is given; the demo's dialogs and boxes get input and are closed as
// a window manager's close box would; the storm ends with a click on Quit.
//
// Prints the seed first, so that a failing run can be replayed, and the
// number of actions of each kind at the end. Exit status: 0 when the storm
// ran and the quit key was sent, 2 when the program ended during the storm,
// 1 for usage or X errors.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

Display *dpy;
Window root;
std::mt19937_64 rng;
std::map<std::string, long> counts;

int pick(int n) { return n <= 0 ? 0 : int(rng() % uint64_t(n)); }
bool chance(int percent) { return pick(100) < percent; }
void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int ignore_x_errors(Display *, XErrorEvent *) { return 0; }  // windows come and go

struct Geometry {
  int x = 0, y = 0, w = 1, h = 1;
};

Geometry geometry(Window w) {
  Geometry g;
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) return g;
  Window child;
  XTranslateCoordinates(dpy, w, root, 0, 0, &g.x, &g.y, &child);
  g.w = a.width;
  g.h = a.height;
  return g;
}

long window_pid(Window w) {
  static Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char *data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
          Success &&
      data && n == 1)
    pid = long(*reinterpret_cast<unsigned long *>(data));
  if (data) XFree(data);
  return pid;
}

std::string window_name(Window w) {
  char *name = nullptr;
  std::string s;
  if (XFetchName(dpy, w, &name) && name) s = name;
  if (name) XFree(name);
  return s;
}

// The viewable top-level windows of a process, the main one left out.
std::vector<Window> other_windows(long pid, Window main) {
  std::vector<Window> out;
  Window r, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, root, &r, &parent, &kids, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    if (kids[i] == main) continue;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable || a.override_redirect) continue;
    if (window_pid(kids[i]) == pid) out.push_back(kids[i]);
  }
  if (kids) XFree(kids);
  return out;
}

// The program's open popup menus: its viewable override-redirect windows on
// the screen (GTK's grab window sits off screen, at negative coordinates).
std::vector<Window> open_menus(long pid) {
  std::vector<Window> out;
  Window r, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, root, &r, &parent, &kids, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable || !a.override_redirect)
      continue;
    if (a.x + a.width <= 0 || a.y + a.height <= 0) continue;
    if (window_pid(kids[i]) == pid) out.push_back(kids[i]);
  }
  if (kids) XFree(kids);
  return out;
}

// The demo's process, whose menus the buttons stay out of.
long menu_pid = -1;
void button(int b, bool down);

// Input for the demo goes only where it is aimed. Checking first and
// sending afterwards leaves a gap in which the program changes its windows
// (a dialog closes, a menu opens, the X focus moves back to the main
// window), and a press meant for a dialog would land on the main window
// underneath, on its toolbar perhaps. So the server is held while the
// target is checked and while the events are sent: the server processes
// the test extension's events of the client that holds it at once and
// decides their delivery then, against the windows and focus just checked.
bool guard_input = false;

bool viewable(Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

// The top-level window (a child of the root) that holds w, or 0.
Window toplevel_of(Window w) {
  while (w && w != root) {
    Window r, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &r, &parent, &kids, &n)) return 0;
    if (kids) XFree(kids);
    if (parent == root) return w;
    w = parent;
  }
  return 0;
}

// Presses button b where the pointer is (and releases it again unless
// `hold`), when the top-level window under the pointer is `target`, the
// pointer lies at least `min_y` pixels below target's top and, for the main
// window, no menu of the demo is open (a menu's items act on the release,
// the overflow menu's Quit among them). False when nothing was sent.
bool press_into(Window target, int min_y, int b, bool hold, bool outside_menus) {
  if (!guard_input) {
    button(b, true);
    if (!hold) button(b, false);
    return true;
  }
  XGrabServer(dpy);
  Window r = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  bool ok = XQueryPointer(dpy, root, &r, &child, &rx, &ry, &wx, &wy, &mask) && child == target;
  if (ok && min_y > 0) {
    int x = 0, y = 0;
    Window c;
    ok = XTranslateCoordinates(dpy, root, target, rx, ry, &x, &y, &c) && y >= min_y;
  }
  if (ok && outside_menus) ok = open_menus(menu_pid).empty();
  if (ok) {
    button(b, true);
    if (!hold) button(b, false);
  }
  XUngrabServer(dpy);
  XSync(dpy, False);
  return ok;
}

// Keys: keycodes whose symbols include a quit key are never pressed.
std::set<KeyCode> forbidden;
std::vector<KeyCode> all_keycodes;
// Keys kept from the main window only: in the demo they would press the
// toolbar's Quit button once the focus reaches it.
std::set<KeyCode> main_forbidden;
bool no_alt_space = false;  // the Windows program: see common_action

void read_keymap(const std::vector<KeySym> &quit_syms) {
  int lo, hi;
  XDisplayKeycodes(dpy, &lo, &hi);
  for (int kc = lo; kc <= hi; ++kc) {
    bool mapped = false;
    for (int level = 0; level < 4; ++level) {
      KeySym s = XkbKeycodeToKeysym(dpy, KeyCode(kc), 0, level);
      if (s == NoSymbol) continue;
      mapped = true;
      for (KeySym q : quit_syms)
        if (s == q) forbidden.insert(KeyCode(kc));
    }
    if (mapped && !forbidden.count(KeyCode(kc))) all_keycodes.push_back(KeyCode(kc));
  }
}

void key_event(KeyCode kc, bool down) { XTestFakeKeyEvent(dpy, kc, down, CurrentTime); }

// Key events in order: the keycode and whether it goes down.
using KeySeq = std::vector<std::pair<KeyCode, bool>>;
void send_keys(const KeySeq &keys) {
  for (const auto &[kc, down] : keys) key_event(kc, down);
}

KeyCode code_of(KeySym s, bool *shift) {
  KeyCode kc = XKeysymToKeycode(dpy, s);
  *shift = kc && XkbKeycodeToKeysym(dpy, kc, 0, 0) != s;
  return kc;
}

// A chord: modifiers down, the key, modifiers up (nothing for a quit key).
KeySeq chord_keys(const std::vector<KeySym> &mods, KeySym s) {
  bool shift = false;
  KeyCode kc = code_of(s, &shift);
  if (!kc || forbidden.count(kc)) return {};
  std::vector<KeyCode> held;
  for (KeySym m : mods) held.push_back(XKeysymToKeycode(dpy, m));
  if (shift) held.push_back(XKeysymToKeycode(dpy, XK_Shift_L));
  KeySeq keys;
  for (KeyCode m : held) keys.push_back({m, true});
  keys.push_back({kc, true});
  keys.push_back({kc, false});
  for (auto it = held.rbegin(); it != held.rend(); ++it) keys.push_back({*it, false});
  return keys;
}
void chord(const std::vector<KeySym> &mods, KeySym s) { send_keys(chord_keys(mods, s)); }

// A second connection, which hears the program's answers to pings.
Display *ping_dpy = nullptr;
long ping_stamp = 0;
long pings_unanswered = 0;

// Waits up to `ms` until the program has handled every event sent to it so
// far. Its toolkit answers a ping, a client message that it reads in turn
// with the other events, by sending it back to the root window.
bool wait_until_handled(Window w, int ms) {
  static Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  static Atom ping = XInternAtom(dpy, "_NET_WM_PING", False);
  if (!ping_dpy) {
    ping_dpy = XOpenDisplay(nullptr);
    if (!ping_dpy) return false;
    XSelectInput(ping_dpy, DefaultRootWindow(ping_dpy), SubstructureNotifyMask);
    XSync(ping_dpy, False);
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(ping);
  e.xclient.data.l[1] = ++ping_stamp;
  e.xclient.data.l[2] = long(w);
  XSendEvent(dpy, w, False, NoEventMask, &e);
  XSync(dpy, False);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    while (XPending(ping_dpy)) {
      XEvent r;
      XNextEvent(ping_dpy, &r);
      if (r.type == ClientMessage && r.xclient.data.l[0] == long(ping) && r.xclient.data.l[1] == ping_stamp &&
          Window(r.xclient.data.l[2]) == w)
        return true;
    }
    sleep_ms(2);
  }
  ++pings_unanswered;
  return false;
}

KeyCode control_l = 0, control_r = 0;

// Sends the keys when `target` is viewable and has the keyboard focus and,
// for the main window, no menu of the demo is open (a menu takes the
// keyboard). False when nothing was sent. See guard_input.
// A chord with Control may start a modal dialog (an accelerator), and GTK
// hands a modal dialog every key that it reads while the dialog is up, the
// main window's too: the storm waits until the program has handled such a
// chord, so that the keys still queued behind it cannot close the new
// dialog before it is seen (a file chooser closed as it opens raises
// criticals inside the toolkit).
bool keys_into(Window target, const KeySeq &keys, bool outside_menus) {
  if (!guard_input) {
    send_keys(keys);
    return true;
  }
  XGrabServer(dpy);
  Window now = 0;
  int revert;
  XGetInputFocus(dpy, &now, &revert);
  bool ok = viewable(target) && (now == target || (now > PointerRoot && toplevel_of(now) == target));
  if (ok && outside_menus) ok = open_menus(menu_pid).empty();
  if (ok) send_keys(keys);
  XUngrabServer(dpy);
  XSync(dpy, False);
  bool control = std::any_of(keys.begin(), keys.end(), [](const auto &k) {
    return k.second && k.first && (k.first == control_l || k.first == control_r);
  });
  if (ok && control) wait_until_handled(target, 2000);
  return ok;
}

// The Windows program under Wine gets the focus as from a window manager,
// with WM_TAKE_FOCUS (Wine's windows ask for it): Wine activates the window
// and sets the X focus itself. The X focus set by another client with
// XSetInputFocus, or lost when the storm unmaps the window, leaves the
// program deactivated in Wine's eyes, and Wine then drops every key until a
// click activates it again: after the storm, the quit key with them.
bool take_focus_protocol = false;
bool window_mapped = true;  // the storm's unmap and map of the main window

// A window manager's message of one of the WM_PROTOCOLS to w.
void send_protocol(Window w, const char *protocol) {
  static Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(dpy, protocol, False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &e);
  XSync(dpy, False);
}

void take_focus(Window w) { send_protocol(w, "WM_TAKE_FOCUS"); }

// Keyboard focus on w. When w goes away the focus goes nowhere: reverting
// to the root would send the next keys to whatever window is under the
// pointer.
bool focus(Window w) {
  if (take_focus_protocol) {
    // An unmapped window cannot have the focus; the keys go nowhere then.
    if (window_mapped) take_focus(w);
    return true;
  }
  XSetInputFocus(dpy, w, RevertToNone, CurrentTime);
  XSync(dpy, False);
  Window now;
  int revert;
  XGetInputFocus(dpy, &now, &revert);
  return now == w;
}

void move_to(int x, int y) { XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime); }

// The Windows demo's Quit button, relative to its main window (left top
// right bottom), with the window: no button is pressed over it during the
// storm, whatever window is on top there.
Window quit_window = 0;
int quit_rect[4] = {0, 0, 0, 0};
bool quit_allowed = false;
long presses_kept_off_quit = 0;

bool pointer_on_quit() {
  if (!quit_window || quit_allowed) return false;
  Window r = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  if (!XQueryPointer(dpy, root, &r, &child, &rx, &ry, &wx, &wy, &mask)) return true;
  int x = 0, y = 0;
  Window c;
  if (!XTranslateCoordinates(dpy, root, quit_window, rx, ry, &x, &y, &c)) return true;
  // A margin for a window that moved a little since the rectangle was read.
  return x >= quit_rect[0] - 4 && x < quit_rect[2] + 4 && y >= quit_rect[1] - 4 && y < quit_rect[3] + 4;
}

void button(int b, bool down) {
  if (down && pointer_on_quit()) {
    ++presses_kept_off_quit;
    return;
  }
  XTestFakeButtonEvent(dpy, unsigned(b), down, CurrentTime);
}

int screen_w() { return DisplayWidth(dpy, DefaultScreen(dpy)); }
int screen_h() { return DisplayHeight(dpy, DefaultScreen(dpy)); }

void point_inside(const Geometry &g) { move_to(g.x + pick(g.w + 1), g.y + pick(g.h + 1)); }

// Buttons go below this many pixels from the window's top: the demo's own
// Quit button sits in its toolbar (its accelerator is kept from the storm
// like every quit key, and the toolbar's other buttons are reached through
// their accelerators instead). The toolbar, and the tabs under it, keep
// their place at the top whatever the window's size.
int keep_top = 0;

// Top of the demo's drawing area, relative to its window, or 0 while the
// window does not show it yet. GTK draws all the widgets of a window into
// that one X window, so the X server knows no child window to ask: the top
// is read from the picture instead, going up from the window's centre
// (the empty drawing area at the start) to the first pixel of another
// colour, the frame that the tabs draw around it.
int drawing_area_top(Window w) {
  Geometry g = geometry(w);
  if (g.w < 64 || g.h < 64) return 0;
  int cx = g.w / 2, cy = g.h / 2;
  XImage *column = XGetImage(dpy, w, cx, 0, 1, unsigned(cy + 1), AllPlanes, ZPixmap);
  XImage *row = XGetImage(dpy, w, g.w / 4, cy, unsigned(g.w / 2), 1, AllPlanes, ZPixmap);
  int top = 0;
  if (column && row) {
    unsigned long blank = XGetPixel(column, 0, cy);
    bool empty = true;  // the middle of the row too: the picture is drawn
    for (int x = 0; x < g.w / 2 && empty; ++x) empty = XGetPixel(row, x, 0) == blank;
    int y = cy;
    while (empty && y > 0 && XGetPixel(column, 0, y - 1) == blank) --y;
    // Something above it (toolbar, tabs), and the blank reaching well down.
    if (empty && y >= 16 && y < cy - 16) top = y;
  }
  if (column) XDestroyImage(column);
  if (row) XDestroyImage(row);
  return top;
}

// The Windows demo's chrome lies along the window's edges: its tool bar
// and tabs at the top (from the Quit button's top on), its status bar at
// the bottom, its scroll bars right and at the bottom of the drawing area.
// Presses go there often, not only as often as the edges' share of the
// window.
bool chrome_edges = false;

// A place for the buttons: inside the window, below keep_top.
void point_for_buttons(const Geometry &g) {
  if (chrome_edges && chance(50)) {
    int band = pick(4);
    if (band == 0) {
      // The tool bar's buttons and the tabs, or anywhere along them.
      int top = std::max(0, std::min(quit_rect[1], g.h));
      int x = chance(50) ? pick(std::min(quit_rect[2] + 40, g.w) + 1) : pick(g.w + 1);
      move_to(g.x + x, g.y + top + pick(std::min(quit_rect[3] - quit_rect[1] + 40, g.h - top) + 1));
    } else if (band == 3) {
      // The right end of the tab strip, its close button.
      move_to(g.x + std::max(0, g.w - 1 - pick(32)), g.y + quit_rect[3] + pick(32));
    } else if (band == 1) {
      move_to(g.x + pick(g.w + 1), g.y + std::max(0, g.h - 1 - pick(48)));
    } else {
      move_to(g.x + std::max(0, g.w - 1 - pick(24)), g.y + pick(g.h + 1));
    }
    return;
  }
  int top = std::min(keep_top, g.h);
  move_to(g.x + pick(g.w + 1), g.y + top + pick(g.h - top + 1));
}

// One action of the kinds every program gets; returns its name.
std::string common_action(Window main, const Geometry &orig, const std::vector<KeySym> &known, bool *mapped) {
  Geometry g = geometry(main);
  bool buttons = keep_top == 0 || g.h > keep_top + 1;  // no room below the toolbar: pointer moves only
  // An unmapped window comes back after a few actions, as a user would
  // bring it back: unmapped as long as mapped, half the storm's input would
  // go nowhere.
  if (!*mapped && chance(20)) {
    XMapWindow(dpy, main);
    *mapped = window_mapped = true;
    return "map";
  }
  int r = pick(100);
  if (r < 25) {
    point_inside(g);
    return "move inside";
  }
  if (r < 30) {
    move_to(pick(screen_w()), pick(screen_h()));
    return "move outside";
  }
  if (r < 50 && !buttons) {
    point_inside(g);
    return "move inside";
  }
  if (r < 38) {
    point_for_buttons(g);
    // Held down: the release goes to the window that took the press,
    // wherever the pointer is by then.
    if (!press_into(main, keep_top, 1, true, true)) return "drag skipped";
    for (int k = 0, n = 1 + pick(8); k < n; ++k) {
      point_for_buttons(g);
      XFlush(dpy);
      sleep_ms(pick(6));
    }
    if (chance(10)) move_to(pick(screen_w()), pick(screen_h()));  // released outside
    button(1, false);
    return "drag";
  }
  if (r < 44) {
    int b = 1 + pick(3);
    point_for_buttons(g);
    if (!press_into(main, keep_top, b, false, true)) return "click skipped";
    return "click";
  }
  if (r < 50) {
    int b = 4 + pick(4);
    point_for_buttons(g);
    if (!press_into(main, keep_top, b, false, true)) return "wheel skipped";
    return "wheel";
  }
  if (r < 72) {
    focus(main);
    bool shift;
    KeySym s = known[size_t(pick(int(known.size())))];
    KeyCode kc = code_of(s, &shift);
    if (!kc || forbidden.count(kc) || main_forbidden.count(kc)) return "known key skipped";
    return keys_into(main, chord_keys({}, s), true) ? "known key" : "known key skipped";
  }
  if (r < 84) {
    focus(main);
    KeyCode kc = all_keycodes[size_t(pick(int(all_keycodes.size())))];
    if (main_forbidden.count(kc)) return "random key skipped";
    static const KeySym kMods[] = {XK_Shift_L, XK_Control_L, XK_Alt_L};
    KeySeq keys;
    KeyCode mod = chance(30) ? XKeysymToKeycode(dpy, kMods[pick(3)]) : 0;
    // Alt+Space opens the Windows program's system menu, whose items close
    // it (a quit path, as Alt+F4), minimise it or start moving it.
    if (no_alt_space && mod == XKeysymToKeycode(dpy, XK_Alt_L) &&
        (XkbKeycodeToKeysym(dpy, kc, 0, 0) == XK_space || XkbKeycodeToKeysym(dpy, kc, 0, 0) == XK_KP_Space))
      return "random key skipped";
    if (mod) keys.push_back({mod, true});
    keys.push_back({kc, true});
    if (chance(5)) {  // held down a while: auto-repeat does not exist in XTest, so press it again
      for (int k = 0; k < 5; ++k) keys.push_back({kc, true});
    }
    keys.push_back({kc, false});
    if (mod) keys.push_back({mod, false});
    return keys_into(main, keys, true) ? "random key" : "random key skipped";
  }
  if (r < 92) {
    static const int kSizes[][2] = {{1, 1}, {1, 800}, {800, 1}};
    int k = pick(5);
    int w = k < 3 ? kSizes[k][0] : k == 3 ? 1 + pick(1600) : orig.w;
    int h = k < 3 ? kSizes[k][1] : k == 3 ? 1 + pick(1000) : orig.h;
    XResizeWindow(dpy, main, unsigned(w), unsigned(h));
    return "resize";
  }
  if (r < 95) {
    if (*mapped)
      XUnmapWindow(dpy, main);
    else
      XMapWindow(dpy, main);
    *mapped = !*mapped;
    window_mapped = *mapped;
    return *mapped ? "map" : "unmap";
  }
  XResizeWindow(dpy, main, unsigned(orig.w), unsigned(orig.h));
  return "resize back";
}

// Input into a dialog of the demo; closes it sometimes. Clicks and keys
// that would no longer reach the dialog are not sent (press_into,
// keys_into): the dialog may close at any moment from input the program is
// still working through.
std::string dialog_action(Window d) {
  Geometry g = geometry(d);
  if (!focus(d)) return "dialog gone";
  int r = pick(100);
  if (r < 30) {
    point_inside(g);
    return press_into(d, 0, 1, false, false) ? "dialog click" : "dialog click skipped";
  }
  KeySeq keys;
  if (r < 60) {
    KeyCode kc = all_keycodes[size_t(pick(int(all_keycodes.size())))];
    keys = {{kc, true}, {kc, false}};
  } else if (r < 70) {
    keys = chord_keys({}, chance(50) ? XK_Tab : XK_space);
  } else {
    return keys_into(d, chord_keys({}, XK_Escape), false) ? "dialog escape" : "dialog key skipped";
  }
  return keys_into(d, keys, false) ? "dialog key" : "dialog key skipped";
}

pid_t spawn(const std::vector<std::string> &args, const std::string *stdin_bytes) {
  int fds[2] = {-1, -1};
  if (stdin_bytes && pipe(fds) != 0) return -1;
  pid_t p = fork();
  if (p == 0) {
    if (stdin_bytes) {
      dup2(fds[0], 0);
      close(fds[1]);
    }
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (stdin_bytes) {
    close(fds[0]);
    ssize_t left = ssize_t(stdin_bytes->size());
    const char *p2 = stdin_bytes->data();
    while (left > 0) {
      ssize_t n = write(fds[1], p2, size_t(left));
      if (n <= 0) break;
      left -= n;
      p2 += n;
    }
    close(fds[1]);
  }
  return p;
}

std::string random_bytes(size_t max) {
  std::string s;
  size_t n = size_t(pick(int(max)));
  int style = pick(3);
  for (size_t k = 0; k < n; ++k) {
    if (style == 0)
      s += char(0x20 + pick(95));
    else if (style == 1)
      s += chance(70) ? char(0x20 + pick(95)) : char(0x80 + pick(128));
    else
      s += char(pick(256));
  }
  return s;
}

// Clipboard bytes from another client, then the demo's paste accelerator.
std::string clipboard_action(Window main) {
  std::string bytes = random_bytes(chance(5) ? 20000 : 200);
  pid_t p = spawn({"xclip", "-selection", "clipboard", "-i", "-loops", "4"}, &bytes);
  if (p > 0) waitpid(p, nullptr, 0);  // xclip serves the selection from a child of its own
  focus(main);
  KeySeq keys = chord_keys({XK_Control_L}, XK_v);
  if (chance(50)) {
    KeySeq copy = chord_keys({XK_Control_L}, XK_c);
    keys.insert(keys.end(), copy.begin(), copy.end());
  }
  return keys_into(main, keys, true) ? "clipboard paste" : "clipboard paste skipped";
}

std::string random_uri() {
  static const char *const kSchemes[] = {"file://", "http://", "ftp://", "mailto:", "", "file:///tmp/"};
  std::string u = kSchemes[pick(6)] + random_bytes(120);
  for (char &c : u)
    if (c == '\0') c = '/';
  return u.empty() ? "x" : u;
}

// A drag from a second X client onto the demo's drawing area.
std::string drop_action(const std::string &source, Window main, long demo_pid) {
  std::vector<std::string> args = {source, std::to_string(screen_w() - 300), "50"};
  for (int k = 0, n = 1 + pick(4); k < n; ++k) args.push_back(random_uri());
  pid_t p = spawn(args, nullptr);
  if (p <= 0) return "drop failed";
  Window src = 0;
  for (int k = 0; k < 100 && !src; ++k) {
    sleep_ms(20);
    for (Window w : other_windows(long(p), 0))
      if (window_name(w) == "Drag source") src = w;
  }
  std::string what = "drop";
  if (src) {
    Geometry s = geometry(src), m = geometry(main);
    move_to(s.x + s.w / 2, s.y + s.h / 2);
    XSync(dpy, False);
    if (!press_into(src, 0, 1, true, false)) {
      kill(p, SIGTERM);
      waitpid(p, nullptr, 0);
      return "drop skipped";
    }
    for (int step = 1; step <= 10; ++step) {
      move_to(s.x + s.w / 2 + (m.x + m.w / 2 - s.x - s.w / 2) * step / 10,
              s.y + s.h / 2 + (m.y + m.h / 2 - s.y - s.h / 2) * step / 10);
      XSync(dpy, False);
      sleep_ms(25);
    }
    sleep_ms(100);
    move_to(m.x + m.w / 2 + 5, m.y + m.h / 2 + 5);
    XSync(dpy, False);
    sleep_ms(100);
    button(1, false);
    XSync(dpy, False);
  } else {
    what = "drop without source window";
  }
  for (int k = 0; k < 50; ++k) {
    if (waitpid(p, nullptr, WNOHANG) == p) return what;
    sleep_ms(20);
  }
  kill(p, SIGTERM);
  waitpid(p, nullptr, 0);
  (void)demo_pid;
  return what;
}

bool alive(long pid) { return kill(pid_t(pid), 0) == 0; }

// The Windows demo's dialogs: Escape does not close every one of them (a
// yes/no box, the demo's own dialog), so the storm asks as a window
// manager's close box does, and answers No where the box offers no close.
bool close_box_protocol = false;

// One try at closing a dialog: Escape, then for the Windows demo the close
// box and the No key (a question's answer), each only while it is still
// there.
void close_one(long pid, Window main, Window d) {
  auto still_open = [&] {
    std::vector<Window> now = other_windows(pid, main);
    return std::find(now.begin(), now.end(), d) != now.end();
  };
  focus(d);
  chord({}, XK_Escape);
  XSync(dpy, False);
  if (!close_box_protocol) return;
  sleep_ms(100);
  if (still_open()) send_protocol(d, "WM_DELETE_WINDOW");
  sleep_ms(100);
  if (still_open()) {
    focus(d);
    chord({}, XK_n);
  }
}

// The program's dialogs closed, the newest first, until none is left or
// after the given number of tries.
void close_dialogs(long pid, Window main, int tries) {
  for (int k = 0; k < tries; ++k) {
    std::vector<Window> dialogs = other_windows(pid, main);
    if (dialogs.empty()) break;
    close_one(pid, main, dialogs.back());
    XSync(dpy, False);
    sleep_ms(100);
  }
}

// The quit key into the main window: q, or Ctrl+Q for the demo. The quit
// keys are kept from the storm; this presses them past the filter.
void send_quit(Window main, bool demo) {
  forbidden.clear();
  if (quit_window) {
    // No accelerators on that layer: the Quit button, clicked.
    quit_allowed = true;
    Geometry g = geometry(main);
    move_to(g.x + (quit_rect[0] + quit_rect[2]) / 2, g.y + (quit_rect[1] + quit_rect[3]) / 2);
    XSync(dpy, False);
    sleep_ms(50);
    button(1, true);
    button(1, false);
    XSync(dpy, False);
    return;
  }
  focus(main);
  if (demo)
    chord({XK_Control_L}, XK_q);
  else
    chord({}, XK_q);
  XSync(dpy, False);
}

}  // namespace

int main(int argc, char **argv) {
  Window main_window = 0;
  long pid = -1;
  FILE *trace = nullptr;  // one line per action, with its time
  bool quit_only = false;
  std::string profile = "app", drag_source, quit_button;
  double seconds = 60;
  uint64_t seed = std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32);
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--window")
      main_window = Window(std::strtoul(v.c_str(), nullptr, 0));
    else if (a == "--pid")
      pid = std::strtol(v.c_str(), nullptr, 10);
    else if (a == "--profile")
      profile = v;
    else if (a == "--seconds")
      seconds = std::strtod(v.c_str(), nullptr);
    else if (a == "--seed")
      seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--drag-source")
      drag_source = v;
    else if (a == "--trace")
      trace = std::fopen(v.c_str(), "w");
    else if (a == "--quit-only")
      quit_only = v != "0";
    else if (a == "--quit-button")
      quit_button = v;
  }
  std::printf("storm: seed %llu (replay with --seed %llu)\n", (unsigned long long)seed,
              (unsigned long long)seed);
  std::fflush(stdout);
  rng.seed(seed);
  if (!main_window || pid <= 0) {
    std::fprintf(stderr,
                 "usage: storm_driver --window ID --pid PID [--profile app|demo] [--seconds S] [--seed N]\n");
    return 1;
  }
  dpy = XOpenDisplay(nullptr);
  int ev, er, maj, min;
  if (!dpy || !XTestQueryExtension(dpy, &ev, &er, &maj, &min)) {
    std::fprintf(stderr, "storm: no X display with the test extension\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_errors);
  root = DefaultRootWindow(dpy);
  bool windemo = profile == "windemo";
  bool demo = profile == "demo" || windemo;
  // The visualiser ends on q and x in either case; the demo on its Quit
  // accelerator, Ctrl+Q.
  // The Windows program also ends on Alt+F4 (Wine closes the window):
  // its F4 key is kept from the storm too.
  if (profile == "win") {
    read_keymap({XK_q, XK_Q, XK_x, XK_X, XK_F4});
    take_focus_protocol = true;
    no_alt_space = true;
  } else if (windemo) {
    // Alt+F4 closes the main window, so ends the demo.
    read_keymap({XK_F4});
    take_focus_protocol = true;
    no_alt_space = true;
    close_box_protocol = true;
    Geometry g = geometry(main_window);
    int l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(quit_button.c_str(), "%d %d %d %d", &l, &t, &r, &b) != 4 || r <= l || b <= t) {
      std::fprintf(stderr, "storm: the windemo profile needs --quit-button \"L T R B\"\n");
      return 1;
    }
    quit_window = main_window;
    chrome_edges = true;
    quit_rect[0] = l - g.x, quit_rect[1] = t - g.y, quit_rect[2] = r - g.x, quit_rect[3] = b - g.y;
  } else {
    read_keymap({XK_q, XK_Q, XK_x, XK_X});
  }
  std::vector<KeySym> known;
  if (demo) {
    known = {XK_Escape, XK_Tab, XK_a, XK_Left, XK_Right, XK_Up, XK_Down, XK_Page_Up, XK_Page_Down, XK_Home};
    for (KeySym s : {XK_Return, XK_KP_Enter, XK_ISO_Enter, XK_space, XK_KP_Space})
      if (KeyCode kc = XKeysymToKeycode(dpy, s)) main_forbidden.insert(kc);
  } else {
    known = {XK_c, XK_r, XK_space, XK_plus, XK_minus,  XK_d,    XK_0,  XK_asterisk, XK_1,      XK_2,
             XK_3, XK_4, XK_5,     XK_6,    XK_Insert, XK_Home, XK_F1, XK_Left,     XK_Escape, XK_Tab};
  }
  // Open (o) and Save As (a) only now and then: their file choosers are
  // given time before they are closed (below), a storm of them would be
  // mostly waiting.
  static const KeySym kAccelerators[] = {XK_g, XK_n, XK_c, XK_v, XK_k, XK_f,
                                         XK_s, XK_t, XK_d, XK_p, XK_o, XK_a};

  Geometry orig = geometry(main_window);
  if (quit_only) {  // the quit key again, for a program still busy with the storm
    // A dialog that the program opened only after the storm's end (from
    // input it was still working through) would keep the quit key from the
    // main window: it is closed first.
    if (demo) close_dialogs(pid, main_window, 50);
    send_quit(main_window, demo);
    return 0;
  }
  if (demo && !windemo) {
    // The program may still be drawing its first pictures (slowly under
    // valgrind).
    for (int k = 0; k < 300 && !keep_top; ++k) {
      keep_top = drawing_area_top(main_window);
      if (!keep_top) sleep_ms(100);
    }
    if (!keep_top) {
      std::fprintf(stderr, "storm: the demo's drawing area was not found in its window\n");
      return 1;
    }
    menu_pid = pid;
    guard_input = true;
    control_l = XKeysymToKeycode(dpy, XK_Control_L);
    control_r = XKeysymToKeycode(dpy, XK_Control_R);
  }
  bool mapped = true;
  long actions = 0;
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto dialog_since = std::chrono::steady_clock::now();
  bool in_dialog = false;
  Window chooser = 0;  // the file chooser on screen, and since when
  auto chooser_since = dialog_since;
  if (trace) {
    // Wall-clock start, to line the actions up with the program's log.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(trace, "# started at %lld.%03ld (seconds since the epoch)\n", (long long)now.tv_sec,
                 now.tv_nsec / 1000000);
    if (keep_top) std::fprintf(trace, "# buttons %d pixels or more below the window's top\n", keep_top);
  }
  while (elapsed() < seconds) {
    if (!alive(pid)) {
      std::printf("storm: the program ended during the storm after %ld actions, %.1f s (seed %llu)\n",
                  actions, elapsed(), (unsigned long long)seed);
      return 2;
    }
    std::string what, what_detail;
    std::vector<Window> dialogs = demo ? other_windows(pid, main_window) : std::vector<Window>{};
    if (!dialogs.empty()) {
      if (!in_dialog) dialog_since = std::chrono::steady_clock::now();
      in_dialog = true;
      double open_for =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - dialog_since).count();
      // A dialog open for long is closed, whatever the random input does.
      // The toolkit's own choosers and print dialog are only closed: under
      // random input they assert inside GTK (the print dialog on keys while
      // no printer is chosen, the file chooser in its folder handling),
      // criticals in code that is none of this program's.
      std::string title = window_name(dialogs.back());
      bool file = title == "Open File" || title == "Save File As";
      bool stock = file || title == "Print" || title == "Use Font";
      // Under Wine the common dialogs are only closed too: random keys in
      // a file dialog would rename and delete files, on the host's disk.
      if (windemo) {
        file = false;
        stock = title == "Open" || title == "Save As" || title == "Print" || title == "Font" ||
                title == "Print to File" || title.empty();
      }
      if (file && chooser != dialogs.back()) {
        chooser = dialogs.back();
        chooser_since = std::chrono::steady_clock::now();
      }
      // GTK's file chooser loads its folder in steps from the main loop, and
      // one closed before that is done gets the steps after it is destroyed
      // (criticals on freed widgets in the toolkit, then more from those):
      // it is left alone for a while first, as a user would look at it.
      if (file &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - chooser_since).count() < 1.5) {
        sleep_ms(20);
        continue;  // not an action
      } else if (open_for > 4 || stock) {
        close_one(pid, main_window, dialogs.back());
        what = "dialog escape";
      } else {
        what = dialog_action(dialogs.back());
      }
      if (what == "dialog escape") {
        // As a user would, wait for the dialog to go before going on.
        XSync(dpy, False);
        for (int k = 0; k < 25; ++k) {
          std::vector<Window> now = other_windows(pid, main_window);
          if (std::find(now.begin(), now.end(), dialogs.back()) == now.end()) break;
          sleep_ms(20);
        }
      }
      what_detail = title;
    } else {
      in_dialog = false;
      int r = pick(1000);
      if (demo && !open_menus(pid).empty()) {
        // The toolbar's overflow menu holds the demo's Quit button too: it
        // is closed as a user would, never clicked into.
        chord({}, XK_Escape);
        XSync(dpy, False);
        for (int k = 0; k < 25 && !open_menus(pid).empty(); ++k) sleep_ms(20);
        what = "menu escape";
      } else if (demo && !windemo && r < 40) {
        focus(main_window);
        KeySym a = kAccelerators[pick(int(sizeof kAccelerators / sizeof *kAccelerators))];
        if (a == XK_p && !chance(20)) a = XK_g;  // the print dialog is slow: now and then
        if ((a == XK_o || a == XK_a) && !chance(10)) a = XK_n;
        KeySeq keys = chord_keys(a == XK_n && chance(50) ? std::vector<KeySym>{XK_Control_L, XK_Shift_L}
                                                         : std::vector<KeySym>{XK_Control_L},
                                 a);
        what = keys_into(main_window, keys, true) ? "accelerator" : "accelerator skipped";
      } else if (demo && !windemo && r < 50) {
        what = clipboard_action(main_window);
      } else if (demo && !windemo && r < 53 && !drag_source.empty()) {
        if (!mapped) {
          XMapWindow(dpy, main_window);
          mapped = window_mapped = true;
        }
        what = drop_action(drag_source, main_window, pid);
      } else {
        what = common_action(main_window, orig, known, &mapped);
      }
    }
    XSync(dpy, False);
    ++counts[what];
    ++actions;
    if (trace) std::fprintf(trace, "%.3f %s %s\n", elapsed(), what.c_str(), what_detail.c_str());
    if (chance(30)) sleep_ms(pick(15));
    // Wine draws far slower than the X server takes input: keep the queue
    // of unhandled input short enough that the quit key is reached.
    if (profile == "win" || windemo) sleep_ms(4);
  }
  double storm_time = elapsed();

  // Back to a usable window, every dialog closed, then the quit key.
  if (!mapped) XMapWindow(dpy, main_window);
  window_mapped = true;
  XResizeWindow(dpy, main_window, unsigned(orig.w), unsigned(orig.h));
  XSync(dpy, False);
  if (demo) close_dialogs(pid, main_window, 200);
  sleep_ms(300);
  if (!alive(pid)) {
    std::printf("storm: the program ended before the quit key (seed %llu)\n", (unsigned long long)seed);
    return 2;
  }
  send_quit(main_window, demo);
  std::printf("storm: %ld actions in %.1f s (seed %llu):", actions, storm_time, (unsigned long long)seed);
  for (const auto &[name, n] : counts) std::printf(" %s %ld,", name.c_str(), n);
  std::printf(" then the quit key\n");
  if (guard_input) std::printf("storm: %ld pings unanswered within 2 s\n", pings_unanswered);
  if (quit_window) std::printf("storm: %ld presses kept off the Quit button\n", presses_kept_off_quit);
  XCloseDisplay(dpy);
  return 0;
}
