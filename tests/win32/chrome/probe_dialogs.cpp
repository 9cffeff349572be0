// Dialog scenarios: items of every kind from their creation texts, value
// round trips and bad input (values), and modal runs: closing, nesting, a
// callback that destroys its dialog, the layout read back (runs).
#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_records.h"
#include "entry_values.h"
#include "probe_app.h"
#include "win32_state.h"

using win32plat::DialogSepHor;
using win32plat::DialogSepVer;

namespace probe {

namespace {

using D = plat_dialog;
using I = plat_dialog_item;

I *item(D *d, int id) { return P->dlg_item_find(d, id); }
std::string value(D *d, int id) {
  const char *v = P->dlg_item_get_value(item(d, id));
  return v ? v : "(null)";
}

void null_handles() {
  CHECK(P->dlg_destroy(nullptr) == 0);
  CHECK(P->dlg_domodal(nullptr, "x", nullptr) == 0);
  P->dlg_runtime_draw_dialog(nullptr, "x");
  P->dlg_set_focus(nullptr, nullptr);
  P->dlg_set_response(nullptr, 3);
  CHECK(P->dlg_item_type(nullptr) == 0);
  P->dlg_item_show(nullptr, 1);
  CHECK(P->dlg_item_shown(nullptr) == 0);
  P->dlg_item_enable(nullptr, 1);
  CHECK(P->dlg_item_enabled(nullptr) == 0);
  CHECK(P->dlg_item_set_value(nullptr, "x") == 0);
  CHECK(P->dlg_item_get_value(nullptr) == nullptr);
  P->dlg_item_reset(nullptr);
  CHECK(P->dlg_item_get_id(nullptr) == 0);
  CHECK(P->dlg_item_get_value_size(nullptr) == 0);
  CHECK(P->dlg_item_find(nullptr, 1) == nullptr);
  CHECK(P->dlg_item_next(nullptr, nullptr) == nullptr);
  CHECK(P->dlg_get_userdata(nullptr) == nullptr);
  CHECK(P->dlg_set_userdata(nullptr, &failures) == nullptr);
}

void handles_and_lookup() {
  D *d = P->dlg_add_item(nullptr, DLG_LABEL, 1, "First");
  CHECK(d != nullptr);
  CHECK(P->dlg_add_item(d, DLG_BUTTON, 2, "Second") == d);
  CHECK(P->dlg_add_item(d, 99, 3, "unknown kind") == d);  // kept, without a control
  CHECK(P->dlg_item_find(d, 0) == nullptr);
  CHECK(P->dlg_item_find(d, 42) == nullptr);
  I *first = P->dlg_item_next(d, nullptr);
  CHECK(first == item(d, 1));
  CHECK(P->dlg_item_next(d, first) == item(d, 2));
  CHECK(P->dlg_item_next(d, item(d, 3)) == nullptr);
  CHECK(P->dlg_item_type(item(d, 3)) == 99);
  CHECK(P->dlg_item_get_value(item(d, 3)) == nullptr);
  CHECK(P->dlg_item_get_value(item(d, 1)) == nullptr);  // a label has no value
  CHECK(P->dlg_item_get_id(item(d, 2)) == 2);
  CHECK(P->dlg_set_userdata(d, &failures) == nullptr);
  CHECK(P->dlg_set_userdata(d, nullptr) == &failures);
  CHECK(P->dlg_get_userdata(d) == nullptr);
  // The window is hidden until it runs; its items are shown.
  CHECK(!IsWindowVisible(d->window));
  CHECK(P->dlg_item_shown(item(d, 1)) == 1);
  P->dlg_item_show(item(d, 1), 0);
  CHECK(P->dlg_item_shown(item(d, 1)) == 0);
  P->dlg_item_enable(item(d, 2), 0);
  CHECK(P->dlg_item_enabled(item(d, 2)) == 0);
  P->dlg_item_enable(item(d, 2), 1);
  CHECK(P->dlg_item_enabled(item(d, 2)) == 1);
  CHECK(P->dlg_domodal(d, "no callback", nullptr) == 0);
  CHECK(!IsWindowVisible(d->window));
  CHECK(P->dlg_destroy(d) == 0);
}

int wide_count(HWND combo) { return int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); }

void values() {
  D *d = P->dlg_add_item(nullptr, DLG_ENTRY, 1, "20");
  P->dlg_add_item(d, DLG_TEXT, 2, "30;4");
  P->dlg_add_item(d, DLG_COMBO, 3, "12");
  P->dlg_add_item(d, DLG_LIST, 4, "20;5;Name;Size;");
  P->dlg_add_item(d, DLG_TOGGLE, 5, "Bold");
  P->dlg_add_item(d, DLG_CHECKBOX, 6, "Wrap");
  P->dlg_add_item(d, DLG_SEPARATOR, 7, "Style");
  P->dlg_add_item(d, DLG_NEWLINE, 8, nullptr);

  // Entries: the values every layer reads back alike, then one in the
  // local code page.
  std::vector<entry_values::Case> entry_cases(std::begin(entry_values::kCases),
                                              std::end(entry_values::kCases));
  entry_cases.push_back({"caf\xe9", "caf\xc3\xa9"});  // not UTF-8: read as Windows-1252
  for (const entry_values::Case &c : entry_cases) {
    P->dlg_item_set_value(item(d, 1), c.set);
    CHECK_EQ(value(d, 1), std::string(c.get));
    CHECK_EQ(P->dlg_item_get_value_size(item(d, 1)), int(std::strlen(c.get)));
  }
  P->dlg_item_set_value(item(d, 1), nullptr);  // nothing changes
  CHECK_EQ(value(d, 1), std::string("caf\xc3\xa9"));
  // Very long values are cut on a character boundary, never overflowed.
  std::string longer;
  for (int i = 0; i < 3000; ++i) longer += "\xce\xb8";  // 3000 × θ, 6000 bytes
  P->dlg_item_set_value(item(d, 1), longer.c_str());
  std::string got = value(d, 1);
  CHECK_EQ(got.size() % 2, size_t(0));
  CHECK(got.size() >= 2 * 3000 || got.size() >= 2 * 4000 / 2);
  CHECK(got == longer.substr(0, got.size()));
  std::string huge(20000, 'x');
  P->dlg_item_set_value(item(d, 1), huge.c_str());
  CHECK_EQ(value(d, 1).size(), size_t(4095));

  P->dlg_item_set_value(item(d, 2), "Line one\nLine two\r\n\n");
  CHECK_EQ(value(d, 2), std::string("Line one\nLine two\n\n"));
  CHECK_EQ(text_of(item(d, 2)->control), std::wstring(L"Line one\r\nLine two\r\n\r\n"));

  // Drop-down: every line an entry, the first shown; the value is the
  // user's last choice, none yet.
  HWND combo = item(d, 3)->control;
  P->dlg_item_set_value(item(d, 3), "Red\n\nBlue");
  CHECK_EQ(wide_count(combo), 3);
  CHECK_EQ(int(SendMessageW(combo, CB_GETCURSEL, 0, 0)), 0);
  CHECK_EQ(value(d, 3), std::string("(null)"));
  P->dlg_item_set_value(item(d, 3), "One\nTwo\n");
  CHECK_EQ(wide_count(combo), 2);  // replaced, not added to
  P->dlg_item_set_value(item(d, 3), "");
  CHECK_EQ(wide_count(combo), 0);

  // List: a hidden ID column and the titled ones; rows replace rows.
  HWND lv = item(d, 4)->control;
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  CHECK_EQ(int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)), 3);
  LVCOLUMNW col{};
  wchar_t title[64] = {};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.pszText = title;
  col.cchTextMax = 64;
  SendMessageW(lv, LVM_GETCOLUMNW, 1, LPARAM(&col));
  CHECK_EQ(std::wstring(title), std::wstring(L"Name"));
  SendMessageW(lv, LVM_GETCOLUMNW, 0, LPARAM(&col));
  CHECK_EQ(col.cx, 0);
  P->dlg_item_set_value(item(d, 4), "7;x\n10\n8;y\n20\n");
  CHECK_EQ(int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)), 2);
  auto cell = [lv](int row, int column) {
    wchar_t text[64] = {};
    LVITEMW li{};
    li.iSubItem = column;
    li.pszText = text;
    li.cchTextMax = 64;
    SendMessageW(lv, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&li));
    return std::wstring(text);
  };
  CHECK(cell(0, 0) == L"7" && cell(0, 1) == L"x" && cell(0, 2) == L"10");
  CHECK(cell(1, 0) == L"8" && cell(1, 1) == L"y" && cell(1, 2) == L"20");
  CHECK(cell(2, 1).empty());  // no such row
  P->dlg_item_set_value(item(d, 4), "9;z\n30\n");
  CHECK_EQ(int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)), 1);
  P->dlg_item_set_value(item(d, 4), "broken");  // no ID: no rows
  CHECK_EQ(int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)), 0);
  CHECK_EQ(value(d, 4), std::string("(null)"));

  // Toggles and check boxes keep and report their state.
  for (int id : {5, 6}) {
    CHECK_EQ(value(d, id), std::string("0"));
    P->dlg_item_set_value(item(d, id), "1");
    CHECK_EQ(value(d, id), std::string("1"));
    CHECK_EQ(P->dlg_item_get_value_size(item(d, id)), 1);
    P->dlg_item_set_value(item(d, id), "yes");
    CHECK_EQ(value(d, id), std::string("0"));
  }
  CHECK(P->dlg_item_get_value(item(d, 7)) == nullptr);
  CHECK(P->dlg_item_get_value(item(d, 8)) == nullptr);
  P->dlg_destroy(d);
}

