// ORVANE's entry: the host makes the machine and runs the hub on it; the part programs it
// starts on its journeys are linked in (part_programs.h).
#include "host/run.h"
#include "hub/orvane.h"
#include "hub/part_programs.h"

int main(int argc, char** argv) {
  hub::LinkPartPrograms();
  return host::RunProgram(argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, hub::Orvane); });
}
