/* The program's own description for -h / --help, usable from C and C++.
 *
 * Every program on a layer defines it (orbelune_noop_app supplies one for a
 * program that does not); the layer's entry prints it before any window
 * opens. Plain text, lines ending in '\n'. A first line "Version: VERSION"
 * gives the program's own version for -V / --version (and is left out of
 * the help); without it the version is Orbelune's. */
#ifndef ORBELUNE_PLAT_ABOUT_H
#define ORBELUNE_PLAT_ABOUT_H

#ifdef __cplusplus
extern "C" {
#endif

const char *platform_app_about(void);

#ifdef __cplusplus
}
#endif

#endif
