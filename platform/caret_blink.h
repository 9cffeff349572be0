// The blink of the text caret, from the desktop's blink period: the caret
// shows for five eighths of the period and hides for three eighths, the
// first phase lasting half of it. A period of 0 (no setting) counts as one
// second.
#ifndef ORBELUNE_PLATFORM_CARET_BLINK_H
#define ORBELUNE_PLATFORM_CARET_BLINK_H

namespace plat {

class CaretBlink {
 public:
  explicit CaretBlink(int period_ms = 1200);
  int half() const { return half_; }
  // How long the phase that has just begun lasts. Never 0: a timer of 0 ms
  // would fire without rest.
  int first_ms() const;
  int phase_ms(bool visible) const;

 private:
  int half_;
};

}  // namespace plat

#endif
