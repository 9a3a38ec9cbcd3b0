// How the statistics of the catalogue are written for students: values with
// a sensible precision, thousands separators and units in words, and one
// line on what a statistic measures, its year and its source.
#pragma once

#include <string>

// A value in the statistic's units: "$20,549 (1979 dollars)", "211 per
// square mile", "5.6 percent". Units the table does not know follow the
// number after a blank. Compact drops the " of 21" of a land-surface form,
// for a place too narrow for the whole text.
std::string stat_value_text(double value, const char* units, bool compact = false);

// A number alone: no decimals from 100 on (with thousands separators), one
// from 1, two below 1.
std::string number_text(double value);

struct StatAbout {
  std::string what;    // what it measures; empty for a statistic the data set does not describe
  std::string when;    // its year or years
  std::string source;  // where it comes from
};
// The description of the statistic labelled label for the decade starting
// in census year `year` (1950 .. 2010), from the data set's statinfo.txt in
// Datapath; an undescribed statistic gets the census year alone.
StatAbout stat_about(const char* label, int year);
