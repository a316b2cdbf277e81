// A program run as a child of the test, the one way the tests start one: no shell, its
// standard output and error into files, from a folder of its own, ended by an alarm when a
// run goes wrong. The scenario harnesses, the install test and the tracer of the robustness
// runs all start their programs here.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace child {

namespace fs = std::filesystem;

// The bytes of a file (a run's output, a file it wrote); empty when there is none.
inline std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts `argv` (the program's path first, no shell) from `dir` (empty: the test's own
// folder), its standard output and error into `out` and `err`; an alarm ends it after
// `limit_s`. `env` is the whole environment it runs with (none: the test's own);
// `before_exec` runs in the child just before the program starts (a tracer asks to be traced
// there), and false from it ends the child with status 125. The child's process id, or -1
// when no process could be made.
inline pid_t Spawn(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out,
                   const fs::path& err, unsigned limit_s,
                   const std::vector<std::string>* env = nullptr,
                   const std::function<bool()>& before_exec = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  if (env) {
    for (const std::string& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
  }
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) {
    _exit(126);
  }
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
  alarm(limit_s);
  if (before_exec && !before_exec()) _exit(125);
  if (env) {
    execve(args[0], args.data(), envp.data());
  } else {
    execv(args[0], args.data());
  }
  _exit(127);
}

// Runs the program to its end (as Spawn): its exit status, or 128 + the signal that ended it.
inline int Run(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out,
               const fs::path& err, unsigned limit_s,
               const std::vector<std::string>* env = nullptr) {
  const pid_t pid = Spawn(argv, dir, out, err, limit_s, env);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace child
