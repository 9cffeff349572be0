// The window chrome on the real layer: toolbar buttons and accelerators
// typed with xdotool, toggles and the refresh, tabs with their close buttons
// and the drawing area moving between pages, status panes, scroll bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chrome_harness.h"
#include "gtk_state.h"

using gtkplat::widgets;

namespace {

plat_services *T() { return ch::table; }

// The record starts zeroed, so icon, handle, toggled and result are null or 0 until the caller or
// the layer sets them. The enabled and visible flags need setting by hand, since 0 would ask for
// an insensitive, hidden button. The text and tooltip pointers are stored as given, so what they
// point to must outlive the item; the callers pass literals.
plat_toolbar_item make_item(int kind, int key = 0, const char *text = nullptr,
                            const char *tooltip = nullptr) {
  plat_toolbar_item it{};
  it.kind = kind;
  it.key = key;
  it.text = text;
  it.tooltip = tooltip;
  it.enabled = 1;
  it.visible = 1;
  return it;
}

// Reads the widget's own flag, so a shown widget counts as visible even inside a hidden parent.
// Null counts as not visible.
bool visible(GtkWidget *w) { return w && gtk_widget_get_visible(w); }

// Copies toggled and result at the moment of the call, because the item itself may change again
// before the test looks.
struct Click {
  plat_toolbar_item *item;
  int toggled;
  void *result;
};
std::vector<Click> clicks;

// Starts from an empty record and sends each toolbar call to the vector above; the lambda captures
// nothing and reaches it by name. Tests clear the vector again before each action whose calls they
// count.
void record_clicks() {
  clicks.clear();
  ch::hooks.toolbar = [](plat_toolbar_item *it) { clicks.push_back({it, it->toggled, it->result}); };
}

}  // namespace

