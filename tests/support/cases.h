// Parameterised tests: one name generator for every suite, so that each
// ctest name reads as its case. A case type gives describe(const Case&), a
// short text; the generator turns it into a name (letters and digits kept,
// anything else '_'), and PrintTo prints it in gtest's messages.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

inline std::string case_name(const std::string& text) {
  std::string name;
  for (unsigned char c : text) name += std::isalnum(c) ? (char)c : '_';
  return name.empty() ? "case" : name;
}

// INSTANTIATE_TEST_SUITE_P(Prefix, Suite, values, CaseName())
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return case_name(describe(info.param));
  }
};
