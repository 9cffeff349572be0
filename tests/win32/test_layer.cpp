// The Win32 layer on its own, with the recording stand-in for blitra.dll:
// start-up, the redraw pass, what the drawing, colour and text slots hand
// the library, fonts, the caret, timed calls, system queries, the close
// veto and exit.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fake_blitra.h"
#include "layer_harness.h"
#include "win32_cmdline.h"
#include "win32_core.h"

using harness::calls;
using harness::Hooks;

namespace {

// Runs body inside the layer's message loop, as an event would, once the
// window is up; body ends the run with t->exit.
std::function<void(plat_services *)> loop_body;

// KillTimer comes first because a SetTimer timer repeats, and a body that pumps messages would
// otherwise be re-entered through this callback. The body is moved into a local for the same
// reason, so its captures are released when this call returns. It gets the live service table from
// fwplat, which is null once a run is over.
void CALLBACK run_body(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto body = std::move(loop_body);
  if (body) body(win32plat::fwplat);
}

// The test's own begin hook is copied before h.begin is replaced, and the wrapper calls it first,
// so a test can have both a begin hook and a body. The result is the exit code of harness::run,
// which returns after the loop has ended; this is why bodies may capture the test's locals by
// reference.
int in_loop(Hooks h, std::function<void(plat_services *)> body, const char *cmdline = "") {
  loop_body = std::move(body);
  auto begin = h.begin;
  h.begin = [begin](plat_services *t) {
    if (begin) begin(t);
    // With a null window the system picks the timer id and passes it to run_body, which needs it
    // for KillTimer. The callback runs when a message loop dispatches WM_TIMER, so the body starts
    // after begin has returned and not inside it.
    SetTimer(nullptr, 0, 1, run_body);
  };
  return harness::run(std::move(h), cmdline);
}

// The arguments are copied into strings before free_arguments, since the cells are not to be read
// after that. The list is read through the returned pointer, not through the one handed in.
std::vector<std::string> split(const char *cmdline) {
  list *args = win32plat::split_command_line(cmdline, list_new(16));
  std::vector<std::string> out;
  for (uint64_t i = 0; i < args->nused; ++i) out.emplace_back(static_cast<const char *>(args->cells[i]));
  win32plat::free_arguments(args);
  return out;
}

// Quotes do not group words: "b c" in quotes still gives b and c. What a quote pair can do is
// stand for an empty argument, so "" yields one empty string. A tab is not a separator and stays
// inside its argument.
TEST(CommandLine, SplitsAtSpacesAndDropsQuotes) {
  using V = std::vector<std::string>;
  // Three quotes in a row give a single empty argument: the first two form the empty pair and the
  // unpaired third adds nothing. An empty line, a null line and a line of spaces all give an empty
  // list.
  struct Case {
    const char *line;
    V args;
  } cases[] = {
      {"a  \"b c\"  \"\"", V{"a", "b", "c", ""}},
      {"", V{}},
      {nullptr, V{}},
      {"   ", V{}},
      {"one", V{"one"}},
      {"tab\tinside", V{"tab\tinside"}},
      {"\"unpaired", V{"unpaired"}},
      {"x\" \"y", V{"x", "y"}},
      {"\"\"\"", V{""}},
      {"  lead trail  ", V{"lead", "trail"}},
  };
  for (const Case &c : cases) EXPECT_EQ(split(c.line), c.args) << (c.line ? c.line : "(null)");
}

TEST(CommandLine, VeryLongLineKeepsEveryArgument) {
  std::string line;
  // Multiples of 3 are followed by three spaces and a stray quote, so the text starts as arg0,
  // three spaces, a quote, arg1, arg2, arg3. The quote in front of arg1 has to vanish without
  // joining or losing words. With the final run of z that makes 20000 + 1 arguments, far beyond
  // the 16 cells split starts the list with.
  for (int i = 0; i < 20000; ++i) line += "arg" + std::to_string(i) + (i % 3 ? " " : "   \"");
  line += std::string(100000, 'z');
  auto args = split(line.c_str());
  ASSERT_EQ(args.size(), 20001u);
  EXPECT_EQ(args[19999], "arg19999");
  EXPECT_EQ(args.back().size(), 100000u);
}

// Follows the table through start-up: app_init sees colormax still 0 and fills in the header
// requests, begin sees the finished state with colormax 255, the split arguments and a measurable
// drawing area. The values are copied into locals because the table is gone when the checks after
// the run are made.
TEST(Startup, TableArgsHeaderAndFirstFont) {
  std::vector<std::string> args;
  int colormax_at_begin = -1, font_size_at_begin = 0, maxx_at_begin = 0;
  harness::clear_log();
  Hooks h;
  h.app_init = [](plat_services *t) {
    t->dbuffer = 1;
    t->fontsize = 14;
    EXPECT_EQ(t->colormax, 0);
  };
  // The three slots checked for null here are ones this layer leaves unset, so code that uses the
  // table has to test them before calling.
  h.begin = [&](plat_services *t) {
    for (uint64_t i = 0; i < t->args->nused; ++i)
      args.emplace_back(static_cast<const char *>(t->args->cells[i]));
    colormax_at_begin = t->colormax;
    font_size_at_begin = win32plat::__def_font_sze;
    maxx_at_begin = t->maxx();
    EXPECT_EQ(t->tabwnd_lock, nullptr);
    EXPECT_EQ(t->clipboard_set_text, nullptr);
    EXPECT_EQ(t->clipboard_get_text, nullptr);
  };
  EXPECT_EQ(in_loop(
                h, [](plat_services *t) { t->exit(0); }, "first \"second third\""),
            0);
  EXPECT_EQ(args, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(colormax_at_begin, 255);
  EXPECT_EQ(font_size_at_begin, 14) << "the header's size request survives the first font selection";
  EXPECT_GT(maxx_at_begin, 0);
  // Order matters here: the very first usefont must already carry size 14 from app_init. Checking
  // fonts[0] instead of the last entry catches a start-up that selects the stock size first and
  // corrects it later.
  auto fonts = calls("usefont");
  ASSERT_FALSE(fonts.empty());
  const char *face = nullptr;
  win32plat::__get_stock_font_info(0, &face, nullptr, nullptr);
  EXPECT_EQ(fonts[0], std::string("usefont ") + face + " 14 0 0") << "the first font has the size asked for";
  auto init = calls("init ");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0], "init 1 1");
  EXPECT_EQ(calls("exit").size(), 1u);
  // Without a drawing area there is nothing to measure.
  EXPECT_EQ(win32plat::fwplat, nullptr);
  // This table is filled by hand after the run, when no window exists. The slots must then answer
  // 0 and not reach for a drawing area.
  plat_services t{};
  win32plat::fill_slots(t);
  EXPECT_EQ(t.maxx(), 0);
  EXPECT_EQ(t.maxy(), 0);
  EXPECT_EQ(t.redraw(nullptr), 0);
}

