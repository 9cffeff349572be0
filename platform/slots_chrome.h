// The slot functions of the window chrome, the message boxes and the dialogs
// that GTK and Win32 share, one group per concern file, each in the table's
// order. Taken in like slots_all_layers.h: inside the layer's namespace, so
// no include guard and no includes.

// chrome_toolbar.cpp
int toolbar_add(plat_toolbar_item *item);
void toolbar_refresh();

// chrome_scrollbars.cpp
void sbar_show(int which, int show);
void sbar_set(int which, double percent);

// chrome_tabs.cpp
plat_tab tabwnd_create(const char *title);
void *tabwnd_set_title(plat_tab tab, const char *title);

// chrome_statusbar.cpp
void statusbar_add(plat_statusbar_item *pane);
void statusbar_refresh();

// chrome_msgbox.cpp (Win32: msgbox.cpp)
int error_msgbox(const char *title, const char *fmt, ...);
int yesno_msgbox(const char *title, const char *fmt, ...);
int msgbox(const char *title, const char *fmt, ...);

// dialog.cpp
plat_dialog *dlg_add_item(plat_dialog *d, int kind, int id, const char *text);
int dlg_destroy(plat_dialog *d);
int dlg_domodal(plat_dialog *d, const char *title, dlg_callback callback);
void dlg_runtime_draw_dialog(plat_dialog *d, const char *title);
void dlg_set_focus(plat_dialog *d, plat_dialog_item *item);
void dlg_set_response(plat_dialog *d, int response);
int dlg_item_type(plat_dialog_item *item);
void dlg_item_show(plat_dialog_item *item, int show);
int dlg_item_shown(plat_dialog_item *item);
void dlg_item_enable(plat_dialog_item *item, int enable);
int dlg_item_enabled(plat_dialog_item *item);
int dlg_item_set_value(plat_dialog_item *item, const char *value);
const char *dlg_item_get_value(plat_dialog_item *item);
int dlg_item_get_id(plat_dialog_item *item);
int dlg_item_get_value_size(plat_dialog_item *item);
plat_dialog_item *dlg_item_find(plat_dialog *d, int id);
plat_dialog_item *dlg_item_next(plat_dialog *d, plat_dialog_item *after);
void *dlg_get_userdata(plat_dialog *d);
void *dlg_set_userdata(plat_dialog *d, void *data);
