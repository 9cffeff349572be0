/*
 * Holds the C and C++ views of the contract header against each other and pins the table layout
 * and constant values that programs are built on. Functions compiled as C report sizes, offsets
 * and an entry address as C sees them, and the tests compare these with what the C++ compiler
 * works out from the same header. The about text written in C is also passed through info_text(),
 * so that path is covered from definition to output.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "info_options.h"
#include "plat_services.h"

// Declared here by hand: C linkage leaves the parameters and result out of the symbol name, so a
// signature changed only on the C side would still link.
extern "C" size_t contract_c_table_size(void);
extern "C" size_t contract_c_args_offset(void);
extern "C" size_t contract_c_last_slot_offset(void);
extern "C" const char *(*contract_c_about_entry(void))(void);

namespace {

// Slots count from 1 at set_title, each one pointer wide: slot 20 lies 19 pointers further on. A
// member of another size in between would shift those after it.
size_t slot_offset(int n) { return offsetof(plat_services, set_title) + (n - 1) * sizeof(void *); }

// about_c.c defines the about text in C, declared by the contract header;
// the entries' --help and --version read it.
TEST(Contract, AboutTextFromC) {
  EXPECT_EQ(contract_c_about_entry(), &platform_app_about);
  EXPECT_EQ(plat::info_text(plat::InfoRequest::version, "c-program", platform_app_about()),
            "c-program 3.0\n");
  std::string help = plat::info_text(plat::InfoRequest::help, "c-program", platform_app_about());
  // rfind(text, 0) can match only at position 0, so this is a prefix test. The "Version: 3.0" line
  // must be gone from the help.
  EXPECT_EQ(help.rfind("Usage: c-program [OPTION]\nA program written in C.\n", 0), 0u) << help;
}

TEST(Contract, CAndCppAgreeOnTheLayout) {
  EXPECT_EQ(contract_c_table_size(), sizeof(plat_services));
  EXPECT_EQ(contract_c_args_offset(), offsetof(plat_services, args));
  EXPECT_EQ(contract_c_last_slot_offset(), offsetof(plat_services, ls_exists));
}

TEST(Contract, SlotsSitAtTheirNumbers) {
  struct Case {
    size_t offset;
    int slot;
  } cases[] = {
      {offsetof(plat_services, set_title), 1},       {offsetof(plat_services, textout), 20},
      {offsetof(plat_services, screenput), 31},      {offsetof(plat_services, toolbar_add), 35},
      {offsetof(plat_services, tabwnd_lock), 41},    {offsetof(plat_services, dlg_add_item), 47},
      {offsetof(plat_services, dlg_item_reset), 60}, {offsetof(plat_services, args), 67},
      {offsetof(plat_services, exit), 69},           {offsetof(plat_services, time), 75},
      {offsetof(plat_services, ls_exists), 82},
  };
  for (const auto &c : cases) EXPECT_EQ(c.offset, slot_offset(c.slot)) << "slot " << c.slot;
}

// The values given as characters continue the same numbering: '*' is 42, right after CARET_BLOCK's
// 41.
TEST(Contract, ConstantsKeepTheirNumbers) {
  struct Case {
    int value, expect;
  } cases[] = {{KEY_UP, 3},
               {KEY_TAB, 17},
               {KEY_SHIFT, 19},
               {KEY_SUPER, 22},
               {EV_RESIZE, 25},
               {EV_CHROME, 26},
               {SBAR_VERT, 28},
               {CURSOR_WAIT, 31},
               {MOUSE_MOVE, 0},
               {MOUSE_LEFT_DOWN, 32},
               {MOUSE_WHEEL_DOWN, 37},
               {CARET_BLOCK, 41},
               {TEXT_TRANSPARENT, '*'},
               {TEXT_OPAQUE, '+'},
               {TEXT_BOLD, ','},
               {TEXT_ITALIC, '-'},
               {TEXT_UNDERLINE, '.'},
               {TEXT_PLAIN, '0'},
               {TOOL_OPEN, 51},
               {TOOL_PRINT, 57},
               {TOOL_TOGGLE, 61},
               {MSG_YES, 62},
               {MSG_NO, 63},
               {DLG_NEWLINE, 64},
               {DLG_COMBO, 73},
               {DLG_CLOSE, 77},
               {DROP_OTHER, 78},
               {DROP_FTP, 81},
               {FONT_FIXED, 'S'},
               {FONT_SANS, 'T'},
               {FONT_USER, 'U'}};
  for (const auto &c : cases) EXPECT_EQ(c.value, c.expect);
}

}  // namespace
