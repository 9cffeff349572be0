/*
 * Rewrites older sample times in place, counting back from one anchor.
 */
#include "samples.h"

namespace bench {

void space_samples(unitcircle::State &s) {
  int before_newest = s.ln - 2;
  // With fewer than three samples the loop never runs.
  for (int k = before_newest - 1; k >= 0; --k)
    s.ltime[k] = s.ltime[before_newest] - (before_newest - k) * SAMPLE_SECONDS;
}

}  // namespace bench
