// The caret of the real GTK layer: its shapes and place, the inverted
// pixels, the blink phases, the focus and moving it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "gtk_state.h"
#include "harness.h"

using namespace harness;

namespace {

const Rgb kWhite{255, 255, 255};

// Over a white picture the caret shows as (almost) black pixels.
bool inverted_at(int x, int y) { return near(Shot(x, y, 1, 1).at(x, y), {0, 0, 0}, 8); }

struct Caret {
  int shape, x, y, ch;
};

// The layer with a white picture that places the caret in every pass.
void run_with_caret(const Caret &c, int *cell_w, int *cell_h, const std::function<void()> &script,
                    int dbuffer = 1) {
  Outcome o = run_layer([&] {
    hooks.init = [&](plat_services *t) { t->dbuffer = dbuffer; };
    hooks.redraw = [&](plat_services *t, const int *) {
      t->set_bcolorn(1, 1, 1);
      t->clrscr();
      t->font_face("Sans", 14);
      t->lenpixels(cell_w, cell_h, "P");
      t->caret_set(CARET_SHOW, c.shape, c.x, c.y, c.ch);
    };
    hooks.script = script;
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Caret, ShapesAndPlace) {
  struct Case {
    Caret caret;
    int x, y;
    bool block;
    int dbuffer;
  } cases[] = {
      {{CARET_BLOCK, 10, 20, 'P'}, 10, 20, true, 1},
      {{CARET_LINE, 10, 20, 0}, 10, 20, false, 1},
      {{CARET_BLOCK, -5, -5, 'P'}, 0, 0, true, 1},
      {{CARET_BLOCK, 10, 20, 'P'}, 10, 20, true, 0},  // drawn straight on the window
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.caret.x);
    int cw = 0, ch = 0;
    run_with_caret(
        c.caret, &cw, &ch,
        [&] {
          ASSERT_TRUE(wait_until([&] { return inverted_at(c.x, c.y + 1); }, 5));
          Shot s(0, 0, 100, 100);
          int width = c.block ? cw : 1;
          EXPECT_EQ(table->fonthgt(), ch);
          // Every pixel of the caret is the inverse of the white below it.
          EXPECT_EQ(s.count(c.x, c.y, width, ch, {0, 0, 0}, 8), width * ch);
          EXPECT_EQ(s.at(c.x + width, c.y + 2), kWhite);
          EXPECT_EQ(s.at(c.x, c.y + ch), kWhite);
        },
        c.dbuffer);
  }
}

TEST(Caret, BlinksFiveEighthsVisible) {
  int cw = 0, ch = 0;
  run_with_caret({CARET_BLOCK, 10, 20, 'P'}, &cw, &ch, [] {
    int blink = 0;
    g_object_get(gtk_widget_get_settings(gtkplat::wMain), "gtk-cursor-blink-time", &blink, nullptr);
    int half = (blink ? blink : 1000) / 2;
    // Watch one pixel of the caret and time the phases.
    std::vector<std::pair<bool, double>> changes;
    bool last = inverted_at(11, 21);
    gint64 end = g_get_monotonic_time() + 5 * 1000000;
    while (g_get_monotonic_time() < end) {
      pump(0.004);
      bool now = inverted_at(11, 21);
      if (now != last) changes.push_back({now, g_get_monotonic_time() / 1000.0});
      last = now;
    }
    std::vector<double> shown, hidden;
    for (size_t i = 1; i < changes.size(); ++i)
      (changes[i - 1].first ? shown : hidden).push_back(changes[i].second - changes[i - 1].second);
    ASSERT_GE(shown.size(), 2u);
    ASSERT_GE(hidden.size(), 2u);
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    EXPECT_NEAR(median(shown), half + half / 4, 120);
    EXPECT_NEAR(median(hidden), 3 * half / 4, 120);
  });
}

TEST(Caret, HiddenWhileTheWindowHasNoFocus) {
  int cw = 0, ch = 0;
  run_with_caret({CARET_BLOCK, 10, 20, 'P'}, &cw, &ch, [] {
    ASSERT_TRUE(wait_until([] { return inverted_at(11, 21); }, 5));
    // Without a window manager the focus follows the pointer: leaving the
    // window takes the focus away, coming back returns it.
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(gdk_screen_width() - 5) + " " +
                        std::to_string(gdk_screen_height() - 5)));
    // The background comes back at once and stays through blinks and passes.
    EXPECT_TRUE(wait_until([] { return !inverted_at(11, 21); }, 2));
    table->redraw(nullptr);
    EXPECT_TRUE(wait_pass());
    bool seen = false;
    gint64 end = g_get_monotonic_time() + 1500000;
    while (g_get_monotonic_time() < end && !seen) {
      pump(0.01);
      seen = inverted_at(11, 21);
    }
    EXPECT_FALSE(seen);
    ASSERT_TRUE(xdotool("mousemove 100 100"));
    EXPECT_TRUE(wait_until([] { return inverted_at(11, 21); }, 5));
  });
}

