// Printing behind the toolbar's Print: a print operation whose pages the
// application draws with the ordinary drawing slots, onto each printed page.
// The print settings of the last job are the starting point of the next.
#include "chrome_parts.h"
#include "chrome_print.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

GtkPrintSettings *saved_settings = nullptr;

void page_rectangle(GtkPrintContext *context, int rect[4]) {
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  GtkPageSetup *setup = gtk_print_context_get_page_setup(context);
  if (!setup) return;
  // Truncated toward zero.
  rect[0] = int(gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS));
  rect[1] = int(gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS));
  rect[2] = int(gtk_page_setup_get_page_width(setup, GTK_UNIT_POINTS) +
                gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS));
  rect[3] = int(gtk_page_setup_get_page_height(setup, GTK_UNIT_POINTS) +
                gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS));
}

void on_begin_print(GtkPrintOperation *op, GtkPrintContext *context, gpointer) {
  GtkPrintSettings *settings = gtk_print_operation_get_print_settings(op);
  GtkPrintPages pages = settings ? gtk_print_settings_get_print_pages(settings) : GTK_PRINT_PAGES_ALL;
  if (pages == GTK_PRINT_PAGES_ALL) {
    int rect[4];
    page_rectangle(context, rect);
    int n = fwplat ? onprint_setup(fwplat, rect) : 0;
    if (n >= 1)
      gtk_print_operation_set_n_pages(op, n);
    else
      gtk_print_operation_cancel(op);
    return;
  }
  gint nranges = 0;
  GtkPageRange *ranges =
      pages == GTK_PRINT_PAGES_RANGES ? gtk_print_settings_get_page_ranges(settings, &nranges) : nullptr;
  if (ranges && nranges == 1) {
    int first_page = ranges[0].start;
    int count = ranges[0].end - ranges[0].start + 1;
    g_free(ranges);
    // The operation keeps only the pages of the range among its n pages and
    // numbers them from the first page of the document, so it needs pages up
    // to the range's end; it then prints `count` pages, first_page onwards.
    if (count >= 1 && first_page >= 0)
      gtk_print_operation_set_n_pages(op, first_page + count);
    else
      gtk_print_operation_cancel(op);
    return;
  }
  g_free(ranges);
  gtk_print_operation_cancel(op);
  if (fwplat && fwplat->error_msgbox)
    fwplat->error_msgbox("Printing",
                         "Page selection not supported.\nAll pages, 1 page or 1 range are supported.");
}

void restore_screen_metrics();

void on_draw_page(GtkPrintOperation *op, GtkPrintContext *context, gint page_nr, gpointer) {
  cairo_t *saved = ctxCairo;
  cairo_t *page = gtk_print_context_get_cairo_context(context);
  int rect[4];
  page_rectangle(context, rect);
  int go_on = 0;
  if (page && fwplat) {
    ctxCairo = page;
    font_apply();  // metrics of the printed page
    // page_nr counts from the document's first page: for a range it is
    // already the first page of the range plus the index in the job.
    go_on = onprint_page(fwplat, rect, page_nr);
  }
  ctxCairo = saved;
  restore_screen_metrics();
  if (!go_on) gtk_print_operation_cancel(op);
}

// The font metrics (fontwdt, fonthgt) must describe the screen again, not
// the printed page, also when no drawing pass is open to re-apply the font.
void restore_screen_metrics() {
  if (ctxCairo) {
    font_apply();
    return;
  }
  if (!drawing_area_drawable()) return;
  cairo_t *cr = gdk_cairo_create(drawing_area->window);
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
    ctxCairo = cr;
    font_apply();
    ctxCairo = nullptr;
  }
  cairo_destroy(cr);
}

void on_end_print(GtkPrintOperation *, GtkPrintContext *, gpointer) {}

gboolean on_preview(GtkPrintOperation *, GtkPrintOperationPreview *, GtkPrintContext *, GtkWindow *,
                    gpointer) {
  return FALSE;  // GTK's own preview
}

// The print operation runs loops of its own (its dialog, the printing),
// which the exit slot's quit does not reach: a watch ends them once the
// program is quitting.
gboolean end_print_when_quitting(gpointer data) {
  if (!__quitting) return TRUE;
  gtk_print_operation_cancel(GTK_PRINT_OPERATION(data));
  GType dialog_type = g_type_from_name("GtkPrintUnixDialog");
  GList *tops = gtk_window_list_toplevels();
  for (GList *l = tops; l; l = l->next) {
    GtkWidget *w = GTK_WIDGET(l->data);
    if (dialog_type && G_TYPE_CHECK_INSTANCE_TYPE(w, dialog_type) && gtk_widget_get_visible(w))
      gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
  }
  g_list_free(tops);
  return TRUE;  // until the operation's run returns
}

}  // namespace

void run_print_job() {
  GtkPrintOperation *op = gtk_print_operation_new();
  if (!op) return;
  g_signal_connect(op, "begin-print", G_CALLBACK(on_begin_print), nullptr);
  g_signal_connect(op, "draw-page", G_CALLBACK(on_draw_page), nullptr);
  g_signal_connect(op, "end-print", G_CALLBACK(on_end_print), nullptr);
  g_signal_connect(op, "preview", G_CALLBACK(on_preview), nullptr);
  gtk_print_operation_set_use_full_page(op, TRUE);
  gtk_print_operation_set_unit(op, GTK_UNIT_PIXEL);
  if (saved_settings) gtk_print_operation_set_print_settings(op, saved_settings);
  if (__quitting) {
    g_object_unref(op);
    return;
  }
  guint watch = g_timeout_add(50, end_print_when_quitting, op);
  GtkPrintOperationResult r = gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG,
                                                      wMain ? GTK_WINDOW(wMain) : nullptr, nullptr);
  g_source_remove(watch);
  if (r == GTK_PRINT_OPERATION_RESULT_APPLY && !__quitting)
    print_remember_settings(gtk_print_operation_get_print_settings(op));
  g_object_unref(op);
}

void print_remember_settings(GtkPrintSettings *settings) {
  if (settings == saved_settings) return;
  if (settings) g_object_ref(settings);
  if (saved_settings) g_object_unref(saved_settings);
  saved_settings = settings;
}

void print_shutdown() { print_remember_settings(nullptr); }

}  // namespace gtkplat
