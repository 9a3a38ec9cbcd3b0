// Model evaluation over the records of a decade's data file.
#include "model/scoring.h"

#include <cfloat>
#include <cmath>

#include "io/log.h"
#include "model/decadetable.h"
#include "model/geography.h"

// Every entry starts empty (stat -1), so a state saved before any run names no statistic.
Modelstruct modelstats[NUM_MODELSTATS] = {
    {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},
    {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},
};

double closeness(double R, double t, double v) {
  double d = std::fabs(t - v);
  // A statistic whose range is one value: only that value matches.
  if (R == 0) return d == 0 ? 1.0 : 0.0;
  return (R - d) / R;
}

// Also writes the global DecadeValues, from the same records as the scores.
void model(const Modelstruct* stats, double* values, const DecadeTable* table, Progressfunc progress) {
  double totalweight = 0.0001;
  double range[MAX_MODEL_STATS];
  int m = 0;
  int needcols = COL_FIRST_STAT;
  for (; m < MAX_MODEL_STATS && stats[m].stat >= 0; m++) {
    const Modelstruct* s = &stats[m];
    if (s->stat >= MAX_STATS) VLelog(-1, "Statistic %d out of range 0 to %d in model\n", s->stat, MAX_STATS - 1);
    totalweight += std::fabs(s->weight);
    range[m] = s->max - s->target > s->target - s->min ? s->max - s->target : s->target - s->min;
    if (COL_FIRST_STAT + s->stat + 1 > needcols) needcols = COL_FIRST_STAT + s->stat + 1;
  }

  const char* fname = table->fname;
  decaderecords_or_die(table);

  if (progress) progress(5, "running");
  int n = division_count(table->type);
  for (int p = 0; p < n; p++) {
    int lineno = decade_lineno(p);
    decadeline_or_die(table, lineno);
    if (table->badfield[p])
      VLelog(-1, "Field %d is not a finite number at line %d of file |%s|\n", table->badfield[p], lineno, fname);
    int cols = table->ncols[p];
    if (cols < needcols)
      VLelog(-1, "Too few columns (%d, need %d) at line %d of file |%s|\n", cols, needcols, lineno, fname);
    const double* countydata = table->cols[p];
    int k = record_index_or_die(countydata[COL_INDEX], n, fname, lineno);
    DecadeValues[k - 1] = countydata[COL_NET_MIGRATION];

    double countyvalue = 0;
    for (int j = 0; j < m; j++) {
      double v = countydata[COL_FIRST_STAT + stats[j].stat];
      if (v == NO_DATA) countyvalue = NO_DATA;
      else if (countyvalue != NO_DATA)
        countyvalue += closeness(range[j], stats[j].target, v) * (stats[j].weight / totalweight);
    }
    if (countyvalue != NO_DATA) countyvalue = 2 * countyvalue - 1;
    // A range of almost nothing, or values near the limits of a double,
    // overflow: an infinite score keeps its place at an end of the ranking,
    // one without any order (infinity over infinity) has no score.
    if (std::isnan(countyvalue)) countyvalue = NO_DATA;
    else if (std::isinf(countyvalue))
      countyvalue = std::copysign(DBL_MAX, countyvalue);
    values[p] = countyvalue;
    if (progress) progress(p, nullptr);
  }
}
