/* Growable pointer lists and keyed-pair lists shared by the platform layers.
 *
 * Every function accepts a null list and then does nothing; the ones that
 * return the list return null in that case. Entries are owned by the caller,
 * except the pairs of an ilist, which the ilist allocates and frees. */
#ifndef ORBELUNE_PLAT_LIST_H
#define ORBELUNE_PLAT_LIST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct list {
  uint64_t nused;  /* entries in cells 0 .. nused-1 */
  uint64_t nblock; /* growth step in cells, 8 * max(|n|, 16) */
  void **cells;    /* null until the first entry is stored */
} list;

typedef struct pair {
  uint64_t key;
  uint64_t value;
} pair;

typedef struct ilist {
  void *owner; /* must be non-null for lookups */
  list *pairs; /* entries are pair *, owned by the ilist */
} ilist;

/* Number of list and ilist records alive in the process. */
extern int list_count;

list *list_new(int n);
list *list_destroy(list *l);
list *list_reset(list *l);
list *list_add(list *l, void *item);
list *list_push(list *l, void *item);
list *list_ins(list *l, uint64_t index, void *item);
list *list_put(list *l, uint64_t index, void *item);
void *list_pop(list *l);
list *list_del(list *l, uint64_t index);
list *list_remove(list *l, uint64_t a, uint64_t b);
list *list_swap(list *l, uint64_t i, uint64_t j);

ilist *ilist_new(void *owner, int n);
int ilist_destroy(ilist *p);
ilist *ilist_add(ilist *p, uint64_t key, uint64_t value);
ilist *ilist_clear(ilist *p);
pair *ilist_index(ilist *p, uint64_t key, int forward);

#ifdef __cplusplus
}
#endif

#endif
