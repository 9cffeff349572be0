// The web layer's small tables (screen copies, timers, fonts, a font's
// non-ASCII advances): a vector searched from the front. They hold a
// handful of entries, and this costs the page's program far less code than
// hashing or keeping the entries in order.
#ifndef ORBELUNE_WEB_SMALL_MAP_H
#define ORBELUNE_WEB_SMALL_MAP_H

#include <utility>
#include <vector>

namespace webplat {

template <class Key, class Value>
class SmallMap {
 public:
  using Entry = std::pair<Key, Value>;

  // The entry's value, or null. Valid until the next insertion or erasure.
  Value *find(const Key &key) {
    for (Entry &e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  // The entry's value, made value-initialised when it is new; true when new.
  std::pair<Value *, bool> try_emplace(const Key &key) {
    if (Value *v = find(key)) return {v, false};
    entries_.push_back(Entry{key, Value{}});
    return {&entries_.back().second, true};
  }
  void erase(const Key &key) {
    for (Entry &e : entries_)
      if (e.first == key) {
        e = std::move(entries_.back());
        entries_.pop_back();
        return;
      }
  }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace webplat

#endif
