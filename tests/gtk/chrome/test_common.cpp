// Message boxes, file and font choosers, printing to a PDF file, the
// clipboard against a second X client, and dropped URIs, on the real layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "chrome_harness.h"
#include "chrome_print.h"
#include "gtk_state.h"
#include "screen_place.h"

namespace {

// Each test runs its script in a forked child that hosts the real layer, and reads the outcome
// back from there. The calls under test block while a dialog is up, so a script first queues a
// handler with ch::soon, then makes the call, and the handler finds the dialog, checks it and
// closes it from the nested main loop. What the application callbacks receive is gathered in the
// file-level answer and seen, which have to be reset before each run that is checked, or an
// earlier result would pass for a new one. Printing and clipboard results are checked from outside
// through command-line tools.
plat_services *T() { return ch::table; }

// Value-initialises the item first, so fields not set here, such as result and handle, start out
// null.
plat_toolbar_item make_item(int kind, const char *filter = nullptr) {
  plat_toolbar_item it{};
  it.kind = kind;
  it.filter = filter;
  it.enabled = 1;
  it.visible = 1;
  return it;
}

// Reading a string property through g_object_get hands the caller a copy, hence the g_free. A null
// text becomes an empty string.
std::string message_of(GtkWidget *box) {
  gchar *text = nullptr;
  g_object_get(box, "text", &text, nullptr);
  std::string s = text ? text : "";
  g_free(text);
  return s;
}

// What the toolbar callback last reported. The called flag tells a callback without a result from
// no callback at all.
struct Answer {
  bool called = false;
  std::string result;  // "(null)" when none
  int toggled = 0;
};
Answer answer;

// Clears the last answer and installs the callback that fills it, so call it before each press
// whose answer is checked. The result is copied into a std::string because the item's pointer does
// not outlast the callback.
void record_answer() {
  answer = Answer{};
  ch::hooks.toolbar = [](plat_toolbar_item *it) {
    answer.called = true;
    answer.result = it->result ? static_cast<const char *>(it->result) : "(null)";
  };
}

// Emits the button's own signal on the handle, so the item must have gone through toolbar_add
// first. Emission is synchronous: a dialog opened by the click runs inside this call, and whatever
// is to answer it must be queued beforehand.
void press(plat_toolbar_item &item) { g_signal_emit_by_name(item.handle, "clicked"); }

// Gives an empty string while the chooser has no current folder, so callers can poll it in
// wait_until. GTK returns an allocated string, freed here.
std::string folder_of(GtkWidget *chooser) {
  gchar *f = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
  std::string s = f ? f : "";
  g_free(f);
  return s;
}

// Compares the exact type name, so a subclass does not match. This lets the print dialog be
// recognised without including its Unix-specific header.
bool is_type(GtkWidget *w, const char *name) { return std::string(G_OBJECT_TYPE_NAME(w)) == name; }

}  // namespace