// Creation texts of every kind, odd ones included, make controls of sane sizes.
void creation_texts() {
  std::string long_caption(10000, 'W');
  const char bad_utf8[] = "\xff\xfe\xc3";
  struct Case {
    int kind;
    const char *text;
  };
  const Case cases[] = {
      {DLG_LABEL, nullptr},
      {DLG_LABEL, ""},
      {DLG_LABEL, bad_utf8},
      {DLG_BUTTON, nullptr},
      {DLG_TOGGLE, "T"},
      {DLG_CHECKBOX, nullptr},
      {DLG_ENTRY, nullptr},
      {DLG_ENTRY, "abc;"},
      {DLG_ENTRY, "99999999999999999999"},
      {DLG_TEXT, "0;0"},
      {DLG_TEXT, "5"},
      {DLG_TEXT, "12;999999999"},
      {DLG_LIST, "20;5;Name;"},
      {DLG_LIST, "20;5;No end"},
      {DLG_LIST, ";;;;;"},
      {DLG_COMBO, "x"},
      {DLG_SEPARATOR, nullptr},
      {DLG_SEPARATOR, bad_utf8},
      {DLG_LABEL, long_caption.c_str()},
  };
  D *d = nullptr;
  for (const Case &c : cases) {
    d = P->dlg_add_item(d, c.kind, 1, c.text);
    CHECK(d != nullptr);
    I *it = P->dlg_item_next(d, nullptr);
    while (P->dlg_item_next(d, it)) it = P->dlg_item_next(d, it);
    CHECK(it->control != nullptr);
    CHECK(it->width >= 0 && it->width < 200000);
    CHECK(it->height > 0 && it->height < 10000);
    if (c.kind == DLG_TEXT || c.kind == DLG_LIST) CHECK(it->height > 2 * DialogSepVer);
  }
  P->dlg_destroy(d);
}

}  // namespace

