// Caret blink timing.
#include "caret_blink.h"

#include <algorithm>

namespace plat {

// A negative period is no setting either.
CaretBlink::CaretBlink(int period_ms) : half_((period_ms > 0 ? period_ms : 1000) / 2) {}

int CaretBlink::first_ms() const { return std::max(half_, 1); }

int CaretBlink::phase_ms(bool visible) const {
  return std::max(visible ? half_ + half_ / 4 : 3 * half_ / 4, 1);
}

}  // namespace plat
