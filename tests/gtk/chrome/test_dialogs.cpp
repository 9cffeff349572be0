// The dialog toolkit on the real layer: items built from their creation
// texts, values in both directions, the events each control reports (from
// xdotool input and the widgets' own signals), responses, nested runs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chrome_harness.h"
#include "entry_values.h"

namespace {

// Fetches the service table from the harness on each call. Callbacks passed to the toolkit as
// plain function pointers cannot capture a test's local `t`, so they reach the table through here.
plat_services *T() { return ch::table; }

// A dialog window of this process with the given title.
GtkWidget *dialog_titled(const std::string &title) {
  // Waits for a window that matches; callers assert on the result before using it. An untitled
  // window has a null title, so `t` is tested before the comparison.
  return ch::wait_window([&](GtkWidget *w) {
    const char *t = gtk_window_get_title(GTK_WINDOW(w));
    return GTK_IS_DIALOG(w) && t && title == t;
  });
}

// The rows of a toolkit dialog: the boxes of its content, in order.
std::vector<GtkWidget *> rows_of(GtkWidget *dialog) {
  // The content area of a GTK 2 dialog also holds the action area, so the first vertical box that
  // is not the action area is taken as the item layout, and its children are the rows. Without
  // such a box the result is empty, which lets a caller's size check fail instead of a null
  // container being read.
  GtkWidget *area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  GList *kids = gtk_container_get_children(GTK_CONTAINER(area));
  GtkWidget *content = nullptr;
  for (GList *k = kids; k && !content; k = k->next)
    if (GTK_IS_VBOX(k->data) && k->data != gtk_dialog_get_action_area(GTK_DIALOG(dialog)))
      content = GTK_WIDGET(k->data);
  // Frees the list nodes alone. The widgets still belong to their container, so the returned
  // pointers are borrowed and end with the dialog.
  g_list_free(kids);
  std::vector<GtkWidget *> rows;
  if (!content) return rows;
  kids = gtk_container_get_children(GTK_CONTAINER(content));
  for (GList *k = kids; k; k = k->next) rows.push_back(GTK_WIDGET(k->data));
  g_list_free(kids);
  return rows;
}

// Same borrowing as in rows_of: the vector holds no references, so its pointers must not be used
// after the dialog is destroyed.
std::vector<GtkWidget *> children(GtkWidget *box) {
  std::vector<GtkWidget *> v;
  GList *kids = gtk_container_get_children(GTK_CONTAINER(box));
  for (GList *k = kids; k; k = k->next) v.push_back(GTK_WIDGET(k->data));
  g_list_free(kids);
  return v;
}

// Returns null when nothing matches, so a test can assert on the result before it casts the
// widget.
template <typename Pred>
GtkWidget *first(GtkWidget *root, Pred pred) {
  auto v = ch::find_all(root, pred);
  return v.empty() ? nullptr : v.front();
}

GtkWidget *child_in(GtkWidget *scrolled) { return gtk_bin_get_child(GTK_BIN(scrolled)); }

// A single-line control sits in an alignment that keeps its own height.
GtkWidget *control(GtkWidget *w) { return GTK_IS_ALIGNMENT(w) ? child_in(w) : w; }

// One recorded callback. The value is a copy, so later edits or the end of the dialog do not
// change what was recorded.
struct Event {
  int id;
  int event;
  std::string value;
};
// Lives at file scope because recording_callback is a plain function with no other place to write
// to. It carries over from one test to the next, so a test that reads it clears it before the run.
std::vector<Event> events;
// Decides what recording_callback returns; null means DLG_CONTINUE. The tests that set it put it
// back to null at their end, since a leftover answer would close dialogs of later tests.
int (*answer)(plat_dialog *, plat_dialog_item *, int) = nullptr;

// Records every call with the item's value as the callback sees it.
int recording_callback(plat_dialog *d, plat_dialog_item *item, int event) {
  const char *v = T()->dlg_item_get_value(item);
  events.push_back({T()->dlg_item_get_id(item), event, v ? v : "(null)"});
  return answer ? answer(d, item, event) : DLG_CONTINUE;
}

int answer_close(plat_dialog *, plat_dialog_item *, int) { return DLG_CLOSE; }

}  // namespace

