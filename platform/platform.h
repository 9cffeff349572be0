/* Helpers shared by the full platform layers: the 16-colour palette, the
 * UTF-8 check that decides how 8-bit text is converted, and rectangles. */
#ifndef ORBELUNE_PLATFORM_H
#define ORBELUNE_PLATFORM_H

#include "plat_services.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Palette channels, entries 0..15, selected by colour ids 9..24. */
extern const double _r[16];
extern const double _g[16];
extern const double _b[16];

/* Palette entry id - 9 for 9 <= id <= 24, entry 15 (cyan) otherwise; *a = 1. */
void plat_normal_color(int id, double *r, double *g, double *b, double *a);

/* Number of characters when s is well-formed UTF-8 (lead bytes followed by
 * the right count of bytes with the top bit set), 0 for null, empty or bad. */
int plat_utf8_valid(const char *s);

/* out = smallest rectangle holding a and b, corners in either order. */
plat_rect *plat_rect_grow(plat_rect *out, const plat_rect *a, const plat_rect *b);

/* Seconds from stamp to now, as time_delta reports them: the seconds less one
 * plus the microseconds with a million added, so no field ever goes negative. */
float plat_time_between(struct timeval now, struct timeval stamp);

#ifdef __cplusplus
}
#endif

#endif
