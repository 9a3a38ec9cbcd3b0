// Comma-separated values as spreadsheets read them: fields quoted when they
// hold a comma, a quote or a line break, quotes doubled, records ended by CRLF.
#pragma once

#include <string>
#include <vector>

// One record with its CRLF.
std::string csv_record(const std::vector<std::string>& fields);

// Splits text into records of fields; a quoted field may hold line breaks.
// Both CRLF and LF end a record; a last record without a break counts.
std::vector<std::vector<std::string>> csv_parse(const std::string& text);

// The shortest text that reads back as exactly v.
std::string csv_number(double v);

// v to at most decimals places, as a spreadsheet reads it: trailing zeros
// and a bare point dropped, no "-0" ("234.24", "5", "0.5").
std::string csv_fixed(double v, int decimals);

// The text std::to_chars(double) makes (shortest digits that read back as v;
// fixed or scientific notation, whichever is shorter, fixed on a tie), for a
// library without floating-point to_chars. Finite values.
std::string shortest_text(double v);
