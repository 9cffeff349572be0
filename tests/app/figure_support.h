// Colours and small queries over the recorded calls, for the drawing tests.
#ifndef ORBELUNE_TESTS_APP_FIGURE_SUPPORT_H
#define ORBELUNE_TESTS_APP_FIGURE_SUPPORT_H

#include <string>
#include <vector>

#include "recording_table.h"

namespace fig {

// Names the colours the drawing tests use and picks out of the recorded calls those made to one
// slot in one foreground colour, so a test can check what was drawn in it.
const rec::Color GRID{0.875, 0.875, 1.0};
// 0.7 held as a float and widened to double.
const rec::Color GREY{0.699999988079071, 0.699999988079071, 0.699999988079071};
const rec::Color DIM{0.625, 0.625, 0.625};
const rec::Color BLACK{0, 0, 0};
const rec::Color DARK_RED{0.5, 0, 0};
const rec::Color RED{1, 0, 0};
const rec::Color DARK_GREEN{0, 0.5, 0};
const rec::Color GREEN{0, 0.75, 0};
const rec::Color BLUE{0, 0, 1};
const rec::Color LIGHT_BLUE{0.75, 0.75, 1};
const rec::Color OLIVE{0.5, 0.5, 0};
const rec::Color HELP{0.5, 0.5, 1};

// Returns copies in recorded order, empty when nothing matches.
inline std::vector<rec::Call> in(const std::string &slot, const rec::Color &c) {
  std::vector<rec::Call> out;
  for (const rec::Call &k : rec::calls)
    if (k.slot == slot && k.fg == c) out.push_back(k);
  return out;
}

inline std::vector<long long> at(const rec::Call &c) { return c.i; }

}  // namespace fig

#endif
