// Growable pointer lists. Storage is malloc'd so that a failed allocation
// leaves the list as it was; no function throws.
#include "plat_list.h"

#include <cstdlib>
#include <cstring>

// Grows and shrinks pointer arrays in blocks of nblock cells and builds keyed-pair lists on top of
// them. No capacity is stored: the array holds at least nused rounded up to a whole block, and
// each change of nused has to keep that true. Appending and inserting call room_for_one before
// they write, removal calls shrink_after_removal once nused has dropped. When storing fails, the
// same list comes back with nused unchanged.
int list_count = 0;

namespace {

// Blocks needed for that many cells, rounded up: with nblock 128, 128 cells take 1 block and 129
// take 2.
uint64_t steps_for(uint64_t cells, uint64_t nblock) { return (cells + nblock - 1) / nblock; }

// Resizes the cell array to exactly `cells` cells; false (array unchanged)
// when memory runs out.
bool resize_cells(list *l, uint64_t cells) {
  void *grown = std::realloc(l->cells, cells * sizeof(void *));
  if (!grown) return false;
  l->cells = static_cast<void **>(grown);
  return true;
}

// Makes room for one more entry at the end.
bool room_for_one(list *l) {
  if (!l->cells) {
    l->cells = static_cast<void **>(std::calloc(l->nblock, sizeof(void *)));
    return l->cells != nullptr;
  }
  // At a block boundary there may be no spare cell, so 128 used cells with nblock 128 grow to 256.
  // After list_reset nused is 0, and this cuts the array back to one block.
  if (l->nused % l->nblock == 0) return resize_cells(l, l->nused + l->nblock);
  return true;
}

// An emptied list keeps its block, since a resize to 0 cells could free the array. A failed shrink
// just leaves the larger array in place.
void shrink_after_removal(list *l) {
  if (l->nused != 0 && l->nused % l->nblock == 0) resize_cells(l, l->nused);
}

}  // namespace

