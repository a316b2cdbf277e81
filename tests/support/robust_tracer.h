#pragma once
// A program of the game run under ptrace for the robustness tests, so that a test can stop
// it dead (SIGKILL) at an exact point: at the entry or the exit of any system call of the
// program or of a program it starts in turn. Everything a program does to its files
// happens in system calls, so killing before and after each of them shows every state the
// files on the disk can be left in, in a fixed order, run after run.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child.h"

namespace robust {

// One system call of a traced process, at its entry (before the kernel runs it) or its exit.
struct Syscall {
  bool entry = true;
  pid_t pid = 0;         // the process (thread group)
  int program = 0;       // 0: the program started; 1, 2, ...: the programs it started, in order
  uint64_t index = 0;    // the calls of this process before this one, since its program began
  long nr = -1;
  uint64_t args[6] = {};
  std::string path;      // the file name argument, for the calls that take one
  std::string path2;     // the second one (renames)
  int64_t result = 0;    // at the exit
};

enum class Verdict { kGoOn, kKill };

struct Traced {
  bool traced = false;   // false: ptrace is not allowed here; `problem` says why
  std::string problem;
  int status = -1;       // the started program's exit code, or 128 + the signal that ended it
};

// The old calls beside their *at forms, which not every architecture has (x86-64 has them
// all, aarch64 none): -1, no call, where it lacks them.
#ifdef SYS_open
inline constexpr long kSysOpen = SYS_open, kSysCreat = SYS_creat, kSysUnlink = SYS_unlink,
                      kSysRename = SYS_rename, kSysStat = SYS_stat, kSysLstat = SYS_lstat;
#else
inline constexpr long kSysOpen = -1, kSysCreat = -1, kSysUnlink = -1, kSysRename = -1,
                      kSysStat = -1, kSysLstat = -1;
#endif
#ifdef SYS_renameat2
inline constexpr long kSysRenameat2 = SYS_renameat2;
#else
inline constexpr long kSysRenameat2 = -1;
#endif

// Whether call `nr` is one of `calls` (a -1 among them is none).
inline bool IsCall(long nr, std::initializer_list<long> calls) {
  for (long c : calls) {
    if (c >= 0 && c == nr) return true;
  }
  return false;
}

inline bool IsUnlink(long nr) { return IsCall(nr, {kSysUnlink, SYS_unlinkat}); }
inline bool IsRename(long nr) { return IsCall(nr, {kSysRename, kSysRenameat2, SYS_renameat}); }
inline bool IsOpen(long nr) { return IsCall(nr, {kSysOpen, kSysCreat, SYS_openat}); }

// The calls that change a file through a descriptor.
inline bool IsFileWrite(long nr) {
  return IsCall(nr, {SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev, SYS_ftruncate, SYS_fallocate});
}

namespace tracer_detail {

inline std::string PeekString(pid_t tid, uint64_t address) {
  std::string s;
  if (address == 0) return s;
  for (int i = 0; i < 512; ++i) {
    errno = 0;
    const long word = ptrace(PTRACE_PEEKDATA, tid, reinterpret_cast<void*>(address + 8u * i), nullptr);
    if (errno != 0) break;
    char bytes[8];
    std::memcpy(bytes, &word, 8);
    for (char c : bytes) {
      if (c == 0) return s;
      s.push_back(c);
    }
  }
  return s;
}

inline pid_t ThreadGroup(pid_t tid) {
  std::ifstream status("/proc/" + std::to_string(tid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Tgid:", 0) == 0) return pid_t(std::atoi(line.c_str() + 5));
  }
  return tid;
}

// Which arguments of a call are file names.
inline void PathArguments(long nr, int* first, int* second) {
  *first = -1;
  *second = -1;
  if (IsCall(nr,
             {kSysOpen, kSysCreat, kSysUnlink, kSysStat, kSysLstat, SYS_truncate, SYS_execve})) {
    *first = 0;
  } else if (IsCall(nr, {kSysRename})) {
    *first = 0;
    *second = 1;
  } else if (IsCall(nr, {SYS_openat, SYS_unlinkat, SYS_newfstatat})) {
    *first = 1;
  } else if (IsCall(nr, {SYS_renameat, kSysRenameat2})) {
    *first = 1;
    *second = 3;
  }
}

}  // namespace tracer_detail

// Runs `argv` (a program path and its arguments) from `cwd` with its output in the two files,
// traced with every process it starts, and asks `at_call` at each system call entry and exit
// whether to go on. A kill at an entry stops the process before the call runs, a kill at an
// exit just after it ran. The run ends when the started program has ended. Only the calls of
// the programs numbered in `programs` are stopped at (empty: all); the others run at full
// speed, still followed for the programs they start.
inline Traced RunTraced(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
                        const std::filesystem::path& out, const std::filesystem::path& err,
                        const std::function<Verdict(const Syscall&)>& at_call,
                        const std::vector<int>& programs = {}) {
  auto wanted = [&](int program) {
    return programs.empty() || std::find(programs.begin(), programs.end(), program) != programs.end();
  };
  Traced t;
  // A run that goes wrong ends after two minutes at the latest.
  const pid_t root = child::Spawn(argv, cwd, out, err, 120, nullptr, [] {
    // Leak checking at the end ptraces the process, which a traced process cannot allow.
    std::string asan = "detect_leaks=0";
    if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    return ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0;
  });
  if (root < 0) {
    t.problem = "fork failed";
    return t;
  }

  int status = 0;
  if (waitpid(root, &status, 0) != root || !WIFSTOPPED(status)) {
    t.problem = WIFEXITED(status) && WEXITSTATUS(status) == 125
                    ? "ptrace is not allowed here"
                    : "the program did not start";
    if (WIFSTOPPED(status)) kill(root, SIGKILL);
    return t;
  }
  const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE |
                       PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK | PTRACE_O_TRACEEXEC;
  if (ptrace(PTRACE_SETOPTIONS, root, nullptr, reinterpret_cast<void*>(options)) != 0) {
    t.problem = "PTRACE_SETOPTIONS failed";
    kill(root, SIGKILL);
    waitpid(root, &status, 0);
    return t;
  }
  t.traced = true;

  struct Process {
    int program = -1;  // -1 until it runs a program of its own (between fork and exec)
    uint64_t calls = 0;
  };
  std::map<pid_t, Process> processes;
  processes[root].program = 0;
  std::map<pid_t, Syscall> pending;  // each thread's call in progress
  int started = 0;

  ptrace(wanted(0) ? PTRACE_SYSCALL : PTRACE_CONT, root, nullptr, nullptr);
  for (;;) {
    const pid_t tid = waitpid(-1, &status, __WALL);
    if (tid < 0) {
      if (errno == EINTR) continue;
      break;  // nothing left to trace
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      pending.erase(tid);
      if (tid == root) t.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      continue;
    }
    if (!WIFSTOPPED(status)) continue;
    const int sig = WSTOPSIG(status);
    const int event = status >> 16;
    int deliver = 0;
    if (event == PTRACE_EVENT_EXEC) {
      const pid_t pid = tracer_detail::ThreadGroup(tid);
      if (pid != root) {
        processes[pid].program = ++started;
        processes[pid].calls = 0;
      }
      pending.erase(tid);
    } else if (event != 0) {
      // A new thread or process: it is traced already and reports its first stop itself.
    } else if (sig == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      ptrace(PTRACE_GET_SYSCALL_INFO, tid, reinterpret_cast<void*>(sizeof info), &info);
      const pid_t pid = tracer_detail::ThreadGroup(tid);
      Process& process = processes[pid];
      Verdict verdict = Verdict::kGoOn;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        Syscall call;
        call.entry = true;
        call.pid = pid;
        call.program = process.program;
        call.index = process.calls++;
        call.nr = long(info.entry.nr);
        std::memcpy(call.args, info.entry.args, sizeof call.args);
        int first = -1, second = -1;
        tracer_detail::PathArguments(call.nr, &first, &second);
        if (first >= 0) call.path = tracer_detail::PeekString(tid, call.args[first]);
        if (second >= 0) call.path2 = tracer_detail::PeekString(tid, call.args[second]);
        if (process.program >= 0) verdict = at_call(call);
        pending[tid] = call;
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
        auto it = pending.find(tid);
        if (it != pending.end()) {
          Syscall call = it->second;
          pending.erase(it);
          call.entry = false;
          call.result = info.exit.rval;
          if (call.program >= 0) verdict = at_call(call);
        }
      }
      if (verdict == Verdict::kKill) {
        kill(pid, SIGKILL);
        continue;  // it dies where it stands
      }
    } else if (sig != SIGSTOP && sig != SIGTRAP) {
      deliver = sig;
    }
    const auto found = processes.find(tracer_detail::ThreadGroup(tid));
    const bool stop_at_calls = found != processes.end() && found->second.program >= 0 &&
                               wanted(found->second.program);
    ptrace(stop_at_calls ? PTRACE_SYSCALL : PTRACE_CONT, tid, nullptr,
           reinterpret_cast<void*>(long(deliver)));
  }
  return t;
}

}  // namespace robust
