/*
 * Checks how a program on the layer answers --help and --version, from the command line to the
 * finished text. info_request() picks the answer, program_name() turns a path into the name to
 * show, and info_text() joins that name with the program's about text. unwrap_paragraphs() and
 * box_text() then reshape such text for places where lines wrap by themselves or columns cannot
 * line up. Each function is tested alone on tables of input and expected result, so no state
 * passes between the tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "info_options.h"
#include "orbelune_version.h"

namespace {

using plat::InfoRequest;

TEST(InfoRequest, FirstInfoOptionBeforeDoubleDashDecides) {
  struct Case {
    std::vector<const char *> args;  // after the program name
    InfoRequest expect;
  } cases[] = {
      {{}, InfoRequest::none},
      {{"--help"}, InfoRequest::help},
      {{"-h"}, InfoRequest::help},
      {{"--version"}, InfoRequest::version},
      {{"-V"}, InfoRequest::version},
      {{"--display", ":3", "-V"}, InfoRequest::version},  // toolkit options stay where they are
      {{"-V", "--help"}, InfoRequest::version},
      {{"--help", "-V"}, InfoRequest::help},
      {{"--", "--help"}, InfoRequest::none},
      {{"-v"}, InfoRequest::none},  // only the capital is the version
      {{"-H", "--helpme", "help", "--version=1", "-hV"}, InfoRequest::none},
      {{nullptr, "-h"}, InfoRequest::help},
  };
  for (const Case &c : cases) {
    // The name fills argv[0], which is skipped. No null pointer closes this array as it would in
    // main(), so info_request() has to stop at the count. A null among the arguments is passed
    // over and the search goes on.
    std::vector<const char *> argv{"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(plat::info_request(static_cast<int>(argv.size()), argv.data()), c.expect)
        << (c.args.empty() || !c.args.back() ? "" : c.args.back());
  }
  EXPECT_EQ(plat::info_request(0, nullptr), InfoRequest::none);
  const char *only_name[] = {"--help"};  // argv[0] is never an option
  EXPECT_EQ(plat::info_request(1, only_name), InfoRequest::none);
}

TEST(ProgramName, LastComponentWithoutExe) {
  struct Case {
    const char *path, *expect;
  } cases[] = {
      {"/usr/bin/unitcircle-gtk", "unitcircle-gtk"},
      {"unitcircle-lite", "unitcircle-lite"},
      {"C:\\Program Files\\Orbelune\\unitcircle-win.exe", "unitcircle-win"},
      {"Z:/build/win/app/UNITCIRCLE-WIN.EXE", "UNITCIRCLE-WIN"},
      {"./.exe", ".exe"},  // nothing before the ending: kept
      {"/usr/bin/", "orbelune"},
      {"", "orbelune"},
      {nullptr, "orbelune"},
  };
  for (const Case &c : cases) EXPECT_EQ(plat::program_name(c.path), c.expect) << (c.path ? c.path : "null");
}

TEST(InfoText, VersionLineAndHelp) {
  // "ignored" has no "Version:" line, so the default version is printed and the about text leaves
  // no trace.
  EXPECT_EQ(plat::info_text(InfoRequest::version, "unitcircle-gtk", "ignored"),
            std::string("unitcircle-gtk ") + ORBELUNE_VERSION + "\n");
  EXPECT_EQ(plat::info_text(InfoRequest::none, "x", "about"), "");

  std::string help = plat::info_text(InfoRequest::help, "unitcircle-lite", "What it is.\nKeys: q quits.");
  // This about text does not end in a line feed; the help has to add it, and then the blank line
  // before "Options:".
  EXPECT_EQ(help.rfind("Usage: unitcircle-lite [OPTION]\nWhat it is.\nKeys: q quits.\n\nOptions:\n", 0), 0u)
      << help;
  EXPECT_NE(help.find("  -h, --help "), std::string::npos);
  EXPECT_NE(help.find("  -V, --version "), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
  // Without an about text the usage and the options remain.
  EXPECT_EQ(plat::info_text(InfoRequest::help, "p", nullptr).rfind("Usage: p [OPTION]\n\nOptions:\n", 0), 0u);
}

// A program on the layer gives its own version on the about text's first
// line; Orbelune's is the default.
TEST(InfoText, TheProgramsOwnVersion) {
  // A null version stands for the default. A "Version:" line with only blanks after it gives no
  // version, yet is still taken out of the help; "version:" in small letters is ordinary text and
  // stays.
  struct Case {
    const char *about, *version, *help_start;
  } cases[] = {
      {"Version: 2.3.1\nMy program.\n", "p 2.3.1\n", "Usage: p [OPTION]\nMy program.\n\nOptions:\n"},
      {"Version: 2.3.1\r\nMy program.\n", "p 2.3.1\n", "Usage: p [OPTION]\nMy program.\n\nOptions:\n"},
      {"Version: 4 (beta)", "p 4 (beta)\n", "Usage: p [OPTION]\n\nOptions:\n"},
      {"My program.\n", nullptr, "Usage: p [OPTION]\nMy program.\n"},
      {"My program.\nVersion: 9\n", nullptr,
       "Usage: p [OPTION]\nMy program.\nVersion: 9\n"},  // first line only
      {"Version:  \nMy program.\n", nullptr, "Usage: p [OPTION]\nMy program.\n"},
      {"version: 9\nMy program.\n", nullptr, "Usage: p [OPTION]\nversion: 9\n"},
      {"", nullptr, "Usage: p [OPTION]\n\nOptions:\n"},
      {nullptr, nullptr, "Usage: p [OPTION]\n\nOptions:\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.about ? c.about : "(null)");
    std::string version = c.version ? c.version : std::string("p ") + ORBELUNE_VERSION + "\n";
    EXPECT_EQ(plat::info_text(InfoRequest::version, "p", c.about), version);
    std::string help = plat::info_text(InfoRequest::help, "p", c.about);
    EXPECT_EQ(help.rfind(c.help_start, 0), 0u) << help;
  }
}

TEST(UnwrapParagraphs, JoinsParagraphLinesKeepsTablesAndBreaks) {
  // The first line is never joined to the next: "usage\none\ntwo\nthree" becomes "usage\none two
  // three". Indented rows keep their own lines, and text after a row starts a new line instead of
  // joining it.
  struct Case {
    const char *text, *expect;
  } cases[] = {
      {"Usage: p [OPTION]\nWhat it is,\nin two lines.\n\nKeys:\n  q  quit\n  r  rotate\n",
       "Usage: p [OPTION]\nWhat it is, in two lines.\n\nKeys:\n  q  quit\n  r  rotate\n"},
      {"Options:\n  -h  help\nMore here.\n", "Options:\n  -h  help\nMore here.\n"},
      {"usage\none\ntwo\nthree", "usage\none two three"},
      {"p 0.1\n", "p 0.1\n"},
      {"", ""},
      {"\n\n", "\n\n"},
  };
  for (const Case &c : cases) EXPECT_EQ(plat::unwrap_paragraphs(c.text), c.expect) << c.text;
}

// A proportional font cannot align columns with spaces: each table row
// becomes "KEY: WHAT" on a line of its own.
TEST(BoxText, TableRowsBecomeKeyAndMeaning) {
  // The key ends at the first run of two or more spaces, so "left button  held down" splits after
  // "button", not after "left". Where nothing follows the gap, or there is none, the row loses its
  // indent and gets no colon.
  struct Case {
    const char *text, *expect;
  } cases[] = {
      {"Keys:\n  q            quit\n  left button  held down, P follows\n",
       "Keys:\nq: quit\nleft button: held down, P follows\n"},
      {"Options:\n  -h, --help     show this help and exit\n",
       "Options:\n-h, --help: show this help and exit\n"},
      {"  + / -        faster / slower; d reverses it", "+ / -: faster / slower; d reverses it"},
      {"Usage: p\nWhat it is,\nin two lines.\n",
       "Usage: p\nWhat it is, in two lines.\n"},  // paragraphs unwrapped
      {"  a single word\n", "a single word\n"},   // no second column
      {"  key   \n", "key\n"},                    // nothing after the gap
      {"", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(plat::box_text(c.text), c.expect) << c.text;
}

}  // namespace