// Covers both ways of ending a box, a button and the close box, and the default titles used when
// the caller passes none.
TEST(MessageBoxes, AnsweredByTheirButtons) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    enum Which { YESNO, INFO, ERROR };
    struct Case {
      Which which;
      const char *title;
      const char *shown_title;
      const char *button;  // null: the close box
      // Not compared for ERROR, since nothing is taken back from error_msgbox.
      int result;
    };
    // With a null title the box has to show its default one. Closing a question without a button
    // counts as MSG_NO, the same as pressing No.
    const Case cases[] = {
        {YESNO, nullptr, "Please confirm", "Yes", MSG_YES},  {YESNO, "Quit?", "Quit?", "No", MSG_NO},
        {YESNO, nullptr, "Please confirm", nullptr, MSG_NO}, {INFO, nullptr, "Info", "OK", MSG_NO},
        {ERROR, nullptr, "Error", "Close", MSG_NO},          {ERROR, "Disk", "Disk", nullptr, MSG_NO},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(c.shown_title + std::string(" ") + (c.button ? c.button : "close box"));
      std::string title = c.shown_title;
      const char *button = c.button;
      // Queued before the modal call below, which does not return until the box is gone. Title and
      // button are captured by value.
      ch::soon([title, button] {
        GtkWidget *box = ch::wait_window([&](GtkWidget *w) {
          const char *tt = gtk_window_get_title(GTK_WINDOW(w));
          // The title is part of the match, so a box with the wrong title is never found and the
          // wait ends in a null that fails the assertion.
          return GTK_IS_MESSAGE_DIALOG(w) && tt && title == tt;
        });
        // ASSERT returns from this lambda alone, not from the script around it.
        ASSERT_NE(box, nullptr);
        // The escaped bytes are UTF-8 outside ASCII, so this also checks that formatting leaves
        // multi-byte text intact.
        EXPECT_EQ(message_of(box), "Value 42: \xc3\xa9t\xc3\xa9");
        EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(box)));
        if (button)
          EXPECT_TRUE(ch::click_to_close(box, ch::find_button(box, button)));
        else
          ch::close_box(box);
      });
      int r = 0;
      if (c.which == YESNO) r = t->yesno_msgbox(c.title, "Value %d: %s", 42, "\xc3\xa9t\xc3\xa9");
      if (c.which == INFO) r = t->msgbox(c.title, "Value %d: %s", 42, "\xc3\xa9t\xc3\xa9");
      if (c.which == ERROR) t->error_msgbox(c.title, "Value %d: %s", 42, "\xc3\xa9t\xc3\xa9");
      if (c.which != ERROR) {
        EXPECT_EQ(r, c.result);
      }
    }

    // An empty message shows nothing.
    EXPECT_EQ(t->yesno_msgbox("x", "%s", ""), MSG_NO);
    // A null format is treated like an empty message. No handler is queued for these calls, so a
    // box that did appear would hold the script here.
    EXPECT_EQ(t->msgbox("x", nullptr), MSG_NO);
    t->error_msgbox("x", "");

    // A long message is cut to the buffer.
    std::string longer(20000, 'm');
    // Matching on the type is enough, as this is the one box up at the time. Of the 20000 bytes
    // sent, 16383 must arrive.
    ch::soon([] {
      GtkWidget *box = ch::wait_window([](GtkWidget *w) { return GTK_IS_MESSAGE_DIALOG(w); });
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(message_of(box).size(), 16383u);
      ch::close_box(box);
    });
    t->msgbox("Long", "%s", longer.c_str());
  });
}

// A message of 16383 bytes, in lines or as one long word: the box fits
// the screen, its button is on it and answers a click.
TEST(MessageBoxes, LongMessagesScrollInsideABoxThatFitsTheScreen) {
  std::string lines;
  // Builds whole lines until there are at least 20000 bytes, more than a box keeps, so this text
  // is cut as well.
  for (int i = 0; lines.size() < 20000; ++i) lines += "Line " + std::to_string(i) + " of a long message.\n";
  // The second text has no space or newline, so a label that wraps at words has nowhere to break
  // it and would grow wide instead of tall.
  const std::string texts[] = {lines, std::string(16383, 'w')};
  for (const std::string &text : texts) {
    // Static so that the captureless lambdas can reach it, and a pointer so that each round can
    // aim it at another text. It is set before the fork, which carries it into the child.
    static const std::string *message;
    message = &text;
    RUN_IN_LAYER([] {
      plat_services *t = T();
      // Set by the handler after both placement checks. It stays false if the handler left early
      // at an assertion or had not run by the time msgbox returned.
      static bool checked;
      checked = false;
      ch::soon([] {
        GtkWidget *box = ch::wait_window([](GtkWidget *w) { return GTK_IS_MESSAGE_DIALOG(w); });
        ASSERT_NE(box, nullptr);
        ch::pump(0.3);  // placed and sized
        support::ScreenPlace whole = support::screen_place(box);
        EXPECT_TRUE(whole.on_screen) << whole;
        GtkWidget *ok = ch::find_button(box, "OK");
        ASSERT_NE(ok, nullptr);
        support::ScreenPlace button = support::screen_place(ok);
        EXPECT_TRUE(button.on_screen) << button;
        checked = true;
        EXPECT_TRUE(ch::click_to_close(box, ok));
      });
      EXPECT_EQ(t->msgbox("Long", "%s", message->c_str()), MSG_NO);
      EXPECT_TRUE(checked);
    });
  }
}

