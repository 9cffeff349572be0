// Run-time binding of the Win32 layer: blitra.dll from the program's own
// folder and the system libraries from the system folder, never from the
// working folder or the search path, and the start-up failure box.
#include <cstdarg>
#include <string>

#include "format.h"
#include "win32_core.h"

namespace win32plat {

namespace {

// The folder of the running program, with its trailing backslash; empty
// when the name does not fit.
std::wstring program_folder() {
  // 32768 units hold the longest path Windows uses with its terminator, so truncation should only
  // come from an unusual name.
  std::wstring path(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
  // GetModuleFileNameW returns 0 on failure and the full buffer size when it had to cut the name,
  // so a result equal to the size means a truncated path and is refused.
  if (n == 0 || n >= path.size()) return {};
  path.resize(n);
  // For C:\App\prog.exe the last separator is at index 6, and cutting to 7 characters leaves
  // C:\App\, ready for a file name to be appended.
  size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  path.resize(slash + 1);
  return path;
}

// A system library by name, looked for in the system folder only.
HMODULE load_system(const char *name) { return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }

// Looks up one export and stores it in slot, whose type Fn is deduced from the argument. The casts
// check nothing, so the slot's declared signature must match the exported routine. A null lib or a
// missing name stores null and returns false.
template <typename Fn>
bool bind(HMODULE lib, Fn &slot, const char *name) {
  slot = lib ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(lib, name))) : nullptr;
  return slot != nullptr;
}

// Whether the loaded image's export directory, with the tables and names it
// points to, lies inside the image: the system's symbol look-up reads them
// unchecked, so a library whose directory points elsewhere would crash it.
bool exports_inside_image(HMODULE lib) {
  const auto *base = reinterpret_cast<const BYTE *>(lib);
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  // e_lfanew is a signed offset, so zero and negative values are refused before it is added to the
  // base.
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0) return false;
  const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  // IMAGE_NT_HEADERS has the 32-bit or 64-bit layout of this build; the Magic test refuses an
  // image of the other kind, whose fields would sit at other offsets.
  if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC)
    return false;
  const uint64_t size = nt->OptionalHeader.SizeOfImage;
  if (uint64_t(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS) > size) return false;
  // The optional header says how many directory entries it has; the export entry is index 0, so
  // only a count of zero is refused here.
  if (nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT) return false;
  const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // The sum is done in 64 bits: 0xFFFFFFF0 + 0x20 gives 0x100000010 and fails, where 32 bits would
  // wrap to 0x10 and pass. An address of 0 means absent, so a library without an export directory
  // is refused too.
  auto inside = [size](uint64_t rva, uint64_t bytes) { return rva > 0 && rva + bytes <= size; };
  if (!inside(dir.VirtualAddress, sizeof(IMAGE_EXPORT_DIRECTORY))) return false;
  const auto *exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(base + dir.VirtualAddress);
  // Counts are widened before multiplying: 0x40000000 entries of 4 bytes would wrap to 0 in 32
  // bits. Ordinals are 2 bytes each, one per name.
  if (!inside(exp->AddressOfFunctions, uint64_t(exp->NumberOfFunctions) * sizeof(DWORD)) ||
      !inside(exp->AddressOfNames, uint64_t(exp->NumberOfNames) * sizeof(DWORD)) ||
      !inside(exp->AddressOfNameOrdinals, uint64_t(exp->NumberOfNames) * sizeof(WORD)))
    return false;
  const auto *names = reinterpret_cast<const DWORD *>(base + exp->AddressOfNames);
  const BYTE *end = base + size;
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
    // One byte inside is enough to start from, since the walk below stops at the end of the image.
    if (!inside(names[i], 1)) return false;
    // The name ends inside the image too.
    const BYTE *p = base + names[i];
    while (p < end && *p) ++p;
    // Reaching the end means no terminator was found, so a string comparison would run out of the
    // image.
    if (p == end) return false;
  }
  return true;
}

// Undoes the load before blitra_init has run. Clearing the table leaves no slot pointing into
// unloaded code, and the null handle and exit slot make release_libraries skip this library.
void blitra_routines_missing() {
  FreeLibrary(hBlitra);
  hBlitra = nullptr;
  blitra = BlitraTable{};
  startup_error("blitra.dll routines were not found");
}

}  // namespace

// Takes a printf-style format. The box has no owner, so it works before any window exists, and
// MessageBoxW returns only once the user has closed it.
void startup_error(const char *fmt, ...) {
  char text[PLAT_TEXT_BUFFER];
  va_list ap;
  va_start(ap, fmt);
  plat_vformat(text, sizeof text, fmt, ap);
  va_end(ap);
  wchar_t wide[WC_UNITS];
  MessageBoxW(nullptr, WC(text, wide), L"Error", MB_OK | MB_ICONERROR);
}

