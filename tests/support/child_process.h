// Runs a piece of a test in a forked child process: each GUI case gets a
// fresh layer, its own window and a real exit status, and GoogleTest checks
// made in the child are reported back to the parent.
#ifndef ORBELUNE_TESTS_CHILD_PROCESS_H
#define ORBELUNE_TESTS_CHILD_PROCESS_H

#include <sys/types.h>

#include <functional>
#include <string>

namespace support {

struct ChildOutcome {
  int status = -1;      // what body() returned in the child
  bool failed = true;   // a check failed in the child (or it died)
  std::string message;  // how the child ended when it did not report
  pid_t pid = 0;        // the child, for files named after it
};

// Forks; the child runs body() and reports its result and whether any check
// failed. The child is killed after `seconds`.
ChildOutcome run_in_child(const std::function<int()> &body, double seconds);

// A monotonic clock in seconds.
double now_seconds();

}  // namespace support

#endif