TEST(Dialogs, ItemsBuiltFromTheirCreationTexts) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // A null dialog asks for a new one: the first call returns the handle that the following calls
    // add to.
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_LABEL, 1, "Name:");
    ASSERT_NE(d, nullptr);
    t->dlg_add_item(d, DLG_ENTRY, 2, "20");
    t->dlg_add_item(d, DLG_NEWLINE, 0, nullptr);
    t->dlg_add_item(d, DLG_TEXT, 3, "30;4");
    t->dlg_add_item(d, DLG_NEWLINE, 0, "ignored");
    // Width in characters, height in rows, then the column titles. Two titles give three columns,
    // because a hidden ID column comes first.
    t->dlg_add_item(d, DLG_LIST, 4, "20;5;Name;Size;");
    // The width is found between other characters: "x12y" must give 12, checked below as 12 * fw.
    t->dlg_add_item(d, DLG_COMBO, 5, "x12y");
    t->dlg_add_item(d, DLG_SEPARATOR, 6, "Options");
    t->dlg_add_item(d, DLG_BUTTON, 7, "OK");
    t->dlg_add_item(d, DLG_TOGGLE, 8, "Bold");
    t->dlg_add_item(d, DLG_CHECKBOX, 9, "Wrap");
    EXPECT_EQ(t->dlg_add_item(d, 99, 10, "none"), d);  // an unknown kind adds nothing
    EXPECT_EQ(t->dlg_item_find(d, 10), nullptr);
    // The two line breaks count as items and the unknown kind does not: label, entry, break, text,
    // break, list, combo, separator, button, toggle and checkbox make 11.
    int n = 0;
    for (plat_dialog_item *i = t->dlg_item_next(d, nullptr); i; i = t->dlg_item_next(d, i)) ++n;
    EXPECT_EQ(n, 11);
    int fw = t->fontwdt(), fh = t->fonthgt();
    // With a font width of 0 the width checks below would compare against 0 and prove nothing.
    ASSERT_GT(fw, 0);

    // Queued before the run starts, because dlg_domodal does not return until the dialog is
    // closed. The inspection and the closing both happen inside its loop.
    ch::soon([=] {
      GtkWidget *w = dialog_titled("Creation");
      ASSERT_NE(w, nullptr);
      auto rows = rows_of(w);
      // Two line breaks give five rows because the separator takes a row of its own: it ends the
      // row of the list and the buttons after it start another.
      ASSERT_EQ(rows.size(), 5u);  // label+entry, text, list+combo, separator, buttons
      auto r0 = children(rows[0]);
      ASSERT_EQ(r0.size(), 2u);
      EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(r0[0])), "Name:");
      ASSERT_TRUE(GTK_IS_ENTRY(control(r0[1])));
      gint chars = 0;
      g_object_get(control(r0[1]), "width-chars", &chars, nullptr);
      EXPECT_EQ(chars, 20);

      auto r1 = children(rows[1]);
      ASSERT_EQ(r1.size(), 1u);
      ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(r1[0]));
      GtkPolicyType hp, vp;
      gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(r1[0]), &hp, &vp);
      EXPECT_EQ(hp, GTK_POLICY_ALWAYS);
      EXPECT_EQ(vp, GTK_POLICY_ALWAYS);
      // The size is requested on the text view inside the scrolled window, not on the scrolled
      // window, so the checks go to the child.
      GtkWidget *text = child_in(r1[0]);
      ASSERT_TRUE(GTK_IS_TEXT_VIEW(text));
      gint wr = 0, hr = 0;
      gtk_widget_get_size_request(text, &wr, &hr);
      EXPECT_EQ(wr, 30 * fw);
      EXPECT_EQ(hr, 4 * fh);

      auto r2 = children(rows[2]);
      ASSERT_EQ(r2.size(), 2u);
      GtkWidget *list = child_in(r2[0]);
      ASSERT_TRUE(GTK_IS_TREE_VIEW(list));
      gtk_widget_get_size_request(list, &wr, &hr);
      EXPECT_EQ(wr, 20 * fw);
      EXPECT_GT(hr, 5 * fh);  // five rows under the header (rows are taller than lines)
      GList *cols = gtk_tree_view_get_columns(GTK_TREE_VIEW(list));
      ASSERT_EQ(g_list_length(cols), 3u);
      const char *want[] = {"ID", "Name", "Size"};
      int k = 0;
      for (GList *c = cols; c; c = c->next, ++k) {
        auto *col = GTK_TREE_VIEW_COLUMN(c->data);
        EXPECT_STREQ(gtk_tree_view_column_get_title(col), want[k]);
        // Column 0 holds the row IDs and must stay hidden; the others must be visible.
        EXPECT_EQ(gtk_tree_view_column_get_visible(col), k != 0) << want[k];
      }
      g_list_free(cols);
      ASSERT_TRUE(GTK_IS_COMBO_BOX(control(r2[1])));
      gtk_widget_get_size_request(control(r2[1]), &wr, &hr);
      EXPECT_EQ(wr, 12 * fw);

      auto r3 = children(rows[3]);
      ASSERT_EQ(r3.size(), 2u);
      EXPECT_TRUE(GTK_IS_HSEPARATOR(r3[0]));
      EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(r3[1])), "Options");

      auto r4 = children(rows[4]);
      ASSERT_EQ(r4.size(), 3u);
      EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(control(r4[0]))), "OK");
      // A GtkCheckButton is also a GtkToggleButton, so the toggle item needs the second test to be
      // told apart from a checkbox.
      EXPECT_TRUE(GTK_IS_TOGGLE_BUTTON(control(r4[1])) && !GTK_IS_CHECK_BUTTON(control(r4[1])));
      EXPECT_TRUE(GTK_IS_CHECK_BUTTON(control(r4[2])));
      ch::close_box(w);
    });
    events.clear();
    // The close box ends the run before any callback: 0, and the dialog hides.
    EXPECT_EQ(t->dlg_domodal(d, "Creation", recording_callback), 0);
    EXPECT_TRUE(events.empty());
    t->dlg_destroy(d);
  });
}