// Adds one item for each case in the table, then checks in turn the return values, the default
// keys, the stock images and labels, the icons and the tooltips, and last how a redraw pass
// applies changed flags.
TEST(Toolbar, ButtonsOfEveryKind) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    std::string dir = ch::scratch_dir("toolbar");
    std::string icon = dir + "/icon.png";
    // A small opaque red image, written to disk because items name their icon by path. The path of
    // missing.png is formed below, but no such file is written.
    GdkPixbuf *pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
    gdk_pixbuf_fill(pb, 0xff0000ff);
    ASSERT_TRUE(gdk_pixbuf_save(pb, icon.c_str(), "png", nullptr, nullptr));
    g_object_unref(pb);
    std::string missing = dir + "/missing.png";

    static plat_toolbar_item items[12];
    items[0] = make_item(TOOL_OPEN, 0, "Load", "Open a file");
    items[1] = make_item(TOOL_SAVE_AS);
    items[2] = make_item(TOOL_SAVE, 'w');
    items[3] = make_item(TOOL_NEW);
    items[4] = make_item(TOOL_SEARCH);
    // 56 stands for a kind the toolbar does not build: the add answers 0 and leaves the handle
    // null, yet the item still enters the list.
    items[5] = make_item(56);
    items[6] = make_item(TOOL_PRINT, 0, "Not used", "Not shown");
    items[7] = make_item(TOOL_FONTS);
    // This kind gets a text and a tooltip on purpose, to show that neither reaches the button: the
    // label expected below is null and the tooltip is "(none)".
    items[8] = make_item(TOOL_SEPARATOR);
    items[9] = make_item(TOOL_BUTTON, 0, "Run", "Run it");
    items[9].icon = nullptr;
    items[10] = make_item(TOOL_TOGGLE, 0, "Grid");
    items[11] = make_item(TOOL_BUTTON, 0, "Hidden");
    static std::string icon_path, missing_path;
    icon_path = icon, missing_path = missing;
    items[9].icon = icon_path.c_str();
    items[10].icon = missing_path.c_str();
    items[11].visible = 0;
    items[11].enabled = 0;

    EXPECT_FALSE(visible(widgets.toolbar));
    EXPECT_EQ(t->toolbar_add(nullptr), 0);
    EXPECT_FALSE(visible(widgets.toolbar));
    // One answer for each item by index. The single 0 is index 5, the unknown kind; hidden and
    // disabled items and the separator still answer 1.
    const int made[12] = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(t->toolbar_add(&items[i]), made[i]) << i;
      if (i == 0) {
        EXPECT_TRUE(visible(widgets.toolbar));  // shown with the first item
      }
    }
    EXPECT_EQ(gtkplat::toolbar_items->nused, 12u);  // every item is listed
    // One less than the list: the 12 items without the unknown kind. The separator counts here,
    // because GTK treats it as a tool item too.
    EXPECT_EQ(gtk_toolbar_get_n_items(GTK_TOOLBAR(widgets.toolbar)), 11);

    // A key of 0 is replaced by the kind's default where it has one: Open gets 'o', Save As 'a',
    // New 'n', Search 'f'. Save was given 'w' and keeps it. The other kinds stay at 0, which means
    // they have no accelerator.
    const int keys[12] = {'o', 'a', 'w', 'n', 'f', 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(items[i].key, keys[i]) << i;
    EXPECT_EQ(items[5].handle, nullptr);
    EXPECT_EQ(items[8].handle, nullptr);  // a separator keeps no handle

    // A null label means that the button has no text of its own and shows the one of its stock
    // item; EXPECT_STREQ takes two null pointers as equal.
    struct Stock {
      int index;
      const char *stock;
      const char *label;
    };
    const Stock stocks[] = {
        {0, GTK_STOCK_OPEN, "Load"},         {1, GTK_STOCK_SAVE_AS, nullptr}, {2, GTK_STOCK_SAVE, nullptr},
        {3, GTK_STOCK_NEW, nullptr},         {4, GTK_STOCK_FIND, nullptr},    {6, GTK_STOCK_PRINT, nullptr},
        {7, GTK_STOCK_SELECT_FONT, nullptr}, {9, GTK_STOCK_FILE, "Run"},      {10, GTK_STOCK_FILE, "Grid"}};
    for (const Stock &s : stocks) {
      SCOPED_TRACE(s.index);
      auto *b = GTK_TOOL_BUTTON(items[s.index].handle);
      ASSERT_NE(b, nullptr);
      EXPECT_STREQ(gtk_tool_button_get_stock_id(b), s.stock);
      EXPECT_STREQ(gtk_tool_button_get_label(b), s.label);
    }
    // The icon file replaces the stock image; a missing file keeps it.
    GtkWidget *run_icon = gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(items[9].handle));
    ASSERT_TRUE(run_icon && GTK_IS_IMAGE(run_icon));
    EXPECT_EQ(gtk_image_get_storage_type(GTK_IMAGE(run_icon)), GTK_IMAGE_PIXBUF);
    // No icon widget was set, so GTK goes on drawing the image of the stock id.
    EXPECT_EQ(gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(items[10].handle)), nullptr);
    EXPECT_TRUE(GTK_IS_TOGGLE_TOOL_BUTTON(items[10].handle));

    // The tooltip is set on the button inside the tool item, not on the tool item itself, hence
    // the child. GTK hands out a new string, which is copied and then freed.
    auto tip = [](int i) {
      gchar *s = gtk_widget_get_tooltip_text(gtk_bin_get_child(GTK_BIN(items[i].handle)));
      std::string r = s ? s : "(none)";
      g_free(s);
      return r;
    };
    EXPECT_EQ(tip(0), "Open a file");
    EXPECT_EQ(tip(9), "Run it");
    EXPECT_EQ(tip(6), "(none)");  // not for Print and Fonts

    EXPECT_FALSE(visible(GTK_WIDGET(items[11].handle)));
    EXPECT_EQ(gtk_widget_get_state(GTK_WIDGET(items[11].handle)), GTK_STATE_INSENSITIVE);
    // A redraw pass brings the buttons in line with their items.
    items[11].visible = 1;
    // Only the records change here, without toolbar_refresh, so what the widgets show afterwards
    // must come from the redraw pass.
    items[11].enabled = 1;
    items[3].visible = 0;
    // The counter is read before the request, so the wait cannot be satisfied by a pass that had
    // already ended.
    int before = ch::passes;
    t->redraw(nullptr);
    ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
    EXPECT_TRUE(visible(GTK_WIDGET(items[11].handle)));
    EXPECT_NE(gtk_widget_get_state(GTK_WIDGET(items[11].handle)), GTK_STATE_INSENSITIVE);
    EXPECT_FALSE(visible(GTK_WIDGET(items[3].handle)));
  });
}