// The size is three quarters of each side of the virtual screen, truncated to whole pixels. With
// square set, the shorter side is used for both: 1920x1080 gives 1440x810 normally and 810x810
// when square.
TEST(Startup, WindowIsThreeQuartersOfTheVirtualScreen) {
  for (int square : {0, 1}) {
    RECT rc{};
    int sw = 0, sh = 0;
    Hooks h;
    // The flag is set in app_init because the window is sized from it at creation; the rectangle
    // is then read inside the loop, while the window still exists.
    h.app_init = [square](plat_services *t) { t->square = square; };
    in_loop(h, [&](plat_services *t) {
      GetWindowRect(win32plat::hwndMain, &rc);
      sw = GetSystemMetrics(SM_CXVIRTUALSCREEN);
      sh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
      t->exit(0);
    });
    int side = sw < sh ? sw : sh;
    int ew = int(float(square ? side : sw) * 0.75f), eh = int(float(square ? side : sh) * 0.75f);
    EXPECT_EQ(rc.right - rc.left, ew) << "square " << square << " screen " << sw << "x" << sh;
    EXPECT_EQ(rc.bottom - rc.top, eh) << "square " << square;
    // The literal numbers check the result independently of the formula above, which could share a
    // mistake with the layer. Two screens side by side, 3840x1080, give 2880x810, since the
    // virtual screen spans both.
    if (sw == 1920 && sh == 1080) {
      EXPECT_EQ(ew, square ? 810 : 1440);
      EXPECT_EQ(eh, 810);
    } else if (sw == 3840 && sh == 1080) {
      EXPECT_EQ(ew, square ? 810 : 2880);
      EXPECT_EQ(eh, 810);
    } else {
      // Another screen size fails on purpose: the literal checks would otherwise be skipped
      // without anyone noticing.
      ADD_FAILURE() << "a screen of " << sw << "x" << sh << " was not expected";
    }
  }
}

// The dc and event fields belong to a pass: dc points at mdc while the redraw hook runs and is
// null afterwards, and an event value left by the hook is reset to 0. dc_after starts as a
// non-null dummy, so the null checked at the end must have been read from the table.
TEST(RedrawPass, BracketsDrawingContextAndEventCode) {
  int passes = 0;
  void *dc_inside = nullptr;
  int event_after = -1;
  void *dc_after = reinterpret_cast<void *>(1);
  int w = 0, h = 0;
  Hooks hk;
  // The hook runs for every pass, including those from start-up, and counts them. The rectangle
  // must be non-null even when the redraw was requested with a null one.
  hk.redraw = [&](plat_services *t, const int *rect) {
    ++passes;
    dc_inside = t->dc;
    EXPECT_NE(rect, nullptr);
    w = t->maxx(), h = t->maxy();
    t->event = 77;
    t->putpixel(5, 7);
    t->line(1, 2, 3, 4);
    t->dashline(5, 6, 7, 8);
    t->rectangle(1, 10, 11, 12, 13);
    t->circle(0, 50, 60, 70);
    t->clrscr();
    // The nested request for a pass is refused while one is open.
    win32plat::__begin_draw();
  };
  // Pumping first lets the start-up paints finish, so that the cleared log and the zeroed counter
  // begin at the same point. Both must be reset together, because the counts below are compared
  // with each other.
  in_loop(hk, [&](plat_services *t) {
    harness::pump(100);
    harness::clear_log();
    passes = 0;
    EXPECT_NE(t->redraw(nullptr), 0);
    int r[4] = {0, 0, 10, 10};
    EXPECT_NE(t->redraw(r), 0);
    harness::pump(300);
    dc_after = t->dc;
    event_after = t->event;
    t->exit(0);
  });
  // Two redraw requests may be merged into one paint, so the number of passes is not fixed. The
  // drawing calls are therefore compared with the passes counted, and each render_start must have
  // its render_end; a nested start that was let through would upset that balance.
  ASSERT_GE(passes, 1);
  EXPECT_EQ(dc_inside, &win32plat::mdc);
  EXPECT_EQ(dc_after, nullptr);
  EXPECT_EQ(event_after, 0);
  auto starts = calls("render_start");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0], "render_start " + std::to_string(w) + " " + std::to_string(h) + " 1");
  EXPECT_EQ(calls("render_start").size(), calls("render_end").size());
  EXPECT_EQ(calls("rectangle 0 5 7 1 1").size(), size_t(passes)) << "putpixel is a 1x1 outline";
  EXPECT_EQ(calls("line 1 2 3 4").size(), size_t(passes));
  EXPECT_EQ(calls("dashline 5 6 7 8").size(), size_t(passes));
  EXPECT_EQ(calls("rectangle 1 10 11 12 13").size(), size_t(passes));
  EXPECT_EQ(calls("circle 0 50 60 70").size(), size_t(passes));
}

