/*
 * Links the platform layer's callbacks to the test scenarios. The init callback keeps the service
 * table in P, and ongui_begin sets a timer whose start() runs the scenario named by the first
 * argument. Callbacks store what they receive in seen or print it through say(), so a scenario can
 * cause an event and then check the record. A scenario also sets fields of seen beforehand to
 * steer the answers on tab closing and printing.
 */
#include "probe_app.h"

#include <cstring>

namespace probe {

plat_services *P = nullptr;
Seen seen;

void finish() {
  say(failures ? "DONE with %d failures" : "DONE", failures);
  P->exit(failures ? 1 : 0);
}

namespace {

int start(void *) {
  const char *which = P->args && P->args->nused > 0 ? static_cast<const char *>(P->args->cells[0]) : "";
  struct Entry {
    const char *name;
    void (*run)();
  };
  const Entry entries[] = {{"dialogs", scenario_dialogs}, {"runs", scenario_dialog_runs},
                           {"chrome", scenario_chrome},   {"boxes", scenario_boxes},
                           {"quit", scenario_quit},       {"input", scenario_input},
                           {"print", scenario_print},     {"exit", scenario_exit}};
  for (const Entry &e : entries)
    if (std::strcmp(e.name, which) == 0) {
      say("scenario %s", which);
      // Ending the program is left to the scenario. scenario_input returns at once without
      // finish(), so the program keeps running and the callbacks report the input.
      e.run();
      return 0;
    }
  // Status 2 tells a wrong scenario name from failed checks, which end with 1.
  say("FAIL unknown scenario '%s'", which);
  P->exit(2);
  return 0;
}

}  // namespace

}  // namespace probe

using namespace probe;

extern "C" {

const char *platform_app_about(void) { return "The probe of the Win32 chrome tests.\n"; }

void platform_app_init(plat_services *t) { P = t; }

void ongui_begin(plat_services *t) {
  t->set_title("Chrome probe");
  // The scenario starts from the message loop, once the window is up.
  after(100, [] { start(nullptr); });
}

void onredraw(plat_services *t, const int *) { t->clrscr(); }
void onkey(plat_services *, int ch) { say("key %d", ch); }
void onskey(plat_services *, int code, int pressed) { say("skey %d %d", code, pressed); }

void onscrollbar(plat_services *, int which, double percent) {
  seen.scrolls.emplace_back(which, percent);
  say("scroll %s %.1f", which == SBAR_HORZ ? "horizontal" : "vertical", percent);
}

void ontoolbar(plat_services *t, plat_toolbar_item *item) {
  seen.toolbar.push_back(item);
  // Null is tested first, so a cancelled font dialog also gives "(null)". A font result is a
  // number held in the pointer, 1 becoming "1", and must not be read as a string.
  std::string r = !item->result              ? "(null)"
                  : item->kind == TOOL_FONTS ? std::to_string(reinterpret_cast<intptr_t>(item->result))
                                             : static_cast<const char *>(item->result);
  seen.toolbar_results.push_back(r);
  seen.toolbar_events.push_back(t->event);
  say("toolbar %s toggled %d result %s event %d", item->text ? item->text : "-", item->toggled, r.c_str(),
      t->event);
}

void ontabactive(plat_services *, plat_tab tab) {
  seen.active.push_back(tab);
  say("tab active %d", int(reinterpret_cast<intptr_t>(tab)));
}

int ontabclose(plat_services *, plat_tab tab) {
  seen.closing.push_back(tab);
  // With no handler set, the close is allowed.
  int ok = seen.tabclose ? seen.tabclose(tab) : 1;
  say("tab close %d %s", int(reinterpret_cast<intptr_t>(tab)), ok ? "allowed" : "refused");
  return ok;
}

int onprint_setup(plat_services *, const int *rect) {
  seen.print_rects.push_back({rect[0], rect[1], rect[2], rect[3]});
  say("print setup %d %d %d %d", rect[0], rect[1], rect[2], rect[3]);
  return seen.print_count;
}

int onprint_page(plat_services *t, const int *rect, int page) {
  seen.print_rects.push_back({rect[0], rect[1], rect[2], rect[3]});
  seen.pages.push_back(page);
  // The ordinary drawing services draw on the page, in points.
  t->set_fcolorn(0, 0, 0);
  t->rectangle(1, 36, 36, 200, 100);
  t->textout(36, 160, "Page %d", page + 1);
  say("print page %d", page);
  // Pages count from 0, so the default -1 matches none.
  if (page == seen.exit_at_page) t->exit(0);
  return 1;
}
void platform_app_destroy(plat_services *) { say("destroyed"); }

}  // extern "C"
