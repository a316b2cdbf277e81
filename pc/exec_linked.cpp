// EXEC of a program linked into this module: a nested call on a view of the same machine.
#include <cctype>

#include "pc/exec.h"
#include "pc/machine.h"

namespace pc {

namespace {

std::string Key(const std::string& name) {
  std::string key = name.substr(name.find_last_of('/') + 1);
  for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void LinkedPrograms::Add(const std::string& file_name, Program program) {
  programs_[Key(file_name)] = std::move(program);
}

DosResult<int> LinkedPrograms::Run(Machine& parent, const std::string& path,
                                   const std::string&) {
  auto it = programs_.find(Key(path));
  if (it == programs_.end()) return DosError::kBadFormat;
  // The child shows itself through the parent's host, which keeps the window, the pointer and
  // the sound alive at the child's polls; the parent's sound recording goes on with it.
  std::unique_ptr<Machine> child = Machine::Nest(parent);
  child->SetHost(parent.host());
  child->mixer().SetSink(parent.mixer().sink());
  const Program program = it->second;  // a copy: the program may change the table
  const int code = program(*child);
  child->SetHost(nullptr);
  return code;
}

LinkedPrograms& LinkedPrograms::Module() {
  static LinkedPrograms programs;
  return programs;
}

ProgramStarter& DefaultStarter() { return LinkedPrograms::Module(); }

}  // namespace pc
