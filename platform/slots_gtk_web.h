// The core slot functions that GTK and the browser name as the table does
// where Win32 gives its own names (win32_slots.h), one group per concern
// file, each in the table's order. Taken in like slots_all_layers.h: inside
// the layer's namespace, so no include guard and no includes.

// draw.cpp
int redraw(const int *rect);
void rectangle(int filled, int x, int y, int w, int h);
void circle(int filled, int cx, int cy, int r);
void polygon(int filled, int n, const double *xs, const double *ys);
void linepath(int n, const double *xs, const double *ys);

// text.cpp
void font_use(int id);

// timers.cpp (time_slot: the slot `time`, which would hide ::time)
struct timeval time_slot();
float time_delta(struct timeval stamp);