TEST(Caret, ShownAgainHiddenAndShownFromATimer) {
  bool sized = false;  // outlives the setup: the hooks use it
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      t->set_bcolorn(1, 1, 1);
      t->clrscr();
      t->font_face("Sans", 14);
      // Sized inside a pass (measuring needs a context), but left hidden.
      if (!sized) t->caret_set(CARET_HIDE, CARET_BLOCK, 50, 50, 'P');
      sized = true;
    };
    hooks.script = [] {
      EXPECT_FALSE(inverted_at(51, 51));
      table->caret_set(CARET_SHOW, CARET_BLOCK, 50, 50, 'P');
      EXPECT_TRUE(inverted_at(51, 51));
      table->caret_set(CARET_SHOW, CARET_BLOCK, 50, 50, 'P');  // not inverted twice
      EXPECT_TRUE(inverted_at(51, 51));
      table->caret_set(CARET_HIDE, CARET_BLOCK, 50, 50, 'P');  // off the screen at once
      EXPECT_EQ(Shot(51, 51, 1, 1).at(51, 51), kWhite);
      // Shown from here, it still blinks back to the picture below it.
      table->caret_set(CARET_SHOW, CARET_BLOCK, 50, 50, 'P');
      EXPECT_TRUE(wait_until([] { return Shot(51, 51, 1, 1).at(51, 51) == kWhite; }, 3));
      EXPECT_TRUE(wait_until([] { return inverted_at(51, 51); }, 3));
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Caret, MovingRestoresWhatWasBelow) {
  int cw = 0, ch = 0;
  bool moved = false;  // outlives the setup: the hooks use it
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      t->set_bcolorn(1, 1, 1);
      t->clrscr();
      t->set_bcolorn(0, 0, 1);
      t->rectangle(1, 200, 20, 30, 30);
      t->font_face("Sans", 14);
      t->lenpixels(&cw, &ch, "P");
      if (!moved) t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, 'P');
      moved = true;
    };
    hooks.script = [&] {
      ASSERT_TRUE(wait_until([] { return inverted_at(11, 21); }, 5));
      // Outside a pass: the old place gets its pixels back, the new one
      // shows the inverse of the blue square (yellow).
      table->caret_set(CARET_SHOW, CARET_BLOCK, 205, 25, 'P');
      EXPECT_TRUE(wait_until([] { return near(Shot(206, 26, 1, 1).at(206, 26), {255, 255, 0}, 8); }, 5));
      Shot s(0, 0, 300, 100);
      EXPECT_EQ(s.count(10, 20, cw, ch, kWhite, 0), cw * ch);
      // Hiding stops the painting; the next pass leaves the picture alone.
      table->caret_set(CARET_HIDE, CARET_BLOCK, 205, 25, 'P');
      table->redraw(nullptr);
      EXPECT_TRUE(wait_pass());
      pump(1.3);
      Shot after(0, 0, 300, 100);
      EXPECT_EQ(after.count(200, 20, 30, 30, {0, 0, 255}, 0), 30 * 30);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

// Where the layer is asked to put the caret in every pass.
struct Placed {
  int mode = CARET_SHOW, x = 40, y = 40, ch = 'W';
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Watches the window for a few blink periods: inside `caret` every shot shows
// either the clean white picture or all of its inverse, both are seen (none
// is seen inverted when the caret is hidden), and everything else in `area`
// stays white.
void expect_clean_blinks(const Rect &caret, bool shown, const Rect &area) {
  int n = caret.w * caret.h;
  bool seen_on = false, seen_off = false;
  int bad_shots = 0;
  std::string first_bad;
  gint64 end = g_get_monotonic_time() + 2600000;
  int shot = 0;
  while (g_get_monotonic_time() < end) {
    pump(0.015);
    Shot s(area.x, area.y, area.w, area.h);
    int white = s.count(caret.x, caret.y, caret.w, caret.h, kWhite, 8);
    int black = s.count(caret.x, caret.y, caret.w, caret.h, {0, 0, 0}, 8);
    int rest = s.count(area.x, area.y, area.w, area.h, kWhite, 8) - white;
    bool ok = (white == n || (shown && black == n)) && rest == area.w * area.h - n;
    if (white == n) seen_off = true;
    if (black == n) seen_on = true;
    if (!ok && bad_shots++ == 0) {
      s.save("caret_bad_blink");
      first_bad = "shot " + std::to_string(shot) + ": " + std::to_string(white) + " white and " +
                  std::to_string(black) + " inverted of " + std::to_string(n) + " caret pixels, " +
                  std::to_string(area.w * area.h - n - rest) + " wrong pixels around it";
    }
    ++shot;
  }
  EXPECT_EQ(bad_shots, 0) << first_bad;
  EXPECT_TRUE(seen_off);
  EXPECT_EQ(seen_on, shown);
}

TEST(Caret, SavedBackgroundIsAlwaysTheCleanPicture) {
  struct Case {
    const char *name;
    // Changes the caret (or what covers it) once it has been shown; returns
    // where the caret then is, all in drawing-area pixels.
    std::function<Rect(Placed &, int cw, int fw, int fh)> act;
    bool shown;
  } cases[] = {
      {"grows in place outside a pass",
       [](Placed &p, int, int fw, int fh) {
         p.ch = 0;  // the font cell, wider than 'i'
         table->caret_set(CARET_SHOW, CARET_BLOCK, p.x, p.y, 0);
         return Rect{p.x, p.y, fw, fh};
       },
       true},
      {"moved inside a partial pass",
       [](Placed &p, int cw, int, int fh) {
         p.x = 300;
         int r[4] = {280, 0, 400, 120};  // the old place is not repainted
         table->redraw(r);
         return Rect{300, p.y, cw, fh};
       },
       true},
      {"hidden inside a partial pass",
       [](Placed &p, int cw, int, int fh) {
         p.mode = CARET_HIDE;
         int r[4] = {280, 0, 400, 120};
         table->redraw(r);
         return Rect{p.x, p.y, cw, fh};
       },
       false},
      {"straddling a partial expose",
       [](Placed &p, int cw, int, int fh) {
         int r[4] = {0, 0, p.x + cw / 2, 200};
         table->redraw(r);
         return Rect{p.x, p.y, cw, fh};
       },
       true},
      {"half covered by a pop-up that goes away",
       [](Placed &p, int cw, int, int fh) {
         gint ox = 0, oy = 0;
         gdk_window_get_origin(gtkplat::drawing_area->window, &ox, &oy);
         GtkWidget *pop = gtk_window_new(GTK_WINDOW_POPUP);
         gtk_window_move(GTK_WINDOW(pop), ox + p.x + cw / 2, oy + p.y - 10);
         gtk_window_resize(GTK_WINDOW(pop), 100, 100);
         gtk_widget_show(pop);
         wait_until([&] { return pop->window && gdk_window_is_viewable(pop->window); }, 5);
         pump(1.3);  // through a whole blink under the pop-up
         gtk_widget_destroy(pop);
         pump(0.1);
         return Rect{p.x, p.y, cw, fh};
       },
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Placed placed;  // outlive the setup: the hooks use them
    if (std::string(c.name).find("grows") != std::string::npos) placed.ch = 'i';
    int cw = 0, fw = 0, fh = 0;
    Outcome o = run_layer([&] {
      hooks.redraw = [&](plat_services *t, const int *) {
        t->set_bcolorn(1, 1, 1);
        t->clrscr();
        t->font_face("Sans", 14);
        t->lenpixels(&cw, &fh, "%c", placed.ch ? placed.ch : 'W');
        fw = t->fontwdt();
        t->caret_set(placed.mode, CARET_BLOCK, placed.x, placed.y, placed.ch);
      };
      hooks.script = [&] {
        ASSERT_TRUE(focus_main());
        ASSERT_TRUE(wait_until([&] { return inverted_at(placed.x + 1, placed.y + 1); }, 5));
        Rect caret = c.act(placed, cw, fw, fh);
        ASSERT_GT(caret.w, 0);
        expect_clean_blinks(caret, c.shown, {0, 0, 420, 140});
      };
    });
    EXPECT_FALSE(o.failed) << o.message;
  }
}

TEST(Caret, FarOffPlacesPaintNothing) {
  // Positions near the int range: nothing to paint, nothing may overflow.
  struct At {
    int x, y;
  } places[] = {{INT_MAX, INT_MAX}, {INT_MAX, 20}, {20, INT_MAX}, {INT_MAX - 3, 0}, {INT_MIN, INT_MIN}};
  for (const At &a : places) {
    SCOPED_TRACE(a.x);
    Outcome o = run_layer([&] {
      hooks.redraw = [&](plat_services *t, const int *) {
        t->set_bcolorn(1, 1, 1);
        t->clrscr();
        t->caret_set(CARET_SHOW, CARET_BLOCK, a.x, a.y, 'W');  // inside a pass
      };
      hooks.script = [&] {
        pump(0.8);
        table->caret_set(CARET_SHOW, CARET_BLOCK, a.x, a.y, 'W');  // and outside
        table->caret_set(CARET_SHOW, CARET_LINE, a.x, a.y, 0);
        pump(0.8);
        bool at_origin = a.x < 0;  // negative places become 0
        Shot s(0, 0, 200, 100);
        if (!at_origin) {
          EXPECT_EQ(s.count(0, 0, 200, 100, kWhite, 0), 200 * 100);
        }
      };
    });
    EXPECT_FALSE(o.failed) << o.message;
  }
}

}  // namespace