extern "C" {

list *list_new(int n) {
  list *l = static_cast<list *>(std::malloc(sizeof(list)));
  if (!l) return nullptr;
  // Widened first because negating INT_MIN overflows an int.
  long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
  l->nused = 0;
  l->nblock = 8 * static_cast<uint64_t>(magnitude > 16 ? magnitude : 16);
  l->cells = nullptr;
  ++list_count;
  return l;
}

list *list_destroy(list *l) {
  if (!l) return nullptr;
  std::free(l->cells);
  std::free(l);
  --list_count;
  return nullptr;
}

list *list_reset(list *l) {
  if (l) l->nused = 0;
  return l;
}

list *list_add(list *l, void *item) {
  if (!l || !room_for_one(l)) return l;
  l->cells[l->nused++] = item;
  return l;
}

list *list_push(list *l, void *item) { return list_add(l, item); }

list *list_ins(list *l, uint64_t index, void *item) {
  if (!l) return nullptr;
  if (index >= l->nused) return list_add(l, item);
  if (!room_for_one(l)) return l;
  l->cells[l->nused] = nullptr;
  ++l->nused;
  // nused already counts the new cell, so only the old entries from index on move: inserting at 1
  // into 3 entries moves 2.
  std::memmove(&l->cells[index + 1], &l->cells[index], (l->nused - 1 - index) * sizeof(void *));
  l->cells[index] = item;
  return l;
}

list *list_put(list *l, uint64_t index, void *item) {
  if (!l) return nullptr;
  if (index >= UINT64_MAX / sizeof(void *) - l->nblock) return l;  // no array can hold it
  uint64_t need = steps_for(index + 1, l->nblock);
  if (!l->cells) {
    l->cells = static_cast<void **>(std::calloc(need * l->nblock, sizeof(void *)));
    if (!l->cells) return l;
  } else if (steps_for(l->nused, l->nblock) < need) {
    if (!resize_cells(l, need * l->nblock)) return l;
  }
  // Skipped cells are cleared so that a later reader never sees garbage.
  for (uint64_t i = l->nused; i < index; ++i) l->cells[i] = nullptr;
  l->cells[index] = item;
  if (index + 1 > l->nused) l->nused = index + 1;
  return l;
}

void *list_pop(list *l) {
  if (!l || !l->cells || l->nused == 0) return nullptr;
  void *item = l->cells[--l->nused];
  shrink_after_removal(l);
  return item;
}

list *list_del(list *l, uint64_t index) {
  if (!l || index >= l->nused) return l;
  std::memmove(&l->cells[index], &l->cells[index + 1], (l->nused - 1 - index) * sizeof(void *));
  --l->nused;
  shrink_after_removal(l);
  return l;
}

list *list_remove(list *l, uint64_t a, uint64_t b) {
  if (!l || l->nused == 0) return l;
  // Both ends are inclusive and come in either order: 5 and 2 on 10 entries remove 4 and move the
  // last 4 down.
  uint64_t lo = a < b ? a : b;
  uint64_t hi = a < b ? b : a;
  if (lo >= l->nused) return l;
  if (hi >= l->nused) hi = l->nused - 1;
  uint64_t count = hi - lo + 1;
  std::memmove(&l->cells[lo], &l->cells[hi + 1], (l->nused - 1 - hi) * sizeof(void *));
  l->nused -= count;
  shrink_after_removal(l);
  return l;
}

list *list_swap(list *l, uint64_t i, uint64_t j) {
  if (!l || i >= l->nused || j >= l->nused) return l;
  void *t = l->cells[i];
  l->cells[i] = l->cells[j];
  l->cells[j] = t;
  return l;
}

ilist *ilist_new(void *owner, int n) {
  ilist *p = static_cast<ilist *>(std::malloc(sizeof(ilist)));
  if (!p) return nullptr;
  p->owner = owner;
  p->pairs = list_new(n);
  if (!p->pairs) {
    std::free(p);
    return nullptr;
  }
  // list_new has already counted the inner list, so an ilist adds 2 in all and ilist_destroy takes
  // both off.
  ++list_count;
  return p;
}

ilist *ilist_clear(ilist *p) {
  if (!p) return nullptr;
  for (uint64_t i = 0; i < p->pairs->nused; ++i) std::free(p->pairs->cells[i]);
  list_reset(p->pairs);
  return p;
}

int ilist_destroy(ilist *p) {
  if (!p) return 0;
  ilist_clear(p);
  list_destroy(p->pairs);
  std::free(p);
  --list_count;
  return 0;
}

ilist *ilist_add(ilist *p, uint64_t key, uint64_t value) {
  if (!p) return nullptr;
  pair *entry = static_cast<pair *>(std::malloc(sizeof(pair)));
  if (!entry) return p;
  entry->key = key;
  entry->value = value;
  // list_add returns the same pointer on failure, so only nused tells whether the pair was stored.
  uint64_t before = p->pairs->nused;
  list_add(p->pairs, entry);
  if (p->pairs->nused == before) std::free(entry);  // the list could not grow
  return p;
}

// The scan stops at the first key past the wanted one, so pairs must have been added in ascending
// key order. With keys 10, 20, 30 and key 25, forward gives 20 and backward 30; among equal keys
// forward gives the last, backward the first.
pair *ilist_index(ilist *p, uint64_t key, int forward) {
  if (!p || !p->owner || !p->pairs->cells) return nullptr;
  const list *l = p->pairs;
  pair *found = nullptr;
  if (forward) {
    for (uint64_t i = 0; i < l->nused; ++i) {
      pair *e = static_cast<pair *>(l->cells[i]);
      if (!e) continue;
      if (e->key > key) break;
      found = e;
    }
  } else {
    for (uint64_t i = l->nused; i-- > 0;) {
      pair *e = static_cast<pair *>(l->cells[i]);
      if (!e) continue;
      if (e->key < key) break;
      found = e;
    }
  }
  return found;
}

}  // extern "C"
