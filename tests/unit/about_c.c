/* Compiled as C: a C program gives its --help text and version with the
 * declaration the contract header brings (it would not compile without it:
 * the name is used before the definition). */
#include "plat_services.h"

const char *(*contract_c_about_entry(void))(void) { return platform_app_about; }

const char *platform_app_about(void) { return "Version: 3.0\nA program written in C.\n"; }
