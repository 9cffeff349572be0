// The web layer's tables (screen copies, timers, fonts, the strings handed
// to the page): a vector kept in key order, searched by halving. They hold
// a handful of entries, or a few thousand short strings at most, and this
// costs the page's program far less code than hashing does.
#ifndef ORBELUNE_WEB_SMALL_MAP_H
#define ORBELUNE_WEB_SMALL_MAP_H

#include <algorithm>
#include <utility>
#include <vector>

namespace webplat {

template <class Key, class Value>
class SmallMap {
 public:
  using Entry = std::pair<Key, Value>;

  // The entry's value, or null. Valid until the next insertion or erasure.
  Value *find(const Key &key) {
    auto it = lower(key);
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
  }
  // The entry's value, made value-initialised when it is new; true when new.
  std::pair<Value *, bool> try_emplace(const Key &key) {
    auto it = lower(key);
    if (it != entries_.end() && it->first == key) return {&it->second, false};
    it = entries_.insert(it, Entry{key, Value{}});
    return {&it->second, true};
  }
  void erase(const Key &key) {
    auto it = lower(key);
    if (it != entries_.end() && it->first == key) entries_.erase(it);
  }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  typename std::vector<Entry>::iterator lower(const Key &key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry &e, const Key &k) { return e.first < k; });
  }
  std::vector<Entry> entries_;
};

}  // namespace webplat

#endif