TEST(Toolbar, AcceleratorsClicksAndToggles) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // The layer hands back the address of the same record with each click, and the checks compare
    // these addresses, so the items must stay in place for as long as the toolbar can report them.
    static plat_toolbar_item items[6];
    items[0] = make_item(TOOL_NEW);
    items[1] = make_item(TOOL_BUTTON, 'R', "Run");
    items[2] = make_item(TOOL_SAVE);
    items[2].enabled = 0;
    items[3] = make_item(TOOL_SEARCH);
    items[3].visible = 0;
    items[4] = make_item(TOOL_TOGGLE, 'g', "Grid");
    // Its 'n' collides with the default key that items[0] receives when it is added, so the order
    // of the adds decides: ctrl+n must report items[0].
    items[5] = make_item(TOOL_BUTTON, 'n', "Shadowed");  // the first item with a key wins
    for (auto &it : items) t->toolbar_add(&it);
    record_clicks();
    // The typed keys go to the window that has the focus, so this must come before the first
    // xdotool call.
    ASSERT_TRUE(ch::focus_window(gtkplat::wMain));

    struct Case {
      const char *keys;
      plat_toolbar_item *expect;  // null: no call
    };
    // The letter's case and the shift key do not matter: 'R' answers to ctrl+r with or without
    // shift. A disabled item stays silent (ctrl+s), but a hidden one still fires (ctrl+f). The
    // bare letter and alt do nothing.
    const Case cases[] = {
        {"ctrl+n", &items[0]}, {"ctrl+shift+n", &items[0]},
        {"ctrl+r", &items[1]}, {"ctrl+shift+r", &items[1]},
        {"ctrl+s", nullptr},   {"ctrl+f", &items[3]},
        {"n", nullptr},        {"alt+n", nullptr},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(c.keys);
      clicks.clear();
      ASSERT_TRUE(ch::xdotool(std::string("key --clearmodifiers ") + c.keys));
      if (c.expect) {
        ASSERT_TRUE(ch::wait_until([] { return !clicks.empty(); }));
        // The wait ends at the first call; the loop runs a little longer so that a second call for
        // the same key press would be seen by the count.
        ch::pump(0.1);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].item, c.expect);
        EXPECT_EQ(clicks[0].result, nullptr);
      } else {
        // There is no event to wait for when nothing should happen, so the loop simply runs for a
        // fixed time before the check.
        ch::pump(0.3);
        EXPECT_TRUE(clicks.empty());
      }
    }

    // A toggle: once per change, with the new state already stored.
    clicks.clear();
    ASSERT_TRUE(ch::xdotool("key --clearmodifiers ctrl+g"));
    ASSERT_TRUE(ch::wait_until([] { return !clicks.empty(); }));
    ch::pump(0.1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].item, &items[4]);
    EXPECT_EQ(clicks[0].toggled, 1);
    EXPECT_TRUE(gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(items[4].handle)));

    clicks.clear();
    GtkWidget *button = gtk_bin_get_child(GTK_BIN(items[4].handle));
    ASSERT_TRUE(ch::click_until(button, [] { return !clicks.empty(); }));
    ch::pump(0.1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].toggled, 0);
    EXPECT_EQ(items[4].toggled, 0);

    // toolbar_refresh presses the toggle, which reports like a click.
    clicks.clear();
    items[4].toggled = 1;
    t->toolbar_refresh();
    // Checked without running the main loop: toolbar_refresh makes the call before it returns.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].toggled, 1);
    EXPECT_TRUE(gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(items[4].handle)));
    t->toolbar_refresh();
    EXPECT_EQ(clicks.size(), 1u);  // no change, no call

    // A click with the mouse, and the event code it leaves for the next pass.
    clicks.clear();
    ASSERT_TRUE(ch::click_until(gtk_bin_get_child(GTK_BIN(items[1].handle)), [] { return !clicks.empty(); }));
    EXPECT_EQ(clicks[0].item, &items[1]);
    // The signal is emitted directly and the event code read at once. With the main loop in
    // between, a pass could run first and put the code back to 0, as the wait below shows.
    t->event = 0;
    g_signal_emit_by_name(items[0].handle, "clicked");
    EXPECT_EQ(t->event, EV_CHROME);
    int before = ch::passes;
    t->redraw(nullptr);
    ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
    EXPECT_EQ(t->event, 0);
  });
}

