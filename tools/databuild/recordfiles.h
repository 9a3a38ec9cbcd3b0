// The county record file, the county names text and the state record file.
#pragma once

#include <string>

#include "geography.h"

// Colour name every state record carries (a name the interface file defines).
extern const char* const StateColorName;

// county.qdf and county.txt: names ended by a line feed, positions are byte offsets.
void rec_write_counties(const Geography& g, std::string* qdf, std::string* names);
// state.qdf: one record per real state, name and abbreviation framed by tabs.
std::string rec_write_states(const Geography& g);

// county-aliases.txt: the 1990 census names that differ from today's, and the
// 1990 units merged into a county, each with the FIPS code of its county.
std::string rec_write_aliases(const Geography& g);
