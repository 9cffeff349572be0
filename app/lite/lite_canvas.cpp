// The application's drawing adapter on the minimal layer: integer colours
// scaled to the record's colour range, fonts chosen by pixel size through
// sys_fontmetric, arcs and the circle traced pixel by pixel, the block
// caret with the layer's codes, the layer's one repaint timer, and the
// clock in double precision.
#include "lite_canvas.h"

#include "geometry.h"
#include "saturate.h"

namespace unitcircle {

namespace {

// The default face: the font description of the layer's context.
constexpr const char *FONTNAME = "";
// The text font asked for at every repaint, before its cell is measured.
constexpr int TEXT_FONT = 14;

// A channel as a fraction num/den of the colour range, integer division.
struct Share {
  int num, den;
};
struct InkShares {
  Ink ink;
  Share r, g, b;
};

constexpr Share none{0, 1}, full{1, 1}, half{1, 2}, three_quarters{3, 4}, seven_eighths{7, 8};
constexpr InkShares ink_shares[] = {
    {Ink::White, full, full, full},
    {Ink::Black, none, none, none},
    {Ink::GridBlue, seven_eighths, seven_eighths, full},
    {Ink::Grey, {7, 10}, {7, 10}, {7, 10}},
    {Ink::DimGrey, {5, 8}, {5, 8}, {5, 8}},
    {Ink::DarkRed, half, none, none},
    {Ink::Red, full, none, none},
    {Ink::DarkGreen, none, half, none},
    {Ink::Green, none, three_quarters, none},
    {Ink::Blue, none, none, full},
    {Ink::LightBlue, three_quarters, three_quarters, full},
    {Ink::Olive, half, half, none},
    {Ink::HelpBlue, half, half, full},
};

int scale(Share s, int max) { return int(static_cast<long long>(s.num) * max / s.den); }

}  // namespace

LiteColor lite_color(Ink ink, int max) {
  for (const InkShares &s : ink_shares)
    if (s.ink == ink) return {scale(s.r, max), scale(s.g, max), scale(s.b, max)};
  return {0, 0, 0};
}

int LiteCanvas::width() { return r_->sys_maxx ? r_->sys_maxx() : 0; }
int LiteCanvas::height() { return r_->sys_maxy ? r_->sys_maxy() : 0; }

void LiteCanvas::cell_size(int &fontw, int &fonth) {
  if (r_->sys_fontmetric) r_->sys_fontmetric(FONTNAME, TEXT_FONT, TEXT_FONT);
  fontw = r_->sys_fontwdt ? r_->sys_fontwdt() : TEXT_FONT;
  fonth = r_->sys_fonthgt ? r_->sys_fonthgt() : TEXT_FONT;
}

void LiteCanvas::select_font(FontRole role, int fontw, int fonth) {
  if (!r_->sys_fontmetric) return;
  switch (role) {
    case FontRole::Text:
      r_->sys_fontmetric(FONTNAME, fonth, fontw);
      break;
    case FontRole::DegreeRing:
      r_->sys_fontmetric(FONTNAME, 10, 6);
      break;
    case FontRole::RadianRing:
      r_->sys_fontmetric(FONTNAME, 10, 10);
      break;
    case FontRole::QuadrantNames:
      r_->sys_fontmetric(FONTNAME, saturate_int(1.25 * fonth), saturate_int(1.25 * fontw));
      break;
  }
}

void LiteCanvas::set_color(Ink ink) {
  LiteColor c = lite_color(ink, r_->colormax);
  if (r_->set_fcolor) r_->set_fcolor(c.r, c.g, c.b);
}

void LiteCanvas::set_background(Ink ink) {
  LiteColor c = lite_color(ink, r_->colormax);
  if (r_->set_bcolor) r_->set_bcolor(c.r, c.g, c.b);
}

void LiteCanvas::clear() {
  if (r_->clrscr) r_->clrscr();
}

void LiteCanvas::line(int x1, int y1, int x2, int y2) {
  if (r_->line) r_->line(x1, y1, x2, y2);
}

void LiteCanvas::dashline(int x1, int y1, int x2, int y2) {
  if (r_->dashline) r_->dashline(x1, y1, x2, y2);
}

void LiteCanvas::putpixel(int x, int y) {
  if (r_->putpixel) r_->putpixel(x, y);
}

void LiteCanvas::circle(int cx, int cy, double r) { drawCircle(*this, cx, cy, r); }

void LiteCanvas::arc(int cx, int cy, double r, double a0, double a1) {
  drawArcPixels(*this, cx, cy, r, a0, a1);
}

void LiteCanvas::text(int x, int y, const char *utf8) {
  if (r_->textout) r_->textout(x, y, "%s", utf8);
}

int LiteCanvas::text_width(const char *utf8) {
  int w = 0;
  if (r_->lenpixels) r_->lenpixels(&w, nullptr, "%s", utf8);
  return w;
}

// The layer redraws its whole back buffer at every repaint, so a copy
// always holds what this repaint has drawn.
void *LiteCanvas::copy_area(int x, int y, int w, int h) {
  return r_->screencopy ? r_->screencopy(x, y, w, h) : nullptr;
}

void LiteCanvas::put_copy(void *copy, int x, int y, int w, int h) {
  if (r_->screenput) r_->screenput(copy, x, y, 0, 0, w, h);
}

void LiteCanvas::drop_copy(void *copy) {
  if (r_->screendelete) r_->screendelete(copy);
}

void LiteCanvas::caret(bool show, int x, int y) {
  if (r_->caret_set) r_->caret_set(show ? SYS_CARET_SHOW : SYS_CARET_HIDE, SYS_CARET_BLOCK, x, y);
}

void LiteCanvas::request_redraw() {
  if (r_->sys_redraw) r_->sys_redraw();
}

// The layer keeps one repaint timer that every call replaces: on restarts
// it, off stops it at once, so no second one can arise. Stopped at once, it
// makes no last repaint: ask for that one here, so the picture shows the
// mode just left (its axis labels, the frozen waves).
void LiteCanvas::periodic_repaint(bool on) {
  if (r_->sys_timer_redraw) r_->sys_timer_redraw(on ? 1 : 0);
  if (!on) request_redraw();
}

void LiteCanvas::quit(int code) {
  if (r_->sys_exit) r_->sys_exit(code);
}

Stamp LiteCanvas::now() {
  sys_utime t = utnow();
  return {t.sec, t.usec};
}

double LiteCanvas::seconds_since(Stamp stamp) { return utsec(utdelta({stamp.sec, stamp.usec})); }

}  // namespace unitcircle
