/*
 * Stands in for a drawing layer: the drawing slots append a Call to `calls` instead of painting,
 * and the measuring ones answer from `config`. Tests call reset() first, since the table has no
 * slots until then, let the application draw through the returned pointer, and read the records
 * back with the search functions. All state is shared by the whole namespace, so a second reset()
 * wipes what the first run recorded.
 */
#include "recording_table.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "format.h"
#include "platform.h"
#include "unitcircle.h"

namespace rec {

Config config;
std::vector<Call> calls;
std::vector<Timed> timed;

namespace {

plat_services table;
Color fg, bg;

// The reference points into `calls` and dies when the next record is added, so a slot fills its
// record before anything else is recorded. The colour is copied in here, which is why set_fcolorn
// updates `fg` first: its own record already carries the new colour.
Call &add(const char *slot) {
  calls.push_back(Call{slot, {}, {}, {}, {}, fg});
  return calls.back();
}

std::string vformat(const char *fmt, va_list ap) {
  char buf[PLAT_TEXT_BUFFER];
  plat_vformat(buf, sizeof buf, fmt, ap);
  return buf;
}

struct timeval stamp_of(double s) {
  struct timeval tv {};
  tv.tv_sec = static_cast<long>(std::floor(s));
  tv.tv_usec = static_cast<long>(std::llround((s - std::floor(s)) * 1e6));
  // Rounding can fill a whole second: 2.9999997 gives 2 s and 1000000 µs, carried here to 3 s and
  // 0 µs.
  if (tv.tv_usec >= 1000000) tv.tv_sec += 1, tv.tv_usec -= 1000000;
  return tv;
}

void set_title(const char *t) { add("set_title").text = t ? t : ""; }
int set_icon(const char *p) {
  add("set_icon").text = p ? p : "";
  return 1;
}
void clrscr() { add("clrscr"); }
int redraw(const int *r) {
  Call &c = add("redraw");
  if (r) c.i = {r[0], r[1], r[2], r[3]};
  return 1;
}
void set_fcolorn(double r, double g, double b) {
  fg = {r, g, b};
  add("set_fcolorn").d = {r, g, b};
}
void set_bcolorn(double r, double g, double b) {
  bg = {r, g, b};
  add("set_bcolorn").d = {r, g, b};
}
void caret_set(int state, int shape, int x, int y, int ch) { add("caret_set").i = {state, shape, x, y, ch}; }
void circle(int filled, int cx, int cy, int r) { add("circle").i = {filled, cx, cy, r}; }
// Point k ends up at d[k] and d[n + k], so the last point is d[n - 1], d[2n - 1].
void linepath(int n, const double *xs, const double *ys) {
  Call &c = add("linepath");
  c.i = {n};
  for (int k = 0; k < n; ++k) c.d.push_back(xs[k]);
  for (int k = 0; k < n; ++k) c.d.push_back(ys[k]);
}
void putpixel(int x, int y) { add("putpixel").i = {x, y}; }
void line(int x1, int y1, int x2, int y2) { add("line").i = {x1, y1, x2, y2}; }
void dashline(int x1, int y1, int x2, int y2) { add("dashline").i = {x1, y1, x2, y2}; }
void textout(int x, int y, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Call &c = add("textout");
  c.i = {x, y};
  c.fmt = fmt ? fmt : "";
  c.text = vformat(fmt, ap);
  va_end(ap);
}
int lenpixels(int *w, int *h, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vformat(fmt, ap);
  va_end(ap);
  int chars = 0;
  // Counts code points by skipping UTF-8 continuation bytes: "π/6" has 4 bytes but 3 characters,
  // so it is 24 pixels wide at 8 per character.
  for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
  Call &c = add("lenpixels");
  c.text = s;
  if (w) *w = s.empty() ? 0 : chars * config.char_width;
  if (h) *h = s.empty() ? 0 : config.fonth;
  return 1;
}
int maxx() { return config.width; }
int maxy() { return config.height; }
int fontwdt() { return config.fontw; }
int fonthgt() { return config.fonth; }
void exit_slot(int code) { add("exit").i = {code}; }
struct timeval time_slot() {
  add("time");
  return stamp_of(config.now);
}
float time_delta(struct timeval stamp) {
  struct timeval now = stamp_of(config.now);
  return plat_time_between(now, stamp);
}
// The callback is only stored, never run; a test calls it from `timed`. Ids are the list's length,
// so they start at 1, and a period of 0 or less is recorded too but answers 0.
int timed_call(int ms, int (*fn)(void *), void *user) {
  add("timed_call").i = {ms};
  timed.push_back({ms, fn, user});
  return ms > 0 ? static_cast<int>(timed.size()) : 0;
}

}  // namespace

plat_services *reset() {
  calls.clear();
  timed.clear();
  config = Config{};
  fg = bg = Color{};
  // Slots not assigned below stay null.
  std::memset(&table, 0, sizeof table);
  table.set_title = set_title;
  table.set_icon = set_icon;
  table.clrscr = clrscr;
  table.redraw = redraw;
  table.set_fcolorn = set_fcolorn;
  table.set_bcolorn = set_bcolorn;
  table.caret_set = caret_set;
  table.circle = circle;
  table.linepath = linepath;
  table.putpixel = putpixel;
  table.line = line;
  table.dashline = dashline;
  table.textout = textout;
  table.lenpixels = lenpixels;
  table.maxx = maxx;
  table.maxy = maxy;
  table.fontwdt = fontwdt;
  table.fonthgt = fonthgt;
  table.exit = exit_slot;
  table.time = time_slot;
  table.time_delta = time_delta;
  table.timed_call = timed_call;
  unitcircle::reset_state();
  platform_app_init(&table);
  return &table;
}

std::vector<Call> of(const std::string &slot) {
  std::vector<Call> out;
  for (const Call &c : calls)
    if (c.slot == slot) out.push_back(c);
  return out;
}

std::vector<Call> texts_equal(const std::string &s) {
  std::vector<Call> out;
  for (const Call &c : calls)
    if (c.slot == "textout" && c.text == s) out.push_back(c);
  return out;
}

// The result points into `calls`, so it is valid only until the next recorded call or reset().
const Call *text_containing(const std::string &s) {
  for (const Call &c : calls)
    if (c.slot == "textout" && c.text.find(s) != std::string::npos) return &c;
  return nullptr;
}

void advance(double seconds) { config.now += seconds; }

}  // namespace rec
