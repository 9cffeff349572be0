/* The contract between the application and a full platform layer.
 *
 * A layer allocates one zero-filled plat_services table, fills the slots it
 * provides (a slot it does not provide stays null) and calls the
 * application's callbacks, which the application defines under the fixed
 * names declared at the end of this header. The layout is part of the
 * contract: five int header fields and a pointer, then 82 pointer-wide slots
 * in fixed order. Usable from C and C++.
 *
 * docs/platform.md is the guide for program writers: the life cycle, every
 * slot by concern, who frees what, the text formats and what differs
 * between the layers. */
#ifndef ORBELUNE_PLAT_SERVICES_H
#define ORBELUNE_PLAT_SERVICES_H

#include <stddef.h>
#include <stdint.h>
#ifdef _WIN32
#include <winsock2.h> /* struct timeval */
#else
#include <sys/time.h>
#endif

#include "plat_about.h"
#include "plat_list.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One numbering for every code that crosses the contract. */
enum {
  /* special keys, onskey */
  KEY_UP = 3,
  KEY_DOWN = 4,
  KEY_LEFT = 5,
  KEY_RIGHT = 6,
  KEY_PAGE_UP = 7,
  KEY_PAGE_DOWN = 8,
  KEY_HOME = 9,
  KEY_END = 10,
  KEY_INSERT = 11,
  KEY_DELETE = 12,
  KEY_BACKSPACE = 13,
  KEY_PAGE_LEFT = 14,
  KEY_PAGE_RIGHT = 15,
  KEY_ESCAPE = 16,
  KEY_TAB = 17,
  KEY_SHIFT = 19,
  KEY_CONTROL = 20,
  KEY_ALT = 21,
  KEY_SUPER = 22,
  /* header event code */
  EV_RESIZE = 25,
  EV_CHROME = 26,
  /* scroll bars */
  SBAR_HORZ = 27,
  SBAR_VERT = 28,
  /* mouse cursors */
  CURSOR_ARROW = 29,
  CURSOR_TEXT = 30,
  CURSOR_WAIT = 31,
  /* mouse events; a move carries the button state */
  MOUSE_MOVE = 0,
  MOUSE_LEFT_DOWN = 32,
  MOUSE_LEFT_UP = 33,
  MOUSE_OTHER_DOWN = 34,
  MOUSE_OTHER_UP = 35,
  MOUSE_WHEEL_UP = 36,
  MOUSE_WHEEL_DOWN = 37,
  /* caret state and shape */
  CARET_SHOW = 38,
  CARET_HIDE = 39,
  CARET_LINE = 40,
  CARET_BLOCK = 41,
  /* text modes (the ASCII codes of '*', '+', ',', '-', '.', '0') */
  TEXT_TRANSPARENT = 42,
  TEXT_OPAQUE = 43,
  TEXT_BOLD = 44,
  TEXT_ITALIC = 45,
  TEXT_UNDERLINE = 46,
  TEXT_PLAIN = 48,
  /* toolbar kinds */
  TOOL_OPEN = 51,
  TOOL_SAVE_AS = 52,
  TOOL_SAVE = 53,
  TOOL_NEW = 54,
  TOOL_SEARCH = 55,
  /* 56 makes no button */
  TOOL_PRINT = 57,
  TOOL_FONTS = 58,
  TOOL_SEPARATOR = 59,
  TOOL_BUTTON = 60,
  TOOL_TOGGLE = 61,
  /* message-box answers */
  MSG_YES = 62,
  MSG_NO = 63,
  /* dialog item kinds */
  DLG_NEWLINE = 64,
  DLG_SEPARATOR = 65,
  DLG_LABEL = 66,
  DLG_BUTTON = 67,
  DLG_TOGGLE = 68,
  DLG_CHECKBOX = 69,
  DLG_ENTRY = 70,
  DLG_TEXT = 71,
  DLG_LIST = 72,
  DLG_COMBO = 73,
  /* dialog events and responses */
  DLG_EV_CLICK = 74,
  DLG_EV_EDIT = 75,
  DLG_CONTINUE = 76,
  DLG_CLOSE = 77,
  /* dropped item kinds */
  DROP_OTHER = 78,
  DROP_FILE = 79,
  DROP_HTTP = 80,
  DROP_FTP = 81,
  /* fonts (the ASCII codes of 'S', 'T', 'U') */
  FONT_FIXED = 83,
  FONT_SANS = 84,
  FONT_USER = 85
};

/* Colour identifiers for set_sys_color: 1..8 system colours, 9..24 palette. */
enum {
  SYSCOLOR_WINDOW_TEXT = 1,
  SYSCOLOR_WINDOW = 2,
  SYSCOLOR_HIGHLIGHT_TEXT = 3,
  SYSCOLOR_HIGHLIGHT = 4,
  SYSCOLOR_INFO_TEXT = 5,
  SYSCOLOR_INFO = 6,
  SYSCOLOR_BUTTON_TEXT = 7,
  SYSCOLOR_BUTTON_FACE = 8,
  PALETTE_FIRST = 9,
  PALETTE_LAST = 24
};

