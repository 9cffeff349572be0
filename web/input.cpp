// Keyboard, pointer (mouse, pen and touch), wheel and focus events of the
// page turned into onkey, onskey and onmouse with the contract's codes. The
// page's library forwards the events as they come; what they mean is
// decided here.
#include <emscripten.h>

#include <cstring>

#include "saturate.h"
#include "web_core.h"
#include "web_exports.h"

namespace webplat {

namespace {

int __kbd_ctrl = 0, __kbd_shift = 0, __kbd_alt = 0;
int __in_key_press = 0;
int mouseX = 0, mouseY = 0;
int mouseB = MOUSE_MOVE;
// A character delivered with its key press (Control, Alt or Meta held),
// whose character event, if the browser sends one, is not delivered again.
int delivered_char = -1;

struct KeyName {
  const char *name;  // KeyboardEvent.key
  int code;
  int *flag;
};

const KeyName key_table[] = {
    {"ArrowUp", KEY_UP, nullptr},
    {"ArrowDown", KEY_DOWN, nullptr},
    {"ArrowLeft", KEY_LEFT, nullptr},
    {"ArrowRight", KEY_RIGHT, nullptr},
    {"PageUp", KEY_PAGE_UP, nullptr},
    {"PageDown", KEY_PAGE_DOWN, nullptr},
    {"Home", KEY_HOME, nullptr},
    {"End", KEY_END, nullptr},
    {"Insert", KEY_INSERT, nullptr},
    {"Delete", KEY_DELETE, nullptr},
    {"Backspace", KEY_BACKSPACE, nullptr},
    {"Escape", KEY_ESCAPE, nullptr},
    {"Tab", KEY_TAB, nullptr},
    {"Shift", KEY_SHIFT, &__kbd_shift},
    {"Control", KEY_CONTROL, &__kbd_ctrl},
    {"Alt", KEY_ALT, &__kbd_alt},
    {"Meta", KEY_SUPER, nullptr},
    {"OS", KEY_SUPER, nullptr},
};

const KeyName *find_key(const char *name) {
  if (!name) return nullptr;
  for (const KeyName &k : key_table)
    if (std::strcmp(k.name, name) == 0) return &k;
  return nullptr;
}

// Reports modifiers that changed while the events went elsewhere. The
// modifier whose own key this event is reports itself (`self`).
void sync_modifiers(const KeyName *self, int ctrl, int shift, int alt) {
  struct Mod {
    int held;
    int code;
    int *flag;
  };
  const Mod mods[] = {
      {ctrl, KEY_CONTROL, &__kbd_ctrl}, {shift, KEY_SHIFT, &__kbd_shift}, {alt, KEY_ALT, &__kbd_alt}};
  for (const Mod &m : mods) {
    if (self && self->flag == m.flag) continue;
    if (*m.flag && !m.held) {
      *m.flag = 0;
      onskey(fwplat, m.code, 0);
    } else if (!*m.flag && m.held) {
      *m.flag = 1;
      onskey(fwplat, m.code, 1);
    }
  }
}

// The code point of a key name that is one character, else -1.
int single_code_point(const char *s) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
  if (!p || !*p) return -1;
  int len = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
  if (int(std::strlen(s)) != len) return -1;
  if (len == 1) return *p;
  int cp = *p & (0x3F >> (len - 1));
  for (int i = 1; i < len; ++i) cp = cp << 6 | (p[i] & 0x3F);
  return cp;
}

}  // namespace

}  // namespace webplat

using namespace webplat;

extern "C" {

// A key went down. Returns 1 when the page must keep the browser from acting
// on it: the special keys and Return. A printable key is left alone so that
// its character event (with the text typed) follows.
EMSCRIPTEN_KEEPALIVE int web_key_down(const char *key, int numpad_enter, int ctrl, int shift, int alt,
                                      int meta) {
  if (!fwplat || __quitting || __in_key_press) return 0;
  __in_key_press = 1;
  delivered_char = -1;
  const KeyName *k = find_key(key);
  sync_modifiers(k, ctrl, shift, alt);
  int prevent = 0;
  int cp = single_code_point(key);
  if (k) {
    if (k->flag) *k->flag = 1;
    onskey(fwplat, k->code, 1);
    prevent = 1;
  } else if (key && std::strcmp(key, "Enter") == 0) {
    onkey(fwplat, numpad_enter ? '\r' : '\n');
    prevent = 1;
  } else if (cp >= 0) {
    // With Control or Meta held the browser sends no character event.
    if (ctrl || alt || meta) {
      onkey(fwplat, cp);
      delivered_char = cp;
    }
  } else {
    onkey(fwplat, 0);  // a key without a character: function keys and the like
  }
  __in_key_press = 0;
  return prevent;
}

// A character was typed (the page's character event).
EMSCRIPTEN_KEEPALIVE void web_key_char(int cp) {
  if (!fwplat || __quitting || __in_key_press) return;
  if (cp == delivered_char) {
    delivered_char = -1;
    return;
  }
  __in_key_press = 1;
  onkey(fwplat, cp);
  __in_key_press = 0;
}

EMSCRIPTEN_KEEPALIVE int web_key_up(const char *key, int ctrl, int shift, int alt) {
  if (!fwplat || __quitting) return 0;
  const KeyName *k = find_key(key);
  sync_modifiers(k, ctrl, shift, alt);
  if (!k) return 0;
  if (k->flag) *k->flag = 0;
  onskey(fwplat, k->code, 0);
  return 1;
}

// Pointer events: kind 0 move, 1 press, 2 release (a cancelled touch is a
// release); button 0 is the left button, the pen's tip and a finger.
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, double x, double y, int button) {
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

// The wheel reports the position of the last pointer event.
EMSCRIPTEN_KEEPALIVE void web_wheel(int up) {
  if (!fwplat || __quitting) return;
  onmouse(fwplat, mouseX, mouseY, up ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN);
}

EMSCRIPTEN_KEEPALIVE void web_focus(int in) {
  if (!fwplat || __quitting) return;
  caret_focus(in != 0);
}

}  // extern "C"
