// The held modifiers (Control, Shift, Alt) as the application was last told
// of them. Key events carry the modifiers' state; one that changed while the
// events went elsewhere (a key released over another window) is reported
// before the key itself, so that onskey's downs and ups stay paired.
#ifndef ORBELUNE_PLATFORM_MODIFIERS_H
#define ORBELUNE_PLATFORM_MODIFIERS_H

#include <array>

namespace plat {

struct ModifierChange {
  int code = 0;  // KEY_CONTROL, KEY_SHIFT or KEY_ALT
  int down = 0;
  bool operator==(const ModifierChange &) const = default;
};

struct ModifierChanges {
  std::array<ModifierChange, 3> items{};
  int count = 0;
  const ModifierChange *begin() const { return items.data(); }
  const ModifierChange *end() const { return items.data() + count; }
};

class Modifiers {
 public:
  // Brings the flags in line with the state an event carries and returns
  // what to report, Control first, then Shift, then Alt. `self` is the
  // modifier whose own key the event is (0 for none): that key reports
  // itself, so it is left out.
  ModifierChanges sync(bool ctrl, bool shift, bool alt, int self = 0);
  // A modifier's own key went down or up; false (nothing kept) for a code
  // that is no modifier.
  bool key(int code, bool down);
  bool held(int code) const;

 private:
  int *flag(int code);
  int ctrl_ = 0, shift_ = 0, alt_ = 0;
};

}  // namespace plat

#endif
