// The options every program answers before it opens a window or needs a
// display: -h/--help (what the program is, its keys, where to read more) and
// -V/--version ("NAME VERSION"). Each program's entry asks info_request()
// first; all other arguments go on to the layer untouched.
#ifndef ORBELUNE_INFO_OPTIONS_H
#define ORBELUNE_INFO_OPTIONS_H

#include <string>

// platform_app_about(), the program's description for --help.
#include "plat_about.h"

namespace plat {

enum class InfoRequest { none, help, version };

// The first -h, --help, -V or --version among the arguments after the
// program name decides; "--" ends the search. Null entries are skipped.
InfoRequest info_request(int argc, const char *const *argv);

// The program's name from its path: the last component, without a ".exe"
// ending (either case), "orbelune" when nothing is left.
std::string program_name(const char *path);

// An about text may begin with a line "Version: VERSION", the program's own
// version; without it the program has Orbelune's. The line is not part of
// the help.
inline constexpr const char ABOUT_VERSION_PREFIX[] = "Version: ";

// The text for a request: the version line "NAME VERSION", or the usage
// line, the about text (without its version line) and the options.
std::string info_text(InfoRequest request, const std::string &name, const char *about);

// The text for a box that wraps its own lines: the lines of each paragraph
// joined with spaces. The first line (the usage), empty lines, lines that
// start with a space (the tables of keys and options) and the lines after a
// line ending in ':' keep their breaks.
std::string unwrap_paragraphs(const std::string &text);

// The text for a message box, whose font is proportional: the paragraphs
// unwrapped, and each table row ("  KEY  WHAT", columns two or more spaces
// apart) written as "KEY: WHAT" instead of aligned with spaces.
std::string box_text(const std::string &text);

// For the entries with a standard output: writes the text of the request
// there and returns the exit status, 0, or 1 when the text could not be
// written. Returns -1 without writing when no option asks for it.
int answer_info_request(int argc, const char *const *argv, const char *about);

}  // namespace plat

#endif
