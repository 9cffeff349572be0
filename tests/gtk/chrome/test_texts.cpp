// Texts on their way to cairo, Pango and GTK, on the real layer: what the
// shared UTF-8 check accepts but the toolkits refuse is read as the local
// code page everywhere (drawing, fonts, dialog items, the clipboard), and a
// text area reads back without carriage returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chrome_harness.h"
#include "gtk_state.h"
#include "pixels.h"

namespace {

plat_services *T() { return ch::table; }

bool valid(const char *s) { return s && g_utf8_validate(s, -1, nullptr); }

// The drawing area as it is on the screen.
struct AreaShot : support::Pixels {
  AreaShot() {
    GtkWidget *da = gtkplat::drawing_area;
    gdk_display_sync(gdk_display_get_default());
    gint ox = 0, oy = 0;
    gdk_window_get_origin(da->window, &ox, &oy);
    grab(gdk_get_default_root_window(), ox, oy, 0, 0, da->allocation.width, da->allocation.height);
  }
};

const support::Rgb kRed{255, 0, 0};

// Texts that plat_utf8_valid takes and GLib does not.
struct Bad {
  const char *what;
  const char *text;
};
const Bad kBad[] = {
    {"a lead byte as continuation", "\xc3\xc3"},
    {"a surrogate", "\xed\xa0\x80"},
    {"an overlong form", "\xc0\xaf"},
    {"past U+10FFFF", "\xf4\x90\x80\x80"},
    {"a dropped file name", "file:///tmp/\xc3\xc3\xc3\xc3.txt"},
};

}  // namespace

// A pass draws such a text, then a red block below it: the block must be
// there and the pass's context must not be in error.
TEST(Texts, RefusedUtf8NeverStopsAPass) {
  for (const Bad &b : kBad) {
    SCOPED_TRACE(b.what);
    static const char *text;
    text = b.text;
    RUN_IN_LAYER([] {
      plat_services *t = T();
      static int status;
      status = -1;
      ch::hooks.redraw = [](plat_services *t, const int *) {
        t->set_fcolorn(0, 0, 0);
        t->textout(10, 10, "%s", text);
        t->textout(10, 40, "after %s", text);
        t->set_bcolorn(1, 0, 0);  // a filled block takes the background colour
        t->rectangle(1, 10, 80, 40, 20);
        status = cairo_status(gtkplat::ctxCairo);
      };
      int before = ch::passes;
      t->redraw(nullptr);
      ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
      ch::drain();
      EXPECT_EQ(status, CAIRO_STATUS_SUCCESS);
      AreaShot shot;
      EXPECT_GT(shot.count(12, 82, 36, 16, kRed), 36 * 16 * 9 / 10);
    });
  }
}

// A font name that is no UTF-8 (the single byte 8A) is taken as the code
// page's; the passes after it still draw their text and their blocks.
TEST(Texts, FontFaceOutsideUtf8KeepsDrawing) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static int status;
    status = -1;
    ch::hooks.redraw = [](plat_services *t, const int *) {
      t->font_face("\x8a", 14);
      t->set_fcolorn(0, 0, 0);
      t->textout(10, 10, "MMMM");
      t->set_bcolorn(1, 0, 0);  // a filled block takes the background colour
      t->rectangle(1, 10, 80, 40, 20);
      status = cairo_status(gtkplat::ctxCairo);
    };
    EXPECT_TRUE(valid(gtkplat::__font_name));
    for (int pass = 0; pass < 2; ++pass) {
      int before = ch::passes;
      t->redraw(nullptr);
      ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
    }
    ch::drain();
    EXPECT_EQ(status, CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(valid(gtkplat::__font_name)) << gtkplat::__font_name;
    AreaShot shot;
    EXPECT_GT(shot.count(12, 82, 36, 16, kRed), 36 * 16 * 9 / 10);
    EXPECT_GT(shot.count(10, 10, 80, 24, {0, 0, 0}, 80), 10);  // the text is there
  });
}

