// Program entry of the Windows programs: --help and --version are answered
// in an "Info" box before any window of the program opens (a GUI program
// has no console); everything else lives in the layer.
#include <string>
#include <vector>

#include "info_options.h"
#include "win32_cmdline.h"
#include "win32_entry.h"

namespace {

std::string module_name() {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path, -1, out.data(), bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes) - 1);
  return out;
}

// True when an option asked for the help or the version, once its box is
// closed. The arguments are split as the layer splits them.
bool answered_info_request(const char *cmdline) {
  list *args = win32plat::split_command_line(cmdline, list_new(16));
  std::vector<const char *> argv{nullptr};
  for (uint64_t i = 0; args && i < args->nused; ++i)
    argv.push_back(static_cast<const char *>(args->cells[i]));
  plat::InfoRequest request = plat::info_request(static_cast<int>(argv.size()), argv.data());
  win32plat::free_arguments(args);
  if (request == plat::InfoRequest::none) return false;

  // The box wraps the lines itself, at its own width, in a proportional font.
  std::string text = plat::box_text(
      plat::info_text(request, plat::program_name(module_name().c_str()), platform_app_about()));
  int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(units > 0 ? static_cast<size_t>(units) : 1, L'\0');
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), units);
  MessageBoxW(nullptr, wide.c_str(), L"Info", MB_OK | MB_ICONINFORMATION);
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdline, int) {
  if (answered_info_request(cmdline)) return 0;
  return win32plat::run(instance, cmdline);
}
