// Lists and keyed-pair lists driven by a stream of operations, each checked
// against a model: the entries in order, `nused`, `nblock`, the size of the
// cell array after every growth and shrink (the sanitizer's allocator
// reports the size asked for, so the array must be exactly the rule's), the
// keyed lookups in both directions, and the count of live records.
#include <malloc.h>

#include <optional>
#include <vector>

#include "fuzz_check.h"
#include "plat_list.h"

namespace {

// The rule's cell array: 0 while there is none.
struct Model {
  // Must be set before the first operation, because both rules below take a remainder by it.
  uint64_t nblock = 0;
  uint64_t cap = 0;
  std::vector<std::optional<uintptr_t>> cells;  // nullopt: skipped by list_put

  // Call before the entry is pushed, since it reads the old count. With nblock 128 the first
  // append gives 128 cells and the 129th gives 256. After a reset the count is 0 but cap is not,
  // so the next append brings cap back to one block.
  void grow_for_append() {
    if (cap == 0)
      cap = nblock;
    else if (cells.size() % nblock == 0)
      cap = cells.size() + nblock;
  }
  // Call after the removal. Only a count landing exactly on a block boundary shrinks the array:
  // 129 to 128 gives 128 cells, while 300 to 200 leaves 384. Emptying the list keeps cap as it
  // was.
  void shrink_after_removal() {
    if (!cells.empty() && cells.size() % nblock == 0) cap = cells.size();
  }
};

// Rounds up: with nblock 128, 0 cells take 0 steps, 128 take 1 and 129 take 2.
uint64_t steps(uint64_t cells, uint64_t nblock) { return (cells + nblock - 1) / nblock; }

void check_list(const list *l, const Model &m, const char *after) {
  FUZZ_CHECK(l->nused == m.cells.size(), "after %s: nused %llu, model %zu", after,
             (unsigned long long)l->nused, m.cells.size());
  FUZZ_CHECK(l->nblock == m.nblock, "after %s: nblock %llu, model %llu", after, (unsigned long long)l->nblock,
             (unsigned long long)m.nblock);
  if (m.cap == 0) {
    FUZZ_CHECK(l->cells == nullptr, "after %s: cells allocated without an entry", after);
    return;
  }
  FUZZ_CHECK(l->cells != nullptr, "after %s: no cells", after);
  size_t bytes = malloc_usable_size(l->cells);
  FUZZ_CHECK(bytes == m.cap * sizeof(void *), "after %s: cell array of %zu bytes, rule %llu cells", after,
             bytes, (unsigned long long)m.cap);
  for (size_t i = 0; i < m.cells.size(); ++i)
    if (m.cells[i])
      FUZZ_CHECK(reinterpret_cast<uintptr_t>(l->cells[i]) == *m.cells[i], "after %s: cell %zu differs", after,
                 i);
}

// Indices mostly near the entries, sometimes far beyond them.
uint64_t pick_index(fuzz::Reader &in, uint64_t nused) {
  // With 10 entries the first range gives 0 to 13, so both valid indices and those just past the
  // end come up often.
  uint8_t how = in.byte();
  if (how < 200) return nused ? in.u16() % (nused + 4) : in.byte() % 8;
  if (how < 250) return in.u16() % 1200;
  // The top 256 values make index + 1 or a byte offset wrap in code that does not guard against
  // it.
  return UINT64_MAX - in.byte();
}

void run_list(fuzz::Reader &in, int n) {
  int alive = list_count;
  list *l = list_new(n);
  FUZZ_CHECK(l && list_count == alive + 1, "list_new(%d) did not count its record", n);
  Model m;
  // Widened before the negation, so that even the lowest int has a magnitude.
  long long mag = n < 0 ? -(long long)n : n;
  // Magnitudes below 16 count as 16: n = 3 gives 128 cells a block, n = -20 gives 160.
  m.nblock = 8 * uint64_t(mag > 16 ? mag : 16);
  // Starts at 1 and goes up with each stored entry, so no entry is null and two cells never hold
  // the same value unless one was misplaced.
  uintptr_t next = 1;
  for (int op = 0; op < 400 && !in.empty(); ++op) {
    uint8_t code = in.byte() % 9;
    const char *name = "";
    switch (code) {
      case 0:
      case 1: {  // list_add, list_push
        name = code ? "list_push" : "list_add";
        int times = 1 + in.byte() % 64;
        for (int k = 0; k < times; ++k) {
          m.grow_for_append();
          m.cells.push_back(next);
          (code ? list_push : list_add)(l, reinterpret_cast<void *>(next++));
        }
        break;
      }
      case 2: {  // list_ins
        name = "list_ins";
        uint64_t i = pick_index(in, l->nused);
        // An insertion past the end appends without leaving a gap, so it grows by the append rule
        // whatever the index.
        m.grow_for_append();
        if (i >= m.cells.size())
          m.cells.push_back(next);
        else
          m.cells.insert(m.cells.begin() + long(i), next);
        FUZZ_CHECK(list_ins(l, i, reinterpret_cast<void *>(next++)) == l, "list_ins lost the list");
        break;
      }
      case 3: {  // list_put
        name = "list_put";
        uint64_t i = pick_index(in, l->nused);
        // Below this bound, i + 1 rounded up to whole blocks still has a byte size that fits 64
        // bits, so the sums below cannot wrap.
        if (i >= UINT64_MAX / sizeof(void *) - m.nblock) {
          list_put(l, i, reinterpret_cast<void *>(next++));  // no array can hold it: nothing changes
          break;
        }
        uint64_t need = steps(i + 1, m.nblock);
        // Compares the blocks the current count needs, not cap. With nblock 128 and 100 entries, a
        // put at 300 needs 3 blocks against 1, so cap becomes 384. After a reset the count needs 0
        // blocks, so cap is set anew and may fall.
        if (m.cap == 0 || steps(m.cells.size(), m.nblock) < need) m.cap = need * m.nblock;
        // The gap between the old end and i becomes nullopt, whose contents check_list does not
        // compare.
        if (i >= m.cells.size()) m.cells.resize(i + 1);
        m.cells[i] = next;
        list_put(l, i, reinterpret_cast<void *>(next++));
        break;
      }
      case 4: {  // list_pop
        name = "list_pop";
        void *got = list_pop(l);
        if (m.cells.empty()) {
          FUZZ_CHECK(got == nullptr, "list_pop of an empty list gave an entry");
        } else {
          std::optional<uintptr_t> want = m.cells.back();
          m.cells.pop_back();
          m.shrink_after_removal();
          // A cell that list_put skipped has no known content, so only the count and array size
          // are checked for it.
          if (want) FUZZ_CHECK(reinterpret_cast<uintptr_t>(got) == *want, "list_pop gave the wrong entry");
        }
        break;
      }
      case 5: {  // list_del
        name = "list_del";
        uint64_t i = pick_index(in, l->nused);
        if (i < m.cells.size()) {
          m.cells.erase(m.cells.begin() + long(i));
          m.shrink_after_removal();
        }
        list_del(l, i);
        break;
      }
      case 6: {  // list_remove
        name = "list_remove";
        uint64_t a = pick_index(in, l->nused), b = pick_index(in, l->nused);
        // The bounds come in either order and are inclusive: with 5 entries, 9 and 3 remove cells
        // 3 and 4. The list still gets them unsorted.
        uint64_t lo = a < b ? a : b, hi = a < b ? b : a;
        if (!m.cells.empty() && lo < m.cells.size()) {
          if (hi >= m.cells.size()) hi = m.cells.size() - 1;
          m.cells.erase(m.cells.begin() + long(lo), m.cells.begin() + long(hi) + 1);
          m.shrink_after_removal();
        }
        list_remove(l, a, b);
        break;
      }
      case 7: {  // list_swap
        name = "list_swap";
        uint64_t i = pick_index(in, l->nused), j = pick_index(in, l->nused);
        if (i < m.cells.size() && j < m.cells.size()) std::swap(m.cells[i], m.cells[j]);
        list_swap(l, i, j);
        break;
      }
      case 8:  // list_reset
        name = "list_reset";
        // cap stays, so check_list expects the emptied list to keep its array at the same size.
        m.cells.clear();
        list_reset(l);
        break;
    }
    check_list(l, m, name);
  }
  FUZZ_CHECK(list_destroy(l) == nullptr && list_count == alive, "list_destroy did not count its record");
}

// The lookup as the rule walks it, over the model's pairs (nullopt: a null cell).
std::optional<size_t> rule_index(const std::vector<std::optional<uint64_t>> &keys, uint64_t key,
                                 bool forward) {
  std::optional<size_t> found;
  // Keys may be out of order, so the walk stops at the first key beyond the wanted one. For keys
  // 1, 3, 3, 7, looking up 3 gives cell 2 forward and cell 1 backward; looking up 5 gives cells 2
  // and 3.
  if (forward) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (!keys[i]) continue;
      if (*keys[i] > key) break;
      found = i;
    }
  } else {
    for (size_t i = keys.size(); i-- > 0;) {
      if (!keys[i]) continue;
      if (*keys[i] < key) break;
      found = i;
    }
  }
  return found;
}