// Setting a colour pushes it to the library at once, while intensity, alpha and the swap are
// stored and show up at the next push. A line pushes nothing, text pushes both pen and brush.
TEST(Colours, PushedAsPenAndBrushWithBrightnessAndOpacity) {
  std::vector<std::string> got;
  in_loop({}, [&](plat_services *t) {
    harness::clear_log();
    // Components are clamped to 0..1 and scaled to whole numbers: 1.5 becomes 255, -1 becomes 0,
    // and 0.9999 becomes 254, as 254.97 is truncated and not rounded.
    t->set_fcolorn(1.5, -1, 0.9999);
    t->set_intensity(0.5);  // stored only
    t->set_alpha(NAN);      // stored only: 0
    t->set_bcolorn(1, 1, 1);
    t->swap_colors();  // stored only
    t->line(0, 0, 1, 1);
    t->set_alpha(1);
    t->set_intensity(1);
    t->textout(0, 0, "x");  // both again, as they are now
    t->set_sys_color(9, 10);
    std::string all = harness::log();
    // Splits the log into lines. It relies on a newline after each line, since the next search
    // starts one past the newline found.
    for (size_t at = 0; at < all.size();) {
      size_t nl = all.find('\n', at);
      got.push_back(all.substr(at, nl - at));
      at = nl + 1;
    }
    t->exit(0);
  });
  // The brush line with 127.5 is white at intensity 0.5, with 0 as its last field from the NAN
  // alpha. After the swap the white is the pen and 255 0 254 the brush, which the text call pushes
  // at full intensity and opacity.
  std::vector<std::string> want = {"pen 255 255 0 254 1",   "brush 255 127.5 127.5 127.5 0",
                                   "line 0 0 1 1",          "pen 255 255 255 255 1",
                                   "brush 255 255 0 254 1", "outtextw 0 0 1 x",
                                   "pen 255 0 0 0 1",       "brush 255 255 255 255 1"};
  EXPECT_EQ(got, want);
}

