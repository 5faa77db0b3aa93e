// End-to-end tests of the tool's own command line.
#include <gtest/gtest.h>

#include "support.h"

TEST(Tool, Runs) {
  awtest::RunResult r = awtest::run({ARGWRIGHT_TOOL, "--version"});
  EXPECT_NE(r.status, -1);
}
