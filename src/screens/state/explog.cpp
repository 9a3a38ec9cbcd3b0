// The experiment log's lines: written from the run just made, and read back.
#include "screens/state/explog.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "io/csv.h"
#include "io/log.h"
#include "io/reader.h"
#include "io/userfile.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/decades.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/scoring.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"

namespace {

constexpr int FIXED_COLUMNS = 3;  // time, geography, decade
constexpr int STAT_COLUMNS = 4;   // statistic, units, target, importance
// The last 1 is the agreement: 3 + 4 * 5 + 1 = 24 columns, so the slider columns start at index
// 24.
constexpr int LOG_COLUMNS = FIXED_COLUMNS + STAT_COLUMNS * LOG_STATS + 1;
constexpr int SLIDER_COLUMNS = 2;       // after the agreement: target slider, importance slider
constexpr int IMPORTANCE_DECIMALS = 2;  // as the pull window shows it

const char* geography_word(Division d) { return d == STATE ? "states" : "counties"; }

std::string decade_text(int decade) {
  char t[16];
  decade_name(t, sizeof t, decade);
  return t;
}

std::string local_time() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// The whole text must be a number: "1.5x" is refused, though *out is already 1.5 by then, so
// callers must go by the return value.
bool read_number(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// Digits after the point of a number as written ("234.24": 2); one in
// exponent form counts as written to the last digit a double holds.
int decimals_written(const std::string& text) {
  if (text.find_first_of("eE") != std::string::npos) return 17;
  const size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : (int)(text.size() - dot - 1);
}

// False means the record is not a run, and e may then be partly filled. The log's own header is
// refused here, since its second field is "geography" and not one of the two words.
bool parse_run(const std::vector<std::string>& f, Experiment* e) {
  // Only the columns up to the agreement are required, so that a line without slider columns
  // passes.
  if ((int)f.size() < LOG_COLUMNS) return false;
  e->time = f[0];
  if (f[1] == "counties") e->geography = COUNTY;
  else if (f[1] == "states")
    e->geography = STATE;
  else
    return false;
  // The decade is found by comparing the field with the text of each known decade; 0 stays when
  // none matches.
  int decade = 0;
  for (int item = 0; item < NUM_DECADES; item++)
    if (f[2] == decade_text(decade_number(item))) decade = decade_number(item);
  if (decade == 0) return false;
  e->decade = decade;
  e->stats.clear();
  for (int s = 0; s < LOG_STATS; s++) {
    const int c = FIXED_COLUMNS + STAT_COLUMNS * s;
    // An empty label is an unused group of columns. It is passed over, so the statistics after it
    // close up in e->stats.
    if (f[c].empty()) continue;
    ExperimentStat st;
    st.label = f[c];
    st.units = f[c + 1];
    // An unreadable target or importance rejects the whole run, while unreadable sliders below
    // merely stay at -1.
    if (!read_number(f[c + 2], &st.target) || !read_number(f[c + 3], &st.importance)) return false;
    st.decimals = decimals_written(f[c + 2]);
    // The sliders are found by the column group s, not by the place in e->stats: for s = 1 they
    // are fields 26 and 27.
    const size_t sc = LOG_COLUMNS + SLIDER_COLUMNS * s;
    double t, w;
    // The two fractions are taken only as a pair, both present and within 0..1.
    if (sc + 1 < f.size() && read_number(f[sc], &t) && read_number(f[sc + 1], &w) && t >= 0 && t <= 1 && w >= 0 &&
        w <= 1) {
      st.target_slider = t;
      st.importance_slider = w;
    }
    e->stats.push_back(st);
  }
  e->agreement = f[LOG_COLUMNS - 1];
  return !e->stats.empty();
}

}  // namespace

// The column order here must stay that of experiment_line and of the indexes in parse_run.
std::string experiment_header() {
  std::vector<std::string> h = {"time", "geography", "decade"};
  for (int s = 1; s <= LOG_STATS; s++) {
    const std::string n = std::to_string(s);
    h.insert(h.end(), {"statistic " + n, "units " + n, "target " + n, "importance " + n});
  }
  h.push_back("agreement");
  for (int s = 1; s <= LOG_STATS; s++) {
    const std::string n = std::to_string(s);
    h.insert(h.end(), {"target slider " + n, "importance slider " + n});
  }
  return csv_record(h);
}

std::string experiment_line(const Experiment& e) {
  std::vector<std::string> f = {e.time, geography_word(e.geography), decade_text(e.decade)};
  // Writes LOG_STATS groups whatever the number of statistics, so the agreement keeps its fixed
  // index.
  for (int s = 0; s < LOG_STATS; s++) {
    if (s < (int)e.stats.size()) {
      const ExperimentStat& st = e.stats[s];
      f.insert(f.end(),
               {st.label, st.units, csv_fixed(st.target, st.decimals), csv_fixed(st.importance, IMPORTANCE_DECIMALS)});
    } else {
      f.insert(f.end(), {"", "", "", ""});
    }
  }
  f.push_back(e.agreement);
  for (int s = 0; s < LOG_STATS; s++) {
    // Unknown sliders become empty fields, which read_number refuses, so they read back as -1.
    const bool known = s < (int)e.stats.size() && e.stats[s].target_slider >= 0;
    f.insert(f.end(), {known ? csv_number(e.stats[s].target_slider) : "",
                       known ? csv_number(e.stats[s].importance_slider) : ""});
  }
  return csv_record(f);
}

Experiment current_experiment() {
  Experiment e;
  e.time = local_time();
  e.geography = Datatype;
  e.decade = DecadeNumber;
  // The first negative stat ends the list of the run's statistics.
  for (int m = 0; m < MAX_MODEL_STATS && modelstats[m].stat >= 0; m++) {
    const Modelstruct& ms = modelstats[m];
    ExperimentStat st;
    if (ms.stat < Stats.numstats) {
      st.label = Stats.list[ms.stat].slabel;
      st.units = Stats.list[ms.stat].units;
    }
    st.target = ms.target;
    st.importance = ms.weight;
    st.decimals = decadedecimals(&Decadedata, ms.stat);
    // modelstats gives the target in the statistic's units; the slider fractions come from the
    // slot that holds the same statistic, and stay -1 when there is none.
    const int slot = rankslot(ms.stat);
    if (slot < NUM_SLOTS) {
      st.target_slider = VarStats[slot].target;
      st.importance_slider = VarStats[slot].weight;
    }
    e.stats.push_back(st);
  }
  char k[32];
  std::snprintf(k, sizeof k, "%.3f", Khat);
  e.agreement = k;
  return e;
}

std::vector<Experiment> read_experiments() {
  std::vector<Experiment> runs;
  FILE* f = VLopen(userfile(EXPERIMENT_LOG).c_str(), "rb");
  // A log that can't be opened gives an empty list, as before the first run.
  if (!f) return runs;
  std::string text;
  char buf[4096];
  // The file is gathered whole before parsing, because a quoted CSV field may itself hold line
  // breaks.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  for (const auto& record : csv_parse(text)) {
    Experiment e;
    if (parse_run(record, &e)) runs.push_back(e);
  }
  return runs;
}