TEST(Dialogs, ValuesRoundTrip) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_ENTRY, 1, "");
    t->dlg_add_item(d, DLG_TEXT, 2, "");
    t->dlg_add_item(d, DLG_TOGGLE, 3, "T");
    t->dlg_add_item(d, DLG_CHECKBOX, 4, "C");
    t->dlg_add_item(d, DLG_COMBO, 5, "");
    t->dlg_add_item(d, DLG_LIST, 6, "10;4;Name;Size;");
    t->dlg_add_item(d, DLG_LABEL, 7, "L");
    t->dlg_add_item(d, DLG_BUTTON, 8, "B");
    // Looks the item up by ID at each use, so the tables below can name items by number.
    auto item = [&](int id) { return t->dlg_item_find(d, id); };

    struct Case {
      int id;
      const char *set;
      const char *get;
      // Expected size in bytes without the terminator, not in characters: "h\xc3\xa9llo" shows
      // five letters but has size 6, as the accented one takes two bytes in UTF-8.
      int size;
    };
    // The cases run in order on the same items, so each starts from the state the one before it
    // left. "true" comes right after "1" and must therefore clear a checkbox that was set.
    const Case cases[] = {
        {1, "h\xc3\xa9llo", "h\xc3\xa9llo", 6},
        {1, "", "", 0},
        {2, "first\nsecond\n\nfourth", "first\nsecond\n\nfourth", 20},
        {3, "1", "1", 1},
        {3, "0", "0", 1},
        {3, "yes", "0", 1},  // anything but "1" clears
        {4, "1", "1", 1},
        {4, "true", "0", 1},
    };
    // Each case gives a text to set and the text that must come back, which may differ. The size
    // must match what is read back, not what was set.
    for (const entry_values::Case &c : entry_values::kCases) {
      SCOPED_TRACE(std::string("entry <- ") + c.set);
      t->dlg_item_set_value(item(1), c.set);
      EXPECT_STREQ(t->dlg_item_get_value(item(1)), c.get);
      EXPECT_EQ(t->dlg_item_get_value_size(item(1)), int(std::strlen(c.get)));
    }
    for (const Case &c : cases) {
      SCOPED_TRACE(std::to_string(c.id) + " <- " + c.set);
      t->dlg_item_set_value(item(c.id), c.set);
      const char *v = t->dlg_item_get_value(item(c.id));
      ASSERT_NE(v, nullptr);
      EXPECT_STREQ(v, c.get);
      EXPECT_EQ(t->dlg_item_get_value_size(item(c.id)), c.size);
    }
    // Labels and buttons carry no value: the answer is null with size 0, unlike an empty entry,
    // which answers "" with size 0.
    for (int id : {7, 8}) {
      EXPECT_EQ(t->dlg_item_get_value(item(id)), nullptr);
      EXPECT_EQ(t->dlg_item_get_value_size(item(id)), 0);
    }

    // Drop-down: each value replaces the entries; none is active.
    GtkWidget *combo = nullptr;
    // The run is needed to get hold of the real widgets. Closing hides the dialog without
    // destroying it, so `combo` stays usable after the run until dlg_destroy. Capturing by
    // reference works because the locals outlive the run.
    ch::soon([&] {
      GtkWidget *w = dialog_titled("Values");
      ASSERT_NE(w, nullptr);
      combo = first(w, [](GtkWidget *x) { return GTK_IS_COMBO_BOX(x); });
      ch::close_box(w);
    });
    // A null callback is accepted; the close box still ends the run.
    t->dlg_domodal(d, "Values", nullptr);
    ASSERT_NE(combo, nullptr);
    // Asks the combo box for its model on each call, so the count holds even if setting a value
    // puts another model in place.
    auto entries = [&] {
      return gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(combo)), nullptr);
    };
    t->dlg_item_set_value(item(5), "one\ntwo");
    EXPECT_EQ(entries(), 2);
    // Three entries, not five, show that the earlier two were replaced, and not four, that the
    // final line break adds no empty entry.
    t->dlg_item_set_value(item(5), "a\nb\nc\n");
    EXPECT_EQ(entries(), 3);
    EXPECT_EQ(t->dlg_item_get_value(item(5)), nullptr);
    EXPECT_EQ(t->dlg_item_get_value_size(item(5)), 0);
    // The index counts from 0, so 2 picks the third entry, "c".
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), 2);
    EXPECT_STREQ(t->dlg_item_get_value(item(5)), "c");
    EXPECT_EQ(t->dlg_item_get_value_size(item(5)), 1);

    // List: rows of ID and fields in the model, ID in the hidden column.
    t->dlg_item_set_value(item(6), "7;x\n10\n8;y\n20\n");
    GtkWidget *w = gtk_widget_get_toplevel(combo);
    GtkWidget *list = first(w, [](GtkWidget *x) { return GTK_IS_TREE_VIEW(x); });
    GtkTreeModel *model = gtk_tree_view_get_model(GTK_TREE_VIEW(list));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);
    GtkTreeIter it;
    // A null parent means the top level; index 1 is the second row, the one with ID 8.
    ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &it, nullptr, 1));
    gchar *id = nullptr, *name = nullptr, *size = nullptr;
    // The model hands out newly allocated copies of its strings, which is why they are freed
    // below. The -1 ends the list of column and pointer pairs.
    gtk_tree_model_get(model, &it, 0, &id, 1, &name, 2, &size, -1);
    EXPECT_STREQ(id, "8");
    EXPECT_STREQ(name, "y");
    EXPECT_STREQ(size, "20");
    g_free(id), g_free(name), g_free(size);
    EXPECT_EQ(t->dlg_item_get_value(item(6)), nullptr);  // nothing selected yet
    t->dlg_destroy(d);
  });
}