// Loads, checks, binds and then initialises blitra, in that order. Returns 0 on success and 1 on
// failure, after the failure box has been shown.
int bind_blitra(const plat_services &t) {
  std::wstring folder = program_folder();
  // The full path: the loader neither searches the working folder nor the
  // path; blitra's own imports come from its folder and the system folder.
  hBlitra = folder.empty() ? nullptr
                           : LoadLibraryExW((folder + L"blitra.dll").c_str(), nullptr,
                                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!hBlitra) {
    startup_error("blitra.dll not found");
    return 1;
  }
  // A library whose exports cannot be looked up safely counts as one
  // without them.
  if (!exports_inside_image(hBlitra)) {
    blitra_routines_missing();
    return 1;
  }
  BlitraTable &b = blitra;
  bool all = bind(hBlitra, b.dllBLITRA_init, "blitra_init");
  // bind stands left of && so that it runs even after an earlier miss; the other way round,
  // short-circuiting would leave the later slots unset.
  all = bind(hBlitra, b.dllBLITRA_exit, "blitra_exit") && all;
  all = bind(hBlitra, b.dllBLITRA_render_start, "blitra_render_start") && all;
  all = bind(hBlitra, b.dllBLITRA_render_end, "blitra_render_end") && all;
  all = bind(hBlitra, b.dllBLITRA_color_pen, "blitra_color_pen") && all;
  all = bind(hBlitra, b.dllBLITRA_color_brush, "blitra_color_brush") && all;
  all = bind(hBlitra, b.dllBLITRA_usefont, "blitra_usefont") && all;
  all = bind(hBlitra, b.dllBLITRA_set_text, "blitra_set_text") && all;
  all = bind(hBlitra, b.dllBLITRA_fontw, "blitra_fontw") && all;
  all = bind(hBlitra, b.dllBLITRA_fonth, "blitra_fonth") && all;
  all = bind(hBlitra, b.dllBLITRA_lentextw, "blitra_lentextw") && all;
  all = bind(hBlitra, b.dllBLITRA_outtextw, "blitra_outtextw") && all;
  all = bind(hBlitra, b.dllBLITRA_cls, "blitra_cls") && all;
  all = bind(hBlitra, b.dllBLITRA_line, "blitra_line") && all;
  all = bind(hBlitra, b.dllBLITRA_dashline, "blitra_dashline") && all;
  all = bind(hBlitra, b.dllBLITRA_rectangle, "blitra_rectangle") && all;
  all = bind(hBlitra, b.dllBLITRA_circle, "blitra_circle") && all;
  all = bind(hBlitra, b.dllBLITRA_polygon, "blitra_polygon") && all;
  all = bind(hBlitra, b.dllBLITRA_linepath, "blitra_linepath") && all;
  if (!all) {
    blitra_routines_missing();
    return 1;
  }
  // Screen copies are optional: without them the copy slots give null.
  bool copies = bind(hBlitra, b.dllBLITRA_copy_area, "blitra_copy_area");
  // The three copy routines count as one feature: if only blitra_delete_copy is missing, the other
  // two slots are cleared as well, so no copy can be made that could not be deleted.
  copies = bind(hBlitra, b.dllBLITRA_put_copy, "blitra_put_copy") && copies;
  copies = bind(hBlitra, b.dllBLITRA_delete_copy, "blitra_delete_copy") && copies;
  if (!copies)
    b.dllBLITRA_copy_area = nullptr, b.dllBLITRA_put_copy = nullptr, b.dllBLITRA_delete_copy = nullptr;
  // Pages drawn onto a printer's device context: optional as well.
  bind(hBlitra, b.dllBLITRA_render_start_dc, "blitra_render_start_dc");

  dllBLITRA_iface = blitra_iface{};
  dllBLITRA_iface.wc = WC;
  // The interface is reset and its wc callback set before this call, which receives its address.
  dxResult = b.dllBLITRA_init(&dllBLITRA_iface, t.dbuffer);
  // Negative results are failures, as with an HRESULT; the unsigned cast prints -2147467259 as
  // 0x80004005.
  if (dxResult < 0) {
    startup_error("DirectX2D startup failure. Status: 0x%X.", unsigned(dxResult));
    return 1;
  }
  return 0;
}

