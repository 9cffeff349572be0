// Reads back what Windows shows of a program's or library's resources, as
// its Properties page does: file_info.exe FILE prints the version block's
// fields, the fixed version numbers, and the manifest (resource 1 or 2).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Prints a file's version fields and its manifests to standard output as plain text. wmain runs
// print_version and then print_manifest, and neither depends on the other, so a file without a
// version block still has its manifests looked up. What is absent is skipped or reported in the
// output; the exit status is 2 for a wrong argument count and 0 otherwise. utf8 turns the wide
// names and values into bytes that printf can take.
std::string utf8(const wchar_t *w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n > 0 ? n : 1), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  // With -1 as the length, n counts the terminating null too, so it is cut off here: L"abc" gives
  // n = 4 and a string of 3. A failed conversion gives an empty string.
  s.resize(n > 0 ? size_t(n - 1) : 0);
  return s;
}

void print_version(const wchar_t *file) {
  DWORD ignored = 0, size = GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) {
    std::printf("no version resource\n");
    return;
  }
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(file, 0, size, block.data())) return;
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT len = 0;
  if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &len) && fixed) {
    std::printf("FileVersionNumbers: %lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
                fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16,
                fixed->dwFileVersionLS & 0xffff);
    std::printf("FileType: %s\n", fixed->dwFileType == VFT_APP   ? "application"
                                  : fixed->dwFileType == VFT_DLL ? "library"
                                                                 : "other");
  }
  for (const wchar_t *field : {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription",
                               L"LegalCopyright", L"CompanyName", L"OriginalFilename"}) {
    // Only strings stored under US English (0409) and Unicode (04B0) are found; under another pair
    // a field is left out without a message.
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
    wchar_t *value = nullptr;
    if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void **>(&value), &len) && value)
      std::printf("%s: %s\n", utf8(field).c_str(), utf8(value).c_str());
  }
}

void print_manifest(const wchar_t *file) {
  HMODULE m = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!m) {
    std::printf("cannot open the file's resources\n");
    return;
  }
  for (int id : {1, 2}) {
    HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(24));
    if (!r) continue;
    HGLOBAL g = LoadResource(m, r);
    const char *text = g ? static_cast<const char *>(LockResource(g)) : nullptr;
    if (!text) continue;
    // Resource data need not end in a null, so the resource's size bounds the print.
    std::printf("Manifest %d:\n%.*s\n", id, int(SizeofResource(m, r)), text);
  }
  FreeLibrary(m);
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_info.exe FILE\n");
    return 2;
  }
  print_version(argv[1]);
  print_manifest(argv[1]);
  return 0;
}
