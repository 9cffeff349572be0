// Text of the minimal layer: opaque and plain text, measuring, fonts by
// description and pixel size, and the cut at the formatting buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "harness.h"

using namespace harness;

namespace {

const Rgb white{255, 255, 255}, black{0, 0, 0}, blue{0, 0, 255};

TEST(Text, OpaqueAndPlain) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *r) {
      r->clrscr();
      r->set_fcolor(0, 0, 0);
      r->set_bcolor(0, 0, 65535);
      EXPECT_EQ(r->textmode(SYS_TEXT_OPAQUE), 1);
      r->textout(20, 20, "MMMM %d", 42);
      EXPECT_EQ(r->textmode(0), 0);
      r->textout(20, 100, "MMMM %d", 42);
      EXPECT_EQ(r->textmode(43), 0);
    };
    hooks.script = [] {
      int w = 0, h = 0;
      ASSERT_EQ(record->lenpixels(&w, &h, "MMMM %d", 42), 1);
      ASSERT_GT(w, 20);
      ASSERT_GT(h, 5);
      Shot s;
      s.save("text_opaque_plain");
      // Opaque: a box of the background colour under the glyphs, exactly
      // the measured size.
      int box = s.count(20, 20, w, h, blue);
      int ink = s.count(20, 20, w, h, black, 60);
      EXPECT_GT(box, w * h / 3);
      EXPECT_GT(ink, 20);
      EXPECT_EQ(s.count(20, 20 + h, w, 3, blue), 0);
      EXPECT_EQ(s.count(20 + w, 20, 3, h, blue), 0);
      // Plain: the same glyphs on the cleared background.
      EXPECT_EQ(s.count(20, 100, w, h, blue), 0);
      EXPECT_GT(s.count(20, 100, w, h, black, 60), 20);
      EXPECT_GT(s.count(20, 100, w, h, white, 0), w * h / 3);
    };
  });
  expect_clean(o);
}

PangoFontDescription *layout_font() {
  const PangoFontDescription *d = pango_layout_get_font_description(liteplat::layout);
  return d ? pango_font_description_copy(d) : nullptr;
}

TEST(Text, FontsByDescriptionAndPixelSize) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      sys_services *r = record;
      const char *default_family =
          pango_font_description_get_family(pango_context_get_font_description(liteplat::ctxPango));
      ASSERT_NE(default_family, nullptr);
      struct Case {
        const char *name;
        int a, b;
        const char *family;  // null: the context's
        int pango_size;      // size in Pango units
        bool absolute;
      } cases[] = {
          {"", 20, 0, nullptr, 10 * PANGO_SCALE, true},  // keeps the family, 10 pixels
          {"", 14, 14, nullptr, 14 * PANGO_SCALE, true},
          {nullptr, -30, 0, nullptr, 15 * PANGO_SCALE, true},  // the size is taken positive
          {"Serif", 30, 10, "Serif", 20 * PANGO_SCALE, true},
          {"Monospace 12", 0, 0, "Monospace", 12 * PANGO_SCALE, false},
      };
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " " + std::to_string(c.a + c.b));
        EXPECT_EQ(r->sys_fontmetric(c.name, c.a, c.b), 0);
        PangoFontDescription *d = layout_font();
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(pango_font_description_get_family(d), c.family ? c.family : default_family);
        EXPECT_EQ(pango_font_description_get_size(d), c.pango_size);
        EXPECT_EQ(bool(pango_font_description_get_size_is_absolute(d)), c.absolute);
        pango_font_description_free(d);
      }
      // Metrics and extents follow the chosen size.
      r->sys_fontmetric("", 20, 0);
      int w10 = r->sys_fontwdt(), h10 = r->sys_fonthgt(), len10 = 0;
      r->lenpixels(&len10, nullptr, "MMMMMMMMMM");
      r->sys_fontmetric("", 80, 0);
      int w40 = r->sys_fontwdt(), h40 = r->sys_fonthgt(), len40 = 0;
      r->lenpixels(&len40, nullptr, "MMMMMMMMMM");
      EXPECT_GT(w10, 2);
      EXPECT_GE(h10, 10);
      EXPECT_LE(h10, 16);
      EXPECT_GT(w40, 3 * w10);
      EXPECT_GT(h40, 3 * h10);
      EXPECT_GT(len40, 3 * len10);
      // A new layout at the next expose starts from the context's font.
      ASSERT_TRUE(repaint());
      EXPECT_EQ(pango_layout_get_font_description(liteplat::layout), nullptr);
    };
  });
  expect_clean(o);
}

