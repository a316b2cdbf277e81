// Window tests without a display run themselves again under a display server of their own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace xvfb {

inline bool Available() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

enum class Where {
  kHere,     // a display is there: run the test in this process
  kRanThere, // the test ran under xvfb-run already; its outcome is recorded
  kNowhere,  // no display and no xvfb-run: skip
};

// Runs the current test again under xvfb-run when there is no display. `display_base` keeps
// the tests of different binaries apart (each looks for a free display from a number of its
// own); the inner run's output goes to `log` (empty: nowhere) and into a failure message.
inline Where RunUnderDisplay(int display_base, const std::string& log = "") {
  if (std::getenv("DISPLAY")) return Where::kHere;
  if (!Available()) return Where::kNowhere;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    ADD_FAILURE() << "cannot find this test program";
    return Where::kRanThere;
  }
  self[n] = 0;
  const std::string display = std::to_string(display_base + getpid() % 5000);
  const std::string out = log.empty() ? std::string("/dev/null") : "'" + log + "'";
  const std::string cmd = std::string("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ") +
                          "xvfb-run -a -n " + display + " -s '-screen 0 1280x1024x24' " + self +
                          " --gtest_filter=" + info->test_suite_name() + "." + info->name() +
                          " >" + out + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::string inner;
  if (!log.empty()) {
    std::ifstream in(log);
    inner.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "under xvfb-run: " << cmd << "\n" << inner;
  return Where::kRanThere;
}

}  // namespace xvfb