void scenario_dialogs() {
  null_handles();
  handles_and_lookup();
  values();
  creation_texts();
  finish();
}

// ---- modal runs ----

namespace {

struct Log {
  std::vector<std::pair<int, int>> events;  // item id, event
};
Log log_;

int recording(D *, I *it, int event) {
  log_.events.emplace_back(P->dlg_item_get_id(it), event);
  return DLG_CONTINUE;
}

void click(D *d, int id) { SendMessageW(item(d, id)->control, BM_CLICK, 0, 0); }

bool overlap(const RECT &a, const RECT &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Visible items placed inside the client area, none overlapping; hidden
// ones take no room.
void layout_run() {
  D *d = P->dlg_add_item(nullptr, DLG_LABEL, 1, "Name:");
  P->dlg_add_item(d, DLG_ENTRY, 2, "10");
  P->dlg_add_item(d, DLG_NEWLINE, 0, nullptr);
  P->dlg_add_item(d, DLG_BUTTON, 3, "Hidden");
  P->dlg_add_item(d, DLG_BUTTON, 4, "Shown");
  P->dlg_add_item(d, DLG_SEPARATOR, 5, "Part");
  P->dlg_add_item(d, DLG_TEXT, 6, "20;3");
  P->dlg_add_item(d, DLG_LIST, 7, "20;3;A;B;");
  P->dlg_add_item(d, DLG_NEWLINE, 0, nullptr);
  P->dlg_add_item(d, DLG_CHECKBOX, 8, "Last row, not closed");
  P->dlg_item_show(item(d, 3), 0);
  after(200, [d] {
    RECT client{};
    GetClientRect(d->window, &client);
    std::vector<RECT> placed;
    for (int id : {1, 2, 4, 6, 7, 8}) {
      RECT r = client_rect_in(item(d, id)->control, d->window);
      if (id == 4) CHECK_EQ(r.left, 2 * DialogSepHor);  // the hidden button left no gap
      CHECK(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom);
      for (const RECT &o : placed) CHECK(!overlap(r, o));
      placed.push_back(r);
    }
    RECT first = client_rect_in(item(d, 1)->control, d->window);
    RECT shown = client_rect_in(item(d, 4)->control, d->window);
    RECT line = client_rect_in(item(d, 5)->control, d->window);
    RECT text = client_rect_in(item(d, 6)->control, d->window);
    CHECK(shown.top >= first.bottom);
    CHECK(line.top >= shown.bottom && line.bottom <= text.top);  // the separator's own row
    // Showing the hidden button while the dialog runs makes room for it.
    P->dlg_item_show(item(d, 3), 1);
    RECT hidden = client_rect_in(item(d, 3)->control, d->window);
    RECT moved = client_rect_in(item(d, 4)->control, d->window);
    CHECK_EQ(hidden.left, 2 * DialogSepHor);
    CHECK(moved.left >= hidden.right);
    PostMessageW(d->window, WM_CLOSE, 0, 0);
  });
  CHECK_EQ(P->dlg_domodal(d, "Layout", recording), int(DLG_CONTINUE));
  CHECK_EQ(text_of(d->window), std::wstring(L"Layout"));
  CHECK(!IsWindowVisible(d->window));
  CHECK(log_.events.empty());
  P->dlg_destroy(d);
}

// Clicks reach the callback; DLG_CLOSE ends the run with the callback's
// answer unless it stored a response; the program's own changes report
// nothing; the close box ends the run.
int closing(D *d, I *it, int event) {
  log_.events.emplace_back(P->dlg_item_get_id(it), event);
  if (P->dlg_item_get_id(it) == 2) {
    P->dlg_set_response(d, 42);
    return DLG_CLOSE;
  }
  return P->dlg_item_get_id(it) == 3 ? DLG_CLOSE : DLG_CONTINUE;
}

void responses() {
  D *d = P->dlg_add_item(nullptr, DLG_BUTTON, 1, "Go on");
  P->dlg_add_item(d, DLG_BUTTON, 2, "Stored");
  P->dlg_add_item(d, DLG_BUTTON, 3, "Answered");
  P->dlg_add_item(d, DLG_ENTRY, 4, nullptr);
  P->dlg_add_item(d, DLG_TOGGLE, 5, "Toggle");
  P->dlg_add_item(d, DLG_COMBO, 6, nullptr);
  P->dlg_add_item(d, DLG_LIST, 7, "10;3;Name;");
  P->dlg_item_set_value(item(d, 6), "a\nb\nc");
  P->dlg_item_set_value(item(d, 7), "7;x\n8;y\n");
  log_.events.clear();
  after(150, [d] {
    // Set by the program while running: no report.
    P->dlg_item_set_value(item(d, 4), "set by the program");
    P->dlg_item_set_value(item(d, 5), "1");
    P->dlg_item_set_value(item(d, 7), "7;x\n8;y\n");
    CHECK(log_.events.empty());
    click(d, 1);
    click(d, 5);
    CHECK_EQ(value(d, 5), std::string("0"));  // the click pressed it off again
    SetWindowTextW(item(d, 4)->control, L"typed");
    // A new list row selected reports once, with its ID as the value.
    LVITEMW li{};
    li.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    li.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(item(d, 7)->control, LVM_SETITEMSTATE, 1, LPARAM(&li));
    CHECK_EQ(value(d, 7), std::string("8"));
    SendMessageW(item(d, 7)->control, LVM_SETITEMSTATE, 0, LPARAM(&li));
    CHECK_EQ(value(d, 7), std::string("7"));
    // A drop-down choice, as the control reports it.
    HWND combo = item(d, 6)->control;
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SendMessageW(d->window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
    CHECK_EQ(value(d, 6), std::string("c"));
    click(d, 2);
  });
  CHECK_EQ(P->dlg_domodal(d, "Responses", closing), 42);
  const std::vector<std::pair<int, int>> want = {{1, DLG_EV_CLICK}, {5, DLG_EV_CLICK}, {4, DLG_EV_EDIT},
                                                 {7, DLG_EV_CLICK}, {7, DLG_EV_CLICK}, {6, DLG_EV_CLICK},
                                                 {2, DLG_EV_CLICK}};
  CHECK(log_.events == want);
  for (auto &e : log_.events) say("event %d %d", e.first, e.second);
  CHECK(!IsWindowVisible(d->window));
  // Run again: values kept; the callback's own answer is the result.
  CHECK_EQ(value(d, 4), std::string("typed"));
  after(100, [d] { click(d, 3); });
  CHECK_EQ(P->dlg_domodal(d, "Again", closing), int(DLG_CLOSE));
  // The close box before any callback: DLG_CONTINUE.
  after(100, [d] { PostMessageW(d->window, WM_CLOSE, 0, 0); });
  CHECK_EQ(P->dlg_domodal(d, "Closed", closing), int(DLG_CONTINUE));
  P->dlg_destroy(d);
}

// DLG_CLOSE ends the run whichever kind of item reported the event.
int closing_on_any(D *, I *, int) { return DLG_CLOSE; }

void close_per_kind() {
  struct Case {
    int kind;
    const char *text;
    std::function<void(D *, I *)> act;
  };
  auto click_it = [](D *, I *it) { SendMessageW(it->control, BM_CLICK, 0, 0); };
  const Case cases[] = {
      {DLG_BUTTON, "Button", click_it},
      {DLG_TOGGLE, "Toggle", click_it},
      {DLG_CHECKBOX, "Check", click_it},
      // A typed character, as the control gets it from the keyboard (a text
      // area reports no change for a text set as a whole).
      {DLG_ENTRY, "10", [](D *, I *it) { SendMessageW(it->control, WM_CHAR, 'x', 1); }},
      {DLG_TEXT, "10;2", [](D *, I *it) { SendMessageW(it->control, WM_CHAR, 'x', 1); }},
      {DLG_COMBO, "10",
       [](D *d, I *it) {
         SendMessageW(it->control, CB_SETCURSEL, 1, 0);
         SendMessageW(d->window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(it->control), CBN_SELCHANGE),
                      LPARAM(it->control));
       }},
      {DLG_LIST, "10;2;A;",
       [](D *, I *it) {
         LVITEMW li{};
         li.stateMask = li.state = LVIS_SELECTED;
         SendMessageW(it->control, LVM_SETITEMSTATE, 1, LPARAM(&li));
       }},
  };
  static int current_case = 0;
  for (const Case &c : cases) {
    int n = ++current_case;
    D *d = P->dlg_add_item(nullptr, c.kind, 1, c.text);
    P->dlg_add_item(d, DLG_BUTTON, 2, "Other");
    if (c.kind == DLG_COMBO) P->dlg_item_set_value(item(d, 1), "a\nb");
    if (c.kind == DLG_LIST) P->dlg_item_set_value(item(d, 1), "1;x\n2;y\n");
    auto act = c.act;
    after(100, [d, act] { act(d, item(d, 1)); });
    // A safety net only, for this case's dialog while it lives.
    HWND w = d->window;
    after(3000, [n, w] {
      if (n == current_case) PostMessageW(w, WM_CLOSE, 0, 0);
    });
    int r = P->dlg_domodal(d, "Kinds", closing_on_any);
    if (r != DLG_CLOSE) say("kind %d did not close its run", c.kind);
    CHECK_EQ(r, int(DLG_CLOSE));
    CHECK(!IsWindowVisible(d->window));
    P->dlg_destroy(d);
  }
  ++current_case;
}

// A dialog run from another's callback; the outer one gets its events
// again afterwards.
D *outer = nullptr;
D *inner = nullptr;

int inner_cb(D *d, I *it, int) {
  log_.events.emplace_back(100 + P->dlg_item_get_id(it), 0);
  return d == inner ? DLG_CLOSE : DLG_CONTINUE;
}

int outer_cb(D *d, I *it, int) {
  int id = P->dlg_item_get_id(it);
  log_.events.emplace_back(id, 0);
  if (id == 1) {
    // An outer click while the inner one runs does not reach anyone.
    after(100, [] {
      click(outer, 2);
      click(inner, 1);
    });
    CHECK_EQ(P->dlg_domodal(inner, "Inner", inner_cb), int(DLG_CLOSE));
    after(50, [] { click(outer, 2); });
    return DLG_CONTINUE;
  }
  return d == outer && id == 2 ? DLG_CLOSE : DLG_CONTINUE;
}

void nested() {
  log_.events.clear();
  outer = P->dlg_add_item(nullptr, DLG_BUTTON, 1, "Open inner");
  P->dlg_add_item(outer, DLG_BUTTON, 2, "Close");
  inner = P->dlg_add_item(nullptr, DLG_BUTTON, 1, "Inner close");
  after(100, [] { click(outer, 1); });
  CHECK_EQ(P->dlg_domodal(outer, "Outer", outer_cb), int(DLG_CLOSE));
  const std::vector<std::pair<int, int>> want = {{1, 0}, {101, 0}, {2, 0}};
  CHECK(log_.events == want);
  P->dlg_destroy(inner);
  P->dlg_destroy(outer);
}

// A callback may destroy its own dialog: the run ends, nothing is touched
// afterwards.
int destroying(D *d, I *, int) {
  P->dlg_destroy(d);
  return DLG_CLOSE;
}

void self_destroy() {
  D *d = P->dlg_add_item(nullptr, DLG_BUTTON, 1, "Destroy");
  HWND w = d->window;
  after(100, [d] { click(d, 1); });
  P->dlg_domodal(d, "Doomed", destroying);
  CHECK(!IsWindow(w));
  CHECK(P->dlg_item_find(d, 1) == nullptr);  // a dead handle finds nothing
}

// The focus goes to an item of the dialog only: an item of another dialog
// is refused, so the run neither reads it after its dialog is gone nor
// focuses a control of another window.
HWND focused_in_run;
void foreign_focus() {
  D *d = P->dlg_add_item(nullptr, DLG_ENTRY, 1, "");
  P->dlg_add_item(d, DLG_BUTTON, 2, "OK");
  D *other = P->dlg_add_item(nullptr, DLG_ENTRY, 3, "");
  P->dlg_set_focus(d, item(d, 2));
  P->dlg_set_focus(d, item(other, 3));  // refused: the button keeps the focus
  P->dlg_destroy(other);
  focused_in_run = nullptr;
  after(100, [d] {
    focused_in_run = GetFocus();
    PostMessageW(d->window, WM_CLOSE, 0, 0);
  });
  P->dlg_domodal(d, "Focus", recording);
  CHECK(focused_in_run != nullptr && focused_in_run == item(d, 2)->control);
  P->dlg_destroy(d);
}

}  // namespace

// A long list set while its dialog is up: 100 000 rows in well under the
// seconds it took when the control held and redrew every row (about 1 ms a
// row), with what the user sees of the first and last rows, and a click on
// the last row giving its ID.
void long_list_run() {
  D *d = P->dlg_add_item(nullptr, DLG_LIST, 1, "30;10;Name;Size;");
  const int rows = 100000;
  std::string text;
  for (int i = 1; i <= rows; ++i)
    text += std::to_string(i) + ";Row " + std::to_string(i) + "\n" + std::to_string(i * 7 % 1000) + "\n";
  after(200, [d, &text] {
    HWND lv = item(d, 1)->control;
    DWORD start = GetTickCount();
    P->dlg_item_set_value(item(d, 1), text.c_str());
    UpdateWindow(d->window);
    DWORD took = GetTickCount() - start;
    say("list of %d rows set in %lu ms", rows, took);
    CHECK(took < 5000);
    CHECK_EQ(int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)), rows);
    auto cell = [lv](int row, int column) {
      wchar_t text[64] = {};
      LVITEMW li{};
      li.iSubItem = column;
      li.pszText = text;
      li.cchTextMax = 64;
      SendMessageW(lv, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&li));
      return utf8(text);
    };
    CHECK_EQ(cell(0, 1), std::string("Row 1"));
    CHECK_EQ(cell(rows - 1, 1), std::string("Row 100000"));
    CHECK_EQ(cell(rows - 1, 2), std::to_string(rows * 7 % 1000));
    log_.events.clear();
    LVITEMW li{};
    li.stateMask = li.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(lv, LVM_SETITEMSTATE, WPARAM(rows - 1), LPARAM(&li));
    CHECK_EQ(value(d, 1), std::string("100000"));
    CHECK(!log_.events.empty());
    PostMessageW(d->window, WM_CLOSE, 0, 0);
  });
  P->dlg_domodal(d, "Long list", recording);
  P->dlg_destroy(d);
}

void scenario_dialog_runs() {
  layout_run();
  long_list_run();
  foreign_focus();
  responses();
  close_per_kind();
  nested();
  self_destroy();
  finish();
}

// The program quits while a dialog runs: the run ends and the program too.
void scenario_quit() {
  D *d = P->dlg_add_item(nullptr, DLG_BUTTON, 1, "Wait");
  // A dialog never destroyed goes with the layer.
  P->dlg_add_item(nullptr, DLG_LABEL, 1, "Forgotten");
  after(200, [] { P->exit(7); });
  int r = P->dlg_domodal(d, "Quitting", recording);
  say("run ended %d", r);
}

}  // namespace probe
