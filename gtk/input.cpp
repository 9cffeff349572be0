// Keyboard, modifier, pointer and wheel events of the main window turned
// into onkey, onskey and onmouse with the contract's codes.
#include <cstring>

#include "gtk_core.h"
#include "saturate.h"

namespace gtkplat {

namespace {

int __kbd_ctrl = 0, __kbd_shift = 0, __kbd_alt = 0;
int __in_key_press = 0;
int mouseX = 0, mouseY = 0;
int mouseB = MOUSE_MOVE;

struct KeyName {
  const char *name;
  int code;
  int *flag;
};

const KeyName key_table[] = {
    {"up", KEY_UP, nullptr},
    {"down", KEY_DOWN, nullptr},
    {"left", KEY_LEFT, nullptr},
    {"right", KEY_RIGHT, nullptr},
    {"page_up", KEY_PAGE_UP, nullptr},
    {"page_down", KEY_PAGE_DOWN, nullptr},
    {"home", KEY_HOME, nullptr},
    {"end", KEY_END, nullptr},
    {"insert", KEY_INSERT, nullptr},
    {"delete", KEY_DELETE, nullptr},
    {"backspace", KEY_BACKSPACE, nullptr},
    {"escape", KEY_ESCAPE, nullptr},
    {"tab", KEY_TAB, nullptr},
    {"iso_left_tab", KEY_TAB, nullptr},  // Tab with Shift held
    {"shift_l", KEY_SHIFT, &__kbd_shift},
    {"shift_r", KEY_SHIFT, &__kbd_shift},
    {"control_l", KEY_CONTROL, &__kbd_ctrl},
    {"control_r", KEY_CONTROL, &__kbd_ctrl},
    {"alt_l", KEY_ALT, &__kbd_alt},
    {"alt_r", KEY_ALT, &__kbd_alt},
    {"super_l", KEY_SUPER, nullptr},
    {"super_r", KEY_SUPER, nullptr},
};

const KeyName *find_key(const char *name) {
  if (!name) return nullptr;
  for (const KeyName &k : key_table)
    if (g_ascii_strcasecmp(k.name, name) == 0) return &k;
  return nullptr;
}

// Reports modifiers that changed while the events went elsewhere.
void sync_modifiers(guint state) {
  struct Mod {
    guint mask;
    int code;
    int *flag;
  };
  const Mod mods[] = {{GDK_CONTROL_MASK, KEY_CONTROL, &__kbd_ctrl},
                      {GDK_SHIFT_MASK, KEY_SHIFT, &__kbd_shift},
                      {GDK_MOD1_MASK, KEY_ALT, &__kbd_alt}};
  for (const Mod &m : mods) {
    bool held = (state & m.mask) != 0;
    if (*m.flag && !held) {
      *m.flag = 0;
      onskey(fwplat, m.code, 0);
    } else if (!*m.flag && held) {
      *m.flag = 1;
      onskey(fwplat, m.code, 1);
    }
  }
}

// Last byte of the event's text as a signed 8-bit value (0 for no text).
int last_text_byte(const GdkEventKey *ev) {
  if (!ev->string || ev->length <= 0) return 0;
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
      if (k->flag) *k->flag = 1;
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
    if (k->flag) *k->flag = 0;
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
  onmouse(fwplat, mouseX, mouseY, code);
  return FALSE;
}

}  // namespace gtkplat
