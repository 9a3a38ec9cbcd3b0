// Other names of the counties (county-aliases.txt beside the data files):
// their 1990 census spellings, former names and the units merged into them,
// so that a county can be found by the name a student knows.
#pragma once

// The position of the first county one of whose other names starts with
// text (anywhere: holds text), ignoring case; -1 when none.
int county_by_alias(const char* text, bool anywhere);
