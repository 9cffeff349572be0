// The drawing area's two scroll bars: shown and moved by the application,
// reported to it in percent of the area's size when the user moves them.
#include "chrome_parts.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

GtkWidget *bar_of(int kind) {
  if (kind == SBAR_HORZ) return widgets.hscroll;
  if (kind == SBAR_VERT) return widgets.vscroll;
  return nullptr;
}

GtkAdjustment *adjustment_of(int kind) {
  if (kind == SBAR_HORZ) return widgets.hadjust;
  if (kind == SBAR_VERT) return widgets.vadjust;
  return nullptr;
}

int area_size(int kind) {
  if (!drawing_area) return 0;
  return kind == SBAR_HORZ ? drawing_area->allocation.width : drawing_area->allocation.height;
}

void on_scrollbar_value_changed(GtkAdjustment *adj, gpointer) {
  if (ctxCairo || !fwplat || __quitting) return;
  int kind = adj == widgets.hadjust ? SBAR_HORZ : SBAR_VERT;
  int size = area_size(kind);
  double percent = size > 0 ? gtk_adjustment_get_value(adj) / size * 100.0 : 0.0;
  onscrollbar(fwplat, kind, percent);
  gtk_adjustment_changed(adj);
}

}  // namespace

void sbar_show(int kind, int show) {
  GtkWidget *bar = bar_of(kind);
  if (!bar) return;
  bool shown = gtk_widget_get_visible(bar);
  if (show && !shown) gtk_widget_show(bar);
  if (!show && shown) gtk_widget_hide(bar);
}

void sbar_set(int kind, double percent) {
  GtkAdjustment *adj = adjustment_of(kind);
  if (!adj) return;
  float scale = static_cast<float>(area_size(kind)) * 0.01f;
  double value = drawing_area ? percent * scale : 0;
  // A position outside the bar (or not a number) is held at its ends.
  if (!(value >= adj->lower)) value = adj->lower;
  if (value > adj->upper) value = adj->upper;
  // Stored without "value-changed", so onscrollbar is not called.
  adj->value = value;
  gtk_adjustment_changed(adj);
}

void scrollbars_connect_signals() {
  for (GtkAdjustment *adj : {widgets.hadjust, widgets.vadjust})
    if (adj) g_signal_connect(adj, "value-changed", G_CALLBACK(on_scrollbar_value_changed), nullptr);
}

}  // namespace gtkplat