TEST(Text, FormattedConvertedAndMeasured) {
  in_loop({}, [&](plat_services *t) {
    harness::clear_log();
    // A recorded outtextw holds x, y, the length in UTF-16 units and the text. Here the doubled
    // percent sign collapses to one, leaving 3 units.
    t->textout(1, 2, "%d%%", 50);
    EXPECT_EQ(calls("outtextw").back(), "outtextw 1 2 3 50%");
    // %lc reaches the library as the character passed, in UTF-16.
    t->textout(3, 4, "%lc=%lc%lc", 0x3b8, 0x3c0, 0x221a);
    EXPECT_EQ(calls("outtextw").back(), "outtextw 3 4 4 θ=π√");
    t->textout(3, 4, "%lc", 0x1d400);  // beyond the BMP: a surrogate pair
    EXPECT_EQ(calls("outtextw").back(), "outtextw 3 4 2 𝐀");
    // Read-outs print as on GTK (C99 forms, not the old run-time's).
    t->textout(0, 0, "%.1f|%5.2f|%g", NAN, -INFINITY, 1e-5);
    // The 15 units are nan (3), a bar, -inf padded to width 5, a bar and 1e-05 (5).
    EXPECT_EQ(calls("outtextw").back(), "outtextw 0 0 15 nan| -inf|1e-05");
    // Not UTF-8: taken in the thread's code page instead of dropped.
    t->textout(5, 6, "caf\xe9");
    wchar_t cp[8] = {};
    // The expected text is computed with the same thread code page, so the check does not depend
    // on how that page maps the byte 0xE9.
    MultiByteToWideChar(CP_THREAD_ACP, 0, "caf\xe9", -1, cp, 8);
    char cp8[16] = {};
    WideCharToMultiByte(CP_UTF8, 0, cp, -1, cp8, 16, nullptr, nullptr);
    EXPECT_EQ(calls("outtextw").back(), std::string("outtextw 5 6 4 ") + cp8);
    size_t drawn = calls("outtextw").size();
    t->textout(7, 8, nullptr);
    t->textout(7, 8, "%s", "");
    EXPECT_EQ(calls("outtextw").size(), drawn) << "null and empty text draw nothing";
    // Cut to 4095 bytes after formatting.
    std::string big(5000, 'a');
    // 5000 bytes become 4095, which leaves room for the terminator in 4096. The prefix compared is
    // 20 characters long, just enough to include the recorded length and the first two letters.
    t->textout(0, 0, "%s", big.c_str());
    EXPECT_EQ(calls("outtextw").back().substr(0, 20), "outtextw 0 0 4095 aa");

    int w = -1, h = -1;
    harness::clear_log();
    t->lenpixels(&w, &h, "%s", "");
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(calls("lentextw").empty()) << "empty text is not measured";
    // Two letters and one Greek character are 3 units, so the width is three fake cells. A count
    // of UTF-8 bytes would give 4.
    t->lenpixels(&w, &h, "ab%lc", 0x3c6);
    EXPECT_EQ(w, 3 * FAKE_CELL_W);
    EXPECT_EQ(h, FAKE_CELL_H);
    t->lenpixels(nullptr, &h, "x");
    t->lenpixels(&w, nullptr, "x");
    // Unlike the empty text above, which sets both outputs to 0, a null format must leave them
    // alone; presetting 5 tells the two apart.
    w = h = 5;
    t->lenpixels(&w, &h, nullptr);
    EXPECT_EQ(w, 5) << "a null format leaves the outputs";
    EXPECT_EQ(t->fontwdt(), FAKE_CELL_W);
    EXPECT_EQ(t->fonthgt(), FAKE_CELL_H);

    // Conversions into the shared buffers and into the caller's.
    EXPECT_STREQ(win32plat::WC(nullptr, nullptr), L"");
    EXPECT_STREQ(win32plat::UTF8(nullptr, nullptr), "");
    EXPECT_STREQ(win32plat::UTF8(L"\x3b8\x394", nullptr), "θΔ");
    // The conversion itself does not cut: 5000 units do not fit, so the result is empty. textout
    // behaves differently because it shortens the formatted bytes before converting them.
    std::string huge(5000, 'b');
    EXPECT_STREQ(win32plat::WC(huge.c_str(), nullptr), L"") << "what does not fit converts to nothing";
    t->exit(0);
  });
}

// Each textmode call hands the library the whole current state, not just the change. Font
// selection reports failure through its result but still leaves a usable font selected.
TEST(Text, ModesAndFonts) {
  in_loop({}, [&](plat_services *t) {
    harness::clear_log();
    t->textmode(TEXT_ITALIC);
    t->textmode(TEXT_PLAIN);
    t->textmode(TEXT_OPAQUE);
    t->textmode(TEXT_UNDERLINE);  // stored, never passed on
    t->textmode(999);
    // Plain clears the italic field. The opaque field, once set, stays 1 through the underline and
    // the unknown mode 999, which both repeat the state unchanged.
    EXPECT_EQ(calls("set_text"),
              (std::vector<std::string>{"set_text 0 1 0", "set_text 0 0 0", "set_text 0 0 1",
                                        "set_text 0 0 1", "set_text 0 0 1"}));
    t->textmode(TEXT_TRANSPARENT);

    // A chosen font of height -16 on a 96-dpi screen has size 10.
    HDC dc = GetDC(nullptr);
    // The size derived from a font height depends on the screen's resolution, so the exact number
    // is checked at 96 dpi alone.
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    win32plat::lfSelected = LOGFONTA{};
    win32plat::lfSelected.lfHeight = -16;
    std::strcpy(win32plat::lfSelected.lfFaceName, "DejaVu Sans");
    // lfSelected counts as the user's choice while this flag is set. It is cleared again below,
    // because the next FONT_USER checks need the state without a choice and the flag is a global
    // that outlives this test.
    win32plat::__impl_winSwFontSelected = 1;
    harness::clear_log();
    t->font_use(FONT_USER);
    if (dpi == 96) {
      EXPECT_EQ(calls("usefont").back(), "usefont DejaVu Sans 10 0 0");
    }
    win32plat::__impl_winSwFontSelected = 0;

    // Without a choice FONT_USER is the system font.
    const char *face = nullptr;
    int size = 0;
    win32plat::__get_stock_font_info(FONT_SANS, &face, &size, nullptr);
    std::string system = std::string("usefont ") + face + " " + std::to_string(size) + " 0 0";
    t->font_use(FONT_USER);
    EXPECT_EQ(calls("usefont").back(), system);

    EXPECT_EQ(t->font_face("DejaVu Sans Mono", 13), 1);
    EXPECT_EQ(calls("usefont").back(), "usefont DejaVu Sans Mono 13 0 0");
    // A face that cannot be had returns 0, yet the log shows a usefont for the system font.
    // Callers that ignore the result therefore draw in the system font and not in the previous
    // one.
    EXPECT_EQ(t->font_face("No Such Face", 13), 0);
    EXPECT_EQ(calls("usefont").back(), system) << "falls back to the system font";
    EXPECT_EQ(t->font_face(nullptr, 13), 0);
    t->exit(0);
  });
}

