// Modifier flags kept in line with the key events' state.
#include "modifiers.h"

#include "plat_services.h"

namespace plat {

// The one mapping from key code to flag, used by sync(), key() and held(); null marks a code that
// is no modifier.
int *Modifiers::flag(int code) {
  switch (code) {
    case KEY_CONTROL:
      return &ctrl_;
    case KEY_SHIFT:
      return &shift_;
    case KEY_ALT:
      return &alt_;
    default:
      return nullptr;
  }
}

ModifierChanges Modifiers::sync(bool ctrl, bool shift, bool alt, int self) {
  ModifierChanges out;
  const struct {
    int code;
    bool held;
  } mods[] = {{KEY_CONTROL, ctrl}, {KEY_SHIFT, shift}, {KEY_ALT, alt}};
  for (const auto &m : mods) {
    // The flag is left as it was, so key() has to record this modifier's change.
    if (m.code == self) continue;
    int *f = flag(m.code);
    if (*f == int(m.held)) continue;
    *f = m.held;
    // Each modifier is visited once, so count cannot pass the three items. With only Control held
    // before, sync(false, true, false) gives {KEY_CONTROL, 0}, {KEY_SHIFT, 1}.
    out.items[size_t(out.count++)] = {m.code, int(m.held)};
  }
  return out;
}

bool Modifiers::key(int code, bool down) {
  int *f = flag(code);
  if (!f) return false;
  *f = down;
  return true;
}

bool Modifiers::held(int code) const {
  int *f = const_cast<Modifiers *>(this)->flag(code);  // only read
  return f && *f;
}

}  // namespace plat
