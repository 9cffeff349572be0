// Module state of the minimal layer, in one place, shared by its concern
// files (entry, input, repaint timer, back buffer, text, caret, error box).
#ifndef ORBELUNE_LITE_STATE_H
#define ORBELUNE_LITE_STATE_H

#include <gtk/gtk.h>

#include <string>

#include "sys_services.h"

namespace liteplat {

// Entry, window and input.
extern sys_services *fwplat;     // the application's record
extern GtkWidget *wMain;         // top-level window; null once destroyed
extern GtkWidget *vbox;          // the window's only box
extern GtkWidget *drawing_area;  // null once the widget is destroyed
extern int __exit_code;
extern int mouseX, mouseY;  // pointer position of the last pointer event
extern int mouseB;          // its modifier mask

// Timers.
extern guint __gsource;  // repaint timer, 0 when off
extern int __in_timer_thread;
extern guint __gcaret;  // caret blink timer, 0 when off

// Back buffer, drawing colours and text.
extern GdkPixmap *pixmap;       // null until the first configure
extern PangoLayout *layout;     // null until the first expose
extern PangoContext *ctxPango;  // the main window's context, not owned
extern int __is_drawing;
extern GdkColor colf, colb;
extern int __sw_opaque;

// Caret.
struct CaretRect {
  int x = 0, y = 0, w = 0, h = 0;
};
extern CaretRect CaretPos;
extern int __sw_showCaret, __sw_caret_on, __got_focus;
extern int sw_caret_mem_inv;
extern int __caret_is_updating;
extern GdkImage *imgCaret;

// True when w is a live widget.
inline bool is_widget(GtkWidget *w) { return w && GTK_IS_WIDGET(w); }

// Entry (gtkmain.cpp): the whole program, returning the exit status.
int run(int argc, char **argv);
void DoEvents();  // until nothing is pending or the program quits
// One main-loop iteration when something is pending and the program does
// not quit; false otherwise.
bool dispatch_pending();
int sys_maxx();
int sys_maxy();
void __redraw();
bool quitting();  // sys_exit was called or the window is gone

// Input (input.cpp).
void input_connect();
// onskey code of a GDK key name, compared without regard to ASCII case; 0
// when the key goes to onkey.
int special_key_code(const char *name);
// What onkey gets for a key: the last byte of its text as a signed 8-bit
// value, 0 without text; Tab gives 9.
int key_char(guint keyval, const char *text, int length);

// Repaint timer (timers.cpp).
void sys_timer_redraw(int ms);
void timers_stop();

// Drawing (draw.cpp).
// X carries coordinates as 16-bit values: farther ones wrap around and land
// elsewhere. Points beyond this limit are left out, segments cut to it.
constexpr int X_COORD_LIMIT = 16383;
// The largest width or height of a pixmap the X server makes.
constexpr int X_PIXMAP_LIMIT = 32767;
bool fits_x_protocol(int x, int y);
bool clip_to_x_protocol(int &x1, int &y1, int &x2, int &y2);
void clrscr();
void set_fcolor(int red, int green, int blue);
void set_bcolor(int red, int green, int blue);
void putpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void dashline(int x1, int y1, int x2, int y2);
void *screencopy(int x, int y, int w, int h);
void screenput(void *image, int x, int y, int sx, int sy, int w, int h);
void screendelete(void *image);
void draw_connect();
void draw_release();

// Text and fonts (text.cpp).
int textmode(int mode);
int lenpixels(int *w, int *h, const char *format, ...);
void textout(int x, int y, const char *format, ...);
void textoutva(int x, int y, const char *format, va_list ap);
int lenpixelsva(int *w, int *h, const char *format, va_list ap);
int sys_fontmetric(const char *name, int a, int b);
void text_new_layout();
void text_release();
int sys_fontwdt();
int sys_fonthgt();                   // ascent + descent of the layout font, 0 without one
int __pango_font_metrix(int which);  // sys_fonthgt when which is not 0, else sys_fontwdt
// Takes 8-bit text as UTF-8 when it is valid, else as the locale's
// encoding; the result is always valid UTF-8.
std::string to_utf8(const char *text);

// Caret (caret.cpp).
void caret_set(int type, int shape, int x, int y);
void __caret_update();
gboolean __caret_blink(gpointer);
void caret_connect();
void caret_release();

// Error box (error_box.cpp).
void sys_error_msg(const char *format, ...);
void error_boxes_close();  // ends the boxes that are open, as if closed

}  // namespace liteplat

#endif
