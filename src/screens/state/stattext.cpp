#include "screens/state/stattext.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool same_text(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
  return *a == *b;
}

// Digits of a non-negative whole number with a comma every three.
std::string grouped(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); i++) {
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
  if (!std::isfinite(r) || std::fabs(r) > 1e15) return fixed(v, 0);
  const long long n = (long long)r;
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
  if (n != nb + 4 + na) return 0;
  for (size_t i = 0; i < nb; i++)
    if (std::tolower((unsigned char)units[i]) != before[i]) return 0;
  for (size_t i = 0; i < 4; i++)
    if (!std::isdigit((unsigned char)units[nb + i])) return 0;
  if (!same_text(units + nb + 4, after)) return 0;
  return std::atoi(std::string(units + nb, 4).c_str());
}

}  // namespace

std::string number_text(double value) {
  const double a = std::fabs(value);
  if (a >= 99.95) return whole(value);
  if (a >= 0.995) return fixed(value, 1);
  return fixed(value, 2);
}

std::string stat_value_text(double value, const char* units, bool compact) {
  const std::string n = number_text(value);
  int year;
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
    if (code >= 1 && code <= 21) return std::to_string(code) + (compact ? ", " : " of 21, ") + LANDFORMS[code - 1];
    return n + " of 21";
  }
  if (!*units) return n;
  return n + " " + units;
}

StatAbout stat_about(const char* label, int year) {
  // When: the census year, the year before it (incomes), the decade before,
  // the climate normals, or no year (land forms).
  // FIXED: the years in the entry's own text.
  enum When { CENSUS, YEAR_BEFORE, DECADE_BEFORE, NORMALS, TIMELESS, FIXED };
  static const struct {
    const char* label;
    const char* what;
    When when;
    const char* source;
    const char* years = "";
    int from = 0, to = 9999;  // the decades (start years) the row is for
  } table[] = {
      {"Population", "People counted by the census.", CENSUS, "Census counts (Forstall 1995)", "", 0, 1990},
      {"Population", "People counted by the census.", CENSUS, "Census counts", "", 2000},
      {"Density", "People per square mile of land.", CENSUS, "Census counts, TIGER land area"},
      {"Growth prev decade", "Change over the ten years before; mostly earlier migration: momentum, not a cause.",
       DECADE_BEFORE, "Census counts (Forstall 1995)", "", 0, 1990},
      {"Growth prev decade", "Change over the ten years before; mostly earlier migration: momentum, not a cause.",
       DECADE_BEFORE, "Census counts", "", 2000},
      {"January temperature", "Average January temperature.", NORMALS, "USDA ERS natural amenities"},
      {"January sunshine", "Average hours of sun in January.", NORMALS, "USDA ERS natural amenities"},
      {"July temperature", "Average July temperature.", NORMALS, "USDA ERS natural amenities"},
      {"July humidity", "Average July relative humidity.", NORMALS, "USDA ERS natural amenities"},
      {"Topography", "Land-surface form, from 1 (flat plains) to 21 (high mountains).", TIMELESS,
       "USDA ERS natural amenities"},
      {"Water area", "Share of the area that is water.", TIMELESS, "USDA ERS natural amenities"},
      {"Natural amenities",
       "Climate, landscape and water in one score; 0 is the U.S. average, higher is more pleasant.", NORMALS,
       "USDA ERS (McGranahan 1999)"},
      {"Unemployment", "Share of the labour force out of work, at the census.", CENSUS, "NCOVR (Messner et al. 2000)",
       "", 0, 1990},
      {"Unemployment", "Share of the labour force out of work, the year's average.", CENSUS, "BLS, via USDA ERS", "",
       2000},
      {"Median age", "Half the people are older than this.", CENSUS, "NCOVR (Messner et al. 2000)"},
      {"Median family inc", "Half the families earn more than this.", YEAR_BEFORE, "NCOVR (Messner et al. 2000)"},
      {"Family poverty", "Share of families below the poverty line.", YEAR_BEFORE, "NCOVR (Messner et al. 2000)"},
      {"Black population", "Share of the people who are Black.", CENSUS, "NCOVR (Messner et al. 2000)"},
      {"Income inequality",
       "Gini index of family income: 0 all equal, 1 one family has all. The 1959 index is computed otherwise: "
       "compare counties within the 1960s only.",
       YEAR_BEFORE, "NCOVR (Messner et al. 2000)", "", 0, 1960},
      {"Income inequality", "Gini index of family income: 0 all equal, 1 one family has all.", YEAR_BEFORE,
       "NCOVR (Messner et al. 2000)", "", 1970},
      {"Female-headed hh", "Share of households headed by a woman.", CENSUS, "NCOVR (Messner et al. 2000)"},
      {"Divorced", "Share of men aged 14 and over who are divorced.", CENSUS, "NCOVR (Messner et al. 2000)"},
      {"Homicide rate", "Homicides a year per 100,000 people.", CENSUS, "NCOVR (Messner et al. 2000)"},
      {"Families < $3,000", "Share of families with an income under $3,000.", YEAR_BEFORE,
       "NCOVR (Messner et al. 2000)"},
      {"Distance big county", "Miles to the nearest county of 250,000 people or more (0 for such a county).", CENSUS,
       "Census counts, TIGER points"},
      {"Growth 1930-40", "Population change from 1930 to 1940, the decade before the one before.", FIXED,
       "Census counts (Forstall 1995)", "1930-1940"},
      {"Median age 1960",
       "Half the people are older than this, at the 1960 census: the decade's end, partly made by the moves "
       "it is to explain.",
       FIXED, "NCOVR (Messner et al. 2000)", "1960"},
      {"Black pop. 1960",
       "Share of the people who are Black, at the 1960 census: the decade's end, partly made by the moves it "
       "is to explain.",
       FIXED, "NCOVR (Messner et al. 2000)", "1960"},
      {"Bachelor's degree", "Share of adults (25 and over) with a bachelor's degree or more.", CENSUS,
       "Census 2000, via USDA ERS", "", 2000, 2000},
      {"Bachelor's degree",
       "Share of adults (25 and over) with a bachelor's degree or more; the survey nearest to 2010.", FIXED,
       "American Community Survey, via USDA ERS", "2014-18", 2010},
      {"Birth rate", "Births a year per 1,000 people, from July of the census year to June.", CENSUS,
       "Census Bureau estimates", "", 2000},
      {"Death rate", "Deaths a year per 1,000 people, from July of the census year to June.", CENSUS,
       "Census Bureau estimates", "", 2000},
  };
  StatAbout a;
  for (const auto& t : table) {
    if (!same_text(label, t.label) || year < t.from || year > t.to) continue;
    a.what = t.what;
    a.source = t.source;
    switch (t.when) {
      case CENSUS: a.when = std::to_string(year); break;
      case YEAR_BEFORE: a.when = std::to_string(year - 1); break;
      case DECADE_BEFORE: a.when = std::to_string(year - 10) + "-" + std::to_string(year); break;
      case NORMALS: a.when = "1941-70"; break;
      case TIMELESS: break;
      case FIXED: a.when = t.years; break;
    }
    return a;
  }
  a.when = std::to_string(year);
  return a;
}