TEST(Dialogs, EventsReachTheCallbackWithTheirItem) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_BUTTON, 1, "Press");
    t->dlg_add_item(d, DLG_ENTRY, 2, "10");
    t->dlg_add_item(d, DLG_COMBO, 3, "");
    t->dlg_add_item(d, DLG_NEWLINE, 0, "");
    t->dlg_add_item(d, DLG_LIST, 4, "10;4;Name;Size;");
    t->dlg_add_item(d, DLG_TOGGLE, 5, "Bold");
    t->dlg_add_item(d, DLG_CHECKBOX, 6, "Wrap");
    t->dlg_add_item(d, DLG_TEXT, 7, "10;3");
    t->dlg_add_item(d, DLG_BUTTON, 9, "Close");
    t->dlg_item_set_value(t->dlg_item_find(d, 3), "a\nb\n");
    t->dlg_item_set_value(t->dlg_item_find(d, 4), "7;x\n10\n8;y\n20\n");
    t->dlg_item_set_value(t->dlg_item_find(d, 5), "1");  // setting a value reports nothing
    events.clear();
    // The first button stores 5 and goes on; the last one stores 42 and closes. A final result of
    // 42 shows that the response of the closing callback is the one that counts.
    answer = [](plat_dialog *dd, plat_dialog_item *i, int) -> int {
      if (T()->dlg_item_get_id(i) == 1) T()->dlg_set_response(dd, 5);
      if (T()->dlg_item_get_id(i) != 9) return DLG_CONTINUE;
      T()->dlg_set_response(dd, 42);
      return DLG_CLOSE;
    };
    GtkWidget *window = nullptr;
    ch::soon([&] {
      window = dialog_titled("Events");
      ASSERT_NE(window, nullptr);
      // Waiting for the event, not just for the click, makes sure the callback has run before the
      // next control is used. The later steps do the same.
      ASSERT_TRUE(ch::click_until(ch::find_button(window, "Press"), [] { return events.size() == 1; }));

      GtkWidget *entry = first(window, [](GtkWidget *x) { return GTK_IS_ENTRY(x); });
      // Keys typed by xdotool go to whatever has the focus, so the window and then the entry must
      // have it before typing.
      ASSERT_TRUE(ch::focus_window(window));
      ASSERT_TRUE(ch::click_until(entry, [entry] { return gtk_widget_has_focus(entry); }));
      ch::xdotool("type --delay 20 hi");
      // One event from the button and at least one for each typed letter make three. The last
      // value shows that both letters have arrived.
      ASSERT_TRUE(ch::wait_until([] { return events.size() >= 3 && events.back().value == "hi"; }));

      GtkWidget *combo = first(window, [](GtkWidget *x) { return GTK_IS_COMBO_BOX(x); });
      // Taken after the typing, because the number of edit events is not fixed. From here each
      // control must add exactly one event to this count.
      size_t before = events.size();
      gtk_combo_box_set_active(GTK_COMBO_BOX(combo), 1);
      ASSERT_TRUE(ch::wait_until([&] { return events.size() == before + 1; }));

      GtkWidget *list = first(window, [](GtkWidget *x) { return GTK_IS_TREE_VIEW(x); });
      GtkTreePath *path = gtk_tree_path_new_from_string("1");
      // Moving the cursor also selects the row. Path "1" is the second row, so the value reported
      // must be its ID, "8".
      gtk_tree_view_set_cursor(GTK_TREE_VIEW(list), path, nullptr, FALSE);
      // The tree view does not take over the path, so the caller frees it.
      gtk_tree_path_free(path);
      ASSERT_TRUE(ch::wait_until([&] { return events.size() == before + 2; }));

      ASSERT_TRUE(
          ch::click_until(ch::find_button(window, "Bold"), [&] { return events.size() == before + 3; }));
      ASSERT_TRUE(
          ch::click_until(ch::find_button(window, "Wrap"), [&] { return events.size() == before + 4; }));

      GtkWidget *text = first(window, [](GtkWidget *x) { return GTK_IS_TEXT_VIEW(x); });
      ASSERT_TRUE(ch::click_until(text, [text] { return gtk_widget_has_focus(text); }));
      ch::xdotool("key --delay 20 a Return b");
      // Waits for the text and not for a count, since typing may report a varying number of edits.
      // The Return key must show up as a line break in the value.
      ASSERT_TRUE(ch::wait_until([&] { return !events.empty() && events.back().value == "a\nb"; }));
      ASSERT_TRUE(ch::click_to_close(window, ch::find_button(window, "Close")));
    });
    EXPECT_EQ(t->dlg_domodal(d, "Events", recording_callback), 42);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(gtk_widget_get_visible(window));  // a button's close hides the dialog

    // The least possible total: one for Press, two for the letters, four for combo, list, toggle
    // and checkbox, one for the text, one for Close.
    ASSERT_GE(events.size(), 9u);
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[0].event, DLG_EV_CLICK);
    // Walks the unbroken series of entry events after the first click and stops at the first event
    // of another item.
    for (size_t i = 1; i + 1 < events.size() && events[i].id == 2; ++i)
      EXPECT_EQ(events[i].event, DLG_EV_EDIT);
    // Returns the first event of an item. If there is none, the ID -1 and event 0 stand in, so a
    // missing event shows as a failed comparison and not as a read past the end.
    auto find = [](int id) {
      for (const Event &e : events)
        if (e.id == id) return e;
      return Event{-1, 0, ""};
    };
    // Selections hold the new value before the callback sees them.
    EXPECT_EQ(find(3).event, DLG_EV_CLICK);
    EXPECT_EQ(find(3).value, "b");
    EXPECT_EQ(find(4).event, DLG_EV_CLICK);
    EXPECT_EQ(find(4).value, "8");
    EXPECT_EQ(find(5).value, "0");  // it was set, the click released it
    EXPECT_EQ(find(6).value, "1");
    EXPECT_EQ(find(7).event, DLG_EV_EDIT);
    EXPECT_EQ(events.back().id, 9);
    // The run is over and the window hidden, yet the items still answer with their last values;
    // those go with dlg_destroy.
    EXPECT_STREQ(t->dlg_item_get_value(t->dlg_item_find(d, 2)), "hi");
    EXPECT_STREQ(t->dlg_item_get_value(t->dlg_item_find(d, 4)), "8");
    answer = nullptr;
    t->dlg_destroy(d);
  });
}

