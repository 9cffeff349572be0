/* The record's header compiled as C, as a C application would see it. */
#include <stddef.h>

#include "sys_services.h"

size_t sys_services_size_from_c(void) { return sizeof(sys_services); }
size_t sys_services_name_offset_from_c(void) { return offsetof(sys_services, name); }