// The redraw hook asks for the caret in every pass, as an application would. The body then checks
// the size measured, the real system caret, and what focus changes and hiding do to it.
TEST(Caret, SizedFromTheFontAndShownAfterEveryPass) {
  int passes = 0;
  Hooks h;
  h.redraw = [&](plat_services *t, const int *) {
    ++passes;
    t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, 'P');
  };
  in_loop(h, [&](plat_services *t) {
    // Hidden without a drawing area's focus it only forgets the wish.
    t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, 'P');
    EXPECT_EQ(win32plat::__caret_wdt, FAKE_CELL_W);
    EXPECT_EQ(win32plat::__caret_hgt, FAKE_CELL_H);
    t->caret_set(CARET_SHOW, CARET_LINE, 10, 20, 0);
    EXPECT_EQ(win32plat::__caret_wdt, FAKE_CELL_W) << "0 sizes from the font cell";
    // The character measured is the one given, also beyond U+FFFF.
    struct Measured {
      // A code point above U+FFFF must be measured as a pair: 0x1F600 less 0x10000 is 0xF600,
      // giving 0xD83D and 0xDE00, hence a length of 2. The log shows the text in UTF-8. For values
      // that are no character nothing is measured and the font cell's width is used.
      int ch;
      const char *call;  // what reaches the library; null: nothing
    } const measured[] = {
        {'P', "lentextw 1 P"},
        {0x3b8, "lentextw 1 \xce\xb8"},
        {0x1F600, "lentextw 2 \xf0\x9f\x98\x80"},
        {0x10FFFF, "lentextw 2 \xf4\x8f\xbf\xbf"},
        {0xD800, nullptr},  // half a pair is no character
        {0x110000, nullptr},
    };
    for (const Measured &m : measured) {
      harness::clear_log();
      t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, m.ch);
      std::vector<std::string> got = calls("lentextw");
      if (m.call) {
        EXPECT_EQ(got, std::vector<std::string>{m.call}) << std::hex << m.ch;
      } else {
        EXPECT_TRUE(got.empty()) << std::hex << m.ch;
        EXPECT_EQ(win32plat::__caret_wdt, FAKE_CELL_W);
      }
    }
    t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, 'P');
    // The focus comes back from the X server; on a loaded machine later.
    for (int i = 0; i < 60 && !win32plat::__got_focus; ++i) {
      SetForegroundWindow(win32plat::hwndMain);
      SetFocus(win32plat::hwndChild);
      harness::pump(50);
    }
    // Pumping after each request keeps the three redraws from being merged, which the count of at
    // least 3 passes at the end relies on.
    for (int i = 0; i < 3; ++i) {
      t->redraw(nullptr);
      harness::pump(100);
    }
    if (win32plat::__got_focus) {
      // Asks the system itself which window owns the caret and where it stands, independently of
      // the layer's own variables. cbSize has to be set before the call or it fails.
      GUITHREADINFO gui{};
      gui.cbSize = sizeof gui;
      ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &gui));
      EXPECT_EQ(gui.hwndCaret, win32plat::hwndChild);
      EXPECT_EQ(gui.rcCaret.left, 10);
      EXPECT_EQ(gui.rcCaret.top, 20);
      EXPECT_EQ(gui.rcCaret.right - gui.rcCaret.left, FAKE_CELL_W);
      EXPECT_EQ(gui.rcCaret.bottom - gui.rcCaret.top, FAKE_CELL_H);
      EXPECT_EQ(win32plat::__caret_created, 1);
    } else {
      ADD_FAILURE() << "the window never got the focus";
    }
    // Losing the focus takes the caret away, getting it back brings it.
    SendMessageW(win32plat::hwndChild, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(win32plat::__caret_created, 0);
    SendMessageW(win32plat::hwndChild, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(win32plat::__caret_created, 1);
    EXPECT_GT(GetCaretBlinkTime(), 0u) << "the system caret blinks";
    // Hiding clears both the caret and the stored wish. Losing the focus clears just the caret,
    // which is why WM_SETFOCUS could bring it back above and must not do so below.
    t->caret_set(CARET_HIDE, CARET_BLOCK, 0, 0, 0);
    EXPECT_EQ(win32plat::__caret_created, 0);
    EXPECT_EQ(win32plat::__sw_showCaret, 0);
    // Focus back while the caret is not wanted: none is made.
    SendMessageW(win32plat::hwndChild, WM_KILLFOCUS, 0, 0);
    SendMessageW(win32plat::hwndChild, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(win32plat::__caret_created, 0);
    t->exit(0);
  });
  EXPECT_GE(passes, 3);
}

// Timed calls: each entry records when it fired.
struct Counter {
  int calls = 0;
  int stop_after = 1 << 30;
};
// A nonzero result keeps the timed call, 0 removes it. With stop_after 3 the calls return 1, 1 and
// 0, so the count stops at 3; the default limit is out of reach for a test.
int count_call(void *p) {
  auto *c = static_cast<Counter *>(p);
  return ++c->calls < c->stop_after;
}

