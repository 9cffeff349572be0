/* The minimal GDK layer: its services record and the functions the
 * application calls directly.
 *
 * The application allocates one zero-filled sys_services record in
 * platform_app_init(), puts its window title and callbacks into it and hands
 * it back; the layer fills the colour range and the slots and calls the
 * callbacks stored in the record. The layout is fixed (368 bytes on 64-bit
 * Linux). Usable from C and C++. */
#ifndef ORBELUNE_SYS_SERVICES_H
#define ORBELUNE_SYS_SERVICES_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "plat_about.h" /* platform_app_about(), the --help text */

#ifdef __cplusplus
extern "C" {
#endif

/* Codes of the minimal layer. */
enum {
  /* special keys, onskey */
  SYS_KEY_UP = 1,
  SYS_KEY_DOWN = 2,
  SYS_KEY_LEFT = 3,
  SYS_KEY_RIGHT = 4,
  SYS_KEY_PAGE_UP = 5,
  SYS_KEY_PAGE_DOWN = 6,
  SYS_KEY_HOME = 7,
  SYS_KEY_END = 8,
  SYS_KEY_INSERT = 9,
  SYS_KEY_DELETE = 10,
  SYS_KEY_BACKSPACE = 11,
  /* pointer, onmouse */
  SYS_MOUSE_MOVE = 0,
  SYS_MOUSE_LEFT_HELD = 3,
  /* caret state and shape */
  SYS_CARET_SHOW = 5,
  SYS_CARET_HIDE = 6,
  SYS_CARET_LINE = 7,
  SYS_CARET_BLOCK = 8,
  /* textmode: text on a box of the background colour */
  SYS_TEXT_OPAQUE = 10,
  /* size of the formatting buffers of the text slots and of the error box */
  SYS_TEXT_BUFFER = 16384
};

/* A theme colour: red, green, blue in 0 .. colormax; the fourth int is not
 * written by the layer. */
typedef struct sys_color {
  int red, green, blue, reserved;
} sys_color;

typedef struct sys_services sys_services;

struct sys_services {
  /* Header, written by the layer. */
  int colormax;              /* 65535 */
  sys_color col_text;        /* fg of the drawing area's state, every expose */
  sys_color col_back;        /* base of that state */
  sys_color col_select_back; /* base of the selected state */
  sys_color col_select_text; /* fg of the selected state */
  int unused[3];

  /* Slots, filled by the layer. */
  void (*clrscr)(void);
  void (*DoEvents)(void);
  void (*caret_set)(int type, int shape, int x, int y);
  void (*set_fcolor)(int red, int green, int blue);
  void (*set_bcolor)(int red, int green, int blue);
  void (*putpixel)(int x, int y);
  void (*line)(int x1, int y1, int x2, int y2);
  void (*dashline)(int x1, int y1, int x2, int y2);
  int (*textmode)(int mode);
  int (*lenpixels)(int *w, int *h, const char *format, ...);
  void (*textout)(int x, int y, const char *format, ...);
  void (*textout2)(int x, int y, const char *format, ...); /* textout again */
  void (*textoutva)(int x, int y, const char *format, va_list ap);
  int (*lenpixels2)(int *w, int *h, const char *format, ...); /* lenpixels again */
  int (*lenpixelsva)(int *w, int *h, const char *format, va_list ap);
  int (*sys_maxx)(void);
  int (*sys_maxy)(void);
  int (*sys_resolutionx)(void);
  int (*sys_resolutiony)(void);
  int (*sys_fontmetric)(const char *name, int a, int b);
  int (*sys_fontwdt)(void);
  int (*sys_fonthgt)(void);
  int (*sys_redraw)(void);
  void (*sys_timer_redraw)(int ms);
  void (*sys_exit)(int code);
  void (*sys_error_msg)(const char *format, ...);
  void *(*screencopy)(int x, int y, int w, int h);
  void (*screenput)(void *image, int x, int y, int sx, int sy, int w, int h);
  void (*screendelete)(void *image);

  /* Written by the application. */
  const char *name; /* window title */
  void (*onkey)(sys_services *record, int ch);
  void (*onskey)(sys_services *record, int code);
  void (*ongui_begin)(sys_services *record); /* may be null */
  void (*onexit)(sys_services *record);
  void (*onredraw)(sys_services *record);
  void (*onmouse)(sys_services *record, int x, int y, int code);
};

#if defined(__x86_64__) && defined(__linux__)
#ifdef __cplusplus
static_assert(sizeof(sys_services) == 368, "sys_services layout");
static_assert(offsetof(sys_services, clrscr) == 80, "sys_services slots start after the header");
static_assert(offsetof(sys_services, name) == 312, "sys_services application part");
#else
_Static_assert(sizeof(sys_services) == 368, "sys_services layout");
#endif
#endif

/* Supplied by the application, called by the layer's entry. */
sys_services *platform_app_init(void);
int platform_app_destroy(sys_services *record);

/* Time: seconds and microseconds since the Unix epoch. */
typedef struct sys_utime {
  int64_t sec;
  int64_t usec;
} sys_utime;

sys_utime utnow(void);           /* (0, 0) when the clock cannot be read */
sys_utime utdelta(sys_utime t0); /* now - t0; usec keeps the sign of the difference */
double utsec(sys_utime t);       /* t.sec + t.usec * 1e-6 */

/* Appends text and a line feed to the file at path (nothing when either is
 * null or the file cannot be opened). */
void __do_log(const char *path, const char *text);

#ifdef __cplusplus
}
#endif

#endif
