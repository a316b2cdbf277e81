#pragma once
// One game at a time on one write directory. Two hubs (and their part programs) on the same
// directory would use the one "Daten.tmp", "Daten.new" and "Score.tmp" and spoil each
// other's journeys and saves, so a program started alone locks the directory its game
// writes into, and a second start finds it locked, says so and ends without touching it.
//
// The lock is the kernel's (flock on the directory itself): no lock file is made, and it
// ends with the process that holds it, however that process ends, so nothing stale is ever
// left to block the next start.
#include <string>

namespace host {

enum class StartLock { kTaken, kHeldByAnother, kNotPossible };

// Locks `dir` for the rest of this process's life. kNotPossible where the directory's file
// system has no such locks (the game then runs unguarded).
StartLock LockWriteDirectory(const std::string& dir);

// What the second start tells the player.
std::string AlreadyRunningMessage(const std::string& dir);

}  // namespace host