// Follows the folder through three choosers: a cancelled Open, an accepted Open and a Save As. It
// calls run_layer itself because HOME has to be set in the child before the layer runs.
TEST(FileChoosers, FiltersAndTheRememberedFolder) {
  std::string home = ch::scratch_dir("choosers");
  std::string docs = home + "/docs";
  ASSERT_EQ(
      std::system(
          ("mkdir -p '" + docs + "' '" + home + "/.local/share' && touch '" + docs + "/a.txt'").c_str()),
      0);
  ch::Outcome o = ch::run_layer([&] {
    // Runs in the child, so the parent's environment is unchanged, and comes ahead of the layer,
    // whose first chooser is expected to start in this directory.
    setenv("HOME", home.c_str(), 1);
    // The script runs after this setup function has returned, so it keeps its own copies of the
    // paths.
    ch::hooks.script = [home, docs] {
      plat_services *t = T();
      // Static, so the addresses given to toolbar_add stay valid after the script returns.
      static plat_toolbar_item open, save;
      // The filter string holds pairs of name and pattern, each ended by a semicolon. This one
      // yields two filters, "Text files" for *.txt and "All files" for *.
      open = make_item(TOOL_OPEN, "Text files;*.txt;All files;*;");
      save = make_item(TOOL_SAVE_AS, "Text files;*.txt;");
      t->toolbar_add(&open);
      t->toolbar_add(&save);
      record_answer();
      auto chooser_titled = [](const std::string &title) {
        return ch::wait_window([&](GtkWidget *w) {
          const char *tt = gtk_window_get_title(GTK_WINDOW(w));
          return GTK_IS_FILE_CHOOSER_DIALOG(w) && tt && title == tt;
        });
      };

      // First chooser: starts at home, shows the filters; cancelled in docs.
      ch::soon([&] {
        GtkWidget *c = chooser_titled("Open File");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(c)), GTK_FILE_CHOOSER_ACTION_OPEN);
        // The chooser changes folder asynchronously, so the folder is polled instead of read once.
        EXPECT_TRUE(ch::wait_until([&] { return folder_of(c) == home; })) << folder_of(c) << " vs " << home;
        std::vector<std::string> names;
        GSList *filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(c));
        for (GSList *f = filters; f; f = f->next)
          names.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
        // The list belongs to the caller but the filters in it belong to the chooser, so the list
        // alone is freed.
        g_slist_free(filters);
        EXPECT_EQ(names, (std::vector<std::string>{"Text files", "All files"}));
        // Moves to docs before cancelling, so the next chooser shows whether a cancelled one is
        // remembered too.
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(c), docs.c_str());
        EXPECT_TRUE(ch::wait_until([&] { return folder_of(c) == docs; }));
        EXPECT_TRUE(ch::click_to_close(c, ch::find_button(c, "Cancel")));
      });
      press(open);
      EXPECT_TRUE(answer.called);
      EXPECT_EQ(answer.result, "(null)");  // a cancel still reports, without a name
      EXPECT_EQ(open.result, nullptr);

      // Second chooser: back in docs; a file is opened.
      record_answer();
      ch::soon([&] {
        GtkWidget *c = chooser_titled("Open File");
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(ch::wait_until([&] { return folder_of(c) == docs; })) << folder_of(c);
        std::string file = docs + "/a.txt";
        // The selection is repeated on each poll, because one made while the folder is still
        // loading may not take. It counts once the chooser reports the full path back.
        ASSERT_TRUE(ch::wait_until([&] {
          gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(c), file.c_str());
          gchar *f = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(c));
          bool ok = f && file == f;
          g_free(f);
          return ok;
        }));
        EXPECT_TRUE(ch::click_to_close(c, ch::find_button(c, "Open")));
      });
      press(open);
      EXPECT_EQ(answer.result, docs + "/a.txt");
      EXPECT_EQ(open.result, nullptr);  // valid only during ontoolbar

      // Save As starts in the same remembered folder.
      record_answer();
      ch::soon([&] {
        GtkWidget *c = chooser_titled("Save File As");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(c)), GTK_FILE_CHOOSER_ACTION_SAVE);
        EXPECT_TRUE(ch::wait_until([&] { return folder_of(c) == docs; })) << folder_of(c);
        // Sets a bare name; the folder part of the answer comes from the chooser. No out.txt
        // exists in docs, so there is no file to overwrite.
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(c), "out.txt");
        EXPECT_TRUE(ch::click_to_close(c, ch::find_button(c, "Save As")));
      });
      press(save);
      EXPECT_EQ(answer.result, docs + "/out.txt");
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
  // A failed run leaves the scratch directory in place.
  if (!o.failed) {
    EXPECT_EQ(std::system(("rm -rf '" + home + "'").c_str()), 0);
  }
}

