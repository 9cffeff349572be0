// The core slot functions that every full layer (GTK, the browser, Win32)
// names as the table does, one group per concern file, each in the table's
// order. A layer's *_slots.h takes this list in inside its own namespace,
// after plat_services.h, so that the signatures are written once; for that
// it has no include guard and includes nothing.

// draw.cpp
void set_title(const char *title);
int set_icon(const char *path);
void clrscr();
void set_sys_color(int fg, int bg);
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
int font_face(const char *face, int size);
int fontwdt();
int fonthgt();

// timers.cpp
double total_memory();
// A call of fn(user) after ms, repeated while fn returns non-zero; 0 when
// nothing was scheduled.
int timed_call(int ms, int (*fn)(void *user), void *user);
const char *get_user();
const char *get_home();
int get_path_seperator();
int makedir(const char *path);
int ls_exists(const char *path);
