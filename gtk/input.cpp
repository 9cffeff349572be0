// Keyboard, modifier, pointer and wheel events of the main window turned
// into onkey, onskey and onmouse with the contract's codes.
#include <cstring>

#include "gtk_core.h"
#include "modifiers.h"
#include "saturate.h"

namespace gtkplat {

namespace {

plat::Modifiers mods;  // __kbd_ctrl, __kbd_shift, __kbd_alt
int __in_key_press = 0;
int mouseX = 0, mouseY = 0;
// Code sent with motion events. It holds the press code while a button is down, so a left drag
// reports MOUSE_LEFT_DOWN, and goes back to MOUSE_MOVE once the release has been reported.
int mouseB = MOUSE_MOVE;

struct KeyName {
  const char *name;
  int code;
};

const KeyName key_table[] = {
    {"up", KEY_UP},
    {"down", KEY_DOWN},
    {"left", KEY_LEFT},
    {"right", KEY_RIGHT},
    {"page_up", KEY_PAGE_UP},
    {"page_down", KEY_PAGE_DOWN},
    {"home", KEY_HOME},
    {"end", KEY_END},
    {"insert", KEY_INSERT},
    {"delete", KEY_DELETE},
    {"backspace", KEY_BACKSPACE},
    {"escape", KEY_ESCAPE},
    {"tab", KEY_TAB},
    {"iso_left_tab", KEY_TAB},  // Tab with Shift held
    {"shift_l", KEY_SHIFT},
    {"shift_r", KEY_SHIFT},
    {"control_l", KEY_CONTROL},
    {"control_r", KEY_CONTROL},
    {"alt_l", KEY_ALT},
    {"alt_r", KEY_ALT},
    {"super_l", KEY_SUPER},
    {"super_r", KEY_SUPER},
};

// Case is ignored, so GDK's "Page_Up" matches "page_up". A null name, which GDK gives for an
// unknown key value, finds nothing.
const KeyName *find_key(const char *name) {
  if (!name) return nullptr;
  for (const KeyName &k : key_table)
    if (g_ascii_strcasecmp(k.name, name) == 0) return &k;
  return nullptr;
}

// Reports modifiers that changed while the events went elsewhere.
void sync_modifiers(guint state) {
  for (const plat::ModifierChange &c :
       mods.sync(state & GDK_CONTROL_MASK, state & GDK_SHIFT_MASK, state & GDK_MOD1_MASK))
    onskey(fwplat, c.code, c.down);
}

// Last byte of the event's text as a signed 8-bit value (0 for no text).
int last_text_byte(const GdkEventKey *ev) {
  if (!ev->string || ev->length <= 0) return 0;
  // The sign is kept: a last byte of 0xA9 gives -87, not 169.
  return static_cast<signed char>(ev->string[ev->length - 1]);
}

void key_press(GdkEventKey *ev) {
  sync_modifiers(ev->state);
  const char *name = gdk_keyval_name(ev->keyval);
  if (name) {
    if (g_ascii_strcasecmp(name, "return") == 0) {
      onkey(fwplat, '\n');
      return;
    }
    if (const KeyName *k = find_key(name)) {
      mods.key(k->code, true);
      onskey(fwplat, k->code, 1);
      return;
    }
  }
  if (ev->keyval <= 254) {
    onkey(fwplat, static_cast<int>(ev->keyval));
    return;
  }
  // Beyond Latin-1 the character's code point, as the other layers give it:
  // the last byte of its UTF-8 text would stand for some other character.
  // Keys without one (F1) keep their text's byte.
  if (gunichar cp = gdk_keyval_to_unicode(ev->keyval); cp != 0 && cp <= 0x10ffff)
    onkey(fwplat, static_cast<int>(cp));
  else
    onkey(fwplat, last_text_byte(ev));
}

}  // namespace

gboolean on_key(GtkWidget *, GdkEventKey *ev, gpointer) {
  // A callback that runs a nested main loop can bring further presses here; they are dropped, and
  // TRUE keeps GTK from handling them further. Releases have no such guard. A modifier press lost
  // here is reported by sync_modifiers at a later key event if still held.
  if (__in_key_press) return TRUE;  // dispatched from inside a key callback
  if (!fwplat || !ev) return TRUE;
  __in_key_press = 1;
  key_press(ev);
  __in_key_press = 0;
  return TRUE;
}

gboolean on_key_release(GtkWidget *, GdkEventKey *ev, gpointer) {
  if (!fwplat || !ev) return TRUE;
  sync_modifiers(ev->state);
  if (const KeyName *k = find_key(gdk_keyval_name(ev->keyval))) {
    mods.key(k->code, false);
    onskey(fwplat, k->code, 0);
  }
  return TRUE;
}

gboolean on_button_press(GtkWidget *, GdkEventButton *ev, gpointer) {
  if (!ev || !fwplat) return FALSE;
  mouseX = saturate_int(ev->x);
  mouseY = saturate_int(ev->y);
  int code = ev->button == 1 ? MOUSE_LEFT_DOWN : MOUSE_OTHER_DOWN;
  mouseB = code;
  onmouse(fwplat, mouseX, mouseY, code);
  return FALSE;
}

gboolean on_button_release(GtkWidget *, GdkEventButton *ev, gpointer) {
  if (!ev || !fwplat) return FALSE;
  mouseX = saturate_int(ev->x);
  mouseY = saturate_int(ev->y);
  int code = ev->button == 1 ? MOUSE_LEFT_UP : MOUSE_OTHER_UP;
  mouseB = code;
  onmouse(fwplat, mouseX, mouseY, code);
  mouseB = MOUSE_MOVE;
  return FALSE;
}

gboolean on_motion(GtkWidget *w, GdkEventMotion *ev, gpointer) {
  if (!ev || !fwplat || !drawing_area || w != drawing_area || !GTK_IS_WIDGET(drawing_area)) return FALSE;
  gint x = 0, y = 0;
  GdkModifierType mask;
  // Querying the pointer also asks the server for the next motion hint.
  gdk_window_get_pointer(ev->window, &x, &y, &mask);
  mouseX = x;
  mouseY = y;
  onmouse(fwplat, mouseX, mouseY, mouseB);
  return FALSE;
}

gboolean on_scroll(GtkWidget *w, GdkEventScroll *ev, gpointer) {
  if (!ev || !fwplat || !drawing_area || !wMain || w != wMain) return FALSE;
  int code;
  if (ev->direction == GDK_SCROLL_UP)
    code = MOUSE_WHEEL_UP;
  else if (ev->direction == GDK_SCROLL_DOWN)
    code = MOUSE_WHEEL_DOWN;
  else
    return FALSE;
  // The position is the one last stored by a press, release or motion, not the event's own. mouseB
  // is left alone, so turning the wheel does not end a drag.
  onmouse(fwplat, mouseX, mouseY, code);
  return FALSE;
}

}  // namespace gtkplat
