// --help and --version, shared by every program's entry.
#include "info_options.h"

#include <cstdio>
#include <cstring>

#include "orbelune_version.h"

namespace plat {

InfoRequest info_request(int argc, const char *const *argv) {
  if (!argv) return InfoRequest::none;
  for (int i = 1; i < argc; ++i) {
    const char *a = argv[i];
    if (!a) continue;
    // Stops before any later option is looked at, so "prog -- --help" gives none.
    if (std::strcmp(a, "--") == 0) break;
    if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) return InfoRequest::help;
    if (std::strcmp(a, "-V") == 0 || std::strcmp(a, "--version") == 0) return InfoRequest::version;
  }
  return InfoRequest::none;
}

std::string program_name(const char *path) {
  std::string name = path ? path : "";
  // Both separators count on every platform: "C:\bin\Draw.EXE" is cut to "Draw.EXE" here and to
  // "Draw" below.
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // Strictly longer than the ending, so a file called just ".exe" keeps its name. Only the copy in
  // tail is lowered, which leaves the case of the name itself alone.
  if (name.size() > 4) {
    std::string tail = name.substr(name.size() - 4);
    for (char &c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (tail == ".exe") name.resize(name.size() - 4);
  }
  return name.empty() ? "orbelune" : name;
}

namespace {

// The version an about text gives on its first line (empty when none), and
// where the rest of the text starts.
std::string own_version(const char *&about) {
  // sizeof counts the terminating zero, hence the - 1: 9 characters to compare and skip.
  constexpr size_t prefix = sizeof ABOUT_VERSION_PREFIX - 1;
  if (!about || std::strncmp(about, ABOUT_VERSION_PREFIX, prefix) != 0) return "";
  const char *end = std::strchr(about, '\n');
  // The prefix holds no line break, so end lies at or past about + prefix and the subtraction
  // cannot wrap.
  std::string version(about + prefix,
                      end ? static_cast<size_t>(end - about) - prefix : std::strlen(about + prefix));
  // Moves the caller's pointer past the version line: "Version: 2.1\nDraws.\n" returns "2.1" and
  // leaves "Draws.\n". Without a line break it stops at the terminating zero, leaving an empty
  // text.
  about = end ? end + 1 : about + std::strlen(about);
  // A line of spaces gives no version.
  while (!version.empty() && (version.back() == ' ' || version.back() == '\r')) version.pop_back();
  return version;
}

}  // namespace

std::string info_text(InfoRequest request, const std::string &name, const char *about) {
  // Runs for help too, where the version goes unused, because it also steps about past the line
  // that help must not show.
  std::string version = own_version(about);
  if (request == InfoRequest::version)
    return name + " " + (version.empty() ? ORBELUNE_VERSION : version) + "\n";
  if (request != InfoRequest::help) return "";
  std::string text = "Usage: " + name + " [OPTION]\n";
  if (about && *about) {
    text += about;
    if (text.back() != '\n') text += '\n';
  }
  text +=
      "\n"
      "Options:\n"
      "  -h, --help     show this help and exit\n"
      "  -V, --version  show the version and exit\n";
  return text;
}

std::string unwrap_paragraphs(const std::string &text) {
  std::string out;
  size_t start = 0;
  std::string previous;
  bool first = true, second = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The tests look at the source lines on both sides of the break, not at the joined output, so
    // a paragraph of many lines keeps joining. The second line never joins, which keeps the usage
    // line on its own.
    bool joins = !first && !second && !line.empty() && line[0] != ' ' && !previous.empty() &&
                 previous[0] != ' ' && previous.back() != ':';
    if (!first) out += joins ? ' ' : '\n';
    out += line;
    previous = line;
    // Takes the old value of first, so it must come before first is cleared.
    second = first;
    first = false;
    start = end + 1;
  }
  // The loop writes breaks only between lines, so a final one is put back here.
  if (!text.empty() && text.back() == '\n') out += '\n';
  return out;
}

std::string box_text(const std::string &text) {
  std::string unwrapped = unwrap_paragraphs(text), out;
  size_t start = 0;
  while (start < unwrapped.size()) {
    size_t end = unwrapped.find('\n', start);
    bool newline = end != std::string::npos;
    if (!newline) end = unwrapped.size();
    std::string line = unwrapped.substr(start, end - start);
    if (!line.empty() && line[0] == ' ') {
      // For a row of spaces alone the search gives npos, and erase then empties the line.
      line.erase(0, line.find_first_not_of(' '));
      // Single spaces stay inside the key: "  -h, --help     show this help and exit" becomes "-h,
      // --help: show this help and exit". Only the first gap is replaced; a row without one just
      // loses its indent.
      size_t gap = line.find("  ");
      if (gap != std::string::npos) {
        size_t what = line.find_first_not_of(' ', gap);
        line =
            what == std::string::npos ? line.substr(0, gap) : line.substr(0, gap) + ": " + line.substr(what);
      }
    }
    out += line;
    if (newline) out += '\n';
    start = end + 1;
  }
  return out;
}

int answer_info_request(int argc, const char *const *argv, const char *about) {
  InfoRequest r = info_request(argc, argv);
  if (r == InfoRequest::none) return -1;
  std::string text = info_text(r, program_name(argv ? argv[0] : nullptr), about);
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // A full disc or a closed pipe is an error, not a silent success.
  if (std::fflush(stdout) != 0) written = false;
  return written ? 0 : 1;
}

}  // namespace plat
