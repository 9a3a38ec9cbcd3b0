// The decades of the data set. A decade is kept as its number, the years
// since 1900 of its start (50 for the 1950s .. 110 for the 2010s); its data
// files are named by the start year's last two digits ("50" .. "90", "00",
// "10"), and the menus, arrows and experiments count them by item, 0 .. 6.
#pragma once

constexpr int NUM_DECADES = 7;           // items 0..6: the 1950s .. the 2010s
constexpr int FIRST_DECADE_NUMBER = 50;  // item 0

constexpr int decade_number(int item) { return FIRST_DECADE_NUMBER + 10 * item; }
constexpr int decade_item(int number) { return (number - FIRST_DECADE_NUMBER) / 10; }
constexpr int decade_start_year(int number) { return 1900 + number; }

// The two digits that name the decade's files, into out (3 characters).
void decade_digits(char* out, int size, int number);
// "1950s" .. "2010s".
void decade_name(char* out, int size, int number);
