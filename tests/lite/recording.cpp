// The recording slots of the minimal layer's record.
#include "recording.h"

#include <cstdarg>
#include <cstring>

#include "format.h"

namespace recording {

// Stands in for the drawing layer: slots append a Call to this shared recorder instead of drawing,
// and size queries answer from its fields. make_record installs them over the application's own
// record, leaving its callbacks in place. Text is formatted first and then stored through add,
// which also stamps the current foreground colour. Assigning a fresh Recorder resets the calls,
// measures, timer and colour together.
Recorder rec;

// Returns copies in call order, so the result stays valid after calls is cleared.
std::vector<Call> Recorder::of(const std::string &slot) const {
  std::vector<Call> out;
  for (const Call &c : calls)
    if (c.slot == slot) out.push_back(c);
  return out;
}

namespace {

void add(const char *slot, std::vector<int> args, std::string text = {}) {
  // The colour is copied now, so a later set_fcolor does not alter calls already recorded.
  rec.calls.push_back({slot, std::move(args), std::move(text), {rec.fg[0], rec.fg[1], rec.fg[2]}});
}

std::string vformat(const char *format, va_list ap) {
  char buf[SYS_TEXT_BUFFER];
  plat_vformat(buf, sizeof buf, format, ap);
  return buf;
}

// Width of a text in the recorder's cell: one cell per UTF-8 character.
int text_width(const std::string &s) {
  int n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A two-byte C3 A9 counts once,
  // giving 8 pixels at fontw 8.
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n * rec.fontw;
}

void clrscr() { add("clrscr", {}); }
void do_events() { add("DoEvents", {}); }
void caret_set(int type, int shape, int x, int y) { add("caret_set", {type, shape, x, y}); }
void set_fcolor(int r, int g, int b) {
  // Stored before add, so the set_fcolor call itself carries the new colour.
  rec.fg[0] = r, rec.fg[1] = g, rec.fg[2] = b;
  add("set_fcolor", {r, g, b});
}
void set_bcolor(int r, int g, int b) { add("set_bcolor", {r, g, b}); }
void putpixel(int x, int y) { add("putpixel", {x, y}); }
void line(int x1, int y1, int x2, int y2) { add("line", {x1, y1, x2, y2}); }
void dashline(int x1, int y1, int x2, int y2) { add("dashline", {x1, y1, x2, y2}); }
int textmode(int mode) {
  add("textmode", {mode});
  return mode == SYS_TEXT_OPAQUE;
}
int lenpixelsva(int *w, int *h, const char *format, va_list ap) {
  // A null format records nothing and leaves both outputs untouched.
  if (!format) return 0;
  std::string s = vformat(format, ap);
  add("lenpixels", {}, s);
  if (w) *w = text_width(s);
  if (h) *h = rec.fonth;
  return 1;
}
int lenpixels(int *w, int *h, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = lenpixelsva(w, h, format, ap);
  va_end(ap);
  return r;
}
void textoutva(int x, int y, const char *format, va_list ap) {
  if (format) add("textout", {x, y}, vformat(format, ap));
}
void textout(int x, int y, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  textoutva(x, y, format, ap);
  va_end(ap);
}
int sys_maxx() { return rec.maxx; }
int sys_maxy() { return rec.maxy; }
// A fixed screen size, independent of rec.maxx and rec.maxy; like those queries, it leaves no call
// behind.
int sys_resolutionx() { return 1920; }
int sys_resolutiony() { return 1080; }
int sys_fontmetric(const char *name, int a, int b) {
  // Building a std::string from a null pointer is undefined, and the marker keeps a null name
  // distinct from an empty one.
  add("sys_fontmetric", {a, b}, name ? name : "(null)");
  // The selection does not change the cell: after asking for 21 and 10, sys_fontwdt and
  // sys_fonthgt still answer 8 and 17 by default.
  return 0;
}
int sys_fontwdt() {
  add("sys_fontwdt", {});
  return rec.fontw;
}
int sys_fonthgt() {
  add("sys_fonthgt", {});
  return rec.fonth;
}
// Only notes the request; onredraw runs when a test calls it.
int sys_redraw() {
  add("sys_redraw", {});
  return 1;
}
void sys_timer_redraw(int ms) {
  add("sys_timer_redraw", {ms});
  // The sign is dropped, so -5 is kept as 5, and 0 leaves no interval set.
  rec.timer_ms = ms < 0 ? -ms : ms;  // each call replaces the one timer
}
// Returns to the caller, so code after the exit request still runs.
void sys_exit(int code) { add("sys_exit", {code}); }
void sys_error_msg(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  add("sys_error_msg", {}, vformat(format, ap));
  va_end(ap);
}
void *screencopy(int x, int y, int w, int h) {
  add("screencopy", {x, y, w, h});
  // No image exists to hand out; screenput and screendelete ignore their pointer.
  return nullptr;
}
void screenput(void *, int x, int y, int sx, int sy, int w, int h) { add("screenput", {x, y, sx, sy, w, h}); }
void screendelete(void *) { add("screendelete", {}); }

}  // namespace

// The caller owns the record and releases it with platform_app_destroy. A null from
// platform_app_init is passed on.
sys_services *make_record() {
  sys_services *r = platform_app_init();
  if (!r) return nullptr;
  r->colormax = 65535;
  r->clrscr = clrscr;
  r->DoEvents = do_events;
  r->caret_set = caret_set;
  r->set_fcolor = set_fcolor;
  r->set_bcolor = set_bcolor;
  r->putpixel = putpixel;
  r->line = line;
  r->dashline = dashline;
  r->textmode = textmode;
  // Both slots share one function, so calls through lenpixels2 are also recorded as "lenpixels";
  // textout2 is treated likewise.
  r->lenpixels = r->lenpixels2 = lenpixels;
  r->textout = r->textout2 = textout;
  r->textoutva = textoutva;
  r->lenpixelsva = lenpixelsva;
  r->sys_maxx = sys_maxx;
  r->sys_maxy = sys_maxy;
  r->sys_resolutionx = sys_resolutionx;
  r->sys_resolutiony = sys_resolutiony;
  r->sys_fontmetric = sys_fontmetric;
  r->sys_fontwdt = sys_fontwdt;
  r->sys_fonthgt = sys_fonthgt;
  r->sys_redraw = sys_redraw;
  r->sys_timer_redraw = sys_timer_redraw;
  r->sys_exit = sys_exit;
  r->sys_error_msg = sys_error_msg;
  r->screencopy = screencopy;
  r->screenput = screenput;
  r->screendelete = screendelete;
  return r;
}

}  // namespace recording