/* Opaque dialog handles; each layer defines them. */
typedef struct plat_dialog plat_dialog;
typedef struct plat_dialog_item plat_dialog_item;
typedef int (*dlg_callback)(plat_dialog *d, plat_dialog_item *item, int event);

/* A tab: the page widget on GTK, a 1-based position on Win32. */
typedef void *plat_tab;

/* Application-owned toolbar item; the layer keeps a pointer to it. */
typedef struct plat_toolbar_item {
  void *handle;       /* written by toolbar_add */
  int key;            /* Control accelerator, 0 for the kind's default */
  void *result;       /* chosen file or font before ontoolbar, else null */
  const char *filter; /* "Name;pattern;..." for TOOL_OPEN and TOOL_SAVE_AS */
  int kind;           /* TOOL_* */
  const char *tooltip;
  const char *text;
  const char *icon; /* image file for TOOL_BUTTON and TOOL_TOGGLE */
  int enabled;
  int visible;
  int toggled;
} plat_toolbar_item;

/* Application-owned status pane; text is stored inline, sized by the
 * application when it allocates the record. */
typedef struct plat_statusbar_item {
  void *handle;
  int enabled;
  char text[];
} plat_statusbar_item;

/* A rectangle {left, top, right, bottom}. */
typedef struct plat_rect {
  int left, top, right, bottom;
} plat_rect;

typedef struct plat_services plat_services;

struct plat_services {
  /* header */
  int dbuffer;  /* application: 1 asks for off-screen drawing */
  int square;   /* application: 1 makes the first window square */
  int fontsize; /* application: Win32 start-up only; up to 9 leaves the choice */
  int event;    /* layer: EV_RESIZE or EV_CHROME for the coming pass, then 0 */
  int colormax; /* layer: largest integer channel value */
  void *dc;     /* layer: non-null while a pass is open (Win32) */

  /* slots 1 .. 82 (docs/platform.md, "The services") */
  void (*set_title)(const char *title);
  int (*set_icon)(const char *path); /* image file; Win32 uses icon resource 200 */
  /* Drawing: only inside onredraw. redraw(NULL) asks for a pass later; a
   * rect {left, top, right, bottom} is repainted at once on GTK. */
  void (*clrscr)(void);
  int (*redraw)(const int *rect);
  void (*set_intensity)(double k);                   /* 0..1, clamped */
  void (*set_fcolorn)(double r, double g, double b); /* channels 0..1 */
  void (*set_bcolorn)(double r, double g, double b);
  void (*set_alpha)(double a);
  void (*set_sys_color)(int fg, int bg); /* SYSCOLOR_* or palette 9..24 */
  void (*swap_colors)(void);
  void (*caret_set)(int state, int shape, int x, int y, int ch); /* ch sizes a block; 0: the cell */
  void (*rectangle)(int filled, int x, int y, int w, int h);     /* filled: background colour */
  void (*circle)(int filled, int cx, int cy, int r);
  void (*polygon)(int filled, int n, const double *xs, const double *ys);
  void (*linepath)(int n, const double *xs, const double *ys);
  void (*putpixel)(int x, int y);
  void (*line)(int x1, int y1, int x2, int y2);
  void (*dashline)(int x1, int y1, int x2, int y2);
  /* Text: printf formats (%lc takes a code point), cut at 4095 bytes. */
  void (*textmode)(int code); /* TEXT_* */
  void (*textout)(int x, int y, const char *fmt, ...);
  int (*lenpixels)(int *w, int *h, const char *fmt, ...); /* either pointer may be null */
  int (*maxx)(void);
  int (*maxy)(void);
  int (*resolutionx)(void);
  int (*resolutiony)(void);
  void (*font_use)(int id); /* FONT_* */
  int (*font_face)(const char *face, int size);
  int (*fontwdt)(void);
  int (*fonthgt)(void);
  void *(*screencopy)(int x, int y, int w, int h); /* the caller frees it with screendelete */
  void (*screenput)(void *copy, int x, int y, int sx, int sy, int w, int h);
  int (*screendelete)(void *copy);
  void (*set_mouse_cursor)(int type);
  int (*get_mouse_cursor)(void);
  /* Window chrome: hidden until first used; the records stay the caller's. */
  int (*toolbar_add)(plat_toolbar_item *item); /* the item must live as long as the window */
  void (*toolbar_refresh)(void);
  void (*sbar_show)(int which, int show);
  void (*sbar_set)(int which, double percent); /* 0..100, no onscrollbar back */
  plat_tab (*tabwnd_create)(const char *title);
  void *(*tabwnd_set_title)(plat_tab tab, const char *title);
  void (*tabwnd_lock)(int lock); /* GTK only */
  void (*statusbar_add)(plat_statusbar_item *pane);
  void (*statusbar_refresh)(void);
  /* Message boxes: modal; a null title gives "Error", "Please confirm", "Info". */
  int (*error_msgbox)(const char *title, const char *fmt, ...);
  int (*yesno_msgbox)(const char *title, const char *fmt, ...); /* MSG_YES only for yes */
  int (*msgbox)(const char *title, const char *fmt, ...);
  /* Dialogs: creation texts and value formats in docs/platform.md. */
  plat_dialog *(*dlg_add_item)(plat_dialog *d, int kind, int id, const char *text); /* d NULL: new */
  int (*dlg_destroy)(plat_dialog *d);
  int (*dlg_domodal)(plat_dialog *d, const char *title, dlg_callback callback); /* until DLG_CLOSE */
  void (*dlg_runtime_draw_dialog)(plat_dialog *d, const char *title);
  void (*dlg_set_focus)(plat_dialog *d, plat_dialog_item *item);
  void (*dlg_set_response)(plat_dialog *d, int response);
  int (*dlg_item_type)(plat_dialog_item *item);
  void (*dlg_item_show)(plat_dialog_item *item, int show);
  int (*dlg_item_shown)(plat_dialog_item *item);
  void (*dlg_item_enable)(plat_dialog_item *item, int enable);
  int (*dlg_item_enabled)(plat_dialog_item *item);
  int (*dlg_item_set_value)(plat_dialog_item *item, const char *value);
  const char *(*dlg_item_get_value)(plat_dialog_item *item); /* the layer's: copy, never free */
  void (*dlg_item_reset)(plat_dialog_item *item);            /* Win32 only */
  int (*dlg_item_get_id)(plat_dialog_item *item);
  int (*dlg_item_get_value_size)(plat_dialog_item *item);
  plat_dialog_item *(*dlg_item_find)(plat_dialog *d, int id);
  plat_dialog_item *(*dlg_item_next)(plat_dialog *d, plat_dialog_item *after);
  void *(*dlg_get_userdata)(plat_dialog *d);
  void *(*dlg_set_userdata)(plat_dialog *d, void *data);
  list *args; /* command-line arguments after the program name */
  void (*doevents)(void);
  void (*exit)(int code); /* GTK and the browser ask ongui_exit first */
  double (*total_memory)(void);
  /* Clipboard: GTK only. */
  int (*clipboard_set_text)(const char *text, int len);
  int (*clipboard_text_size)(void);
  char *(*clipboard_get_text)(void);      /* a copy: release it with clipboard_free_text */
  int (*clipboard_free_text)(char *text); /* not free() */
  /* Time and timers: every call runs on the event thread. */
  struct timeval (*time)(void);
  float (*time_delta)(struct timeval stamp);                    /* seconds since the stamp */
  int (*timed_call)(int ms, int (*fn)(void *user), void *user); /* until fn returns 0 */
  const char *(*get_user)(void);
  const char *(*get_home)(void);
  int (*get_path_seperator)(void);
  int (*makedir)(const char *path);
  int (*ls_exists)(const char *path);
};