// Entries, text areas, labels, list cells and drop-down lines take such
// texts without a warning and hand back valid UTF-8.
TEST(Texts, DialogItemsTakeRefusedUtf8AsTheCodePage) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    ch::LogCatcher log;
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_ENTRY, 1, "");
    t->dlg_add_item(d, DLG_TEXT, 2, "");
    t->dlg_add_item(d, DLG_LABEL, 3, "\xc3\xc3 label");
    t->dlg_add_item(d, DLG_LIST, 4, "10;3;\xed\xa0\x80;");
    t->dlg_add_item(d, DLG_COMBO, 5, "");
    for (const Bad &b : kBad) {
      SCOPED_TRACE(b.what);
      for (int id : {1, 2}) {
        plat_dialog_item *it = t->dlg_item_find(d, id);
        t->dlg_item_set_value(it, b.text);
        const char *v = t->dlg_item_get_value(it);
        EXPECT_TRUE(valid(v));
        ASSERT_NE(v, nullptr);
        EXPECT_GT(std::string(v).size(), std::string(b.text).size());  // every byte became a character
      }
      t->dlg_item_set_value(t->dlg_item_find(d, 4), (std::string("1;") + b.text + "\n").c_str());
      t->dlg_item_set_value(t->dlg_item_find(d, 5), b.text);
    }
    ch::soon([] {
      GtkWidget *w = ch::wait_window_titled("\xc3\x83\xc3\x83");
      ASSERT_NE(w, nullptr);
      ch::close_box(w);
    });
    t->dlg_domodal(d, "\xc3\xc3", nullptr);  // the title too
    EXPECT_TRUE(log.messages().empty()) << log.joined();
    t->dlg_destroy(d);
  });
}

// A text area reads back its lines separated by "\n" alone, whatever ends
// the lines in it.
TEST(Texts, TextAreaReadsBackWithoutCarriageReturns) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    plat_dialog *d = t->dlg_add_item(nullptr, DLG_TEXT, 1, "20;4");
    plat_dialog_item *it = t->dlg_item_find(d, 1);
    struct Case {
      const char *set;
      const char *get;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n", "one\ntwo\n"},           {"old\rmac\rlines", "old\nmac\nlines"},
        {"mixed\r\n\r\nends\n", "mixed\n\nends\n"}, {"\r", "\n"},
        {"plain\nlines", "plain\nlines"},
    };
    for (const Case &c : cases) {
      t->dlg_item_set_value(it, c.set);
      EXPECT_STREQ(t->dlg_item_get_value(it), c.get);
      EXPECT_EQ(t->dlg_item_get_value_size(it), int(std::string(c.get).size())) << c.get;
    }
    t->dlg_destroy(d);
  });
}

// The clipboard takes the first `length` bytes by the same rule, without a
// conversion warning, and answers 0 when it put nothing. A negative length
// stands for the text's own length.
TEST(Texts, ClipboardTextFollowsTheEncodingRule) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    ch::LogCatcher log;
    struct Case {
      const char *text;
      int length;
      int answer;
      const char *held;  // what the clipboard holds afterwards
    };
    const Case cases[] = {
        {"caf\xe9", 4, 4, "caf\xc3\xa9"},
        {"\xc3\xc3!", 3, 3, "\xc3\x83\xc3\x83!"},
        {"h\xc3\xa9 \xe2\x82\xac", 5, 5, "h\xc3\xa9 "},  // the euro sign is cut: it goes
        {"whole", -1, 5, "whole"},
        {"", 63, 0, "whole"},  // nothing put: the clipboard keeps its text
        {"same", 0, 0, "whole"},
        {"ab", 100, 100, "ab"},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.length));
      EXPECT_EQ(t->clipboard_set_text(c.text, c.length), c.answer);
      EXPECT_EQ(t->clipboard_text_size(), int(std::string(c.held).size()));
      char *held = t->clipboard_get_text();
      EXPECT_STREQ(held, c.held);
      t->clipboard_free_text(held);
      std::string peer;
      ASSERT_TRUE(ch::run_peer("xclip -selection clipboard -o", &peer));
      EXPECT_EQ(peer, c.held);
    }
    EXPECT_TRUE(log.messages().empty()) << log.joined();
  });
}
