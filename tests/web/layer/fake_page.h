// A recording stand-in for the page's JavaScript library: every call the web
// layer makes to the page is kept, with its numbers and texts, and the
// page's answers (view size, font metrics, text widths) are fixed here.
#ifndef ORBELUNE_TESTS_FAKE_PAGE_H
#define ORBELUNE_TESTS_FAKE_PAGE_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "plat_services.h"

namespace fakepage {

struct Call {
  std::string name;
  std::vector<double> args;
  std::string text;  // the string a call names (text, title, font)
};

extern std::vector<Call> calls;
extern std::map<int, std::string> strings;  // the page's strings by number
extern std::map<int, int> timeouts;         // pending timeouts: id -> ms
extern int view_w, view_h;
extern int frame_requests;
extern bool stopped;
extern int ended_status;  // -1 until the program ended

// Font metrics the page reports: ascent 12.375, descent 3.125 (so the cell
// is 18 high and 9 wide, as hinted metrics give 13, 4 and 16); every
// character is 7 pixels wide.
constexpr double kAscent = 12.375, kDescent = 3.125, kCharWidth = 7;

void clear();
std::vector<Call> named(const std::string &name);
// Every stroke_path call's subpaths as lists of points.
std::vector<std::vector<std::pair<double, double>>> subpaths(const Call &stroke);

// The application's side, as the tests set it.
extern plat_services *table;
extern std::function<void(plat_services *)> on_redraw;
extern std::vector<std::vector<int>> events;  // {kind, a, b, c}: 0 onkey, 1 onskey, 2 onmouse
extern int exit_answer;                       // what ongui_exit answers
extern int destroyed;                         // platform_app_destroy calls

}  // namespace fakepage

#endif
