// A program of the web layer for the browser tests of what the visualiser
// cannot show (probe.test.mjs, input.test.mjs): it prints what reaches its
// callbacks (keys with their code points, buttons and wheel notches, timed
// calls with their times), draws a fixed picture of text that is not UTF-8
// and of shapes far outside the canvas or at coordinates that are not
// finite, shows a huge block caret on 'B', copies far more than the view on
// 'C', sets the wait and text cursors on 'W' and 'T', and ends with 'q' ('~'
// traps, as a faulty program would). Its standard output arrives as the
// page's console lines.
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "plat_services.h"
#include "web_entry.h"

namespace {

plat_services *table = nullptr;
int passes = 0;
int ticks = 0;

void say(const char *fmt, double a = 0, double b = 0) {
  std::printf(fmt, a, b);
  std::printf("\n");
  std::fflush(stdout);
}

double now_ms() {
  static timeval t0 = table->time();
  return 1000.0 * table->time_delta(t0);
}

int never(void *what) {
  std::printf("fired %s\n", static_cast<const char *>(what));
  std::fflush(stdout);
  return 0;
}

// Called four times: three answers of 1, then 0.
int four_times(void *) {
  ++ticks;
  say("tick %.0f at %.1f ms", ticks, now_ms());
  return ticks < 4;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

extern "C" {
void platform_app_init(plat_services *t) { t->dbuffer = 1; }

void ongui_begin(plat_services *t) {
  table = t;
  t->set_title("web probe");
  now_ms();
  say("timed_call 0 -> %.0f", t->timed_call(0, never, const_cast<char *>("zero")));
  say("timed_call -5 -> %.0f", t->timed_call(-5, never, const_cast<char *>("negative")));
  say("timed_call INT_MIN -> %.0f", t->timed_call(INT_MIN, never, const_cast<char *>("INT_MIN")));
  say("timed_call null -> %.0f", t->timed_call(50, nullptr, nullptr));
  say("timed_call 50 -> %.0f", t->timed_call(50, four_times, nullptr) != 0);
}

void onredraw(plat_services *t, const int *) {
  t->set_bcolorn(1, 1, 1);
  t->clrscr();
  // Text: one line each, in black (the test reads what reaches the canvas).
  t->set_fcolorn(0, 0, 0);
  t->textout(10, 10, "caf\xe9");                 // Latin-1
  t->textout(10, 30, "\xff\xfe end");            // no UTF-8 at all
  t->textout(10, 50, "%s", "\xce\xb8 ok");       // valid UTF-8
  t->textout(10, 70, "\xed\xa0\x80 surrogate");  // an encoded surrogate
  t->textout(10, 90, "\xc0\xaf overlong");
  t->textout(10, 110, "%lc%lc%lc%lc", 0x3b8, 0x3c6, 0x3c0, 0xb0);
  // Red: a line from inside to far right, and one across from far left to
  // far right: both on row 200 only.
  t->set_fcolorn(1, 0, 0);
  t->line(300, 200, INT_MAX, 200);
  t->line(INT_MIN, 200, INT_MAX, 200);
  // Blue: column 250 from far above to far below.
  t->set_fcolorn(0, 0, 1);
  t->line(250, INT_MIN, 250, INT_MAX);
  t->dashline(250, -2000000000, 250, 2000000000);
  // Green, all of it outside the canvas or not finite: nothing may show.
  t->set_fcolorn(0, 0.8, 0);
  t->line(INT_MAX, INT_MAX, INT_MAX - 5, INT_MAX);
  t->line(-2000000000, -2000000000, -1900000000, -2000000000);
  t->circle(0, INT_MIN / 2, INT_MIN / 2, 100);
  t->circle(0, 400, 400, INT_MIN);
  t->putpixel(INT_MAX, INT_MIN);
  double nx[] = {kNaN, kInf, -kInf, 1e300};
  double ny[] = {kNaN, -kInf, kInf, -1e300};
  t->linepath(4, nx, ny);
  t->polygon(0, 4, nx, ny);
  t->polygon(1, 4, nx, ny);
  // Blue again: a path with a point that is not a number in its middle may
  // draw its finite parts, on row 300 between x 100 and 200 only.
  t->set_fcolorn(0, 0, 1);
  double px[] = {100, kNaN, 200, kInf};
  double py[] = {300, 300, 300, 300};
  t->linepath(4, px, py);
  if (passes++ == 0) say("drawn %.0f x %.0f", t->maxx(), t->maxy());
}

void onkey(plat_services *t, int ch) {
  say("key %.0f", ch);
  if (ch == 'q') t->exit(0);
  if (ch == '~') __builtin_trap();  // a program's fault inside a key's callback
  if (ch == 'B') {
    // A block caret in the largest font there is: its cell is far larger
    // than the view.
    t->font_face("Sans", INT_MAX);
    t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 10, 'W');
    t->font_face("Sans", 10);
    say("caret set");
  }
  if (ch == 'W' || ch == 'T') {
    t->set_mouse_cursor(ch == 'W' ? CURSOR_WAIT : CURSOR_TEXT);
    say("cursor %.0f", t->get_mouse_cursor());
  }
  if (ch == 'C') {
    // A copy far larger than the view, put back and dropped.
    void *copy = t->screencopy(0, 0, 16000, 16000);
    t->screenput(copy, 0, 0, 0, 0, 16000, 16000);
    t->screendelete(copy);
    say("copied %.0f", copy != nullptr);
  }
}
void onskey(plat_services *, int code, int pressed) { say("skey %.0f %.0f", code, pressed); }
void onmouse(plat_services *, int, int, int ev) {
  if (ev != MOUSE_MOVE && ev != MOUSE_LEFT_DOWN) say("mouse %.0f", ev);
}
void platform_app_destroy(plat_services *) { say("destroyed"); }
}

int main() { return webplat::run(); }
