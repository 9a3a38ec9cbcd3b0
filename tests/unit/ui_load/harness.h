// Shared set-up of the loading tests: a private working folder holding
// "error.log", interface files written by the tests, the command table.
#pragma once

#include <string>
#include <vector>

// Commands called so far: the name, or "kind:x,y,status".
extern std::vector<std::string> Calls;

// Writes text to file (in the working folder) and returns the name.
std::string write_file(const std::string& name, const std::string& text);
// Everything written to "error.log" since the last call.
std::string new_log();
// Frees the tables of the last load, then loads file (16 or 256 colours).
void load(const std::string& file, int bstore = 0, int graphmode = 16);
// Writes text to "t.inf" and loads it.
void load_text(const std::string& text, int bstore = 0, int graphmode = 16);
// The fixture shared by the interface library's tests.
std::string fixture_path();

// Runs body in a child that must end through the fatal path; then "error.log"
// must hold message. A gtest assertion, so use it as a statement.
#define EXPECT_FATAL(body, message)                                     \
  do {                                                                  \
    new_log();                                                          \
    EXPECT_EXIT({ body; }, ::testing::ExitedWithCode(255), "");         \
    EXPECT_NE(new_log().find(message), std::string::npos) << (message); \
  } while (0)
