// The slot functions of the GTK layer, one group per concern file, each in
// the table's order. fill_slots (entry.cpp) puts them all into the table.
#ifndef ORBELUNE_GTK_SLOTS_H
#define ORBELUNE_GTK_SLOTS_H

#include "plat_services.h"

namespace gtkplat {

// Every slot into the table (entry.cpp).
void fill_slots(plat_services *t);

// draw.cpp (the colour slots are plat::ColorSlots over the layer's colors)
void set_title(const char *title);
int set_icon(const char *path);
void clrscr();
int redraw(const int *rect);
void set_sys_color(int fg, int bg);
void rectangle(int filled, int x, int y, int w, int h);
void circle(int filled, int cx, int cy, int r);
void polygon(int filled, int n, const double *xs, const double *ys);
void linepath(int n, const double *xs, const double *ys);
void putpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void dashline(int x1, int y1, int x2, int y2);
int maxx();
int maxy();
int resolutionx();
int resolutiony();
void *screencopy(int x, int y, int w, int h);
void screenput(void *copy, int x, int y, int sx, int sy, int w, int h);
int screendelete(void *copy);
void set_mouse_cursor(int type);
int get_mouse_cursor();

// caret.cpp
void caret_set(int state, int shape, int x, int y, int ch);

// text.cpp
void textmode(int code);
void textout(int x, int y, const char *fmt, ...);
int lenpixels(int *w, int *h, const char *fmt, ...);
void font_use(int id);
int font_face(const char *face, int size);
int fontwdt();
int fonthgt();

// chrome_toolbar.cpp
int toolbar_add(plat_toolbar_item *item);
void toolbar_refresh();

// chrome_scrollbars.cpp
void sbar_show(int which, int show);
void sbar_set(int which, double percent);

// chrome_tabs.cpp
plat_tab tabwnd_create(const char *title);
void *tabwnd_set_title(plat_tab tab, const char *title);
void tabwnd_lock(int lock);

// chrome_statusbar.cpp
void statusbar_add(plat_statusbar_item *pane);
void statusbar_refresh();

// chrome_msgbox.cpp
int error_msgbox(const char *title, const char *fmt, ...);
int yesno_msgbox(const char *title, const char *fmt, ...);
int msgbox(const char *title, const char *fmt, ...);

// dialog.cpp
plat_dialog *dlg_add_item(plat_dialog *d, int kind, int id, const char *text);
int dlg_destroy(plat_dialog *d);
int dlg_domodal(plat_dialog *d, const char *title, dlg_callback callback);
void dlg_runtime_draw_dialog(plat_dialog *d, const char *title);
void dlg_set_focus(plat_dialog *d, plat_dialog_item *item);
void dlg_set_response(plat_dialog *d, int response);
int dlg_item_type(plat_dialog_item *item);
void dlg_item_show(plat_dialog_item *item, int show);
int dlg_item_shown(plat_dialog_item *item);
void dlg_item_enable(plat_dialog_item *item, int enable);
int dlg_item_enabled(plat_dialog_item *item);
int dlg_item_set_value(plat_dialog_item *item, const char *value);
const char *dlg_item_get_value(plat_dialog_item *item);
int dlg_item_get_id(plat_dialog_item *item);
int dlg_item_get_value_size(plat_dialog_item *item);
plat_dialog_item *dlg_item_find(plat_dialog *d, int id);
plat_dialog_item *dlg_item_next(plat_dialog *d, plat_dialog_item *after);
void *dlg_get_userdata(plat_dialog *d);
void *dlg_set_userdata(plat_dialog *d, void *data);

// timers.cpp
double total_memory();
struct timeval time_slot();
float time_delta(struct timeval stamp);
int timed_call(int ms, int (*fn)(void *user), void *user);
const char *get_user();
const char *get_home();
int get_path_seperator();
int makedir(const char *path);
int ls_exists(const char *path);

// chrome_clipboard.cpp
int clipboard_set_text(const char *text, int len);
int clipboard_text_size();
char *clipboard_get_text();
int clipboard_free_text(char *text);

}  // namespace gtkplat

#endif