// Returns 0 on success, 3 when a required library does not load, and 1 when a routine is missing
// or the common controls do not start.
int bind_system_libraries() {
  hWinGdi = load_system("gdi32.dll");
  hWinCtrl = load_system("Comctl32.dll");
  hWinDlg = load_system("Comdlg32.dll");
  hUser32 = load_system("User32.dll");
  hKernel32 = load_system("Kernel32.dll");
  // Kernel32 is left out of the check below, so failing to load it or to find this routine does
  // not stop the start-up.
  if (hKernel32) bind(hKernel32, dlls.dllGlobalMemoryStatusEx, "GlobalMemoryStatusEx");
  if (!hWinGdi || !hWinCtrl || !hWinDlg || !hUser32) {
    startup_error("Failed to load gdi32.dll or/and Comctl32.dll or/and Comdlg32.dll");
    return 3;
  }
  DllTable &d = dlls;
  bool gdi = bind(hWinGdi, d.dllLineTo, "LineTo");
  gdi = bind(hWinGdi, d.dllMoveToEx, "MoveToEx") && gdi;
  gdi = bind(hWinGdi, d.dllRectangle, "Rectangle") && gdi;
  gdi = bind(hWinGdi, d.dllPolygon, "Polygon") && gdi;
  gdi = bind(hWinGdi, d.dllPolyline, "Polyline") && gdi;
  gdi = bind(hWinGdi, d.dllEllipse, "Ellipse") && gdi;
  gdi = bind(hWinGdi, d.dllArc, "Arc") && gdi;
  // Exports carry the A or W suffix that the Windows headers hide behind macros, so the look-up
  // has to spell it out.
  gdi = bind(hWinGdi, d.dllTextOut, "TextOutA") && gdi;
  gdi = bind(hWinGdi, d.dllTextOutW, "TextOutW") && gdi;
  gdi = bind(hWinGdi, d.dllGetTextExtentPoint, "GetTextExtentPoint32A") && gdi;
  gdi = bind(hWinGdi, d.dllGetTextExtentPointW, "GetTextExtentPoint32W") && gdi;
  gdi = bind(hWinGdi, d.dllSetPixel, "SetPixel") && gdi;
  gdi = bind(hWinGdi, d.dllCreatePen, "CreatePen") && gdi;
  gdi = bind(hWinGdi, d.dllCreateSolidBrush, "CreateSolidBrush") && gdi;
  gdi = bind(hWinGdi, d.dllSelectObject, "SelectObject") && gdi;
  gdi = bind(hWinGdi, d.dllDeleteObject, "DeleteObject") && gdi;
  gdi = bind(hWinGdi, d.dllSetTextColor, "SetTextColor") && gdi;
  gdi = bind(hWinGdi, d.dllSetBkColor, "SetBkColor") && gdi;
  gdi = bind(hWinGdi, d.dllGetTextFace, "GetTextFaceA") && gdi;
  gdi = bind(hWinGdi, d.dllCreateFont, "CreateFontA") && gdi;
  gdi = bind(hWinGdi, d.dllCreateCompatibleDC, "CreateCompatibleDC") && gdi;
  gdi = bind(hWinGdi, d.dllBitBlt, "BitBlt") && gdi;
  gdi = bind(hWinGdi, d.dllCreateCompatibleBitmap, "CreateCompatibleBitmap") && gdi;
  gdi = bind(hWinGdi, d.dllGetTextMetrics, "GetTextMetricsA") && gdi;
  gdi = bind(hWinGdi, d.dllSetBkMode, "SetBkMode") && gdi;
  // FillRect is exported by User32, not gdi32, but counts towards the same result and so the same
  // message.
  gdi = bind(hUser32, d.dllFillRect, "FillRect") && gdi;
  if (!gdi) {
    startup_error("gdi32.dll failure");
    return 1;
  }
  bool ctl = bind(hWinCtrl, d.dllInitCommonControlsEx, "InitCommonControlsEx");
  ctl = bind(hWinCtrl, d.dllImageList_Create, "ImageList_Create") && ctl;
  ctl = bind(hWinCtrl, d.dllImageList_Destroy, "ImageList_Destroy") && ctl;
  if (!ctl) {
    startup_error("Comctl32.dll or User32.Dll failure");
    return 1;
  }
  // Called through the slot just bound, which the check above has shown to be non-null.
  if (!d.dllInitCommonControlsEx(&initCtrl)) {
    startup_error("Common Controls failure");
    return 1;
  }
  bool dlg = bind(hWinDlg, d.dllGetOpenFileName, "GetOpenFileNameA");
  dlg = bind(hWinDlg, d.dllGetSaveFileName, "GetSaveFileNameA") && dlg;
  dlg = bind(hWinDlg, d.dllPrintDlg, "PrintDlgA") && dlg;
  dlg = bind(hWinDlg, d.dllChooseFont, "ChooseFontA") && dlg;
  if (!dlg) {
    startup_error("Comdlg32.dll failure");
    return 1;
  }
  return 0;
}

void release_libraries() {
  // Comctl32 stays: windows of its classes (the chrome's, and windows the
  // system made with them) live to the end of the process, and Wine still
  // sends them WM_DESTROY then, into code that must still be loaded.
  for (HMODULE *lib : {&hKernel32, &hUser32, &hWinDlg, &hWinGdi}) {
    if (*lib) FreeLibrary(*lib);
    *lib = nullptr;
  }
  hWinCtrl = nullptr;
  dlls = DllTable{};
  if (blitra.dllBLITRA_exit) blitra.dllBLITRA_exit();
  if (hBlitra) FreeLibrary(hBlitra);
  hBlitra = nullptr;
  blitra = BlitraTable{};
}

}  // namespace win32plat