void run_ilist(fuzz::Reader &in, int n) {
  int alive = list_count;
  static int owner_object;
  // About one list in eight has no owner; every lookup in it must find nothing.
  bool with_owner = in.byte() % 8 != 0;
  ilist *p = ilist_new(with_owner ? &owner_object : nullptr, n);
  FUZZ_CHECK(p && list_count == alive + 2, "ilist_new did not count its two records");
  std::vector<std::optional<uint64_t>> keys;  // the model: key per cell, values are the cell's index
  std::vector<uint64_t> values;
  for (int op = 0; op < 300 && !in.empty(); ++op) {
    uint8_t code = in.byte() % 8;
    if (code <= 3) {  // ilist_add, keys mostly ascending
      // Steps of 0 to 4 produce duplicates and small gaps; code 3 can break the ascending order.
      uint64_t key = code == 3 ? in.u64() : (keys.empty() || !keys.back() ? 0 : *keys.back()) + in.byte() % 5;
      uint64_t value = in.u64();
      ilist_add(p, key, value);
      keys.push_back(key);
      values.push_back(value);
    } else if (code == 4) {  // a null cell past the end, as a caller's list_put leaves
      uint64_t i = p->pairs->nused + in.byte() % 3;
      list_put(p->pairs, i, nullptr);
      // Both the cell put and the cells skipped before it count as null, which lookups pass over.
      keys.resize(i + 1);
      values.resize(i + 1);
    } else if (code == 5) {
      ilist_clear(p);
      FUZZ_CHECK(p->pairs->nused == 0, "ilist_clear left entries");
      keys.clear();
      values.clear();
    } else {  // ilist_index
      // The near keys run from 3 below the last key to 4 above it, wrapping round when the last
      // key is under 3.
      uint64_t key =
          in.byte() < 128 ? in.u64() : (keys.empty() || !keys.back() ? 0 : *keys.back()) - in.byte() % 8 + 4;
      bool forward = code == 6;
      pair *got = ilist_index(p, key, forward);
      std::optional<size_t> want = with_owner ? rule_index(keys, key, forward) : std::nullopt;
      if (!p->pairs->cells) want.reset();
      if (!want) {
        FUZZ_CHECK(got == nullptr, "ilist_index(%llu, %d) found a pair where the rule finds none",
                   (unsigned long long)key, forward);
      } else {
        // Compares the pointer itself, so with duplicate keys the right one of several equal pairs
        // must come back.
        FUZZ_CHECK(got == p->pairs->cells[*want], "ilist_index(%llu, %d) gave another pair than cell %zu",
                   (unsigned long long)key, forward, *want);
        FUZZ_CHECK(got->key == *keys[*want] && got->value == values[*want], "the pair's contents changed");
      }
    }
    FUZZ_CHECK(p->pairs->nused == keys.size(), "ilist holds %llu pairs, model %zu",
               (unsigned long long)p->pairs->nused, keys.size());
  }
  FUZZ_CHECK(ilist_destroy(p) == 0 && list_count == alive, "ilist_destroy did not count its records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Reader in(data, size);
  // Null lists: every function does nothing.
  FUZZ_CHECK(!list_add(nullptr, nullptr) && !list_pop(nullptr) && !ilist_index(nullptr, 0, 1) &&
                 ilist_destroy(nullptr) == 0 && !list_remove(nullptr, 0, 9) && !list_put(nullptr, 3, nullptr),
             "a null list was not ignored");
  uint8_t kind = in.byte();
  // The signed byte covers negative and zero sizes too, from -128 to 127.
  int n = int(int8_t(in.byte()));
  if (kind & 1)
    run_ilist(in, n);
  else
    run_list(in, n);
  return 0;
}