// There is one drawing area for all pages, held in canvas_box. The test follows its parent: the
// content box without tabs, otherwise the current page. A plat_tab is the page widget itself,
// which is why handles are compared with widgets and cast to them.
TEST(Tabs, PagesCarryTheDrawingAreaAndCloseByTheirButtons) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static std::vector<plat_tab> active;
    static int allow_close, close_asks;
    active.clear();
    allow_close = 1;
    // The hooks capture nothing, so the state they share with the test is static and is reset by
    // hand before use.
    ch::hooks.tabactive = [](plat_tab tab) { active.push_back(tab); };
    ch::hooks.tabclose = [](plat_tab) {
      ++close_asks;
      return allow_close;
    };
    GtkNotebook *nb = GTK_NOTEBOOK(widgets.notebook);
    auto canvas_parent = [] { return gtk_widget_get_parent(widgets.canvas_box); };

    EXPECT_FALSE(visible(widgets.notebook));
    EXPECT_EQ(canvas_parent(), widgets.content_box);

    plat_tab one = t->tabwnd_create("One");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(visible(widgets.notebook));
    EXPECT_EQ(canvas_parent(), GTK_WIDGET(one));
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(active.back(), one);
    plat_tab two = t->tabwnd_create("Two");
    // A new tab becomes the current one at once: page index 1 is the second tab, and the drawing
    // area has already moved there.
    EXPECT_EQ(gtk_notebook_get_current_page(nb), 1);
    EXPECT_EQ(canvas_parent(), GTK_WIDGET(two));
    EXPECT_EQ(active.back(), two);

    // The tab's label is a box that holds the title and the close button; the title is the first
    // GtkLabel in it, or null when there is none.
    auto tab_label = [nb](plat_tab tab) {
      GtkWidget *box = gtk_notebook_get_tab_label(nb, GTK_WIDGET(tab));
      auto labels = ch::find_all(box, [](GtkWidget *w) { return GTK_IS_LABEL(w); });
      return labels.empty() ? nullptr : labels.front();
    };
    auto close_button = [nb](plat_tab tab) {
      GtkWidget *box = gtk_notebook_get_tab_label(nb, GTK_WIDGET(tab));
      auto b = ch::find_all(box, [](GtkWidget *w) { return GTK_IS_BUTTON(w); });
      return b.empty() ? nullptr : b.front();
    };
    EXPECT_EQ(t->tabwnd_set_title(one, "First"), one);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(tab_label(one))), "First");
    // An empty or a null title leaves the present one in place.
    t->tabwnd_set_title(one, "");
    t->tabwnd_set_title(one, nullptr);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(tab_label(one))), "First");

    // The user picks the first tab: the drawing area follows it.
    ch::drain();
    ASSERT_TRUE(ch::click_until(tab_label(one), [&] { return gtk_notebook_get_current_page(nb) == 0; }));
    EXPECT_EQ(active.back(), one);
    EXPECT_EQ(canvas_parent(), GTK_WIDGET(one));

    t->tabwnd_lock(1);
    EXPECT_FALSE(gtk_widget_get_sensitive(widgets.notebook));
    t->tabwnd_lock(0);
    EXPECT_TRUE(gtk_widget_get_sensitive(widgets.notebook));

    // A refused close keeps the tab.
    allow_close = 0;
    close_asks = 0;
    ASSERT_TRUE(ch::click_until(close_button(two), [] { return close_asks == 1; }));
    // The question has been asked and refused; running the loop gives a removal that came late the
    // time to show before the pages are counted.
    ch::pump(0.2);
    EXPECT_EQ(gtk_notebook_get_n_pages(nb), 2);
    // The close button of a tab that is not current removes that tab.
    allow_close = 1;
    // The first tab was picked above, so the second is in the background here; removing it must
    // leave the drawing area where it is.
    ASSERT_TRUE(ch::click_until(close_button(two), [&] { return gtk_notebook_get_n_pages(nb) == 1; }));
    EXPECT_EQ(gtk_notebook_get_nth_page(nb, 0), GTK_WIDGET(one));
    EXPECT_EQ(canvas_parent(), GTK_WIDGET(one));

    // Closing the last tab hides the strip and puts the drawing area back.
    ASSERT_TRUE(ch::click_until(close_button(one), [&] { return gtk_notebook_get_n_pages(nb) == 0; }));
    EXPECT_FALSE(visible(widgets.notebook));
    EXPECT_EQ(canvas_parent(), widgets.content_box);
    // Moving the drawing area out of a dying page could leave it unmapped or without a size. A
    // finished pass, the mapped state and a height above 0 show that it can still be drawn on.
    int before = ch::passes;
    t->redraw(nullptr);
    ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
    EXPECT_TRUE(gtk_widget_get_mapped(gtkplat::drawing_area));
    EXPECT_GT(t->maxy(), 0);
  });
}

