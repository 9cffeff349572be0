/* Compiled as C: the contract header must be usable from C, with the same
 * layout as C++ sees. */
#include <stddef.h>

#include "plat_services.h"
#include "platform.h"

size_t contract_c_table_size(void) { return sizeof(plat_services); }
size_t contract_c_args_offset(void) { return offsetof(plat_services, args); }
size_t contract_c_last_slot_offset(void) { return offsetof(plat_services, ls_exists); }
