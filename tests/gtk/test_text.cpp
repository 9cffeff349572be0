// Fonts, measuring and drawing formatted text on the real GTK layer.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "gtk_state.h"
#include "harness.h"

using namespace harness;

namespace {

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kBlue{0, 0, 255};

int desktop_points() {
  PangoContext *pc = gtk_widget_get_pango_context(gtkplat::wMain);
  return pango_font_description_get_size(pango_context_get_font_description(pc)) / PANGO_SCALE;
}

// Runs `body` inside one pass (fonts only take effect on a context).
void in_pass(const std::function<void(plat_services *)> &body) {
  bool done = false;  // outlives the setup: the hooks use it
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      if (done) return;
      done = true;
      body(t);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Text, FontChoicesFollowTheirRules) {
  in_pass([](plat_services *t) {
    const std::string desk = std::to_string(desktop_points());
    t->font_use(FONT_FIXED);
    EXPECT_EQ(std::string(gtkplat::__font_name), "Monospace " + desk);
    t->font_use(FONT_USER);  // nothing chosen yet: the proportional font
    EXPECT_EQ(std::string(gtkplat::__font_name), "Sans " + desk);
    g_strlcpy(gtkplat::__font_user, "Serif Bold Italic 20", gtkplat::FONT_USER_SIZE);
    t->font_use(FONT_USER);  // the chosen family at the desktop size
    EXPECT_EQ(std::string(gtkplat::__font_name), "Serif " + desk);
    gtkplat::__font_user[0] = '\0';

    // font_face without a size takes 13 points, and later font_use keeps them.
    t->font_face("Sans", 13);
    int h13 = t->fonthgt();
    t->font_face("Serif", 0);
    EXPECT_EQ(std::string(gtkplat::__font_name), "Serif");
    t->font_use(FONT_SANS);
    EXPECT_EQ(t->fonthgt(), h13);

    // Sizes scale the line height.
    t->font_face("Sans", 10);
    int h10 = t->fonthgt();
    t->font_face("Sans", 30);
    int h30 = t->fonthgt();
    EXPECT_NEAR(double(h30 - 2) / double(h10 - 2), 3.0, 0.35);
    int w30 = t->fontwdt();

    // Texts Pango cannot read as a font keep the current one.
    for (const char *bad : {"", "   ", static_cast<const char *>(nullptr)}) {
      t->font_face(bad, 8);
      EXPECT_EQ(std::string(gtkplat::__font_name), "Sans");
      EXPECT_EQ(t->fonthgt(), h30);
      EXPECT_EQ(t->fontwdt(), w30);
    }
  });
}

TEST(Text, MeasuringFormattedText) {
  bool done = false;  // outlives the setup: the hooks use it
  Outcome o = run_layer([&] {
    hooks.begin = [](plat_services *t) {
      t->font_face("Sans", 12);  // start-up context: measuring works
      int w = 0, h = 0;
      EXPECT_EQ(t->lenpixels(&w, &h, "abc"), 1);
      EXPECT_GT(w, 0);
    };
    hooks.redraw = [&](plat_services *t, const int *) {
      if (done) return;
      done = true;
      int w = -7, h = -7;
      EXPECT_EQ(t->lenpixels(&w, &h, ""), 1);
      EXPECT_EQ(w, 0);
      EXPECT_EQ(h, 0);
      EXPECT_EQ(t->lenpixels(&w, &h, nullptr), 0);
      EXPECT_EQ(t->lenpixels(nullptr, nullptr, "abc"), 1);
      EXPECT_EQ(t->lenpixels(&w, nullptr, "%d items", 42), 1);
      int w42 = w;
      t->lenpixels(&w, &h, "42 items");
      EXPECT_EQ(w, w42);
      EXPECT_EQ(h, t->fonthgt());
      // %lc takes a code point and draws it as UTF-8.
      int wt = 0, wu = 0;
      t->lenpixels(&wt, nullptr, "%lc", 0x3b8);
      t->lenpixels(&wu, nullptr, "\xce\xb8");
      EXPECT_GT(wt, 0);
      EXPECT_EQ(wt, wu);
      // Latin-1 bytes are taken as the local code page, not as broken UTF-8.
      int wl = 0, wv = 0;
      t->lenpixels(&wl, nullptr, "caf\xe9");
      t->lenpixels(&wv, nullptr, "caf\xc3\xa9");
      EXPECT_EQ(wl, wv);
      // Longer results are cut at 4095 bytes.
      std::string big(5000, 'x'), cut(4095, 'x');
      int wb = 0, wc = 0, wc1 = 0;
      t->lenpixels(&wb, nullptr, "%s", big.c_str());
      t->lenpixels(&wc, nullptr, "%s", cut.c_str());
      t->lenpixels(&wc1, nullptr, "%s", cut.substr(1).c_str());
      EXPECT_EQ(wb, wc);
      EXPECT_GT(wc, wc1);
    };
    hooks.script = [] {
      int w = -7, h = -7;
      EXPECT_EQ(table->lenpixels(&w, &h, "abc"), 0);  // no pass: untouched
      EXPECT_EQ(w, -7);
      EXPECT_EQ(h, -7);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

struct TextScene {
  int cell_w = 0, cell_h = 0, prefix_w = 0;
};

TEST(Text, DrawnInItsCellWithModes) {
  TextScene sc;
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      t->set_bcolorn(0, 0, 0);
      t->clrscr();
      t->font_face("Sans", 14);
      t->set_fcolorn(1, 1, 1);
      t->textout(10, 10, "Hello %lc%lc", 0x3b8, 0x3c6);
      t->lenpixels(&sc.cell_w, &sc.cell_h, "Hello %lc%lc", 0x3b8, 0x3c6);
      t->lenpixels(&sc.prefix_w, nullptr, "Hello ");
      // Opaque text sits on a box of the background colour; '0' keeps it.
      t->set_bcolorn(0, 0, 1);
      t->textmode(TEXT_OPAQUE);
      t->textmode(TEXT_UNDERLINE);
      t->textmode(TEXT_PLAIN);
      t->textout(10, 100, "Box");
      t->textmode(TEXT_TRANSPARENT);
      t->textout(10, 200, "Box");
      // Underlines: bold ones are three times as wide, lines stay thin.
      t->set_fcolorn(1, 0, 0);
      t->textmode(TEXT_UNDERLINE);
      t->textout(10, 300, "      ");
      t->textmode(TEXT_BOLD);
      t->textout(200, 300, "      ");
      t->textmode(TEXT_PLAIN);
      t->line(400, 300 + t->fonthgt(), 500, 300 + t->fonthgt());
      // Italic slants an upright bar.
      t->set_fcolorn(1, 1, 1);
      t->font_face("Sans", 40);
      t->textout(10, 400, "l");
      t->textmode(TEXT_ITALIC);
      t->textout(200, 400, "l");
      t->textmode(TEXT_PLAIN);
      t->textout(300, 400, nullptr);
      t->textout(300, 400, "");
    };
    hooks.script = [&] {
      table->redraw(nullptr);
      ASSERT_TRUE(wait_pass());
      Shot s;
      s.save("text_modes");
      // Glyphs inside the cell, nothing outside it; the θφ part drew.
      int lit = sc.cell_w * sc.cell_h - s.count(10, 10, sc.cell_w, sc.cell_h, kBlack, 40);
      EXPECT_GT(lit, 40);
      EXPECT_GT(sc.cell_w * sc.cell_h / 2, lit);
      int greek = (sc.cell_w - sc.prefix_w) * sc.cell_h -
                  s.count(10 + sc.prefix_w, 10, sc.cell_w - sc.prefix_w, sc.cell_h, kBlack, 40);
      EXPECT_GT(greek, 10);
      EXPECT_EQ(s.count(0, 0, 400, 9, kBlack, 0), 400 * 9);
      EXPECT_EQ(s.count(0, 10 + sc.cell_h + 1, 400, 20, kBlack, 0), 400 * 20);

      EXPECT_EQ(s.at(11, 101), kBlue);
      EXPECT_EQ(s.at(11, 201), kBlack);
      // Sum of red down a column through the underline.
      auto column = [&](int x) {
        int sum = 0;
        for (int y = 300; y < 300 + 60; ++y) sum += s.at(x, y).r;
        return sum;
      };
      int plain = column(15), bold = column(205), thin = column(450);
      EXPECT_NEAR(double(bold) / plain, 3.0, 0.6) << plain << " " << bold;
      EXPECT_NEAR(thin, 255, 40);
      // Leftmost lit column near the top and the bottom of each bar.
      auto slant = [&](int x0) {
        auto left = [&](int y) {
          for (int x = x0; x < x0 + 80; ++x)
            if (s.at(x, y).r > 128) return x;
          return -1;
        };
        int top = -1, bottom = -1;
        for (int y = 400; y < 470 && top < 0; ++y) top = left(y);
        for (int y = 470; y > 400 && bottom < 0; --y) bottom = left(y);
        return top - bottom;
      };
      EXPECT_LE(std::abs(slant(10)), 1);
      EXPECT_GE(slant(200), 4);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Text, DroppedOnlyWhenNoneOfItCanBeVisible) {
  // 400 'M' that start 1200 pixels left of the window reach well into it; a
  // pass of only a part of that stretch must draw the same pixels there as a
  // full pass does.
  struct Case {
    const char *name;
    int mode;
  } cases[] = {{"glyphs", TEXT_TRANSPARENT}, {"opaque box and underline", TEXT_OPAQUE}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    bool with_text = true;  // outlives the setup: the hooks use it
    int fh = 0;
    Outcome o = run_layer([&] {
      hooks.redraw = [&](plat_services *t, const int *) {
        t->set_bcolorn(0, 0, 0);
        t->clrscr();
        fh = t->fonthgt();
        if (!with_text) return;
        t->set_fcolorn(1, 1, 1);
        t->set_bcolorn(0, 0, 1);
        t->textmode(c.mode);
        if (c.mode == TEXT_OPAQUE) t->textmode(TEXT_UNDERLINE);
        std::string ms(400, 'M');
        t->textout(-1200, 50, "%s", ms.c_str());
        // Beyond the int range's ends: nothing can be seen, nothing overflows.
        t->textout(INT_MAX - 10, 150, "%s", ms.c_str());
        t->textout(INT_MIN, 150, "%s", ms.c_str());
        t->textout(300, INT_MAX - 2, "%s", ms.c_str());
        t->textmode(TEXT_PLAIN);
        t->textmode(TEXT_TRANSPARENT);
      };
      hooks.script = [&] {
        table->redraw(nullptr);
        ASSERT_TRUE(wait_pass());
        Shot full(900, 0, 300, 200);
        int lit = 100 * (fh + 2) - full.count(1000, 50, 100, fh + 2, kBlack, 0);
        EXPECT_GT(lit, 100);
        EXPECT_EQ(full.count(900, 140, 300, 60, kBlack, 0), 300 * 60);
        with_text = false;
        table->redraw(nullptr);
        ASSERT_TRUE(wait_pass());
        with_text = true;
        int r[4] = {1000, 0, 1100, 100};
        table->redraw(r);
        Shot part(900, 0, 300, 200);
        part.save(std::string("text_partial_") + (c.mode == TEXT_OPAQUE ? "opaque" : "glyphs"));
        int same = 0;
        for (int y = 0; y < 100; ++y)
          for (int x = 1000; x < 1100; ++x) same += part.at(x, y) == full.at(x, y);
        EXPECT_EQ(same, 100 * 100);
        EXPECT_EQ(part.count(900, 0, 100, 200, kBlack, 0), 100 * 200);  // outside the pass
      };
    });
    EXPECT_FALSE(o.failed) << o.message;
  }
}

// cairo refuses a whole string holding a noncharacter (GLib and Pango take
// it as UTF-8) and then draws nothing more in the pass: such characters are
// drawn as U+FFFD, so text and lines after them still show.
TEST(Text, NoncharactersDoNotEndThePass) {
  struct Case {
    const char *name;
    const char *text;
  };
  const Case cases[] = {
      {"U+FFFFF", "a\xF3\xBF\xBF\xBF b"}, {"U+FFFE", "\xEF\xBF\xBE"}, {"U+FDD0", "x\xEF\xB7\x90"}};
  for (const Case &c : cases) {
    int width = -1;
    Outcome o = run_layer([&] {
      hooks.redraw = [&](plat_services *t, const int *) {
        t->set_bcolorn(0, 0, 0);
        t->clrscr();
        t->font_face("Sans", 14);
        t->set_fcolorn(1, 1, 1);
        t->textout(10, 10, "%s", c.text);
        t->lenpixels(&width, nullptr, "%s", c.text);
        t->textout(10, 100, "After");
        t->line(10, 200, 300, 200);
      };
      hooks.script = [&] {
        table->redraw(nullptr);
        ASSERT_TRUE(wait_pass());
        Shot s;
        EXPECT_GT(width, 0) << c.name;
        EXPECT_LT(s.count(10, 100, 80, 30, kBlack, 40), 80 * 30 - 20) << c.name << ": no text after it";
        EXPECT_GT(s.at(100, 199).r + s.at(100, 200).r, 200) << c.name << ": no line after it";
      };
    });
    EXPECT_FALSE(o.failed) << o.message;
  }
}

}  // namespace
