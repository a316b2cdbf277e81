#pragma once
// Waiting for a child program of the machine: a loop of non-blocking waits, so the waiting
// process can keep its window alive in between. Once the machine is switched off a child
// gets a few seconds to notice at its next poll; one that does not is ended.
#include <sys/types.h>

#include <functional>

namespace pc {
class Machine;
}

namespace host {

// Calls `between` (which should sleep a little) until the child ends. Returns its exit code,
// or -1 when it ended abnormally or could not be waited for.
int WaitForChild(pc::Machine& machine, pid_t pid, const std::function<void()>& between);

}  // namespace host