// Checks the choice at three points: the callback's result, the stored user font and the font that
// FONT_USER selects while drawing. A cancelled second chooser must then leave the stored font
// alone.
TEST(FontChooser, ChoiceBecomesTheUserFont) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    static plat_toolbar_item fonts;
    fonts = make_item(TOOL_FONTS);
    t->toolbar_add(&fonts);
    record_answer();
    // Copied, because the name of the font in use changes with later font_use calls.
    std::string current = gtkplat::__font_name;
    auto chooser = [] {
      return ch::wait_window([](GtkWidget *w) {
        const char *tt = gtk_window_get_title(GTK_WINDOW(w));
        return GTK_IS_FONT_SELECTION_DIALOG(w) && tt && std::string(tt) == "Use Font";
      });
    };
    ch::soon([&] {
      GtkWidget *c = chooser();
      ASSERT_NE(c, nullptr);
      // Starts from the current font.
      gchar *pre = gtk_font_selection_dialog_get_font_name(GTK_FONT_SELECTION_DIALOG(c));
      EXPECT_EQ(std::string(pre ? pre : ""), current);
      g_free(pre);
      gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(c), "Serif Bold 14");
      EXPECT_TRUE(ch::click_to_close(c, ch::find_button(c, "OK")));
    });
    press(fonts);
    EXPECT_EQ(answer.result, "Serif Bold 14");
    EXPECT_STREQ(gtkplat::__font_user, "Serif Bold 14");
    EXPECT_EQ(fonts.result, nullptr);

    // FONT_USER now selects the chosen family.
    int before = ch::passes;
    // Static because the redraw hook stays installed and can run again after this script has
    // returned.
    static std::string used;
    // Reads the font name right after selecting FONT_USER, then goes back to FONT_SANS so that the
    // user font is not left selected after the pass.
    ch::hooks.redraw = [](plat_services *tt, const int *) {
      tt->font_use(FONT_USER);
      used = gtkplat::__font_name;
      tt->font_use(FONT_SANS);
    };
    t->redraw(nullptr);
    // The redraw is awaited by its effect: the pass counter has to go past the value taken before
    // the request.
    ASSERT_TRUE(ch::wait_until([&] { return ch::passes > before; }));
    // A prefix test for the family alone. "Serif 11" would pass whatever its size, "Sans 11" would
    // not.
    EXPECT_EQ(used.rfind("Serif ", 0), 0u) << used;

    // The next chooser starts from the choice; a cancel keeps it.
    record_answer();
    ch::soon([&] {
      GtkWidget *c = chooser();
      ASSERT_NE(c, nullptr);
      gchar *pre = gtk_font_selection_dialog_get_font_name(GTK_FONT_SELECTION_DIALOG(c));
      EXPECT_STREQ(pre, "Serif Bold 14");
      g_free(pre);
      // Picks a different font before cancelling; otherwise a cancel that stored the selection
      // would go unnoticed.
      gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(c), "Monospace 9");
      EXPECT_TRUE(ch::click_to_close(c, ch::find_button(c, "Cancel")));
    });
    press(fonts);
    EXPECT_TRUE(answer.called);
    EXPECT_EQ(answer.result, "(null)");
    EXPECT_STREQ(gtkplat::__font_user, "Serif Bold 14");
  });
}