// The cell and the caret follow the font the text is drawn in: a name
// without a size keeps the context's size, and no size is taken beyond what
// can be made.
TEST(Text, MetricsAreThoseOfTheFontDrawn) {
  Outcome o = run_layer([] {
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
    hooks.script = [] {
      sys_services *r = record;
      struct Case {
        const char *name;
        int a, b;
      } cases[] = {
          {"Monospace", 0, 0}, {"Serif", 0, 0}, {"Bold", 0, 0},        {"", 0, 0},
          {"Sans 14", 0, 0},   {"", 24, 0},     {"Monospace", 18, 18},
      };
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.a + c.b));
        r->sys_fontmetric(c.name, c.a, c.b);
        int w = 0, h = 0;
        r->lenpixels(&w, &h, "0");
        int fw = r->sys_fontwdt(), fh = r->sys_fonthgt();
        EXPECT_GT(fw, 3);
        EXPECT_NEAR(fh, h, 2);  // one line of the drawn text
        EXPECT_NEAR(fw, w, 2);  // a digit
        r->caret_set(SYS_CARET_HIDE, SYS_CARET_BLOCK, 10, 10);
        EXPECT_EQ(liteplat::CaretPos.w, fw);
        EXPECT_EQ(liteplat::CaretPos.h, fh);
      }
    };
  });
  expect_clean(o);
}

TEST(Text, HugeSizesAreBounded) {
  Outcome o = run_layer([] {
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
    hooks.script = [] {
      sys_services *r = record;
      // The largest font: as tall as X can address.
      r->sys_fontmetric("", 2 * liteplat::X_COORD_LIMIT, 0);
      const int top_h = r->sys_fonthgt(), top_w = r->sys_fontwdt();
      EXPECT_GT(top_h, liteplat::X_COORD_LIMIT);
      EXPECT_GT(top_w, 5000);
      struct Case {
        const char *name;
        int a, b;
      } cases[] = {
          {"", INT_MAX, INT_MAX}, {"", INT_MIN, INT_MIN}, {"", 60000, 0},         {"", 200000, 0},
          {"", 32768, 0},         {"Sans 50000", 0, 0},   {"Sans 90000px", 0, 0},
      };
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(double(c.a) + c.b));
        r->sys_fontmetric(c.name, c.a, c.b);
        EXPECT_EQ(r->sys_fonthgt(), top_h);
        EXPECT_EQ(r->sys_fontwdt(), top_w);
        int w = 0, h = 0;
        r->lenpixels(&w, &h, "M");
        EXPECT_GT(w, 1000);
        EXPECT_NEAR(h, top_h, 2);
        auto start = std::chrono::steady_clock::now();
        r->textout(-100, -100, "M");
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
        gdk_display_sync(gdk_display_get_default());
      }
      ASSERT_TRUE(repaint());
    };
  });
  expect_clean(o);
}

TEST(Text, MeasuringCutsAtTheBuffer) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      sys_services *r = record;
      int w = -1, h = -1;
      EXPECT_EQ(r->lenpixels(&w, &h, nullptr), 0);
      EXPECT_EQ(w, -1);
      EXPECT_EQ(r->lenpixels(nullptr, nullptr, "abc"), 1);
      std::string big(20000, 'x');
      EXPECT_EQ(r->lenpixels(&w, &h, "%s", big.c_str()), 1);
      EXPECT_EQ(pango_layout_get_character_count(liteplat::layout), SYS_TEXT_BUFFER - 1);
      // A code point through %lc, and text that is not UTF-8 is still shown.
      r->lenpixels(&w, &h, "%lc", 0x03B8);
      EXPECT_STREQ(pango_layout_get_text(liteplat::layout), "\xCE\xB8");
      r->lenpixels(&w, &h, "caf\xE9");
      EXPECT_TRUE(g_utf8_validate(pango_layout_get_text(liteplat::layout), -1, nullptr));
      EXPECT_GT(w, 0);
    };
  });
  expect_clean(o);
}

}  // namespace
