// Main of every unit test binary: each test process works in a fresh
// temporary folder of its own, so tests that write logs or files into the
// working directory never meet when CTest runs them in parallel.
#include <gtest/gtest.h>

#include "support/tempfolder.h"

int main(int argc, char** argv) {
  TempFolder folder("cvtest");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
