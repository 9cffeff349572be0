/*
 * Checks the pointer list and the key/value ilist through their functions and, where the layout
 * matters, directly through nused, nblock and cells. Tests on ListFixture get a fresh list each,
 * filled with small numbers cast to pointers; the others create and destroy their own. Together
 * they fix how storage grows in steps, what out-of-range indices and null lists do, how list_count
 * follows creation and destruction, and which entry an ilist lookup picks.
 */
#include <gtest/gtest.h>

#include "plat_list.h"

namespace {

int A, B, C, D;
// Distinct non-null pointers to store; the tests compare the addresses and do not read the ints.
void *pa = &A, *pb = &B, *pc = &C, *pd = &D;

struct ListFixture : ::testing::Test {
  list *l = list_new(16);
  ~ListFixture() override { list_destroy(l); }
  // Numbers start at 1 on each call, so no entry is null and a null from list_pop can only mean an
  // empty list.
  void fill(int n) {
    for (int i = 0; i < n; ++i) list_add(l, reinterpret_cast<void *>(static_cast<uintptr_t>(i + 1)));
  }
  uintptr_t at(uint64_t i) const { return reinterpret_cast<uintptr_t>(l->cells[i]); }
};

// The cases fit the larger of 128 and eight times the size of n without its sign: 20 and -20 give
// 160, while -5 would give 40 and is raised to 128. The array itself is not allocated until
// something is stored.
TEST(List, GrowthStepFromCreationSize) {
  struct Case {
    int n;
    uint64_t nblock;
  } cases[] = {{-5, 128}, {0, 128}, {16, 128}, {20, 160}, {-20, 160}};
  for (const auto &c : cases) {
    list *l = list_new(c.n);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->nblock, c.nblock) << "n = " << c.n;
    EXPECT_EQ(l->nused, 0u);
    EXPECT_EQ(l->cells, nullptr);
    list_destroy(l);
  }
}

TEST(List, CountTracksLiveRecords) {
  // The counter is global, so only differences from its starting value are compared.
  int before = list_count;
  list *a = list_new(1);
  ilist *b = ilist_new(pa, 1);
  EXPECT_EQ(list_count, before + 3);  // the ilist holds an inner list
  EXPECT_EQ(list_destroy(a), nullptr);
  EXPECT_EQ(ilist_destroy(b), 0);
  EXPECT_EQ(list_count, before);
}

TEST_F(ListFixture, GrowsAndShrinksInWholeSteps) {
  fill(128);
  EXPECT_EQ(l->nused, 128u);
  void **first_array = l->cells;
  EXPECT_NE(first_array, nullptr);
  fill(1);  // the 129th entry needs a second step
  EXPECT_EQ(l->nused, 129u);
  EXPECT_EQ(at(128), 1u);
  // Popping back to a whole step keeps exactly those cells; every entry survives.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(list_pop(l)), 1u);
  EXPECT_EQ(l->nused, 128u);
  // Popping took the 1 that the second fill added, so the first fill's 1 to 128 must still be in
  // place.
  for (uint64_t i = 0; i < 128; ++i) ASSERT_EQ(at(i), i + 1);
}

TEST_F(ListFixture, PopToEmptyKeepsArray) {
  fill(1);
  EXPECT_NE(list_pop(l), nullptr);
  EXPECT_EQ(l->nused, 0u);
  EXPECT_NE(l->cells, nullptr);
  EXPECT_EQ(list_pop(l), nullptr);
  list_add(l, pa);
  EXPECT_EQ(l->cells[0], pa);
}

TEST_F(ListFixture, InsertDeleteRemoveSwap) {
  list_add(l, pa);
  list_add(l, pb);
  list_ins(l, 0, pc);  // {C, A, B}
  ASSERT_EQ(l->nused, 3u);
  EXPECT_EQ(l->cells[0], pc);
  EXPECT_EQ(l->cells[1], pa);
  EXPECT_EQ(l->cells[2], pb);
  list_ins(l, 7, pd);  // beyond the end appends: {C, A, B, D}
  EXPECT_EQ(l->cells[3], pd);
  list_del(l, 4);  // == nused: nothing
  EXPECT_EQ(l->nused, 4u);
  list_del(l, 1);  // {C, B, D}
  EXPECT_EQ(l->nused, 3u);
  EXPECT_EQ(l->cells[1], pb);
  list_swap(l, 0, 2);  // {D, B, C}
  EXPECT_EQ(l->cells[0], pd);
  EXPECT_EQ(l->cells[2], pc);
  list_swap(l, 0, 3);  // out of range: nothing
  EXPECT_EQ(l->cells[0], pd);
}