TEST(StatusPanes, ShowTheApplicationsText) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // The application sizes the text when it allocates the record.
    auto new_pane = [](const char *text) {
      // The text lies at the end of the record, so 64 extra bytes are allocated for it. The size
      // given to g_strlcpy must not exceed that room; it counts the terminator, so a text holds at
      // most 63 bytes.
      auto *p = static_cast<plat_statusbar_item *>(g_malloc0(sizeof(plat_statusbar_item) + 64));
      p->enabled = 1;
      g_strlcpy(p->text, text, 64);
      return p;
    };
    // Holds a reference, not a copy: the handle that statusbar_add stores and the texts the test
    // writes later must be in the same record.
    struct Pane {
      plat_statusbar_item &head;
    };
    Pane a{*new_pane("Ready")}, b{*new_pane("Line 1")};
    // Reads what the user sees, the first label in the status bar's message area, and not the
    // record, so a missed refresh shows up as the old text.
    auto shown = [](Pane &p) {
      GtkWidget *area = gtk_statusbar_get_message_area(GTK_STATUSBAR(p.head.handle));
      auto labels = ch::find_all(area, [](GtkWidget *w) { return GTK_IS_LABEL(w); });
      return labels.empty() ? std::string("(none)") : std::string(gtk_label_get_text(GTK_LABEL(labels[0])));
    };
    EXPECT_FALSE(visible(widgets.statusbar_box));
    // A null record adds no pane, and the box that holds the panes stays hidden until the first
    // real one.
    t->statusbar_add(nullptr);
    EXPECT_FALSE(visible(widgets.statusbar_box));
    t->statusbar_add(&a.head);
    EXPECT_TRUE(visible(widgets.statusbar_box));
    t->statusbar_add(&b.head);
    ASSERT_TRUE(a.head.handle && GTK_IS_STATUSBAR(a.head.handle));
    EXPECT_EQ(shown(a), "Ready");
    EXPECT_EQ(shown(b), "Line 1");

    g_strlcpy(b.head.text, "Line 2", 64);
    a.head.enabled = 0;
    t->statusbar_refresh();
    EXPECT_EQ(shown(b), "Line 2");
    EXPECT_EQ(gtk_widget_get_state(GTK_WIDGET(a.head.handle)), GTK_STATE_INSENSITIVE);
    // The resize grip belongs to the last pane alone, as it sits in the corner of the window.
    EXPECT_FALSE(gtk_statusbar_get_has_resize_grip(GTK_STATUSBAR(a.head.handle)));
    EXPECT_TRUE(gtk_statusbar_get_has_resize_grip(GTK_STATUSBAR(b.head.handle)));

    // Every redraw pass refreshes the panes.
    g_strlcpy(a.head.text, "Busy", 64);
    a.head.enabled = 1;
    int before = ch::passes;
    t->redraw(nullptr);
    ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
    EXPECT_EQ(shown(a), "Busy");
    EXPECT_NE(gtk_widget_get_state(GTK_WIDGET(a.head.handle)), GTK_STATE_INSENSITIVE);
  });
}

