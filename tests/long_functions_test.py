#!/usr/bin/env python3
"""The function-length check (tools/long-functions) on a small tree of its own: it must see
every function body that C++ can write at namespace and class level, and no brace that is
not one (initializers, enums, braces in comments and literals), so that a long function can
neither hide nor be made up; and the allow list lets one pass and says when it is stale."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools",
                    "long-functions")

# Each function is as long as the number in its name; the check runs with --max 3.
SOURCE = r'''// A { in a comment, /* and } in a block comment */
#include <cstdint>
#define OPEN {
namespace game {
namespace {
int Four(int x) {
  const char* s = "}{\"";
  return x + s[0];
}
}  // namespace
template <class T = int>
T Five(T x) {
  // }
  const char c = '}';
  return x + c;
}
struct Place : Base {
  Place() : a_{1}, b_('{') {
    a_ = 2;
    b_ = 3;
  }
  Place& operator=(const Place& o) {
    a_ = o.a_;
    b_ = o.b_;
    return *this;
  }
  bool operator==(const Place&) const = default;
  int Two() const { return 1'000;
  }
  int a_ = 0x7F'FF;
  char b_ = '\'';
};
enum class Kind : uint8_t { kA, kB, kC, kD, kE };
const int kTable[] = {
    1, 2, 3, 4, 5,
    6, 7, 8, 9, 10,
};
const char* kRaw = R"x(
}}} {{{
)x";
uint32_t Place::Four2(int y,
                      int z) {
  return y + z;
}
}  // namespace game
'''


def Run(root, *args):
    r = subprocess.run([sys.executable, TOOL, "--root", root, "--max", "3", *args, "src"],
                       capture_output=True, text=True)
    return r.returncode, r.stdout.splitlines()


class LongFunctions(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "src"))
        with open(os.path.join(self.root, "src", "sample.cpp"), "w") as f:
            f.write(SOURCE)

    def tearDown(self):
        self.dir.cleanup()

    def Allow(self, *lines):
        path = os.path.join(self.root, "allow")
        with open(path, "w") as f:
            f.write("# the reasons\n" + "".join(line + "\n" for line in lines))
        return path

    # Guards what counts: every body longer than the limit is found with its first line and
    # length, the short one and the braces that are no body are not.
    def test_finds_every_long_body(self):
        status, out = Run(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(out, [
            "src/sample.cpp:6: Four: 4 lines, more than 3",
            "src/sample.cpp:11: Five: 6 lines, more than 3",
            "src/sample.cpp:18: Place: 4 lines, more than 3",
            "src/sample.cpp:22: operator=: 5 lines, more than 3",
            "src/sample.cpp:41: Place::Four2: 4 lines, more than 3",
            "5 function(s) longer than 3 lines: split them into named steps",
        ])

    # Guards the allow list: what it names passes, and a name no longer long is said.
    def test_allow_list(self):
        allow = self.Allow("src/sample.cpp:Four", "src/sample.cpp:Five",
                           "src/sample.cpp:Place", "src/sample.cpp:operator=",
                           "src/sample.cpp:Place::Four2", "src/sample.cpp:Gone")
        status, out = Run(self.root, "--allow", allow)
        self.assertEqual(status, 0, out)
        self.assertIn("src/sample.cpp:6: Four: 4 lines (allowed)", out)
        self.assertEqual(out[-1],
                         "src/sample.cpp:Gone: on the allow list, but not longer than 3 lines "
                         "(or gone)")


if __name__ == "__main__":
    unittest.main()
