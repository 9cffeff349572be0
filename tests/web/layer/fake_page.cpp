// The recording page and the recording application callbacks (fake_page.h).
#include "fake_page.h"

#include <cstdint>
#include <cstring>

#include "js_canvas.h"

namespace fakepage {

// Answers the orb_js_ calls in place of a browser page: drawing and measuring calls are appended
// in order to one list, strings and timeouts are kept in maps by number, and sizes and metrics
// come back fixed. Nothing here runs a frame or fires a timeout; the tests do that themselves
// through the web_ functions. All of this state is global and outlives a single test.
std::vector<Call> calls;
std::map<int, std::string> strings;
std::map<int, int> timeouts;
int view_w = 640, view_h = 480;
int frame_requests = 0;
bool stopped = false;
int ended_status = -1;

plat_services *table = nullptr;
std::function<void(plat_services *)> on_redraw;
std::vector<std::vector<int>> events;
int exit_answer = 1;
int destroyed = 0;

namespace {

// Starts at 1 and is not reset by clear(), so copy numbers are never 0 and do not repeat from test
// to test.
int next_copy = 1;

void record(const char *name, std::vector<double> args = {}, std::string text = {}) {
  calls.push_back({name, std::move(args), std::move(text)});
}

}  // namespace

// Leaves strings and timeouts alone: the layer goes on using numbers it handed over earlier, and
// the caret's blink timeout stays pending between tests.
void clear() {
  calls.clear();
  frame_requests = 0;
  events.clear();
}

std::vector<Call> named(const std::string &name) {
  std::vector<Call> out;
  for (const Call &c : calls)
    if (c.name == name) out.push_back(c);
  return out;
}

std::vector<std::vector<std::pair<double, double>>> subpaths(const Call &stroke) {
  std::vector<std::vector<std::pair<double, double>>> out;
  const std::vector<double> &b = stroke.args;
  // args: the buffer, then rgba, width, dashed, offset
  size_t len = b.size() - 4;
  // The buffer is a point count followed by that many x, y pairs, repeated. With args {2, 10.5,
  // 10.5, 100.5, 10.5, rgba, 1, 0, 0}, len is 5 and the result is one subpath of two points. The
  // inner loop moves i past the pairs, onto the next count.
  for (size_t i = 0; i < len;) {
    size_t n = size_t(b[i++]);
    std::vector<std::pair<double, double>> pts;
    for (size_t k = 0; k < n; ++k, i += 2) pts.push_back({b[i], b[i + 1]});
    out.push_back(pts);
  }
  return out;
}

}  // namespace fakepage

using namespace fakepage;

extern "C" {

int orb_js_init(void) { return 1; }
int orb_js_view_width(void) { return view_w; }
int orb_js_view_height(void) { return view_h; }
int orb_js_screen_width(void) { return 1920; }
int orb_js_screen_height(void) { return 1080; }
void orb_js_request_frame(void) { ++frame_requests; }
// Setting an id again replaces its delay, so there is one entry per id.
void orb_js_set_timeout(int id, int ms) { timeouts[id] = ms; }
void orb_js_stop(void) {
  stopped = true;
  timeouts.clear();
  record("stop");
}
void orb_js_ended(int status) { ended_status = status; }
void orb_js_frame_done(void) { record("frame_done"); }
void orb_js_begin_pass(void) { record("begin_pass"); }
void orb_js_fill_rect(double x, double y, double w, double h, uint32_t rgba) {
  // A double holds every 32-bit value exactly, so tests can cast the colour back.
  record("fill_rect", {x, y, w, h, double(rgba)});
}
void orb_js_stroke_path(const double *buf, int len, uint32_t rgba, double width, int dashed, double offset) {
  std::vector<double> args(buf, buf + len);
  // Always four values after the buffer, so tests find the colour at size - 4 and the width at
  // size - 3 whatever the path's length.
  args.insert(args.end(), {double(rgba), width, double(dashed), offset});
  record("stroke_path", args);
}
void orb_js_fill_path(const double *buf, int n, uint32_t rgba) {
  // Here n counts points, two doubles each; in orb_js_stroke_path len counts doubles.
  std::vector<double> args(buf, buf + 2 * n);
  args.push_back(double(rgba));
  record("fill_path", args);
}
void orb_js_stroke_circle(double cx, double cy, double r, uint32_t rgba, double width) {
  record("stroke_circle", {cx, cy, r, double(rgba), width});
}
void orb_js_string(int id, const char *utf8, int len) { strings[id] = std::string(utf8, size_t(len)); }
void orb_js_forget_strings(void) { strings.clear(); }
// At 1000px the scale is 75, giving ascent 928.125 and descent 234.375.
void orb_js_font_metrics(const char *css_font, double *ascent, double *descent) {
  record("font_metrics", {}, css_font);
  // Metrics of the font at the size it names (the layer asks at 1000 px
  // and scales them to the 13.33 px of 10 points).
  double scale = std::strstr(css_font, "1000px") ? 1000.0 / (10 * 96.0 / 72.0) : 1.0;
  *ascent = kAscent * scale;
  *descent = kDescent * scale;
}
double orb_js_char_width(int font_id, int code_point) {
  record("char_width", {double(font_id), double(code_point)}, strings[font_id]);
  return kCharWidth;
}
void orb_js_fill_text(int font_id, int string_id, double x, double baseline, uint32_t rgba) {
  // The text is looked up now because the table may be emptied later. An unknown number gives an
  // empty text, and the lookup adds an empty entry for it.
  record("fill_text", {double(font_id), x, baseline, double(rgba)}, strings[string_id]);
}
int orb_js_copy(double x, double y, double w, double h) {
  record("copy", {x, y, w, h});
  return next_copy++;
}
void orb_js_put(int copy, double x, double y, double sx, double sy, double w, double h) {
  record("put", {double(copy), x, y, sx, sy, w, h});
}
void orb_js_delete_copy(int copy) { record("delete_copy", {double(copy)}); }
void orb_js_caret(double x, double y, double w, double h) { record("caret", {x, y, w, h}); }
void orb_js_caret_hide(void) { record("caret_hide"); }
void orb_js_set_title(const char *utf8) { record("set_title", {}, utf8); }
void orb_js_set_icon(const char *utf8) { record("set_icon", {}, utf8); }
void orb_js_set_cursor(const char *css_name) { record("set_cursor", {}, css_name); }
void orb_js_alert(const char *title, const char *text) {
  record("alert", {}, std::string(title) + "|" + text);
}
int orb_js_confirm(const char *title, const char *text) {
  record("confirm", {}, std::string(title) + "|" + text);
  return 1;
}

// The application's callbacks the tests watch; orbelune_noop_app gives the
// rest.
void platform_app_init(plat_services *t) { table = t; }
void onredraw(plat_services *t, const int *) {
  // Calling an empty std::function would throw, and tests reset on_redraw to nullptr between
  // passes.
  if (on_redraw) on_redraw(t);
}
void onkey(plat_services *, int ch) { events.push_back({0, ch}); }
void onskey(plat_services *, int code, int down) { events.push_back({1, code, down}); }
void onmouse(plat_services *, int x, int y, int ev) { events.push_back({2, x, y, ev}); }
int ongui_exit(plat_services *) { return exit_answer; }
void platform_app_destroy(plat_services *) { ++destroyed; }

}  // extern "C"