namespace {

// One print job through the real print dialog, to a PDF file.
struct PrintRun {
  GtkPrintPages pages = GTK_PRINT_PAGES_ALL;
  // Counted from zero, so {1, 3} is what the dialog shows as pages 2 to 4.
  std::vector<GtkPageRange> ranges;
  // The page count that the print_setup callback answers; 0 calls the job off.
  int setup_answer = 3;
  bool expect_error_box = false;
};

// Filled by the print callbacks and the dialog handler during one print_once, which resets it at
// the start.
struct PrintSeen {
  int setup_calls = 0;
  std::vector<int> pages;
  // The rectangle from the latest callback, setup or page, as left, top, right and bottom.
  std::vector<int> rect;
  bool error_box = false;
};
PrintSeen seen;

// Stores print settings that point at the PDF file, installs the callbacks, then presses the print
// button while a queued handler confirms the dialog. Results are left in seen. The file may still
// be incomplete on return, so callers poll it.
void print_once(const PrintRun &run, const std::string &pdf) {
  // Limits GTK to its file backend, so the printers installed on the machine play no part. It has
  // to be set before the dialog is created.
  g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
  GtkPrintSettings *s = gtk_print_settings_new();
  gtk_print_settings_set_printer(s, "Print to File");
  gtk_print_settings_set(s, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  // The path is not escaped, so it must be absolute and free of characters that a URI would need
  // encoded.
  std::string uri = "file://" + pdf;
  gtk_print_settings_set(s, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.c_str());
  gtk_print_settings_set_print_pages(s, run.pages);
  if (!run.ranges.empty())
    gtk_print_settings_set_page_ranges(s, const_cast<GtkPageRange *>(run.ranges.data()),
                                       int(run.ranges.size()));
  // Has to come before the press, so that the dialog opens with the file printer and page choice
  // already filled in.
  gtkplat::print_remember_settings(s);
  g_object_unref(s);

  seen = PrintSeen{};
  // The hook below outlives this call, so it reads a static instead of capturing the run, which
  // would dangle.
  static int setup_answer;
  setup_answer = run.setup_answer;
  ch::hooks.print_setup = [](const int *rect) {
    ++seen.setup_calls;
    seen.rect.assign(rect, rect + 4);
    return setup_answer;
  };
  ch::hooks.print_page = [](const int *rect, int page) {
    seen.pages.push_back(page);
    seen.rect.assign(rect, rect + 4);
    plat_services *t = T();
    t->set_fcolorn(0, 0, 0);
    // Puts the page number into the text, so that the PDF can later be searched for exactly the
    // pages that were printed.
    t->textout(rect[0] + 20, rect[1] + 20, "Printed page %d", page);
    t->set_bcolorn(0, 0, 0);
    t->rectangle(1, rect[0] + 20, rect[1] + 60, 100, 100);
    return 1;
  };
  static plat_toolbar_item print;
  print = make_item(TOOL_PRINT);
  if (!print.handle) T()->toolbar_add(&print);
  bool expect_error = run.expect_error_box;
  ch::soon([expect_error] {
    GtkWidget *d = ch::wait_window([](GtkWidget *w) { return is_type(w, "GtkPrintUnixDialog"); }, 30);
    ASSERT_NE(d, nullptr);
    GtkWidget *button = ch::find_button(d, "Print");
    ASSERT_NE(button, nullptr);
    // Ready once the file printer was found and selected.
    ASSERT_TRUE(ch::wait_until([&] { return gtk_widget_is_sensitive(button); }, 30));
    ch::pump(0.2);
    EXPECT_TRUE(ch::click_to_close(d, button));
    if (!expect_error) return;
    // The box comes only once the print dialog's own run has returned.
    ch::on_window(
        [](GtkWidget *w) {
          const char *tt = gtk_window_get_title(GTK_WINDOW(w));
          return GTK_IS_MESSAGE_DIALOG(w) && tt && std::string(tt) == "Printing";
        },
        [](GtkWidget *box) {
          seen.error_box = true;
          EXPECT_EQ(message_of(box),
                    "Page selection not supported.\nAll pages, 1 page or 1 range are supported.");
          ch::click_to_close(box, ch::find_button(box, "Close"));
        });
  });
  press(print);
}

// Returns -1 when pdfinfo fails, as for a missing or unfinished file, or prints no page count. The
// 6 skips "Pages:", and atoi skips the blanks after it, so "Pages:   3" gives 3.
int pdf_pages(const std::string &pdf) {
  std::string out;
  if (!ch::run_peer("pdfinfo '" + pdf + "' 2>/dev/null", &out)) return -1;
  size_t at = out.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

// A failure of the tool is not reported here and shows up as missing text.
std::string pdf_text(const std::string &pdf) {
  std::string out;
  ch::run_peer("pdftotext '" + pdf + "' - 2>/dev/null", &out);
  return out;
}

}  // namespace

TEST(Printing, AllPagesAndOneRangeToPdf) {
  RUN_IN_LAYER([] {
    std::string dir = ch::scratch_dir("print");
    std::string all = dir + "/all.pdf", range = dir + "/range.pdf";

    print_once(PrintRun{}, all);
    EXPECT_EQ(seen.setup_calls, 1);
    EXPECT_EQ(seen.pages, (std::vector<int>{0, 1, 2}));
    // Guards the indexing below: the vector is empty if no callback ran.
    ASSERT_EQ(seen.rect.size(), 4u);
    EXPECT_GE(seen.rect[0], 0);
    EXPECT_GT(seen.rect[2], seen.rect[0] + 400);  // a whole page in points
    EXPECT_GT(seen.rect[3], seen.rect[1] + 600);
    // Polls until the file is complete; pdf_pages gives -1 as long as it cannot be read.
    ASSERT_TRUE(ch::wait_until([&] { return pdf_pages(all) == 3; }, 30)) << pdf_pages(all);
    std::string text = pdf_text(all);
    for (const char *p : {"Printed page 0", "Printed page 1", "Printed page 2"})
      EXPECT_NE(text.find(p), std::string::npos) << p;

    // The filled square is on the page: dark pixels in a rendering of page 2.
    std::string png = dir + "/page";
    // PDF pages count from one, so page 2 here is the callback's page 1. At 36 dpi one pixel
    // covers two points.
    ASSERT_TRUE(ch::run_peer("pdftoppm -f 2 -l 2 -r 36 -gray -png '" + all + "' '" + png + "'"));
    std::string file;
    // The tool adds the page number and extension to the name itself, so the file is looked up by
    // pattern.
    ch::run_peer("ls '" + dir + "' | grep '^page.*png$' | head -n1", &file);
    while (!file.empty() && file.back() == '\n') file.pop_back();
    GdkPixbuf *pb = gdk_pixbuf_new_from_file((dir + "/" + file).c_str(), nullptr);
    ASSERT_NE(pb, nullptr) << file;
    int dark = 0;
    // Rows can be padded, so pixels are addressed by the row stride and not by width times
    // channels. In a gray image the first channel is enough.
    int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb), stride = gdk_pixbuf_get_rowstride(pb),
        nch = gdk_pixbuf_get_n_channels(pb);
    const guchar *px = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[y * stride + x * nch] < 64) ++dark;
    g_object_unref(pb);
    // A square of 100 points is 50 pixels wide at this resolution, about 2500 dark pixels, so the
    // limit leaves room for differences in rendering.
    EXPECT_GT(dark, 100);

    // One range, pages 2 to 4 of the dialog: no setup call, pages 1 to 3.
    PrintRun r;
    r.pages = GTK_PRINT_PAGES_RANGES;
    r.ranges = {{1, 3}};
    print_once(r, range);
    EXPECT_EQ(seen.setup_calls, 0);
    // Page 3 lies past the three pages print_setup would have answered, which also shows that its
    // count is not used for a range.
    EXPECT_EQ(seen.pages, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(ch::wait_until([&] { return pdf_pages(range) == 3; }, 30)) << pdf_pages(range);
    text = pdf_text(range);
    EXPECT_NE(text.find("Printed page 3"), std::string::npos);
    EXPECT_EQ(text.find("Printed page 0"), std::string::npos);
  });
}

// exit while the print dialog is up: the dialog goes, nothing is printed
// and the program ends with the code given, instead of waiting forever.
TEST(Printing, ExitEndsARunningPrintDialog) {
  // Calls run_layer directly because the macro expects status 0, while this program has to end
  // with 5.
  ch::Outcome o = ch::run_layer(
      [] {
        ch::hooks.script = [] {
          g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
          static int pages;
          pages = 0;
          ch::hooks.print_setup = [](const int *) { return 1; };
          ch::hooks.print_page = [](const int *, int) { return ++pages, 1; };
          static plat_toolbar_item print;
          print = make_item(TOOL_PRINT);
          ASSERT_EQ(T()->toolbar_add(&print), 1);
          static bool dialog_seen;
          dialog_seen = false;
          ch::soon([] {
            // Any window found turns into true. The exit call that follows is made from inside the
            // dialog's own main loop.
            dialog_seen = ch::wait_window([](GtkWidget *w) { return is_type(w, "GtkPrintUnixDialog"); }, 30);
            T()->exit(5);
          });
          press(print);  // returns once the print dialog has gone
          EXPECT_TRUE(dialog_seen);
          EXPECT_TRUE(gtkplat::__quitting);
          EXPECT_EQ(pages, 0);
          // A dialog that still exists but is no longer mapped is accepted. The caller owns the
          // list but not the windows in it.
          GList *tops = gtk_window_list_toplevels();
          for (GList *l = tops; l; l = l->next)
            EXPECT_FALSE(is_type(GTK_WIDGET(l->data), "GtkPrintUnixDialog") &&
                         gtk_widget_get_mapped(GTK_WIDGET(l->data)));
          g_list_free(tops);
        };
      },
      40);
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 5) << o.message;
}