TEST(Dialogs, CloseAnswerEndsTheRunPerKind) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // Each kind answers DLG_CLOSE to its first event. That ends the run for all four, but a button
    // also hides the window, while the others leave it on screen.
    struct Case {
      int kind;
      bool stays_visible;
    };
    const Case cases[] = {{DLG_BUTTON, false}, {DLG_ENTRY, true}, {DLG_COMBO, true}, {DLG_LIST, true}};
    for (const Case &c : cases) {
      SCOPED_TRACE(c.kind);
      // A first button takes the focus: a list given the focus moves its
      // cursor to the first row, which would report on its own.
      plat_dialog *d = t->dlg_add_item(nullptr, DLG_BUTTON, 50, "Focus");
      // The list needs a column title to have something to show. "Go" is the caption by which the
      // button is found; the other kinds are found by widget type.
      t->dlg_add_item(d, c.kind, 1, c.kind == DLG_LIST ? "10;3;A;" : "Go");
      // Combo and list start empty, so they need rows before a selection can be made in them.
      if (c.kind == DLG_COMBO) t->dlg_item_set_value(t->dlg_item_find(d, 1), "x\ny");
      if (c.kind == DLG_LIST) t->dlg_item_set_value(t->dlg_item_find(d, 1), "1;a\n2;b\n");
      events.clear();
      answer = answer_close;
      // A title of its own for each round makes the wait find this round's dialog.
      std::string title = "Close " + std::to_string(c.kind);
      GtkWidget *window = nullptr;
      int kind = c.kind;
      // The window goes back to the test by reference; title and kind are copied into the closure.
      ch::soon([&window, title, kind] {
        window = dialog_titled(title);
        ASSERT_NE(window, nullptr);
        if (kind == DLG_BUTTON) ch::click_to_close(window, ch::find_button(window, "Go"));
        if (kind == DLG_COMBO)
          gtk_combo_box_set_active(
              GTK_COMBO_BOX(first(window, [](GtkWidget *x) { return GTK_IS_COMBO_BOX(x); })), 1);
        if (kind == DLG_LIST) {
          GtkTreePath *p = gtk_tree_path_new_from_string("0");
          gtk_tree_view_set_cursor(
              GTK_TREE_VIEW(first(window, [](GtkWidget *x) { return GTK_IS_TREE_VIEW(x); })), p, nullptr,
              FALSE);
          gtk_tree_path_free(p);
        }
        if (kind == DLG_ENTRY) {
          ch::focus_window(window);
          GtkWidget *entry = first(window, [](GtkWidget *x) { return GTK_IS_ENTRY(x); });
          ch::click_until(entry, [entry] { return gtk_widget_has_focus(entry); });
          ch::xdotool("type z");
        }
        // Nothing may keep the run alive: fall back to the close box.
        if (!ch::wait_until([] { return !events.empty(); }, 20)) ch::close_box(window);
      });
      t->dlg_domodal(d, title.c_str(), recording_callback);
      // Exactly one event: the first answer must end the run. After the close box fallback the
      // count would be 0 and the test fails here instead of hanging.
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].id, 1);
      ASSERT_NE(window, nullptr);
      // gtk_widget_get_visible returns an integer gboolean; the cast makes it comparable with the
      // bool of the case.
      EXPECT_EQ(bool(gtk_widget_get_visible(window)), c.stays_visible);
      if (c.kind == DLG_ENTRY) {
        // Left on screen but no longer running: its keys reach no callback.
        ch::drain();
        ch::xdotool("type q");
        ch::pump(0.3);
        ch::drain();
        EXPECT_EQ(events.size(), 1u);
      }
      answer = nullptr;
      t->dlg_destroy(d);
    }
  });
}

TEST(Dialogs, RunsNestAndTheResponseIsResetBeforeEachCallback) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // Static because both callbacks and the queued closures work without captures. Everything used
    // here is set again in the test body before the first run.
    static plat_dialog *outer, *inner;
    static int inner_result;
    static std::vector<std::string> trail;
    trail.clear();
    outer = t->dlg_add_item(nullptr, DLG_BUTTON, 1, "Inner");
    t->dlg_add_item(outer, DLG_BUTTON, 2, "Finish");
    inner = t->dlg_add_item(nullptr, DLG_BUTTON, 3, "Done");
    // Kept in a static so that outer_cb can pass it on without capturing it.
    static dlg_callback inner_cb;
    inner_cb = [](plat_dialog *d, plat_dialog_item *, int) -> int {
      trail.push_back(d == inner ? "inner" : "wrong");
      T()->dlg_set_response(d, 7);
      return DLG_CLOSE;
    };
    auto outer_cb = [](plat_dialog *d, plat_dialog_item *i, int) -> int {
      trail.push_back(d == outer ? "outer " + std::to_string(T()->dlg_item_get_id(i)) : "wrong");
      if (T()->dlg_item_get_id(i) == 1) {
        // This response must not last: the outer run goes on, and its next callback has to start
        // from 0 again.
        T()->dlg_set_response(d, 5);
        // Must be queued before the inner dlg_domodal call, which blocks this callback until the
        // inner dialog is closed.
        ch::soon([] {
          GtkWidget *w = dialog_titled("Inner");
          ASSERT_NE(w, nullptr);
          ch::click_to_close(w, ch::find_button(w, "Done"));
        });
        // A full run inside a callback of the outer run. It returns its own response, 7, and
        // leaves the outer dialog running.
        inner_result = T()->dlg_domodal(inner, "Inner", inner_cb);
        return DLG_CONTINUE;
      }
      return DLG_CLOSE;  // no response stored: it was reset to 0
    };
    ch::soon([] {
      GtkWidget *w = dialog_titled("Outer");
      ASSERT_NE(w, nullptr);
      // Two entries, "outer 1" and "inner", mean that the inner button's callback has run, so the
      // outer dialog can be finished next.
      ASSERT_TRUE(ch::click_until(ch::find_button(w, "Inner"), [] { return trail.size() == 2; }));
      ch::click_to_close(w, ch::find_button(w, "Finish"));
    });
    // The 5 stored while handling the first button would come back here if the response were not
    // reset before the second callback.
    EXPECT_EQ(t->dlg_domodal(outer, "Outer", outer_cb), 0);
    EXPECT_EQ(inner_result, 7);
    EXPECT_EQ(trail, (std::vector<std::string>{"outer 1", "inner", "outer 2"}));
    t->dlg_destroy(inner);
    t->dlg_destroy(outer);
  });
}

