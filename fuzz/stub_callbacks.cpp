// The one application callback the harnesses watch: drops are recorded for
// the harness that checks them. The other callbacks the GTK layer links by
// name come from the no-op application (orbelune_noop_app).
#include "plat_services.h"
#include "stub_callbacks.h"

namespace fuzz {
std::vector<Dropped> dropped;
}

extern "C" {
void ondrop(plat_services *, int kind, const char *location, const char *uri) {
  fuzz::dropped.push_back({kind, location, uri, location && uri ? location - uri : -1});
}
}
