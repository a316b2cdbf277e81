#pragma once
// Where a machine's shared state lives. Natively a memfd mapped at the same fixed address in
// every process of the machine (machine_mapping_native.cpp); in the browser, where all the
// programs run in one module, plain memory of that module (machine_mapping_web.cpp).
#include <cstddef>

#include "pc/machine.h"

namespace pc {

struct Machine::Mapping {
  void* address = nullptr;  // the MachineState
  size_t size = 0;
  int fd = -1;  // natively the memfd that a child program inherits
  Mapping() = default;
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  ~Mapping();
};

}  // namespace pc