TEST(ScrollBars, SetByTheApplicationMovedByTheUser) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static std::vector<std::pair<int, double>> moves;
    moves.clear();
    ch::hooks.scrollbar = [](int which, double percent) { moves.push_back({which, percent}); };
    EXPECT_FALSE(visible(widgets.hscroll));
    EXPECT_FALSE(visible(widgets.vscroll));
    t->sbar_show(SBAR_VERT, 1);
    t->sbar_show(SBAR_HORZ, 1);
    // 99 is neither of the two bars, so the call must be ignored; both bars are still visible
    // below.
    t->sbar_show(99, 0);
    EXPECT_TRUE(visible(widgets.hscroll));
    EXPECT_TRUE(visible(widgets.vscroll));
    // Wait for the resized drawing area to set the ranges.
    ASSERT_TRUE(ch::wait_until([&] {
      // Showing a bar takes room from the drawing area, so its size changes after the calls above.
      // The upper end of each range equals that size in pixels, and the width and height are read
      // only once the two agree.
      return widgets.vadjust->upper == t->maxy() && widgets.hadjust->upper == t->maxx() && t->maxy() > 0;
    }));
    ch::drain();
    int w = t->maxx(), h = t->maxy();

    // The position is a percentage of the range: with a height of 400, 50 gives 200, and the check
    // allows 1 percent of the height, here 4, on either side.
    t->sbar_set(SBAR_VERT, 50);
    t->sbar_set(SBAR_HORZ, 25);
    t->sbar_set(99, 10);
    ch::drain();
    EXPECT_NEAR(gtk_adjustment_get_value(widgets.vadjust), h * 0.5, 0.01 * h);
    EXPECT_NEAR(gtk_adjustment_get_value(widgets.hadjust), w * 0.25, 0.01 * w);
    EXPECT_TRUE(moves.empty());  // the application's own moves are not reported
    // Not a number is taken as 0 and must not reach the adjustment. The bar then goes back to the
    // middle, so that there is room to page down.
    t->sbar_set(SBAR_VERT, NAN);
    EXPECT_EQ(gtk_adjustment_get_value(widgets.vadjust), 0);
    t->sbar_set(SBAR_VERT, 50);

    // The user pages the vertical bar down with a click below its slider.
    GtkWidget *vs = widgets.vscroll;
    gint ox = 0, oy = 0;
    gdk_window_get_origin(vs->window, &ox, &oy);
    // A scroll bar has no window of its own in GTK 2: vs->window is its parent's, so the
    // allocation is added to that window's origin. The point lies in the middle of the bar's width
    // and 30 pixels above its lower end.
    int x = ox + vs->allocation.x + vs->allocation.width / 2;
    int y = oy + vs->allocation.y + vs->allocation.height - 30;
    double before = gtk_adjustment_get_value(widgets.vadjust);
    ASSERT_TRUE(ch::move_pointer(x, y) && ch::xdotool("click 1"));
    ASSERT_TRUE(ch::wait_until([] { return !moves.empty(); }));
    double value = gtk_adjustment_get_value(widgets.vadjust);
    EXPECT_GT(value, before);
    EXPECT_EQ(moves.back().first, SBAR_VERT);
    // The hook gets a percentage of the height, the reverse of sbar_set: a value of 300 in a
    // height of 400 is reported as 75.
    EXPECT_NEAR(moves.back().second, value / h * 100, 1e-9);

    // The bar's own signal, as a drag ends: 75 percent of the width.
    moves.clear();
    // GTK emits value-changed inside this call, so the hook has run when it returns and no wait is
    // needed. Unlike sbar_set, a direct change of the adjustment counts as the user's.
    gtk_adjustment_set_value(widgets.hadjust, w * 0.75);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, SBAR_HORZ);
    EXPECT_NEAR(moves[0].second, 75, 1e-9);

    t->sbar_show(SBAR_VERT, 0);
    EXPECT_FALSE(visible(widgets.vscroll));
  });
}

// Handles that are no page of the notebook: a small number, a closed tab,
// another widget, a block of memory that is no object at all. None may be
// read as a widget; the titles of the real tabs stay as they were.
TEST(Tabs, HandlesThatAreNoPageChangeNothing) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    GtkNotebook *nb = GTK_NOTEBOOK(widgets.notebook);
    plat_tab one = t->tabwnd_create("One");
    plat_tab gone = t->tabwnd_create("Gone");
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(ch::wait_until([&] { return gtk_notebook_get_n_pages(nb) == 2; }));
    auto close = ch::find_all(gtk_notebook_get_tab_label(nb, GTK_WIDGET(gone)),
                              [](GtkWidget *w) { return GTK_IS_BUTTON(w); });
    ASSERT_FALSE(close.empty());
    // Emits the signal directly, without the pointer, and the page is removed before the call
    // returns.
    gtk_button_clicked(GTK_BUTTON(close.front()));
    ASSERT_EQ(gtk_notebook_get_n_pages(nb), 1);  // `gone` is freed memory now

    static char not_an_object[64] = {};
    GtkWidget *label = gtk_label_new("no page");
    // A new widget has a floating reference; the test takes it over because the label never enters
    // a container, and gives it up at the end.
    g_object_ref_sink(label);
    struct Case {
      const char *what;
      plat_tab tab;
    };
    const Case cases[] = {{"the number 1", reinterpret_cast<plat_tab>(1)},
                          {"a closed tab", gone},
                          {"a label", label},
                          {"zeroed memory", not_an_object},
                          {"the notebook itself", widgets.notebook}};
    // Started after the set-up, so it holds the messages of the calls below. A GTK cast or call on
    // a wrong handle would usually log a warning even where it does not crash.
    ch::LogCatcher log;
    for (const Case &c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(t->tabwnd_set_title(c.tab, "Changed"), nullptr);
    }
    EXPECT_TRUE(log.messages().empty()) << log.joined();
    auto labels = ch::find_all(gtk_notebook_get_tab_label(nb, GTK_WIDGET(one)),
                               [](GtkWidget *w) { return GTK_IS_LABEL(w); });
    ASSERT_FALSE(labels.empty());
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(labels.front())), "One");
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "no page");
    // A real page is still accepted after the refusals, so the check does not simply turn
    // everything away.
    EXPECT_EQ(t->tabwnd_set_title(one, "Still a page"), one);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(labels.front())), "Still a page");
    g_object_unref(label);
  });
}

