// The records behind the dialog handles of the Win32 layer. Only the dialog
// runtime and its tests look inside them; the application sees opaque handles.
#ifndef ORBELUNE_WIN32_DIALOG_RECORDS_H
#define ORBELUNE_WIN32_DIALOG_RECORDS_H

#include <windows.h>

#include <string>
#include <vector>

#include "plat_services.h"

struct plat_dialog_item {
  int kind = 0;
  HWND control = nullptr;  // null for DLG_NEWLINE and unknown kinds
  int width = 0, height = 0;
  int id = 0;
  HWND caption = nullptr;  // the text beside a separator's line
  int columns = 0;         // titled columns of a list
  // A list's rows, ID first, as the application gave them: the control
  // holds none and asks for the texts it shows.
  std::vector<std::vector<std::string>> rows;
  bool has_selection = false;
  std::string selected;    // list row ID or drop-down entry the user chose last
  std::string value_copy;  // text handed out by get_value
  plat_dialog *owner = nullptr;
};

struct plat_dialog {
  HWND window = nullptr;  // cleared when the window is destroyed
  list *items = nullptr;  // plat_dialog_item *, in creation order
  dlg_callback callback = nullptr;
  int response = 0;
  void *userdata = nullptr;
  plat_dialog_item *focus = nullptr;
  int running = 0;               // runs of this dialog in progress
  int muted = 0;                 // the program is setting values: report nothing
  bool doomed = false;           // destroyed during its run: freed after it
  bool close_requested = false;  // the callback answered DLG_CLOSE
  bool response_set = false;     // dlg_set_response called during the callback
  bool placed = false;           // centred over the main window once
};

#endif