TEST_F(ListFixture, RemoveTakesEitherOrderAndClampsTheUpperEnd) {
  fill(8);  // 1..8
  // Both ends are included: indices 2 to 5 hold 3, 4, 5 and 6, which leaves 1, 2, 7 and 8.
  list_remove(l, 5, 2);
  ASSERT_EQ(l->nused, 4u);
  EXPECT_EQ(at(0), 1u);
  EXPECT_EQ(at(1), 2u);
  EXPECT_EQ(at(2), 7u);
  EXPECT_EQ(at(3), 8u);
  list_remove(l, 9, 10);  // beyond the last: nothing
  EXPECT_EQ(l->nused, 4u);
  list_remove(l, 2, 100);  // clamped to the last entry
  EXPECT_EQ(l->nused, 2u);
}

TEST_F(ListFixture, PutGrowsAndClearsSkippedCells) {
  list_put(l, 3, pa);
  ASSERT_EQ(l->nused, 4u);
  EXPECT_EQ(l->cells[0], nullptr);
  EXPECT_EQ(l->cells[2], nullptr);
  EXPECT_EQ(l->cells[3], pa);
  // Index 300 needs 301 cells; two steps of 128 give 256, three give 384.
  list_put(l, 300, pb);  // three steps
  EXPECT_EQ(l->nused, 301u);
  EXPECT_EQ(l->cells[3], pa);
  EXPECT_EQ(l->cells[299], nullptr);
  EXPECT_EQ(l->cells[300], pb);
  list_put(l, 1, pc);  // inside: nused unchanged
  EXPECT_EQ(l->nused, 301u);
  EXPECT_EQ(l->cells[1], pc);
}

TEST(List, NullListsAreAccepted) {
  EXPECT_EQ(list_add(nullptr, pa), nullptr);
  EXPECT_EQ(list_push(nullptr, pa), nullptr);
  EXPECT_EQ(list_ins(nullptr, 0, pa), nullptr);
  EXPECT_EQ(list_put(nullptr, 0, pa), nullptr);
  EXPECT_EQ(list_pop(nullptr), nullptr);
  EXPECT_EQ(list_del(nullptr, 0), nullptr);
  EXPECT_EQ(list_remove(nullptr, 0, 1), nullptr);
  EXPECT_EQ(list_swap(nullptr, 0, 1), nullptr);
  EXPECT_EQ(list_reset(nullptr), nullptr);
  EXPECT_EQ(list_destroy(nullptr), nullptr);
  EXPECT_EQ(ilist_add(nullptr, 1, 2), nullptr);
  EXPECT_EQ(ilist_clear(nullptr), nullptr);
  EXPECT_EQ(ilist_index(nullptr, 1, 1), nullptr);
  EXPECT_EQ(ilist_destroy(nullptr), 0);
}

TEST(IList, LookupInBothDirections) {
  ilist *p = ilist_new(pa, 0);
  EXPECT_EQ(ilist_index(p, 10, 1), nullptr);  // no cells yet
  // Keys go in ascending order, and each value is 100 times its key, so a hit can be checked on
  // both fields.
  for (uint64_t k : {10, 20, 30}) ilist_add(p, k, k * 100);
  struct Case {
    uint64_t key;
    int forward;
    int64_t expect;  // -1: null
  } cases[] = {{25, 1, 20}, {5, 1, -1}, {25, 0, 30}, {35, 0, -1}, {20, 1, 20}, {20, 0, 20}, {99, 1, 30}};
  for (const auto &c : cases) {
    pair *e = ilist_index(p, c.key, c.forward);
    if (c.expect < 0) {
      EXPECT_EQ(e, nullptr) << c.key << " " << c.forward;
    } else {
      ASSERT_NE(e, nullptr) << c.key << " " << c.forward;
      EXPECT_EQ(e->key, static_cast<uint64_t>(c.expect));
      EXPECT_EQ(e->value, static_cast<uint64_t>(c.expect) * 100);
    }
  }
  ilist_clear(p);
  EXPECT_EQ(p->pairs->nused, 0u);
  EXPECT_EQ(ilist_index(p, 20, 1), nullptr);
  ilist_destroy(p);

  ilist *orphan = ilist_new(nullptr, 0);
  ilist_add(orphan, 1, 1);
  EXPECT_EQ(ilist_index(orphan, 1, 1), nullptr);  // lookups need an owner
  ilist_destroy(orphan);
}

}  // namespace
