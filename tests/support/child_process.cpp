/*
 * Runs a test body in a forked process and brings two ints back through a pipe: the body's return
 * value and whether a GoogleTest check failed. The parent polls for the child's end against a
 * deadline and reads the pipe only once the child is reaped. This order works because the report
 * is small enough to wait in the pipe's buffer.
 */
#include "child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace support {

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ChildOutcome run_in_child(const std::function<int()> &body, double seconds) {
  ChildOutcome out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  // Text still buffered here would be copied by fork() and printed by both processes.
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return out;
  }
  if (pid == 0) {
    close(fds[0]);
    int status = body();
    int report[2] = {status, ::testing::Test::HasFailure() ? 1 : 0};
    if (write(fds[1], report, sizeof report) != sizeof report) _exit(2);
    fflush(stdout);
    fflush(stderr);
    _exit(0);  // no static destructors or leak checks of a half-torn GUI
  }
  // With the parent's write end open, read() would block instead of seeing end of file when the
  // child dies without a report.
  close(fds[1]);
  out.pid = pid;
  double end = now_seconds() + seconds;
  int wstatus = 0;
  for (;;) {
    if (waitpid(pid, &wstatus, WNOHANG) == pid) break;
    if (now_seconds() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      out.message = "the child timed out";
      close(fds[0]);
      return out;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int report[2];
  if (read(fds[0], report, sizeof report) == sizeof report) {
    out.status = report[0];
    out.failed = report[1] != 0;
  } else {
    out.message = WIFSIGNALED(wstatus)
                      ? "the child died of signal " + std::to_string(WTERMSIG(wstatus))
                      : "the child ended without a report, status " + std::to_string(WEXITSTATUS(wstatus));
  }
  close(fds[0]);
  return out;
}

}  // namespace support