// All timed calls share one system timer that sweeps lstTimer, and each entry fires once its own
// interval has passed. The timer handle stays 0 until a valid call is registered.
TEST(Timers, SharedTenMillisecondTimer) {
  in_loop({}, [&](plat_services *t) {
    EXPECT_EQ(t->timed_call(10, nullptr, nullptr), 0);
    EXPECT_EQ(win32plat::__timer_handler, 0u) << "a null callback creates no timer";
    Counter every_tick, three{0, 3}, slow;
    EXPECT_EQ(t->timed_call(0, count_call, &every_tick), 1);
    EXPECT_EQ(t->timed_call(0, count_call, &three), 1);
    EXPECT_EQ(t->timed_call(200, count_call, &slow), 1);
    // In 500 ms a 10 ms timer could fire about 50 times and the 200 ms entry twice. The bounds are
    // wide so that a loaded machine still passes.
    harness::pump(500);
    EXPECT_GE(every_tick.calls, 10) << "0 ms fires at every tick";
    EXPECT_EQ(three.calls, 3) << "removed once it returned 0";
    EXPECT_GE(slow.calls, 1);
    EXPECT_LE(slow.calls, 3);
    // The entries left are every_tick and slow; three took itself out.
    EXPECT_EQ(win32plat::lstTimer->nused, 2u);

    // Two entries that both end in one sweep both go in that sweep; one
    // added during the sweep is seen in it.
    Counter a{0, 1}, b{0, 1}, added{0, 1};
    // The callback is a plain function pointer, so its lambda cannot capture. A static pointer is
    // how it reaches the local counter.
    static Counter *added_p;
    added_p = &added;
    t->timed_call(0, count_call, &a);
    t->timed_call(
        0,
        [](void *p) {
          win32plat::fwplat->timed_call(0, count_call, added_p);
          return count_call(p);
        },
        &b);
    uint64_t before = win32plat::lstTimer->nused;
    // The sweep is called directly, with no messages pumped since the entries were added, so
    // exactly one sweep is observed. The list goes from 4 entries to 5 when b adds one, then a, b
    // and the added one leave, which makes 2, or before - 2. Removing an entry must not make the
    // sweep skip its neighbour.
    win32plat::__proc_timer(nullptr, 0, 0, 0);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(added.calls, 1) << "an entry added in the sweep fires in it";
    EXPECT_EQ(win32plat::lstTimer->nused, before - 2);
    t->exit(0);
  });
  EXPECT_EQ(win32plat::lstTimer, nullptr) << "shutdown drops every timed call";
  EXPECT_EQ(win32plat::__timer_handler, 0u);
}

TEST(SystemQueries, TimeMemoryUserHomeFilesTitleIconCursors) {
  in_loop({}, [&](plat_services *t) {
    struct timeval a = t->time();
    EXPECT_GT(a.tv_sec, 1600000000);
    // Sleeping 120 ms leaves a margin over the 0.1 s checked, and the upper bound of 5 s allows
    // for a slow machine while still catching a wrong unit.
    Sleep(120);
    float d = t->time_delta(a);
    EXPECT_GT(d, 0.1f);
    EXPECT_LT(d, 5.0f);
    EXPECT_GT(t->total_memory(), 16.0);
    const char *user = std::getenv("USERNAME");
    if (user) {
      EXPECT_STREQ(t->get_user(), user);
    }
    const char *home = std::getenv("HOMEPATH");
    if (home) {
      EXPECT_STREQ(t->get_home(), home);
    }
    EXPECT_EQ(t->get_path_seperator(), 92);

    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    // The process id keeps simultaneous runs apart. A directory left by an earlier run with the
    // same id is removed first, as the check that it does not exist would fail otherwise.
    std::string path = std::string(dir) + "orbelune-layer-" + std::to_string(GetCurrentProcessId());
    RemoveDirectoryA(path.c_str());
    EXPECT_EQ(t->ls_exists(path.c_str()), 0);
    EXPECT_EQ(t->makedir(path.c_str()), 0);
    EXPECT_EQ(t->ls_exists(path.c_str()), 1);
    EXPECT_EQ(t->makedir(path.c_str()), -1) << "it exists already";
    EXPECT_EQ(t->makedir(nullptr), -1);
    EXPECT_EQ(t->ls_exists(nullptr), 0);
    RemoveDirectoryA(path.c_str());

    t->set_title("Orbelune: θ and π");
    t->set_title(nullptr);  // ignored
    wchar_t title[64] = {};
    GetWindowTextW(win32plat::hwndMain, title, 64);
    EXPECT_STREQ(title, L"Orbelune: \x3b8 and \x3c0");
    // A long title is cut to what a window title holds, 4095 units and
    // the terminator, between characters.
    struct Long {
      std::string piece;
      int count;
      int units;
    } const longs[] = {
        {"a", 4095, 4095},
        {"a", 4096, 4095},
        {"a", 100000, 4095},
        {"\xce\xb8", 5000, 4095},          // two bytes, one unit each
        {"\xf0\x9f\x98\x80", 2048, 4094},  // a pair each: the last whole pair stays
    };
    // 2048 pairs are 4096 units; cutting at 4095 would split the last pair, so 4094 remain. 5000
    // two-byte characters are 5000 units and lose just the excess, which shows the limit counts
    // units and not bytes.
    for (const Long &l : longs) {
      std::string text;
      for (int i = 0; i < l.count; ++i) text += l.piece;
      t->set_title(text.c_str());
      // The buffer is larger than the title limit, so any shortening seen here was done by the
      // layer and not by this read.
      std::wstring got(8192, L'\0');
      got.resize(size_t(GetWindowTextW(win32plat::hwndMain, got.data(), int(got.size()))));
      EXPECT_EQ(int(got.size()), l.units) << l.count << " x " << l.piece;
      std::wstring want = win32plat::widen(l.piece.c_str());
      EXPECT_EQ(got.substr(0, want.size()), want);
      EXPECT_FALSE(!got.empty() && got.back() >= 0xD800 && got.back() <= 0xDBFF) << "half a pair at the end";
    }
    EXPECT_EQ(t->set_icon("./art/Orbelune.ico"), 0);
    EXPECT_NE(reinterpret_cast<HICON>(GetClassLongPtrW(win32plat::hwndMain, GCLP_HICON)), nullptr)
        << "the program's icon resource 200";

    EXPECT_EQ(t->get_mouse_cursor(), CURSOR_ARROW);
    t->set_mouse_cursor(CURSOR_TEXT);
    EXPECT_EQ(t->get_mouse_cursor(), CURSOR_TEXT);
    // Predefined cursors are shared, so loading one again gives the same handle and the handles
    // can be compared directly.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM)));
    t->set_mouse_cursor(CURSOR_WAIT);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    // An unknown number is remembered and reported back as given, but the cursor shown is the
    // arrow.
    t->set_mouse_cursor(12345);
    EXPECT_EQ(t->get_mouse_cursor(), 12345);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    t->set_mouse_cursor(CURSOR_ARROW);
    EXPECT_GT(t->resolutionx(), 0);
    EXPECT_GT(t->resolutiony(), 0);
    t->exit(0);
  });
}