/* The application's callbacks, linked by name; when each comes is in
 * docs/platform.md. orbelune_noop_app supplies the ones a program leaves out. */
void platform_app_init(plat_services *t);
void ongui_begin(plat_services *t);
void onredraw(plat_services *t, const int *rect);
void onkey(plat_services *t, int ch);
void onskey(plat_services *t, int code, int pressed);
void onmouse(plat_services *t, int x, int y, int event);
void onscrollbar(plat_services *t, int which, double percent);
void ontoolbar(plat_services *t, plat_toolbar_item *item);
void ontabactive(plat_services *t, plat_tab tab);
int ontabclose(plat_services *t, plat_tab tab);
int onprint_setup(plat_services *t, const int *rect);
int onprint_page(plat_services *t, const int *rect, int page);
void ondrop(plat_services *t, int kind, const char *location, const char *uri);
int ongui_exit(plat_services *t);
void platform_app_destroy(plat_services *t);

#ifdef __cplusplus
}
#endif

/* Layout checks: the header is six fields, then 82 pointer-wide slots. */
#if defined(__cplusplus)
#define PLAT_STATIC_ASSERT static_assert
#else
#define PLAT_STATIC_ASSERT _Static_assert
#endif
PLAT_STATIC_ASSERT(offsetof(plat_services, dc) >= 5 * sizeof(int) &&
                       offsetof(plat_services, dc) < 5 * sizeof(int) + sizeof(void *),
                   "the drawing context follows the five int fields");
PLAT_STATIC_ASSERT(offsetof(plat_services, set_title) == offsetof(plat_services, dc) + sizeof(void *),
                   "the first slot follows the six header fields");
PLAT_STATIC_ASSERT(sizeof(plat_services) == offsetof(plat_services, set_title) + 82 * sizeof(void *),
                   "82 pointer-wide slots");
#if defined(__x86_64__) && defined(__linux__)
PLAT_STATIC_ASSERT(sizeof(plat_services) == 688, "688 bytes on 64-bit Linux");
PLAT_STATIC_ASSERT(offsetof(plat_services, set_title) == 32, "slots start at byte 32");
#endif

#endif
