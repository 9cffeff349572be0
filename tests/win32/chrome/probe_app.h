// The chrome probe: an application on the real Win32 layer whose scenarios
// (chosen by the first argument) exercise the dialog, chrome and message-box
// services, check what they can see themselves and print one line per
// callback for the scripts that drive them with real input.
#ifndef ORBELUNE_TESTS_WIN32_PROBE_APP_H
#define ORBELUNE_TESTS_WIN32_PROBE_APP_H

#include <functional>
#include <string>
#include <vector>

#include "plat_services.h"
#include "probe_support.h"

namespace probe {

extern plat_services *P;

// What the application's callbacks saw.
struct Seen {
  std::vector<plat_toolbar_item *> toolbar;
  std::vector<std::string> toolbar_results;  // Fonts: the number it gives
  std::vector<int> toolbar_events;           // the event code at each call
  std::vector<plat_tab> active;
  std::vector<plat_tab> closing;
  std::vector<std::pair<int, double>> scrolls;
  std::function<int(plat_tab)> tabclose;      // default: allow
  std::vector<std::vector<int>> print_rects;  // at setup, then every page
  std::vector<int> pages;
  int print_count = 2;    // what onprint_setup answers
  int exit_at_page = -1;  // the page whose callback calls exit
};
extern Seen seen;

// Ends the program with status 0 when no check failed, else 1.
void finish();

// Scenarios, one per argument value.
void scenario_dialogs();
void scenario_dialog_runs();
void scenario_chrome();
void scenario_boxes();
void scenario_quit();
void scenario_exit();
void scenario_input();
void scenario_print();

}  // namespace probe

#endif
