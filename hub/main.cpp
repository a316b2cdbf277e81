// ORVANE's entry: the host makes the machine (or joins the one it was started on) and runs
// the hub on it.
#include "host/run.h"
#include "hub/orvane.h"

int main(int argc, char** argv) {
  return host::RunProgram(argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, hub::Orvane); });
}
