// Keyboard, pointer (mouse, pen and touch), wheel and focus events of the
// page turned into onkey, onskey and onmouse with the contract's codes.
// Decided here: the key codes, the modifiers, which keys are the browser's
// and the wheel's notches. The page's library (orbelune.js) decides which
// events reach the layer and what a finger or a button change means.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "modifiers.h"
#include "saturate.h"
#include "utf8_decode.h"
#include "web_core.h"
#include "web_exports.h"

namespace webplat {

namespace {

plat::Modifiers mods;  // __kbd_ctrl, __kbd_shift, __kbd_alt
int __in_key_press = 0;
int mouseX = 0, mouseY = 0;
int mouseB = MOUSE_MOVE;
// Wheel distance not yet given as a notch, in CSS pixels.
double wheel_rest = 0;

// Longer than any key name a browser gives (the longest are about 25
// letters): such a name is no key.
constexpr std::size_t kMaxKeyName = 96;

struct KeyName {
  const char *name;  // KeyboardEvent.key
  int code;
  bool modifier;
};

const KeyName key_table[] = {
    {"ArrowUp", KEY_UP, false},
    {"ArrowDown", KEY_DOWN, false},
    {"ArrowLeft", KEY_LEFT, false},
    {"ArrowRight", KEY_RIGHT, false},
    {"PageUp", KEY_PAGE_UP, false},
    {"PageDown", KEY_PAGE_DOWN, false},
    {"Home", KEY_HOME, false},
    {"End", KEY_END, false},
    {"Insert", KEY_INSERT, false},
    {"Delete", KEY_DELETE, false},
    {"Backspace", KEY_BACKSPACE, false},
    {"Escape", KEY_ESCAPE, false},
    {"Tab", KEY_TAB, false},
    {"Shift", KEY_SHIFT, true},
    {"Control", KEY_CONTROL, true},
    {"Alt", KEY_ALT, true},
    {"Meta", KEY_SUPER, true},
    {"OS", KEY_SUPER, true},
};
constexpr int kKeys = int(sizeof key_table / sizeof key_table[0]);
// Special keys whose press the program got, so that it gets their release
// and no release of a press that went to the browser.
bool key_down[kKeys] = {};

const KeyName *find_key(const char *name) {
  if (!name) return nullptr;
  for (const KeyName &k : key_table)
    if (std::strcmp(k.name, name) == 0) return &k;
  return nullptr;
}

bool key_name_ok(const char *name) { return name && strnlen(name, kMaxKeyName + 1) <= kMaxKeyName; }

// Reports modifiers that changed while the events went elsewhere. The
// modifier whose own key this event is reports itself.
void sync_modifiers(const KeyName *self, int ctrl, int shift, int alt) {
  for (const plat::ModifierChange &c : mods.sync(ctrl, shift, alt, self ? self->code : 0))
    onskey(fwplat, c.code, c.down);
}

}  // namespace

}  // namespace webplat

using namespace webplat;