TEST(Printing, UnsupportedChoicesCancelWithTheErrorBox) {
  RUN_IN_LAYER([] {
    std::string dir = ch::scratch_dir("print-refused");
    struct Case {
      const char *name;
      PrintRun run;
    };
    PrintRun current;
    current.pages = GTK_PRINT_PAGES_CURRENT;
    current.expect_error_box = true;
    PrintRun several;
    several.pages = GTK_PRINT_PAGES_RANGES;
    // Two separate ranges, {0, 0} and {2, 3}, where a single one is supported.
    several.ranges = {{0, 0}, {2, 3}};
    several.expect_error_box = true;
    PrintRun none;  // the application answers no pages: cancelled quietly
    none.setup_answer = 0;
    const Case cases[] = {{"current", current}, {"several", several}, {"none", none}};
    for (const Case &c : cases) {
      SCOPED_TRACE(c.name);
      std::string pdf = dir + "/" + c.name + ".pdf";
      print_once(c.run, pdf);
      EXPECT_EQ(seen.error_box, c.run.expect_error_box);
      EXPECT_TRUE(seen.pages.empty());
      // Gives output that should not come some time to appear before the file is checked.
      ch::pump(0.3);
      // Accepts -1 for a file that is missing or unreadable as well as a count of 0.
      EXPECT_LE(pdf_pages(pdf), 0);
    }
  });
}

