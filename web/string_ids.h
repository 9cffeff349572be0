// Numbers for the texts handed to the page, by content: thousands of short
// strings looked up every frame. Open addressing in a power-of-two table at
// most half full, over the entries in the order they came: as fast as a
// hash map, with far less code in the page's program.
#ifndef ORBELUNE_WEB_STRING_IDS_H
#define ORBELUNE_WEB_STRING_IDS_H

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace webplat {

class StringIds {
 public:
  // The text's number, and true when it is new: it is then given `fresh`.
  std::pair<int, bool> find_or_add(const std::string &text, int fresh) {
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = hash(text) & mask;; i = (i + 1) & mask) {
      int e = slots_[i];
      if (e == 0) {
        entries_.push_back({text, fresh});
        slots_[i] = int(entries_.size());
        return {fresh, true};
      }
      if (entries_[size_t(e) - 1].first == text) return {entries_[size_t(e) - 1].second, false};
    }
  }
  size_t size() const { return entries_.size(); }
  void clear() {
    entries_.clear();
    slots_.assign(slots_.size(), 0);
  }

 private:
  // Four bytes a step, each step's high bits folded into the low ones
  // that pick the slot.
  static size_t hash(const std::string &text) {
    uint32_t h = 2166136261u ^ uint32_t(text.size());
    size_t i = 0, n = text.size();
    for (; i + 4 <= n; i += 4) {
      uint32_t word;
      std::memcpy(&word, text.data() + i, 4);
      h = (h ^ word) * 0x5bd1e995u;
      h ^= h >> 15;
    }
    for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 0x5bd1e995u;
    return h ^ (h >> 15);
  }
  void grow() {
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    size_t mask = slots_.size() - 1;
    for (size_t e = 0; e < entries_.size(); ++e) {
      size_t i = hash(entries_[e].first) & mask;
      while (slots_[i]) i = (i + 1) & mask;
      slots_[i] = int(e + 1);
    }
  }
  std::vector<std::pair<std::string, int>> entries_;  // each text and its number
  std::vector<int> slots_;                            // 1 + an entry's index; 0 is free
};

}  // namespace webplat

#endif