TEST(Dialogs, TitleAndPlacementAreFixedAtTheFirstRun) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_LABEL, 1, "Early hidden");
    t->dlg_add_item(d, DLG_LABEL, 2, "Later hidden");
    t->dlg_add_item(d, DLG_ENTRY, 3, "");
    plat_dialog_item *early = t->dlg_item_find(d, 1), *later = t->dlg_item_find(d, 2);
    // An item hidden before the first run is left out when the layout is built, and showing it
    // later does not add it. Its shown flag still follows each call.
    t->dlg_item_show(early, 0);
    EXPECT_EQ(t->dlg_item_shown(early), 0);
    // Set before a window is on screen; the closure below checks that the entry really has the
    // focus once the run starts.
    t->dlg_set_focus(d, t->dlg_item_find(d, 3));
    GtkWidget *window = nullptr;
    ch::soon([&] {
      window = dialog_titled("First");
      ASSERT_NE(window, nullptr);
      GtkWidget *entry = first(window, [](GtkWidget *x) { return GTK_IS_ENTRY(x); });
      EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(window)), entry);
      // Shown after the layout was built: still nowhere in the dialog.
      t->dlg_item_show(early, 1);
      EXPECT_EQ(t->dlg_item_shown(early), 1);
      // Collected while the second label is still visible; the same list is searched below for
      // that label's widget.
      auto labels = ch::find_all(window, [](GtkWidget *x) { return GTK_IS_LABEL(x); });
      for (GtkWidget *l : labels) EXPECT_STRNE(gtk_label_get_text(GTK_LABEL(l)), "Early hidden");
      // Hidden after the layout: keeps its place, comes back when shown.
      t->dlg_item_show(later, 0);
      ch::drain();
      GtkWidget *lab = nullptr;
      for (GtkWidget *l : labels)
        if (std::string(gtk_label_get_text(GTK_LABEL(l))) == "Later hidden") lab = l;
      ASSERT_NE(lab, nullptr);
      // Checks whether the label is really on screen, not just what the item reports. The loop is
      // drained first so that the change has taken effect.
      EXPECT_FALSE(gtk_widget_get_mapped(lab));
      t->dlg_item_show(later, 1);
      ch::drain();
      EXPECT_TRUE(gtk_widget_get_mapped(lab));
      t->dlg_item_enable(later, 0);
      EXPECT_EQ(t->dlg_item_enabled(later), 0);
      EXPECT_FALSE(gtk_widget_is_sensitive(lab));
      t->dlg_item_enable(later, 1);
      ch::close_box(window);
    });
    t->dlg_domodal(d, "First", nullptr);
    ch::soon([&] {
      // The second run shows the same window, with the first title.
      ASSERT_TRUE(ch::wait_until([&] { return gtk_widget_get_mapped(window); }));
      EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "First");
      ch::close_box(window);
    });
    t->dlg_domodal(d, "Second", nullptr);
    t->dlg_destroy(d);
  });
}

TEST(Dialogs, HandlesLookupsAndNulls) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // This slot of the table is empty, so a caller has to test the pointer before calling through
    // it.
    EXPECT_EQ(t->dlg_item_reset, nullptr);
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_LABEL, 4, "a");
    t->dlg_add_item(d, DLG_ENTRY, 5, "");
    plat_dialog *other = t->dlg_add_item(nullptr, DLG_LABEL, 6, "b");
    plat_dialog_item *a = t->dlg_item_find(d, 4), *b = t->dlg_item_find(d, 5);
    ASSERT_NE(a, nullptr);
    // No item here has ID 0 or 77; a failed lookup answers null.
    EXPECT_EQ(t->dlg_item_find(d, 0), nullptr);
    EXPECT_EQ(t->dlg_item_find(d, 77), nullptr);
    EXPECT_EQ(t->dlg_item_next(d, nullptr), a);
    EXPECT_EQ(t->dlg_item_next(d, a), b);
    EXPECT_EQ(t->dlg_item_next(d, b), nullptr);
    // An item of another dialog has no successor here: the answer is null, not the first item as
    // for a null argument.
    EXPECT_EQ(t->dlg_item_next(d, t->dlg_item_find(other, 6)), nullptr);
    EXPECT_EQ(t->dlg_item_type(b), DLG_ENTRY);
    EXPECT_EQ(t->dlg_item_get_id(b), 5);
    int x = 0, y = 0;
    EXPECT_EQ(t->dlg_get_userdata(d), nullptr);
    // Setting the user data returns the pointer it replaces: first null, then &x once &y is
    // stored.
    EXPECT_EQ(t->dlg_set_userdata(d, &x), nullptr);
    EXPECT_EQ(t->dlg_set_userdata(d, &y), &x);
    EXPECT_EQ(t->dlg_get_userdata(d), &y);
    EXPECT_EQ(t->dlg_item_shown(a), 1);
    EXPECT_EQ(t->dlg_item_enabled(a), 1);

    // Null handles do nothing and answer 0 or null.
    EXPECT_EQ(t->dlg_domodal(nullptr, "x", recording_callback), 0);
    EXPECT_EQ(t->dlg_destroy(nullptr), 0);
    EXPECT_EQ(t->dlg_item_find(nullptr, 4), nullptr);
    EXPECT_EQ(t->dlg_item_next(nullptr, nullptr), nullptr);
    EXPECT_EQ(t->dlg_item_get_value(nullptr), nullptr);
    EXPECT_EQ(t->dlg_item_get_value_size(nullptr), 0);
    EXPECT_EQ(t->dlg_item_set_value(nullptr, "1"), 0);
    EXPECT_EQ(t->dlg_item_type(nullptr), 0);
    EXPECT_EQ(t->dlg_item_shown(nullptr), 0);
    EXPECT_EQ(t->dlg_get_userdata(nullptr), nullptr);
    EXPECT_EQ(t->dlg_set_userdata(nullptr, &x), nullptr);
    t->dlg_item_show(nullptr, 1);
    t->dlg_item_enable(nullptr, 1);
    t->dlg_set_focus(nullptr, a);
    t->dlg_set_response(nullptr, 1);
    t->dlg_runtime_draw_dialog(d, "not running");  // only the running dialog is laid out
    t->dlg_destroy(other);
    t->dlg_destroy(d);
    // A dialog left alive is released with the layer.
    t->dlg_add_item(nullptr, DLG_TEXT, 1, "5;5");
  });
}