TEST(Clipboard, TextAgainstASecondClient) {
  RUN_IN_LAYER([] {
    plat_services *t = T();
    // A fresh display: nobody owns the clipboard.
    EXPECT_EQ(t->clipboard_text_size(), 0);
    EXPECT_EQ(t->clipboard_get_text(), nullptr);

    EXPECT_EQ(t->clipboard_set_text("hello world", 5), 5);
    std::string out;
    // The peer asks this process for the text, so the main loop has to keep running while the
    // command does; run_peer sees to that.
    ASSERT_TRUE(ch::run_peer("xclip -selection clipboard -o", &out));
    EXPECT_EQ(out, "hello");
    // Nothing to set: the clipboard keeps what it had.
    EXPECT_EQ(t->clipboard_set_text("other", 0), 0);
    EXPECT_EQ(t->clipboard_set_text(nullptr, 3), 0);
    ASSERT_TRUE(ch::run_peer("xclip -selection clipboard -o", &out));
    EXPECT_EQ(out, "hello");
    // A length past the text's end takes the text, nothing beyond it.
    EXPECT_EQ(t->clipboard_set_text("ab", 100), 100);
    ASSERT_TRUE(ch::run_peer("xclip -selection clipboard -o", &out));
    EXPECT_EQ(out, "ab");

    // The peer owns the clipboard now.
    ASSERT_TRUE(
        ch::run_peer("printf 'from the peer \\303\\251' | xclip -selection clipboard -i >/dev/null 2>&1"));
    // The size is in bytes without a terminator: 14 for "from the peer " and 2 for the last
    // character. It is polled because the new owner may take a moment to show.
    ASSERT_TRUE(ch::wait_until([&] { return t->clipboard_text_size() == 16; }));
    char *text = t->clipboard_get_text();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "from the peer \xc3\xa9");
    // Text from clipboard_get_text goes back through the layer's own call, which also takes null
    // and returns 0 for both.
    EXPECT_EQ(t->clipboard_free_text(text), 0);
    EXPECT_EQ(t->clipboard_free_text(nullptr), 0);
  });
}

