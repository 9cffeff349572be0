// The application callbacks with nothing to do, for programs that need only
// a few of them (tests, benchmarks, fuzzing harnesses, small examples):
// define the callbacks the program cares about and link orbelune_noop_app
// after the layer; the linker takes every other callback from here.
//
// Each callback is compiled into an object of its own (the build defines
// NOOP_<name> for it), because the linker takes a member of a static
// library only for a name still missing: a program's own definition always
// wins, on every toolchain, without weak symbols.
//
// The answers are the neutral ones: a tab may close, the program may quit,
// there is nothing to print, and --help says only what the program runs on.
#include "info_options.h"
#include "plat_services.h"

extern "C" {

#ifdef NOOP_platform_app_init
void platform_app_init(plat_services *) {}
#endif
#ifdef NOOP_ongui_begin
void ongui_begin(plat_services *) {}
#endif
#ifdef NOOP_onredraw
void onredraw(plat_services *, const int *) {}
#endif
#ifdef NOOP_onkey
void onkey(plat_services *, int) {}
#endif
#ifdef NOOP_onskey
void onskey(plat_services *, int, int) {}
#endif
#ifdef NOOP_onmouse
void onmouse(plat_services *, int, int, int) {}
#endif
#ifdef NOOP_onscrollbar
void onscrollbar(plat_services *, int, double) {}
#endif
#ifdef NOOP_ontoolbar
void ontoolbar(plat_services *, plat_toolbar_item *) {}
#endif
#ifdef NOOP_ontabactive
void ontabactive(plat_services *, plat_tab) {}
#endif
#ifdef NOOP_ontabclose
int ontabclose(plat_services *, plat_tab) { return 1; }
#endif
#ifdef NOOP_onprint_setup
int onprint_setup(plat_services *, const int *) { return 0; }
#endif
#ifdef NOOP_onprint_page
int onprint_page(plat_services *, const int *, int) { return 0; }
#endif
#ifdef NOOP_ondrop
void ondrop(plat_services *, int, const char *, const char *) {}
#endif
#ifdef NOOP_ongui_exit
int ongui_exit(plat_services *) { return 1; }
#endif
#ifdef NOOP_platform_app_destroy
void platform_app_destroy(plat_services *) {}
#endif
#ifdef NOOP_platform_app_about
const char *platform_app_about(void) { return "A program on the Orbelune platform layer.\n"; }
#endif

}  // extern "C"
