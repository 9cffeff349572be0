// The print dialog behind the tool bar's Print button, and the print job it
// starts, as on the GTK layer: all pages ask onprint_setup how many there
// are, one range prints the range; each page is drawn by onprint_page with
// the ordinary drawing services, through blitra.dll bound to the printer's
// device context, one drawing unit a point.
#include "chrome_parts.h"

namespace win32chrome {

namespace {

// The print job's gdi32 calls, looked up by name like the rest of gdi32.
struct PrintCalls {
  decltype(&::StartDocA) StartDocA = nullptr;
  decltype(&::EndDoc) EndDoc = nullptr;
  decltype(&::StartPage) StartPage = nullptr;
  decltype(&::EndPage) EndPage = nullptr;
  decltype(&::DeleteDC) DeleteDC = nullptr;
  bool bound() const { return StartDocA && EndDoc && StartPage && EndPage && DeleteDC; }
};

template <typename Fn>
void look_up(Fn &slot, const char *name) {
  slot = hWinGdi ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(hWinGdi, name))) : nullptr;
}

PrintCalls calls() {
  PrintCalls c;
  look_up(c.StartDocA, "StartDocA");
  look_up(c.EndDoc, "EndDoc");
  look_up(c.StartPage, "StartPage");
  look_up(c.EndPage, "EndPage");
  look_up(c.DeleteDC, "DeleteDC");
  return c;
}

// The page rectangle in points, truncated: left and top margins, printable
// width plus right margin, printable height plus bottom margin.
struct Page {
  int rect[4];
  int width_px, height_px;  // the printable area in device pixels
  float scale;              // device pixels per point
};

Page measure(HDC dc) {
  Page p{};
  double dpi_x = GetDeviceCaps(dc, LOGPIXELSX), dpi_y = GetDeviceCaps(dc, LOGPIXELSY);
  if (dpi_x <= 0) dpi_x = 72;
  if (dpi_y <= 0) dpi_y = 72;
  int off_x = GetDeviceCaps(dc, PHYSICALOFFSETX), off_y = GetDeviceCaps(dc, PHYSICALOFFSETY);
  int horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
  int phys_w = GetDeviceCaps(dc, PHYSICALWIDTH), phys_h = GetDeviceCaps(dc, PHYSICALHEIGHT);
  if (phys_w < horz + off_x) phys_w = horz + off_x;
  if (phys_h < vert + off_y) phys_h = vert + off_y;
  double px = 72.0 / dpi_x, py = 72.0 / dpi_y;
  p.rect[0] = int(off_x * px);
  p.rect[1] = int(off_y * py);
  p.rect[2] = int((horz + (phys_w - horz - off_x)) * px);
  p.rect[3] = int((vert + (phys_h - vert - off_y)) * py);
  p.width_px = horz;
  p.height_px = vert;
  p.scale = float(dpi_x / 72.0);
  return p;
}

// One page drawn as a redraw pass is, onto the printer's page.
int print_page(const PrintCalls &gdi, HDC dc, const Page &page, int number) {
  if (gdi.StartPage(dc) <= 0) return 0;
  __is_drawing = 1;
  fwplat->dc = &mdc;
  int started = blitra.dllBLITRA_render_start_dc(page.width_px, page.height_px, dc, page.scale);
  int more = onprint_page(fwplat, page.rect, number);
  if (started == 0 && blitra.dllBLITRA_render_end) blitra.dllBLITRA_render_end();
  mdc = DrawContext{};
  __is_drawing = 0;
  if (fwplat) fwplat->dc = nullptr;
  gdi.EndPage(dc);
  return more;
}

// The chosen printer's names from the dialog's record.
struct Names {
  std::string driver, device, port;
};

Names names_of(HGLOBAL dev_names) {
  Names n;
  if (!dev_names) return n;
  auto *d = static_cast<DEVNAMES *>(GlobalLock(dev_names));
  if (!d) return n;
  const char *base = reinterpret_cast<const char *>(d);
  n.driver = base + d->wDriverOffset;
  n.device = base + d->wDeviceOffset;
  n.port = base + d->wOutputOffset;
  GlobalUnlock(dev_names);
  return n;
}

// Where a job for the FILE: port (or "Print to file") goes, asked as the
// system asks: a file name, empty when the user cancelled.
std::string output_file() {
  if (!dlls.dllGetSaveFileName) return std::string();
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwndMain;
  ofn.lpstrFilter = "PostScript\0*.ps\0All files\0*.*\0\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Print to File";
  ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_OVERWRITEPROMPT;
  return dlls.dllGetSaveFileName(&ofn) ? std::string(file) : std::string();
}

void print_job(const PrintCalls &gdi, HDC dc, const PRINTDLGA &pd) {
  Page page = measure(dc);
  int first = 0, count = 0;
  if (pd.Flags & PD_PAGENUMS) {
    first = pd.nFromPage > 0 ? pd.nFromPage - 1 : 0;
    count = pd.nToPage >= pd.nFromPage ? pd.nToPage - pd.nFromPage + 1 : 0;
  } else {
    count = onprint_setup(fwplat, page.rect);
  }
  if (count < 1 || !fwplat || swWinExit) return;
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Orbelune";
  std::string output;
  if ((pd.Flags & PD_PRINTTOFILE) || names_of(pd.hDevNames).port == "FILE:") {
    output = output_file();
    if (output.empty()) return;
    doc.lpszOutput = output.c_str();
  }
  if (gdi.StartDocA(dc, &doc) <= 0) return;
  for (int i = 0; i < count && fwplat && !swWinExit; ++i)
    if (!print_page(gdi, dc, page, first + i)) break;
  gdi.EndDoc(dc);
}

}  // namespace

void run_print_dialog() {
  if (!dlls.dllPrintDlg || !fwplat) return;
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwndMain;
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
  pd.nMinPage = 1;
  pd.nMaxPage = 0xFFFF;
  pd.nFromPage = pd.nToPage = 1;
  pd.nCopies = 1;
  bool chosen = dlls.dllPrintDlg(&pd) != 0;
  PrintCalls gdi = calls();
  // Pages are drawn only when blitra.dll can draw on a printer.
  if (chosen && pd.hDC && gdi.bound() && blitra.dllBLITRA_render_start_dc && !__is_drawing)
    print_job(gdi, pd.hDC, pd);
  if (pd.hDC && gdi.DeleteDC) gdi.DeleteDC(pd.hDC);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

}  // namespace win32chrome