TEST(Drop, UrisOfMixedKindsInOrder) {
  RUN_IN_LAYER([] {
    struct Drop {
      int kind;
      std::string location, uri;
      // Lets EXPECT_EQ compare whole vectors, which covers order and count along with the
      // contents.
      bool operator==(const Drop &) const = default;
    };
    static std::vector<Drop> drops;
    drops.clear();
    ch::hooks.drop = [](int kind, const char *location, const char *uri) {
      drops.push_back({kind, location, uri});
    };
    // Builds the selection data by hand and emits the widget's signal, so no drag is needed. The
    // emission is synchronous, so the data can live on the stack.
    auto deliver = [](const std::string &list, guint info) {
      GtkSelectionData sd{};
      sd.selection = gdk_atom_intern("XdndSelection", FALSE);
      sd.target = gdk_atom_intern("text/uri-list", FALSE);
      // Copies the bytes into the selection data, which is why sd.data is freed at the end. The 8
      // is the size of one unit in bits.
      gtk_selection_data_set(&sd, sd.target, 8, reinterpret_cast<const guchar *>(list.data()),
                             gint(list.size()));
      GdkDragContext *ctx = gdk_drag_context_new();
      g_signal_emit_by_name(gtkplat::drawing_area, "drag-data-received", ctx, 10, 10, &sd, info, guint(0));
      g_object_unref(ctx);
      g_free(sd.data);
    };
    deliver(
        "file:///tmp/a%20b.txt\r\nmailto:someone@example.invalid\r\nhttp://example.invalid/x\r\n"
        "# a comment line\r\nftp://host/f\r\nhttps://host/y",
        100);
    // The location drops the scheme for file, http and ftp but keeps the percent escapes; other
    // kinds, https among them, keep the whole URI. The line starting with # yields no drop.
    const std::vector<Drop> want = {
        {DROP_FILE, "/tmp/a%20b.txt", "file:///tmp/a%20b.txt"},
        {DROP_OTHER, "mailto:someone@example.invalid", "mailto:someone@example.invalid"},
        {DROP_HTTP, "example.invalid/x", "http://example.invalid/x"},
        {DROP_FTP, "host/f", "ftp://host/f"},
        {DROP_OTHER, "https://host/y", "https://host/y"},
    };
    EXPECT_EQ(drops, want);
    drops.clear();
    deliver("file:///ignored\r\n", 7);  // not the URI targets
    EXPECT_TRUE(drops.empty());
  });
}
