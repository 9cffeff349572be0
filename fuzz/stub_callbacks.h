// What the stub callbacks saw (stub_callbacks.cpp).
#ifndef ORBELUNE_FUZZ_STUB_CALLBACKS_H
#define ORBELUNE_FUZZ_STUB_CALLBACKS_H

#include <string>
#include <vector>

namespace fuzz {

struct Dropped {
  int kind;
  std::string location, uri;
  long offset;  // of the location inside the URI text, -1 without either
};
extern std::vector<Dropped> dropped;

}  // namespace fuzz

#endif