// Closing the window asks the application through gui_exit, where 0 refuses and 1 agrees. t->exit
// skips that question and supplies the exit code itself.
TEST(Loop, DoeventsCloseVetoAndExitCode) {
  int asked = 0;
  bool still_running = false;
  Hooks h;
  h.gui_exit = [&](plat_services *) { return ++asked > 1 ? 1 : 0; };
  int code = in_loop(h, [&](plat_services *t) {
    DWORD start = GetTickCount();
    t->doevents();
    EXPECT_LT(GetTickCount() - start, 200u) << "doevents does not wait";
    // SendMessage returns after the close has been handled, so the refusal can be checked on the
    // next line. The second close is posted instead: it is handled after the body has returned,
    // gets 1 from the hook and ends the run with code 0.
    SendMessageW(win32plat::hwndMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, 1);
    still_running = win32plat::swWinExit == 0 && IsWindow(win32plat::hwndMain);
    PostMessageW(win32plat::hwndMain, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(still_running) << "a refused close keeps the program running";
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(code, 0);

  // exit from a callback ends the run with its code, the application not asked.
  asked = 0;
  Hooks k;
  // The hook counts the question and would agree, so a zero count shows that exit did not go
  // through it.
  k.gui_exit = [&](plat_services *) { return ++asked, 1; };
  EXPECT_EQ(in_loop(k, [](plat_services *t) { t->exit(3); }), 3);
  EXPECT_EQ(asked, 0);

  // exit met by doevents sets the exit flag at once.
  EXPECT_EQ(in_loop({},
                    [](plat_services *t) {
                      t->exit(0);
                      t->doevents();
                      EXPECT_EQ(win32plat::swWinExit, 1);
                    }),
            0);
}

// Most calls here have no expectation of their own; getting through them to the exit is the test.
// Where something is checked, it is what the layer filters out and what it hands on.
TEST(BadInput, NullsNegativeSizesAndNonFiniteCoordinates) {
  in_loop({}, [&](plat_services *t) {
    t->redraw(nullptr);
    harness::clear_log();
    // Null arrays and the negative count are stopped in the layer. Only the calls with four points
    // are recorded, hence one linepath and one polygon, although their coordinates include NAN and
    // infinities.
    t->linepath(1, nullptr, nullptr);
    t->linepath(3, nullptr, nullptr);
    t->polygon(1, -4, nullptr, nullptr);
    double xs[] = {0, NAN, INFINITY, -1e300}, ys[] = {0, 1, -INFINITY, 1e300};
    t->linepath(4, xs, ys);
    t->polygon(0, 4, xs, ys);
    // Passed on as they are: blitra keeps them from Direct2D.
    EXPECT_EQ(calls("linepath").size(), 1u);
    EXPECT_EQ(calls("polygon").size(), 1u);
    t->rectangle(1, 5, 5, -10, -10);
    t->circle(0, 5, 5, -3);
    EXPECT_EQ(t->screencopy(0, 0, 10, 10), nullptr) << "no copies outside a pass";
    t->screenput(nullptr, 0, 0, 0, 0, 5, 5);
    EXPECT_EQ(t->screendelete(nullptr), 0);
    t->caret_set(CARET_SHOW, CARET_BLOCK, -5, -5, 0);
    t->caret_set(CARET_HIDE, CARET_BLOCK, 0, 0, 0);
    t->textout(0, 0, "%s", "\xff\xfe\xfd");
    t->set_title("\xff\xfe");
    MoveWindow(win32plat::hwndMain, 0, 0, 0, 0, TRUE);  // a zero-sized window still paints
    t->redraw(nullptr);
    harness::pump(100);
    // With the window shrunk to nothing, the width may be 0 but must not turn negative.
    EXPECT_EQ(t->maxx() >= 0, true);
    t->exit(0);
  });
}

// Copies exist within a pass, so the calls are made from the redraw hook and the body merely
// triggers it. The hook that takes a copy also deletes it.
TEST(ScreenCopies, WorkOnWhatThePassDrew) {
  in_loop(
      [] {
        Hooks h;
        h.redraw = [](plat_services *t, const int *) {
          void *copy = t->screencopy(1, 2, 30, 40);
          EXPECT_NE(copy, nullptr);
          t->screenput(copy, 5, 6, 7, 8, 9, 10);
          EXPECT_EQ(t->screendelete(copy), 0);
          EXPECT_EQ(t->screencopy(0, 0, 0, 5), nullptr) << "an empty area has no copy";
        };
        return h;
      }(),
      [](plat_services *t) {
        harness::clear_log();
        t->redraw(nullptr);
        harness::pump(200);
        // The log is checked for presence and not for counts, since the number of paints in 200 ms
        // is not fixed. In the put_copy line the six numbers after 30 are the arguments of
        // screenput in their order.
        EXPECT_FALSE(calls("copy_area 1 2 30 40").empty());
        EXPECT_FALSE(calls("put_copy 30 5 6 7 8 9 10").empty()) << "sx and sy are honoured";
        EXPECT_FALSE(calls("delete_copy").empty());
        t->exit(0);
      });
}

}  // namespace

namespace {

// Left, right and neutral Shift and Control share one code. Alt differs: the left and right keys
// map to KEY_ALT, but VK_MENU gives 0. Letters, Return and F1 give 0 as well, meaning the table
// has no code for them.
TEST(Input, VirtualKeyTable) {
  struct Case {
    WPARAM vk;
    int code;
  } cases[] = {{VK_UP, KEY_UP},
               {VK_DOWN, KEY_DOWN},
               {VK_LEFT, KEY_LEFT},
               {VK_RIGHT, KEY_RIGHT},
               {VK_PRIOR, KEY_PAGE_UP},
               {VK_NEXT, KEY_PAGE_DOWN},
               {VK_HOME, KEY_HOME},
               {VK_END, KEY_END},
               {VK_INSERT, KEY_INSERT},
               {VK_DELETE, KEY_DELETE},
               {VK_BACK, KEY_BACKSPACE},
               {VK_ESCAPE, KEY_ESCAPE},
               {VK_CANCEL, KEY_ESCAPE},
               {VK_TAB, KEY_TAB},
               {VK_SHIFT, KEY_SHIFT},
               {VK_LSHIFT, KEY_SHIFT},
               {VK_RSHIFT, KEY_SHIFT},
               {VK_CONTROL, KEY_CONTROL},
               {VK_LCONTROL, KEY_CONTROL},
               {VK_RCONTROL, KEY_CONTROL},
               {VK_LMENU, KEY_ALT},
               {VK_RMENU, KEY_ALT},
               {VK_LWIN, KEY_SUPER},
               {VK_RWIN, KEY_SUPER},
               {VK_MENU, 0},
               {'A', 0},
               {VK_RETURN, 0},
               {VK_F1, 0}};
  for (const Case &c : cases) EXPECT_EQ(win32plat::translate_vkey(c.vk), c.code) << "vk " << c.vk;
}

// Line and page requests arrive as key presses through skey, while dragging the thumb arrives as a
// position through scrollbar. Both hooks write to one list, so the order between them is checked
// too.
TEST(Input, ScrollBarRequests) {
  std::vector<std::string> got;
  Hooks h;
  h.skey = [&](plat_services *, int code, int pressed) {
    got.push_back("skey " + std::to_string(code) + " " + std::to_string(pressed));
  };
  h.scrollbar = [&](plat_services *, int which, double p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "scroll %d %.1f", which, p);
    got.push_back(buf);
  };
  in_loop(h, [&](plat_services *t) {
    HWND da = win32plat::hwndChild;
    for (int bar : {SB_VERT, SB_HORZ}) {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      // Position 100 in a range of 0 to 200 is reported as 50.0. The messages below carry 0 in the
      // high word where a thumb position would be, so the value has to come from the bar's own
      // state.
      si.fMask = SIF_RANGE | SIF_POS;
      si.nMin = 0, si.nMax = 200, si.nPos = 100;
      SetScrollInfo(da, bar, &si, FALSE);
    }
    // SendMessage handles each request before the next is sent, which fixes the order of the list.
    // The SB_LINE and SB_PAGE values are the same numbers for horizontal bars, so one set serves
    // both messages.
    for (UINT msg : {WM_VSCROLL, WM_HSCROLL})
      for (WPARAM req : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK, SB_ENDSCROLL})
        SendMessageW(da, msg, req, 0);
    t->exit(0);
  });
  // Six requests for each bar leave five entries: SB_ENDSCROLL produces nothing, and no key
  // release with a pressed value of 0 follows the presses.
  EXPECT_EQ(got,
            (std::vector<std::string>{"skey 3 1", "skey 4 1", "skey 7 1", "skey 8 1", "scroll 28 50.0",
                                      "skey 5 1", "skey 6 1", "skey 14 1", "skey 15 1", "scroll 27 50.0"}));
}

}  // namespace
