// The slot functions of the web layer, one group per concern file, each in
// the table's order. fill_slots (entry.cpp) puts them all into the table.
#ifndef ORBELUNE_WEB_SLOTS_H
#define ORBELUNE_WEB_SLOTS_H

#include "plat_services.h"

namespace webplat {

// Every slot into the table (entry.cpp).
void fill_slots(plat_services *t);

// draw.cpp (the colour slots are plat::ColorSlots over the layer's colors)
void set_title(const char *text);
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
void caret_set(int mode, int shape, int x, int y, int ch);

// text.cpp
void textmode(int code);
void textout(int x, int y, const char *fmt, ...);
int lenpixels(int *w, int *h, const char *fmt, ...);
void font_use(int which);
int font_face(const char *face, int size);
int fontwdt();
int fonthgt();

// msgbox.cpp
int error_msgbox(const char *title, const char *fmt, ...);
int yesno_msgbox(const char *title, const char *fmt, ...);
int msgbox(const char *title, const char *fmt, ...);

// timers.cpp
double total_memory();
struct timeval time_slot();
float time_delta(struct timeval stamp);
// A call of fn(user) after ms, repeated while fn returns non-zero; 0 when
// nothing was scheduled.
int timed_call(int ms, int (*fn)(void *), void *user);
const char *get_user();
const char *get_home();
int get_path_seperator();
int makedir(const char *path);
int ls_exists(const char *path);

}  // namespace webplat

#endif
