// The machine's state in the browser: one module holds every program of the machine, so the
// state is plain memory of the module. There is no other process to join and no thread: the
// sound is pulled between the program's yields, so the lock has nothing to keep apart.
#include <cstdlib>
#include <new>

#include "pc/machine_mapping.h"

namespace pc {

Machine::Mapping::~Mapping() {
  if (address) {
    static_cast<MachineState*>(address)->~MachineState();
    std::free(address);
  }
}

std::unique_ptr<Machine> Machine::Create(const MachineOptions& options) {
  auto mapping = std::make_shared<Mapping>();
  mapping->size = sizeof(MachineState);
  mapping->address = std::aligned_alloc(alignof(MachineState),
                                        (sizeof(MachineState) + 63) / 64 * 64);
  if (!mapping->address) return nullptr;
  auto* state = new (mapping->address) MachineState();
  state->options = options;
  return std::unique_ptr<Machine>(new Machine(std::move(mapping), true));
}

std::unique_ptr<Machine> Machine::Join(const std::string&) { return nullptr; }

std::string Machine::JoinToken() const { return {}; }

void Machine::Lock() {}
void Machine::Unlock() {}

}  // namespace pc