extern "C" {

// A key went down. Keys typed with Control, Alt or Meta are the browser's
// (reload, zoom, closing the tab, going back), Tab and Shift+Tab move the
// focus; the characters of AltGr (which some systems report as Control and
// Alt) are the program's. A printable key is left alone so that its
// character event (with the text typed) follows.
int web_key_down(const char *key, int numpad_enter, int ctrl, int shift, int alt, int meta, int altgr) {
  if (!fwplat || __quitting || __in_key_press || !key_name_ok(key)) return WEB_KEY_DEFAULT;
  const KeyName *k = find_key(key);
  sync_modifiers(k, ctrl, shift, alt);
  const bool browsers = (ctrl || alt || meta) && !altgr;
  int answer = WEB_KEY_DEFAULT;
  __in_key_press = 1;
  if (k && k->modifier) {
    // Reported, and left to the browser, which needs them for its own keys.
    mods.key(k->code, true);
    onskey(fwplat, k->code, 1);
  } else if (k) {
    if (browsers || k->code == KEY_TAB) {
      answer = WEB_KEY_BROWSER;
    } else {
      key_down[k - key_table] = true;
      onskey(fwplat, k->code, 1);
      answer = WEB_KEY_PREVENT;
    }
  } else if (browsers) {
    answer = WEB_KEY_BROWSER;
  } else if (std::strcmp(key, "Enter") == 0) {
    onkey(fwplat, numpad_enter ? '\r' : '\n');
    answer = WEB_KEY_PREVENT;
  } else if (plat::utf8_single(key, std::strlen(key)) < 0) {
    onkey(fwplat, 0);  // a key without a character: function keys and the like
  }
  __in_key_press = 0;
  return answer;
}

// A character was typed (the page's character event).
void web_key_char(int cp) {
  if (!fwplat || __quitting || __in_key_press) return;
  __in_key_press = 1;
  onkey(fwplat, cp);
  __in_key_press = 0;
}

int web_key_up(const char *key, int ctrl, int shift, int alt) {
  if (!fwplat || __quitting || !key_name_ok(key)) return 0;
  const KeyName *k = find_key(key);
  sync_modifiers(k, ctrl, shift, alt);
  if (!k) return 0;
  if (k->modifier) {
    mods.key(k->code, false);
    onskey(fwplat, k->code, 0);
    return 0;
  }
  if (!key_down[k - key_table]) return 0;
  key_down[k - key_table] = false;
  onskey(fwplat, k->code, 0);
  return 1;
}

// A program callback that trapped left the guard set: the page clears it,
// so that the keys still arrive.
void web_key_reset() { __in_key_press = 0; }

// Pointer events: kind 0 move, 1 press, 2 release (a cancelled touch is a
// release); button 0 is the left button, the pen's tip and a finger.
void web_pointer(int kind, double x, double y, int button) {
  if (!fwplat || __quitting) return;
  mouseX = saturate_int(x);
  mouseY = saturate_int(y);
  if (kind == 1) {
    mouseB = button == 0 ? MOUSE_LEFT_DOWN : MOUSE_OTHER_DOWN;
    onmouse(fwplat, mouseX, mouseY, mouseB);
  } else if (kind == 2) {
    mouseB = button == 0 ? MOUSE_LEFT_UP : MOUSE_OTHER_UP;
    onmouse(fwplat, mouseX, mouseY, mouseB);
    mouseB = MOUSE_MOVE;
  } else {
    onmouse(fwplat, mouseX, mouseY, mouseB);
  }
}

// The wheel by distance (touchpads send many small steps, some mice one
// large one): a notch per 100 CSS px, a line a third of that and a page a
// notch (as a wheel's notch scrolls three lines or a page), what is left
// carried to the next event; at most three notches from one event, and a
// turn the other way starts afresh. The notches report the position of the
// last pointer event.
void web_wheel(double delta, int mode) {
  if (!fwplat || __quitting || !std::isfinite(delta) || delta == 0) return;
  constexpr double kNotch = 100;
  constexpr int kMostNotches = 3;
  double px = mode == 1 ? delta * kNotch / 3 : mode == 2 ? delta * kNotch : delta;
  if (wheel_rest != 0 && (px > 0) != (wheel_rest > 0)) wheel_rest = 0;
  wheel_rest += px;
  double whole = std::trunc(wheel_rest / kNotch);
  int notches = int(std::clamp(whole, double(-kMostNotches), double(kMostNotches)));
  wheel_rest = std::fmod(wheel_rest, kNotch);
  for (int i = 0; i < std::abs(notches) && fwplat && !__quitting; ++i)
    onmouse(fwplat, mouseX, mouseY, notches < 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN);
}

void web_focus(int in) {
  if (!fwplat || __quitting) return;
  caret_focus(in != 0);
}

}  // extern "C"