namespace {

// Every chrome slot once the main window is gone: nothing may reach a
// destroyed widget, and the slots that answer report failure.
void use_chrome_without_window(plat_services *t, plat_tab tab) {
  ch::LogCatcher log;
  // Static because the layer could hold on to its address, and assigned anew because this function
  // runs more than once.
  static plat_toolbar_item late_item;
  late_item = make_item(TOOL_BUTTON, 'l', "Late");
  // The list itself may be gone by now, which counts as empty. A refused item must not be entered,
  // unlike the unknown kind in the first test, which is listed although its add answers 0.
  size_t listed = gtkplat::toolbar_items ? gtkplat::toolbar_items->nused : 0;
  EXPECT_EQ(t->toolbar_add(&late_item), 0);
  EXPECT_EQ(late_item.handle, nullptr);
  EXPECT_EQ(gtkplat::toolbar_items ? gtkplat::toolbar_items->nused : 0, listed);
  t->toolbar_refresh();
  EXPECT_EQ(t->tabwnd_create("Late"), nullptr);
  EXPECT_EQ(t->tabwnd_set_title(tab, "Late"), nullptr);
  t->tabwnd_lock(1);
  t->tabwnd_lock(0);
  // Allocated on the first call and used again on the next; the handle is cleared each time so
  // that the check below sees what this call did.
  static auto *pane = static_cast<plat_statusbar_item *>(g_malloc0(sizeof(plat_statusbar_item) + 16));
  pane->enabled = 1;
  pane->handle = nullptr;
  t->statusbar_add(pane);
  EXPECT_EQ(pane->handle, nullptr);
  t->statusbar_refresh();
  // These slots return nothing, so the log is the sole witness here: a call on a destroyed widget
  // would leave a GTK message in it.
  for (int kind : {SBAR_HORZ, SBAR_VERT}) {
    t->sbar_set(kind, 50);
    t->sbar_show(kind, 0);
    t->sbar_show(kind, 1);
  }
  EXPECT_TRUE(log.messages().empty()) << log.joined();
}

}  // namespace

// The user closes the window and the application agrees: the widgets die
// with it. The slots are used right after the close, from the main loop,
// and again from platform_app_destroy.
TEST(WindowGone, ChromeSlotsDoNothingAndReportFailure) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static plat_toolbar_item item;
    item = make_item(TOOL_TOGGLE, 'g', "Grid");
    ASSERT_EQ(t->toolbar_add(&item), 1);
    // Static because the destroy hook below captures nothing and still has to pass this handle on.
    // By then it names a page that died with the window.
    static plat_tab tab;
    tab = t->tabwnd_create("Page");
    ASSERT_NE(tab, nullptr);
    static auto *pane = static_cast<plat_statusbar_item *>(g_malloc0(sizeof(plat_statusbar_item) + 16));
    pane->enabled = 1;
    g_strlcpy(pane->text, "Ready", 16);
    t->statusbar_add(pane);
    t->sbar_show(SBAR_VERT, 1);
    t->sbar_show(SBAR_HORZ, 1);
    ch::drain();

    static int destroyed_calls;
    destroyed_calls = 0;
    ch::hooks.destroy = [](plat_services *table) {
      ++destroyed_calls;
      use_chrome_without_window(table, tab);
    };
    GtkWidget *top = gtk_widget_get_toplevel(widgets.notebook);
    // GLib sets the pointer to null when the window is destroyed, so the test learns of its end
    // without touching the widget again. It must be registered before the close.
    g_object_add_weak_pointer(G_OBJECT(top), reinterpret_cast<gpointer *>(&top));
    ch::close_box(top);
    ASSERT_TRUE(ch::wait_until([&] { return top == nullptr; }));
    EXPECT_TRUE(gtkplat::__quitting);
    use_chrome_without_window(t, tab);
  });
}

