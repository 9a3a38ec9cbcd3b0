// The text of the export of the decade on show: one row per place with its
// code, name, state, net migration and every statistic of the decade, and,
// with a run on show, the score, rank and class of both maps.
#include "screens/state/csvexport.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/settings.h"
#include "io/csv.h"
#include "io/log.h"
#include "io/reader.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decades.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "screens/state/state.h"
#include "screens/state/story.h"

namespace {

// The decade's data file: its header texts and every value by position.
struct DecadeTable {
  std::vector<std::string> labels, units;   // columns from net migration on
  std::vector<std::vector<double>> values;  // by position, the same columns
};

std::vector<std::string> split_bars(const char* line) {
  std::vector<std::string> out;
  std::string field;
  for (const char* p = line; *p && *p != '\n' && *p != '\r'; p++) {
    if (*p == '|') {
      out.push_back(field);
      field.clear();
    } else {
      field += *p;
    }
  }
  out.push_back(field);
  return out;
}

// Reads the file the decade on show was loaded from; every failure there is
// fatal, as at loading.
DecadeTable read_decade(Division d) {
  DecadeTable t;
  BigString fname;
  datafile_name(fname, Datapath, DecadeString, d);
  FILE* f = VLopen(fname, "r");
  if (!f) VLelog(-1, "Unable to open decade stats list file |%s|\n", fname);
  char line[RECORD_LINE_MAX + 1];
  for (int i = 0; i < NUM_HEADER_LINES; i++) {
    read_dataline_or_die(f, line, RECORD_LINE_MAX, fname, i + 1);
    std::vector<std::string> texts = split_bars(line);
    if (texts.size() > 1) texts.erase(texts.begin());  // the index column
    if (i == 0) t.labels = texts;
    if (i == 1) t.units = texts;
  }
  const int n = division_count(d);
  const int cols = Stats.numstats + 1;
  t.values.assign((size_t)n, std::vector<double>((size_t)cols, NO_DATA));
  for (int p = 0; p < n; p++) {
    const int lineno = NUM_HEADER_LINES + 1 + p;
    read_dataline_or_die(f, line, RECORD_LINE_MAX, fname, lineno);
    double v[MAX_FIELDS];
    const int got = parse_fields_or_die(line, v, MAX_FIELDS, fname, lineno);
    const int k = record_index_or_die(v[0], n, fname, lineno);
    for (int c = 0; c < cols && c + 1 < got; c++) t.values[(size_t)k - 1][(size_t)c] = v[c + 1];
  }
  std::fclose(f);
  return t;
}

std::string value_text(double v) { return v == NO_DATA ? "" : csv_number(v); }

// A model score to the precision it is read with: four decimals of -1 .. 1.
constexpr int SCORE_DECIMALS = 4;
std::string score_text(double v) { return v == NO_DATA ? "" : csv_fixed(v, SCORE_DECIMALS); }

std::string class_text(unsigned char colour) {
  const int c = colour - FIRST_CLASS_COLOR + 1;
  return c >= 1 && c <= NUM_CLASSES ? std::to_string(c) : "";
}

std::string with_units(const std::string& label, const std::string& units) {
  return units.empty() ? label : label + " (" + units + ")";
}

// Code, name and state of position p.
void place(Division d, int p, std::vector<std::string>* row) {
  char code[16];
  if (d == STATE) {
    std::snprintf(code, sizeof code, "%02d", p + 1);
    const Staterec& s = State[p + 1];
    row->insert(row->end(), {code, s.name, s.abbrev});
    return;
  }
  std::snprintf(code, sizeof code, "%05d", County[p].fips);
  std::string name;
  for (int i = County[p].namepos; i < CntyStringLen && CntyString[i] && CntyString[i] != '\n'; i++)
    name += CntyString[i];
  const Staterec& s = State[County[p].fips / 1000 % NUM_STATE_CODES];
  const std::string tail = std::string(", ") + s.abbrev;
  if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
    name.resize(name.size() - tail.size());
  row->insert(row->end(), {code, name, s.abbrev});
}

}  // namespace

std::string export_name() {
  char decade[16];
  decade_name(decade, sizeof decade, DecadeNumber);
  return "corvenna-" + std::string(decade) + "-" + (Datatype == STATE ? "states" : "counties") + ".csv";
}

std::string export_text() {
  const Division d = Datatype;
  const int n = division_count(d);
  const DecadeTable t = read_decade(d);
  std::vector<std::string> header = {"code", "name", "state"};
  for (size_t c = 0; c < t.values[0].size(); c++)
    header.push_back(with_units(c == 0 ? "net migration" : (c < t.labels.size() ? t.labels[c] : ""),
                                c < t.units.size() ? t.units[c] : ""));
  header.insert(header.end(), {"net migration rank (1 = gained most)", "net migration class (1-5)"});
  // Ranks from the top over the places with data, as the screens give them.
  std::vector<int> decade_ranks(NUM_COUNTIES), model_ranks(NUM_COUNTIES);
  top_ranks(n, decade_ranks.data(), DecadeValues);
  if (ModelRun) {
    header.insert(header.end(),
                  {"model score (-1 to 1; 1 = on the targets)", "model rank (1 = best score)", "model class (1-5)"});
    top_ranks(n, model_ranks.data(), ModelValues);
  }
  // The place's story: every decade's net migration, this one's too.
  for (int item = 0; item < NUM_DECADES; item++) {
    char decade[16];
    decade_name(decade, sizeof decade, decade_number(item));
    header.push_back("net migration " + std::string(decade) + " (percent)");
  }
  std::string out = csv_record(header);
  for (int p = 0; p < n; p++) {
    std::vector<std::string> row;
    place(d, p, &row);
    for (double v : t.values[(size_t)p]) row.push_back(value_text(v));
    const bool mig = DecadeValues[p] != NO_DATA;
    row.insert(row.end(), {mig ? std::to_string(decade_ranks[p]) : "", mig ? class_text(DecadeColors[p]) : ""});
    if (ModelRun) {
      const bool scored = ModelValues[p] != NO_DATA;
      row.insert(row.end(), {score_text(ModelValues[p]), scored ? std::to_string(model_ranks[p]) : "",
                             scored ? class_text(ModelColors[p]) : ""});
    }
    const PlaceStory story = place_story(p, d);
    for (double v : story.value) row.push_back(value_text(v));
    out += csv_record(row);
  }
  return out;
}