// The focus goes to an item of the dialog only: an item of another dialog
// is refused, so the dialog neither focuses a widget of another window nor
// keeps an item that goes with its own dialog.
TEST(Dialogs, FocusTakesOnlyAnItemOfTheDialog) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_ENTRY, 1, "");
    t->dlg_add_item(d, DLG_BUTTON, 2, "OK");
    plat_dialog *other = t->dlg_add_item(nullptr, DLG_ENTRY, 3, "");
    t->dlg_set_focus(d, t->dlg_item_find(d, 2));
    t->dlg_set_focus(d, t->dlg_item_find(other, 3));  // refused: the button keeps it
    // Destroyed before the run, so if `d` had kept the refused item, the run would now work with
    // one that no longer exists.
    t->dlg_destroy(other);
    static GtkWidget *focused;
    focused = nullptr;
    ch::soon([] {
      GtkWidget *w = dialog_titled("Focus");
      ASSERT_NE(w, nullptr);
      focused = gtk_window_get_focus(GTK_WINDOW(w));
      ch::close_box(w);
    });
    t->dlg_domodal(d, "Focus", recording_callback);
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(GTK_IS_BUTTON(focused));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(focused)), "OK");
    t->dlg_destroy(d);
  });
}

TEST(Dialogs, DestroyReleasesEverything) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // The count on entry is the reference, so lists held elsewhere do not disturb the comparison.
    int lists = list_count;
    // Lists left behind would add up over the rounds. No dialog is run here, so this also covers
    // destroying one that was never shown.
    for (int round = 0; round < 3; ++round) {
      plat_dialog *d = t->dlg_add_item(nullptr, DLG_LIST, 1, "10;3;A;B;");
      t->dlg_add_item(d, DLG_COMBO, 2, "");
      t->dlg_add_item(d, DLG_TEXT, 3, "");
      t->dlg_add_item(d, DLG_SEPARATOR, 4, "S");
      // With two columns this is a single row: ID 1 and the fields "a" and "b".
      t->dlg_item_set_value(t->dlg_item_find(d, 1), "1;a\nb\n");
      t->dlg_item_set_value(t->dlg_item_find(d, 2), "x\ny");
      t->dlg_item_set_value(t->dlg_item_find(d, 3), "text");
      EXPECT_STREQ(t->dlg_item_get_value(t->dlg_item_find(d, 3)), "text");
      EXPECT_EQ(t->dlg_destroy(d), 0);
    }
    EXPECT_EQ(list_count, lists);  // the item lists went with their dialogs
  });
}

TEST(Dialogs, CallbackMayDestroyItsOwnDialog) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static plat_dialog *d;
    d = t->dlg_add_item(nullptr, DLG_BUTTON, 1, "Bye");
    ch::soon([] {
      GtkWidget *w = dialog_titled("Doomed");
      ASSERT_NE(w, nullptr);
      ch::click_to_close(w, ch::find_button(w, "Bye"));
    });
    // The response is stored first, because `dd` may not be used after dlg_destroy. The answer is
    // DLG_CONTINUE, yet the run must end, as its dialog is gone, and still return the stored 3.
    int r = t->dlg_domodal(d, "Doomed", [](plat_dialog *dd, plat_dialog_item *, int) -> int {
      T()->dlg_set_response(dd, 3);
      T()->dlg_destroy(dd);
      return DLG_CONTINUE;
    });
    EXPECT_EQ(r, 3);
    // Handles what is still queued after the dialog is gone, so that a late event for it would be
    // dealt with inside this test.
    ch::drain();
  });
}

// Number fields of any size: every item keeps a size that GTK and X can
// hold, the items are all there, and the dialog fits the screen, without a
// warning from the toolkit.
TEST(Dialogs, HugeSizesAreBoundedAndTheDialogFitsTheScreen) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // Set up before the first item, so that warnings during creation, layout and destruction are
    // all collected before the check at the end.
    ch::LogCatcher log;
    // Too large for a 32-bit int, whose maximum is 2147483647, so the number has to be bounded
    // while it is read.
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_ENTRY, 1, "99999999999");
    t->dlg_add_item(d, DLG_TEXT, 2, "99999999999;99999999999");
    t->dlg_add_item(d, DLG_NEWLINE, 0, nullptr);
    t->dlg_add_item(d, DLG_LIST, 3, "5000;5000;Name;");
    t->dlg_add_item(d, DLG_COMBO, 4, "99999999999");
    t->dlg_add_item(d, DLG_BUTTON, 5, "OK");
    t->dlg_item_set_value(t->dlg_item_find(d, 3), "1;one\n2;two\n");
    // Set at the very end of the closure. A failed ASSERT returns from the closure alone, so the
    // test checks this flag to know that the inspection was completed.
    static bool checked;
    checked = false;
    ch::soon([] {
      GtkWidget *w = dialog_titled("Huge");
      ASSERT_NE(w, nullptr);
      ch::drain();
      GdkScreen *screen = gtk_widget_get_screen(w);
      EXPECT_LE(w->allocation.width, gdk_screen_get_width(screen));
      EXPECT_LE(w->allocation.height, gdk_screen_get_height(screen));
      auto controls = ch::find_all(w, [](GtkWidget *x) {
        // The second part leaves out the button inside a combo box, which belongs to the combo and
        // is not an item.
        return GTK_IS_ENTRY(x) || GTK_IS_TEXT_VIEW(x) || GTK_IS_TREE_VIEW(x) || GTK_IS_COMBO_BOX(x) ||
               (GTK_IS_BUTTON(x) && !GTK_IS_COMBO_BOX(gtk_widget_get_parent(x)));
      });
      // One widget for each of the five items; other buttons within the widgets may match as well,
      // hence a lower bound.
      EXPECT_GE(controls.size(), 5u);
      for (GtkWidget *c : controls) {
        SCOPED_TRACE(G_OBJECT_TYPE_NAME(c));
        GtkRequisition r{};
        gtk_widget_size_request(c, &r);
        // 32767 is the largest signed 16-bit number, the range X uses for window coordinates.
        EXPECT_LE(r.width, 32767);
        EXPECT_LE(r.height, 32767);
        EXPECT_TRUE(gtk_widget_get_mapped(c));
        // A GTK 2 widget starts with an allocation of 1 by 1, so a larger one shows that the item
        // was really given room.
        EXPECT_GT(c->allocation.width, 1);
        EXPECT_GT(c->allocation.height, 1);
      }
      checked = true;
      ch::close_box(w);
    });
    t->dlg_domodal(d, "Huge", recording_callback);
    EXPECT_TRUE(checked);
    t->dlg_destroy(d);
    EXPECT_TRUE(log.messages().empty()) << log.joined();
  });
}