// An icon file larger than the toolbar's icon size is shown at that size:
// the toolbar keeps the height its stock buttons give it.
TEST(Toolbar, LargeIconsShowAtTheToolbarsIconSize) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    std::string dir = ch::scratch_dir("big-icon");
    static std::string icon;
    icon = dir + "/big.png";
    // 128 by 96 is far above a toolbar's icon size and not square, so both the scaling and the
    // kept proportions can be checked.
    GdkPixbuf *pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 128, 96);
    gdk_pixbuf_fill(pb, 0x2040a0ff);
    ASSERT_TRUE(gdk_pixbuf_save(pb, icon.c_str(), "png", nullptr, nullptr));
    g_object_unref(pb);
    static plat_toolbar_item items[3];
    items[0] = make_item(TOOL_OPEN);
    items[1] = make_item(TOOL_BUTTON, 0, "Big");
    items[1].icon = icon.c_str();
    items[2] = make_item(TOOL_TOGGLE, 0, "Big toggle");
    items[2].icon = icon.c_str();
    for (auto &it : items) ASSERT_EQ(t->toolbar_add(&it), 1);
    // The toolbar needs its layout done before its allocated height means anything.
    ch::drain();
    gint w = 0, h = 0;
    gtk_icon_size_lookup(gtk_toolbar_get_icon_size(GTK_TOOLBAR(widgets.toolbar)), &w, &h);
    for (int i : {1, 2}) {
      SCOPED_TRACE(i);
      GtkWidget *image = gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(items[i].handle));
      ASSERT_TRUE(image && GTK_IS_IMAGE(image));
      GdkPixbuf *shown = gtk_image_get_pixbuf(GTK_IMAGE(image));
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(gdk_pixbuf_get_width(shown), w);  // 128 x 96 in proportion
      // The 64 is half the divisor, so the integer division rounds to the nearest pixel: for a
      // width of 18, 96 * 18 + 64 is 1792, and 1792 / 128 gives 14 for the exact 13.5.
      EXPECT_EQ(gdk_pixbuf_get_height(shown), (96 * w + 64) / 128);
    }
    // As tall as a toolbar of stock buttons alone.
    GtkWidget *stock = gtk_bin_get_child(GTK_BIN(items[0].handle));
    // The toolbar may exceed the stock button by up to 12 pixels; an image left 96 pixels high
    // would push it past that.
    EXPECT_LE(widgets.toolbar->allocation.height, stock->allocation.height + 12);
  });
}

// A toggle set while drawing is pressed after the pass has ended: the
// ontoolbar that follows may draw again, open a box, and the scroll bars
// still report.
TEST(Toolbar, ToggleSetWhileDrawingActsAfterThePass) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static plat_toolbar_item grid;
    grid = make_item(TOOL_TOGGLE, 'g', "Grid");
    ASSERT_EQ(t->toolbar_add(&grid), 1);
    t->sbar_show(SBAR_VERT, 1);
    ch::drain();
    static bool set_in_pass, in_pass_at_click, nested_pass, scrolled;
    set_in_pass = in_pass_at_click = nested_pass = scrolled = false;
    // Hides the file's vector of the same name: in this test clicks is a plain count.
    static int clicks;
    clicks = 0;
    ch::hooks.redraw = [](plat_services *, const int *) {
      // Works once: the flag is cleared first, so the pass that the toolbar hook asks for does not
      // set the toggle again.
      if (set_in_pass) {
        set_in_pass = false;
        grid.toggled = 1;  // the refresh at the end of this pass presses it
      }
    };
    ch::hooks.scrollbar = [](int, double) { scrolled = true; };
    ch::hooks.toolbar = [](plat_toolbar_item *) {
      ++clicks;
      // The cairo context is set while a pass is drawing, so a null pointer here means that the
      // pass has ended.
      in_pass_at_click = gtkplat::ctxCairo != nullptr;
      int before = ch::passes;
      T()->redraw(nullptr);
      // Runs the main loop inside the toolbar call until the new pass is done. If the first pass
      // were still open, this one could not finish and the wait would run out.
      nested_pass = ch::wait_until([&] { return ch::passes > before; }, 5);
      GtkAdjustment *adj = widgets.vadjust;
      // GTK reports an adjustment only when its value changes, so the middle of the range is used
      // to move the bar away from its start.
      gtk_adjustment_set_value(adj, (adj->lower + adj->upper) / 2);
    };
    set_in_pass = true;
    int before = ch::passes;
    t->redraw(nullptr);
    // The count goes up at the start of the hook, but this condition is looked at again only after
    // the hook has returned to the loop, so the flags checked below are already final.
    ASSERT_TRUE(ch::wait_until([&] { return clicks == 1; }));
    EXPECT_GT(ch::passes, before);
    EXPECT_FALSE(in_pass_at_click);
    EXPECT_TRUE(nested_pass);
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(grid.handle)));
  });
}
