// Keys and pointer of the minimal layer: eleven named keys reach onskey
// with the layer's own codes, everything else reaches onkey as the last
// byte of its text; the pointer reports 3 while button 1 is down, else 0.
#include <gdk/gdkkeysyms.h>

#include <iterator>

#include "lite_state.h"

namespace liteplat {

namespace {

struct NamedKey {
  const char *name;
  int code;
};

constexpr NamedKey named_keys[] = {
    {"up", SYS_KEY_UP},
    {"down", SYS_KEY_DOWN},
    {"left", SYS_KEY_LEFT},
    {"right", SYS_KEY_RIGHT},
    {"page_up", SYS_KEY_PAGE_UP},
    {"page_down", SYS_KEY_PAGE_DOWN},
    {"home", SYS_KEY_HOME},
    {"end", SYS_KEY_END},
    {"insert", SYS_KEY_INSERT},
    {"delete", SYS_KEY_DELETE},
    {"backspace", SYS_KEY_BACKSPACE},
};

gboolean on_key(GtkWidget *widget, GdkEventKey *event, gpointer) {
  sys_services *r = fwplat;
  if (!is_widget(widget) || !r || !event || !r->onkey) return TRUE;
  int code = special_key_code(gdk_keyval_name(event->keyval));
  if (code) {
    if (r->onskey) r->onskey(r, code);
    return TRUE;
  }
  r->onkey(r, key_char(event->keyval, event->string, event->length));
  return TRUE;
}

gboolean on_mouse(GtkWidget *widget, GdkEvent *event, gpointer) {
  sys_services *r = fwplat;
  if (widget != drawing_area || !event || !event->any.window) return FALSE;
  GdkModifierType mask{};
  gdk_window_get_pointer(event->any.window, &mouseX, &mouseY, &mask);
  mouseB = int(mask);
  if (r && r->onmouse)
    r->onmouse(r, mouseX, mouseY, (mask & GDK_BUTTON1_MASK) ? SYS_MOUSE_LEFT_HELD : SYS_MOUSE_MOVE);
  return TRUE;
}

}  // namespace

int special_key_code(const char *name) {
  if (!name) return 0;
  // Key names are ASCII: a locale's case rules (the Turkish dotted and
  // dotless i) must not decide whether "Insert" is the insert key.
  for (const NamedKey &k : named_keys)
    if (g_ascii_strcasecmp(name, k.name) == 0) return k.code;
  return 0;
}

int key_char(guint keyval, const char *text, int length) {
  // GDK gives Tab no text; it arrives as its character like Return does.
  if (keyval == GDK_KEY_Tab || keyval == GDK_KEY_KP_Tab || keyval == GDK_KEY_ISO_Left_Tab) return '\t';
  if (!text || length <= 0) return 0;
  return static_cast<signed char>(text[length - 1]);
}

void input_connect() {
  for (const char *signal : {"motion_notify_event", "button-press-event", "button-release-event"})
    g_signal_connect(drawing_area, signal, G_CALLBACK(on_mouse), nullptr);
  g_signal_connect(wMain, "key-press-event", G_CALLBACK(on_key), nullptr);
}

}  // namespace liteplat
