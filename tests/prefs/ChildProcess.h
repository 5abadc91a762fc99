#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace prefstest {

/// Runs `body` in a forked child and returns how the child ended, as waitpid reports it. The child
/// leaves through _exit, so nothing of the parent's test state is torn down twice.
inline int runInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

}  // namespace prefstest
