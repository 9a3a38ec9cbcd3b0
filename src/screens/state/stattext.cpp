/*
 * Turns a statistic's value and unit text into the words shown to the user, and finds the
 * description that belongs to a statistic's label. stat_value_text compares the unit with the
 * known forms in turn and falls back to the number followed by the unit as it stands; the helpers
 * before it do the rounding, comma grouping and matching. stat_about searches a table read from
 * statinfo.txt, which is held in static variables and read again only when Datapath changes.
 */
#include "screens/state/stattext.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"

namespace {

// Compares without regard to case. The loop stops at the first terminator, so the last test is
// true only when both texts end together.
bool same_text(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
  return *a == *b;
}

// Digits of a non-negative whole number with a comma every three.
std::string grouped(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); i++) {
    // The comma goes where a multiple of three digits remains: 1234567 has six left at i = 1 and
    // three at i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  // No "-0.0" for a value that rounds to zero.
  if (buf[0] == '-' && std::strspn(buf + 1, "0.") == std::strlen(buf + 1)) return buf + 1;
  return buf;
}

std::string whole(double v) {
  const double r = std::round(v);
  // Tested before the cast, because converting a double that is not finite or does not fit a long
  // long is undefined.
  if (!std::isfinite(r) || std::fabs(r) > 1e15) return fixed(v, 0);
  const long long n = (long long)r;
  // The sign is put on after grouping, as grouped takes no negative numbers: -1234.5 rounds to
  // -1235 and reads -1,235.
  return n < 0 ? std::string("-").append(grouped(-n)) : grouped(n);
}

// Short names of the 21 land-surface forms of the topography code.
const char* const LANDFORMS[21] = {"flat plains",
                                   "smooth plains",
                                   "irregular plains",
                                   "irregular plains",
                                   "tablelands",
                                   "tablelands",
                                   "high tablelands",
                                   "high tablelands",
                                   "plains with hills",
                                   "plains, high hills",
                                   "plains, low mountains",
                                   "plains, high mountains",
                                   "open low hills",
                                   "open hills",
                                   "open high hills",
                                   "open low mountains",
                                   "open high mountains",
                                   "hills",
                                   "high hills",
                                   "low mountains",
                                   "high mountains"};

// "NNNN dollars", "percent NNNN", "Gini index NNNN": the year, or 0.
int year_in(const char* units, const char* before, const char* after) {
  const size_t nb = std::strlen(before), na = std::strlen(after), n = std::strlen(units);
  // The exact length is checked first, so the indexing below stays inside units: "percent 1980" is
  // 8 + 4 + 0 = 12 characters.
  if (n != nb + 4 + na) return 0;
  // Only the character from units is lowered, so before must be passed in lower case.
  for (size_t i = 0; i < nb; i++)
    if (std::tolower((unsigned char)units[i]) != before[i]) return 0;
  for (size_t i = 0; i < 4; i++)
    if (!std::isdigit((unsigned char)units[nb + i])) return 0;
  if (!same_text(units + nb + 4, after)) return 0;
  return std::atoi(std::string(units + nb, 4).c_str());
}

}  // namespace

std::string number_text(double value) {
  // The limits lie where rounding would add a digit: 99.95 reads 100 and not 100.0, and 0.995
  // reads 1.0 and not 1.00, while 0.99 keeps two decimals.
  const double a = std::fabs(value);
  if (a >= 99.95) return whole(value);
  if (a >= 0.995) return fixed(value, 1);
  return fixed(value, 2);
}

std::string stat_value_text(double value, const char* units, bool compact) {
  const std::string n = number_text(value);
  int year;
  // The minus sign goes before the dollar sign: -1234 in "1979 dollars" reads -$1,234 (1979
  // dollars).
  if ((year = year_in(units, "", " dollars")) != 0)
    return (value < 0 ? std::string("-$").append(whole(-value)) : std::string("$").append(whole(value))) + " (" +
           std::to_string(year) + " dollars)";
  if ((year = year_in(units, "percent ", "")) != 0) return n + " percent (" + std::to_string(year) + ")";
  if ((year = year_in(units, "gini index ", "")) != 0) return fixed(value, 3) + " (Gini, " + std::to_string(year) + ")";
  if (same_text(units, "persons")) return whole(value) + " people";
  if (same_text(units, "hours in month")) return n + " hours of sun";
  if (same_text(units, "sum of z-scores")) return fixed(value, 2) + " (0 is average)";
  if (same_text(units, "per 100,000")) return n + " per 100,000 people";
  if (same_text(units, "miles, 250,000+")) return n + " miles";
  if (same_text(units, "code 1-21")) {
    const long code = std::lround(value);
    // The range test guards the table index. Code 5 takes LANDFORMS[4] and reads "5, tablelands"
    // when compact, otherwise "5 of 21, tablelands".
    if (code >= 1 && code <= 21) return std::to_string(code) + (compact ? ", " : " of 21, ") + LANDFORMS[code - 1];
    return n + " of 21";
  }
  if (!*units) return n;
  return n + " " + units;
}

// The descriptions of the data set (statinfo.txt beside the data files):
// "decade digits|label|what|years|source" a line, kept per data folder.
namespace {

struct StatInfo {
  std::string decade, label;
  StatAbout about;
};

// Empty fields are kept, so a line with four bars gives five fields even when some hold nothing.
std::vector<std::string> split_bars(const std::string& line) {
  std::vector<std::string> f;
  size_t at = 0;
  for (;;) {
    const size_t bar = line.find('|', at);
    f.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) return f;
    at = bar + 1;
  }
}

// The returned reference is to the static table, whose entries are replaced when a call finds
// Datapath changed.
const std::vector<StatInfo>& stat_infos() {
  static std::string folder;
  static std::vector<StatInfo> infos;
  static bool read = false;
  if (read && folder == Datapath) return infos;
  // Set before the file is opened, so a missing file counts as read and leaves an empty table
  // until the folder changes.
  read = true;
  folder = Datapath;
  infos.clear();
  // The name is appended directly, so Datapath has to end with its separator.
  FILE* f = std::fopen((folder + "statinfo.txt").c_str(), "r");
  if (!f) return infos;
  char buf[1024];
  while (std::fgets(buf, sizeof buf, f)) {
    std::string line = buf;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fl = split_bars(line);
    // Lines without exactly five fields are passed over, which keeps the indexing below in range.
    if (fl.size() != 5) continue;
    infos.push_back({fl[0], fl[1], {fl[2], fl[3], fl[4]}});
  }
  std::fclose(f);
  return infos;
}

}  // namespace

StatAbout stat_about(const char* label, int year) {
  char digits[8];
  // Gives the year's last two digits, 1980 as "80"; adding 100 before the second remainder keeps a
  // negative year within 0 to 99.
  std::snprintf(digits, sizeof digits, "%02d", ((year % 100) + 100) % 100);
  for (const StatInfo& i : stat_infos())
    if (i.decade == digits && same_text(label, i.label.c_str())) return i.about;
  // Without a match only the year is filled in, and the other fields stay as StatAbout starts
  // them.
  StatAbout a;
  a.when = std::to_string(year);
  return a;
}