// Setting a list's value takes time in proportion to its rows: 50 000 rows
// well within two seconds (the rows are a flat list, with no tree to walk).
TEST(Dialogs, LargeListsAreSetInLinearTime) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_LIST, 1, "20;5;Name;Size;");
    std::string value;
    const int rows = 50000;
    // Each row takes two lines, for example "1;n1" and "7": the ID with the name, then the size.
    for (int i = 1; i <= rows; ++i) value += std::to_string(i) + ";n" + std::to_string(i) + "\n" + "7\n";
    // The clock starts after the text is built, so the time covers just the lookup and the setting
    // of the value.
    double t0 = support::now_seconds();
    t->dlg_item_set_value(t->dlg_item_find(d, 1), value.c_str());
    double took = support::now_seconds() - t0;
    EXPECT_LT(took, 2.0);
    GtkWidget *view = nullptr;
    ch::soon([&] {
      GtkWidget *w = dialog_titled("Rows");
      ASSERT_NE(w, nullptr);
      view = first(w, [](GtkWidget *x) { return GTK_IS_TREE_VIEW(x); });
      ASSERT_NE(view, nullptr);
      GtkTreeModel *model = gtk_tree_view_get_model(GTK_TREE_VIEW(view));
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), rows);
      EXPECT_TRUE(gtk_tree_model_get_flags(model) & GTK_TREE_MODEL_LIST_ONLY);
      GtkTreeIter it;
      // Index rows - 1 is the last row. Finding ID 50000 there shows that the order was kept up to
      // the end.
      ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &it, nullptr, rows - 1));
      gchar *id = nullptr, *name = nullptr;
      gtk_tree_model_get(model, &it, 0, &id, 1, &name, -1);
      EXPECT_STREQ(id, "50000");
      EXPECT_STREQ(name, "n50000");
      g_free(id), g_free(name);
      ch::close_box(w);
    });
    t->dlg_domodal(d, "Rows", recording_callback);
    t->dlg_destroy(d);
  });
}

// How a list and a drop-down beside it look: the list shows the rows it
// was asked for under its header, its cells start where their headers
// start, and the drop-down keeps its own height.
TEST(Dialogs, ListRowsAndDropDownLookRight) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_LIST, 1, "30;5;Shape;Sides;");
    t->dlg_add_item(d, DLG_COMBO, 2, "12");
    std::string rows;
    // Ten rows for a list five rows high, so the visible part is limited by the requested size and
    // not by the content.
    for (int i = 1; i <= 10; ++i) rows += std::to_string(i) + ";Shape " + std::to_string(i) + "\n" + "3\n";
    t->dlg_item_set_value(t->dlg_item_find(d, 1), rows.c_str());
    t->dlg_item_set_value(t->dlg_item_find(d, 2), "Red\nGreen\n");
    static bool checked;
    checked = false;
    ch::soon([] {
      GtkWidget *w = dialog_titled("Looks");
      ASSERT_NE(w, nullptr);
      // The geometry read below is meaningful only once the window has been laid out.
      ch::drain();
      auto *view = GTK_TREE_VIEW(first(w, [](GtkWidget *x) { return GTK_IS_TREE_VIEW(x); }));
      GtkWidget *combo = first(w, [](GtkWidget *x) { return GTK_IS_COMBO_BOX(x); });
      ASSERT_TRUE(view && combo);
      GtkTreePath *path = gtk_tree_path_new_first();
      // Column 0 is the hidden ID column, so 1 is the first one on screen.
      GtkTreeViewColumn *shape = gtk_tree_view_get_column(view, 1);
      GdkRectangle cell{}, background{}, visible{};
      gtk_tree_view_get_cell_area(view, path, shape, &cell);
      gtk_tree_view_get_background_area(view, path, shape, &background);
      gtk_tree_path_free(path);
      gtk_tree_view_get_visible_rect(view, &visible);
      ASSERT_GT(background.height, 0);
      // Height of the visible part in units of one row. With rows of 20 pixels, 100 visible pixels
      // give 5.0 and pass, while 120 give 6.0 and fail; the lower limit allows for a few missing
      // pixels.
      double shown_rows = double(visible.height) / background.height;
      EXPECT_GE(shown_rows, 4.9);
      EXPECT_LT(shown_rows, 6.0);
      // No room for an expander: the cell starts at its column's start.
      EXPECT_LE(cell.x - background.x, 4);
      GtkWidget *list_box = gtk_widget_get_parent(GTK_WIDGET(view));
      // The combo shares its row with the much taller list. Being under half the height of the
      // list's parent shows that it is not stretched to fill the row.
      EXPECT_LT(combo->allocation.height, list_box->allocation.height / 2);
      GtkRequisition natural{};
      gtk_widget_size_request(combo, &natural);
      EXPECT_EQ(combo->allocation.height, natural.height);
      checked = true;
      ch::close_box(w);
    });
    t->dlg_domodal(d, "Looks", recording_callback);
    EXPECT_TRUE(checked);
    t->dlg_destroy(d);
  });
}
