// The export of the decade on show as CSV text.
#pragma once

#include <string>

// "corvenna-1970s-counties.csv" for the decade and geography on show.
std::string export_name();
// The header and one row per place of the geography on show.
std::string export_text();
