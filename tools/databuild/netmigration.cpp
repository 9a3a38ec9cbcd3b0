/*
 * Turns the sample file and the census counts in Geography into net migration for counties and
 * states. apl_read parses the rows, and mig_estimate then does the rest in one pass: it solves
 * each state's natural increase from its published total, fits an age slope on the sampled
 * counties, spreads the totals over the counties and scores the result. Decade d runs from pop[d +
 * 1] to pop[d + 2], because pop starts at 1940 and d = 0 is the 1950s. The helpers keep no state
 * and work on parallel vectors, so the order of units must stay the same from call to call.
 */
#include "netmigration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalogue.h"
#include "csvtable.h"

// ---------------------------------------------------------------------------
// The published sample
// ---------------------------------------------------------------------------

constexpr int APL_DECADES = 6;  // the 2010s back to the 1960s
constexpr int APL_GROUPS = 16;  // age groups
// Three leading fields plus 6 x 3 x 16 = 288 figures: 291 fields a row.
constexpr int APL_FIELDS = 3 + APL_DECADES * 3 * APL_GROUPS;

// Stops through dbfail at the first row that breaks a rule, so what it returns has consistent
// codes, no state twice and no partly filled age block.
AplSample apl_read(const std::string& path) {
  CsvTable t = csv_read_rows(path, APL_FIELDS);
  AplSample s;
  bool have_state[DB_NUMSTATES + 1] = {};
  for (size_t r = 0; r < t.rows.size(); r++) {
    const std::vector<std::string>& f = t.rows[r];
    AplRow row;
    row.line = t.lines[r];
    double code = csv_number(t, r, 2);
    row.fips = (int)code;
    // The comparison with the truncated value rejects codes with a fraction; the range keeps the
    // state part between 1 and 56.
    if (code != row.fips || row.fips < 1000 || row.fips >= 57000)
      dbfail(path, row.line, "bad FIPS code \"%s\"", f[2].c_str());
    bool total = f[1] == "State Total";
    // The two marks of a state row must agree: "State Total" goes with a code such as 12000, any
    // other place with one such as 12103.
    if (total != (row.fips % 1000 == 0))
      dbfail(path, row.line, "FIPS code %d does not fit the place \"%s\"", row.fips, f[1].c_str());
    row.name = total ? f[0] : f[1] + ", " + f[0];
    row.netmig[0] = row.endpop[0] = DB_MISSING;
    // For d = 1, first is 3 + 5 x 48 + 16 = 259: migrants in fields 259 to 274, expected
    // populations in 275 to 290, the end of the row. The published rates before them are skipped,
    // since rates are recomputed from census counts.
    for (int d = 1; d < DB_ALLDECADES; d++) {
      // Decade d (1 = the 1960s) is block APL_DECADES - d: rates, migrants, expected.
      int first = 3 + (APL_DECADES - d) * 3 * APL_GROUPS + APL_GROUPS;
      int empty[2] = {0, 0};  // migrants, expected populations
      double sum[2] = {0, 0};
      for (int k = 0; k < 2 * APL_GROUPS; k++) {
        if (f[first + k].empty()) empty[k / APL_GROUPS]++;
        else
          sum[k / APL_GROUPS] += csv_number(t, r, first + k);
      }
      // A block must be wholly filled or wholly empty; a sum over some of the age groups would
      // pass for a total that is too small.
      for (int part = 0; part < 2; part++)
        if (empty[part] && empty[part] != APL_GROUPS)
          dbfail(path, row.line, "%ds: %d of the %d age groups are empty", 1950 + 10 * d, empty[part], APL_GROUPS);
      row.netmig[d] = empty[0] ? DB_MISSING : sum[0];
      // Needs both blocks: expected population is what the place would have without migration, so
      // adding the migrants gives the end population.
      row.endpop[d] = empty[0] || empty[1] ? DB_MISSING : sum[0] + sum[1];
    }
    int st = row.fips / 1000;
    // DC's county row takes the place of a state total, and 11001 / 1000 still gives state code
    // 11. A separate total row for DC would therefore be refused as a duplicate.
    if (total || row.fips == 11001) {
      if (have_state[st]) dbfail(path, row.line, "state %d listed twice", st);
      have_state[st] = true;
      s.states.push_back(row);
    } else {
      s.counties.push_back(row);
    }
  }
  return s;
}

// ---------------------------------------------------------------------------
// The estimate
// ---------------------------------------------------------------------------

double mig_mean_age(const std::vector<MigUnit>& u) {
  double sum = 0, weight = 0;
  for (const MigUnit& m : u)
    if (m.age > 0) {
      sum += m.age * m.p1;
      weight += m.p1;
    }
  return weight > 0 ? sum / weight : 0;
}

// With ni 0.12, slope -0.005 and a mean age of 30, a unit of age 34 gets 0.12 - 0.02 = 0.10. Units
// without an age stay at ni.
std::vector<double> mig_unit_increase(const std::vector<MigUnit>& u, double ni, double slope) {
  double mean = mig_mean_age(u);
  std::vector<double> out;
  for (const MigUnit& m : u) out.push_back(m.age > 0 ? ni + slope * (m.age - mean) : ni);
  return out;
}

// First sums the residuals without a shift, then spreads the excess over the starting population.
// Units of 100 to 110 and 300 to 330 at ni 0.05 leave 5 + 15 = 20; for a target of 12 the shift is
// 8 / 400 = 0.02 and they get 3 and 9. If the starting populations sum to zero, no shift is made
// and the target is not enforced.
std::vector<double> mig_spread(const std::vector<MigUnit>& u, const std::vector<double>& ni, double target) {
  double sum = 0, p0 = 0;
  for (size_t i = 0; i < u.size(); i++) {
    sum += u[i].p1 - u[i].p0 * (1 + ni[i]);
    p0 += u[i].p0;
  }
  double shift = p0 > 0 ? (sum - target) / p0 : 0;
  std::vector<double> out;
  for (size_t i = 0; i < u.size(); i++) out.push_back(u[i].p1 - u[i].p0 * (1 + ni[i] + shift));
  return out;
}

// The default leave_out of -1 matches no state code, so it keeps all points. Fewer than two
// remaining points also give 0, which switches the age term off.
double mig_fit_slope(const std::vector<FitPoint>& points, int leave_out) {
  double n = 0, sx = 0, sy = 0;
  for (const FitPoint& p : points)
    if (p.group != leave_out) {
      n++;
      sx += p.x;
      sy += p.y;
    }
  if (n < 2) return 0;
  double mx = sx / n, my = sy / n, sxx = 0, sxy = 0;
  for (const FitPoint& p : points)
    if (p.group != leave_out) {
      sxx += (p.x - mx) * (p.x - mx);
      sxy += (p.x - mx) * (p.y - my);
    }
  return sxx > 0 ? sxy / sxx : 0;
}

// Ranks from 1, ties sharing their mean rank.
static std::vector<double> ranks(const std::vector<double>& v) {
  std::vector<size_t> order(v.size());
  for (size_t i = 0; i < v.size(); i++) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
  std::vector<double> r(v.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) j++;
    // Positions i to j hold equal values: for 5, 7, 7, 9 the two sevens sit at 1 and 2 and both
    // get (1 + 2) / 2 + 1 = 2.5.
    for (size_t k = i; k <= j; k++) r[order[k]] = (i + j) / 2.0 + 1;
    i = j + 1;
  }
  return r;
}

// Pearson's coefficient; applied to ranks it gives Spearman's. A constant series has no spread to
// divide by and yields 0.
static double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  double n = (double)a.size(), ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); i++) {
    ma += a[i] / n;
    mb += b[i] / n;
  }
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); i++) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

// Returns 0 to 4 and needs ascending limits. A value equal to a limit belongs to the class above
// it.
static int colour_class(double v, const double limits[4]) {
  int c = 0;
  while (c < 4 && v >= limits[c]) c++;
  return c;
}

Accuracy mig_accuracy(const std::vector<double>& estimate, const std::vector<double>& published,
                      const double class_limits[4]) {
  Accuracy a;
  a.n = (int)estimate.size();
  // Without pairs the figures stay at their zero defaults; the divisions by n and the median below
  // need at least one.
  if (a.n == 0) return a;
  std::vector<double> abs_err;
  double squares = 0;
  int same = 0;
  for (int i = 0; i < a.n; i++) {
    double e = estimate[i] - published[i];
    squares += e * e;
    abs_err.push_back(std::fabs(e));
    same += colour_class(estimate[i], class_limits) == colour_class(published[i], class_limits);
  }
  std::sort(abs_err.begin(), abs_err.end());
  a.rmse = std::sqrt(squares / a.n);
  a.median_abs = a.n % 2 ? abs_err[a.n / 2] : (abs_err[a.n / 2 - 1] + abs_err[a.n / 2]) / 2;
  a.spearman = correlation(ranks(estimate), ranks(published));
  a.same_class = (double)same / a.n;
  return a;
}

namespace {

// One state in one decade: the counties with both counts, and what lies outside them.
struct StateDecade {
  // Runs in step with unit: county[k] is the position of unit[k], which is how results find their
  // way back.
  std::vector<int> county;  // array positions
  std::vector<MigUnit> unit;
  double p0 = 0, p1 = 0;            // the state row
  double rest_p0 = 0, rest_p1 = 0;  // the state row minus its counted counties
};

StateDecade state_decade(const Geography& g, int code, int d) {
  StateDecade s;
  const StateUnit& st = g.state[code];
  s.p0 = st.pop[d + 1];
  s.p1 = st.pop[d + 2];
  s.rest_p0 = s.p0;
  s.rest_p1 = s.p1;
  for (int i = st.first; i < st.end; i++) {
    const CountyUnit& u = g.county[i];
    double p0 = u.pop[d + 1], p1 = u.pop[d + 2];
    // A county skipped here stays inside rest_p0 and rest_p1, so the state's population is still
    // fully accounted for. A positive p0 is required because rates divide by it.
    if (p0 <= 0 || p1 < 0) continue;
    s.county.push_back(i);
    s.unit.push_back({p0, p1, u.has_ncovr ? u.medage[d] : 0});
    s.rest_p0 -= p0;
    s.rest_p1 -= p1;
  }
  return s;
}

// Net migration of the part of a state outside its counted counties (Alaska's
// census divisions), at the state's natural increase.
double rest_netmig(const StateDecade& s, double ni) { return s.rest_p1 - s.rest_p0 * (1 + ni); }

}  // namespace

// Takes a copy, so sorting leaves the caller's order alone. Twelve rates give len = 12 / 5 + 1 = 3
// and limits at sorted positions 2, 5, 8 and 11; the min keeps short lists in range, as with six
// rates, where position 7 becomes 5.
void class_limits(std::vector<double> rates, double limits[4]) {
  if (rates.empty()) {
    std::fill(limits, limits + 4, 0.0);
    return;
  }
  std::sort(rates.begin(), rates.end());
  size_t len = rates.size() / 5 + 1;
  for (int c = 0; c < 4; c++) limits[c] = rates[std::min(rates.size() - 1, (c + 1) * len - 1)];
}

// The order of stages matters: state rates first, then sample points measured against them,
// slopes, county figures, the 1950s, and last the accuracy, whose class limits are taken from the
// finished county rates.
MigrationReport mig_estimate(const AplSample& apl, Geography* gp) {
  Geography& g = *gp;
  MigrationReport rep;
  const AplRow* total[DB_NUMSTATES + 1] = {};
  for (const AplRow& r : apl.states) total[r.fips / 1000] = &r;
  // Clears the later decades too, so this must run before recent_estimate, which fills those.
  for (CountyUnit& u : g.county)
    for (double& v : u.netmig) v = DB_MISSING;

  StateDecade sd[DB_NUMDECADES][DB_NUMSTATES + 1];
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    StateUnit& st = g.state[code];
    for (double& v : st.netmig) v = DB_MISSING;
    if (!st.real) continue;
    if (!total[code]) dbfail("apl-netmigration-sample.csv", 0, "no state total for %s", st.name.c_str());
    for (int d = 0; d < DB_NUMDECADES; d++) sd[d][code] = state_decade(g, code, d);
    for (int d = 1; d < DB_NUMDECADES; d++) {
      double nm = total[code]->netmig[d];
      if (nm == DB_MISSING)
        dbfail("apl-netmigration-sample.csv", total[code]->line, "no %ds total for %s", 1950 + 10 * d, st.name.c_str());
      st.netmig[d] = nm;
      // Solves nm = p1 - p0 (1 + ni) for ni: growth from 1,000,000 to 1,150,000 with 50,000 net
      // migrants means 0.10.
      rep.state_ni[d][code] = (sd[d][code].p1 - sd[d][code].p0 - nm) / sd[d][code].p0;
    }
    // The 1950s have no published total, so the state keeps its 1960s ratio to the national rate.
    // Needs state_ni[1] from the loop above.
    rep.state_ni[0][code] = rep.state_ni[1][code] * NaturalIncrease[0] / NaturalIncrease[1];
  }

  // The sample's counties as fit points, per decade.
  struct SamplePoint {
    int county, code;
    double published;  // percent
  };
  std::vector<FitPoint> points[DB_NUMDECADES];
  std::vector<SamplePoint> sample[DB_NUMDECADES];
  rep.sample_rows = (int)apl.counties.size();
  for (const AplRow& r : apl.counties) {
    int i = geo_unit_of(g, r.fips);
    bool other = i < 0;
    for (int d = 1; d < DB_NUMDECADES && !other; d++) {
      double p1 = g.county[i].pop[d + 2];
      // One decade off by more than the allowed share drops the row for all decades: 112,000 in
      // the series against a census count of 100,000 is 0.12 off.
      other = r.endpop[d] != DB_MISSING && p1 > 0 && std::fabs(r.endpop[d] / p1 - 1) > APL_SAME_AREA;
    }
    if (other) {
      rep.other_areas.push_back(dbformat("%05d %s", r.fips, r.name.c_str()));
      continue;
    }
    const CountyUnit& u = g.county[i];
    int code = u.fips / 1000;
    for (int d = 1; d < DB_NUMDECADES; d++) {
      double p0 = u.pop[d + 1], p1 = u.pop[d + 2];
      // The count conditions match those in state_decade, so each sample county can be found again
      // in that state's list when the accuracy is computed.
      if (r.netmig[d] == DB_MISSING || u.noncomparable[d + 1] || p0 <= 0 || p1 < 0) continue;
      sample[d].push_back({i, code, r.netmig[d] / p0 * 100});
      // A county without a median age is still scored, but cannot help fit the slope.
      if (!u.has_ncovr) continue;
      double mean = mig_mean_age(sd[d][code].unit);
      points[d].push_back({u.medage[d] - mean, (p1 - p0 - r.netmig[d]) / p0 - rep.state_ni[d][code], code});
    }
  }

  // Counties of one state in one decade with a given slope.
  auto state_counties = [&](int d, int code, double slope) {
    const StateDecade& s = sd[d][code];
    double ni = rep.state_ni[d][code];
    // The part outside the counted counties is taken off the target first, so that counties and
    // rest together give the published state total.
    return mig_spread(s.unit, mig_unit_increase(s.unit, ni, slope), g.state[code].netmig[d] - rest_netmig(s, ni));
  };

  for (int d = 1; d < DB_NUMDECADES; d++) {
    rep.slope[d] = mig_fit_slope(points[d]);
    for (int code = 1; code <= DB_NUMSTATES; code++) {
      if (!g.state[code].real) continue;
      std::vector<double> nm = state_counties(d, code, rep.slope[d]);
      for (size_t k = 0; k < nm.size(); k++) g.county[sd[d][code].county[k]].netmig[d] = nm[k];
    }
  }
  rep.slope[0] = rep.slope[1];

  // The 1950s: every state's natural increase and the one national residual.
  {
    // Pools the counties of all states, because only a national total can be derived for this
    // decade. The single shift is national too, so state totals come out of the result instead of
    // steering it.
    std::vector<MigUnit> all;
    std::vector<double> ni;
    std::vector<int> where;
    double target = 0;
    for (int code = 1; code <= DB_NUMSTATES; code++) {
      if (!g.state[code].real) continue;
      const StateDecade& s = sd[0][code];
      double n = rep.state_ni[0][code];
      std::vector<double> own = mig_unit_increase(s.unit, n, rep.slope[0]);
      all.insert(all.end(), s.unit.begin(), s.unit.end());
      ni.insert(ni.end(), own.begin(), own.end());
      where.insert(where.end(), s.county.begin(), s.county.end());
      // Adds the state's residual at the national rate, less its uncounted part, which is figured
      // at the state's own rate and gets no shift.
      target += s.p1 - s.p0 * (1 + NaturalIncrease[0]) - rest_netmig(s, n);
    }
    std::vector<double> nm = mig_spread(all, ni, target);
    for (size_t k = 0; k < nm.size(); k++) g.county[where[k]].netmig[0] = nm[k];
    for (int code = 1; code <= DB_NUMSTATES; code++) {
      if (!g.state[code].real) continue;
      // Uses the same rest figure that was taken off the target, so the state totals add up to the
      // national residual.
      double sum = rest_netmig(sd[0][code], rep.state_ni[0][code]);
      for (int i : sd[0][code].county) sum += g.county[i].netmig[0];
      g.state[code].netmig[0] = sum;
    }
  }

  // Leave-one-state-out accuracy against the sample.
  struct Pair {
    int county, decade;
    double estimate, published;
  };
  std::vector<Pair> pairs;
  for (int d = 1; d < DB_NUMDECADES; d++) {
    std::vector<double> rates;
    for (const CountyUnit& u : g.county)
      if (u.netmig[d] != DB_MISSING && !u.noncomparable[d + 1]) rates.push_back(u.netmig[d] / u.pop[d + 1] * 100);
    double limits[4];
    class_limits(rates, limits);
    std::vector<double> est, pub, flat, nat;
    bool seen[DB_NUMSTATES + 1] = {};
    for (const SamplePoint& p : sample[d]) {
      if (!seen[p.code]) rep.sample_states[d]++;
      seen[p.code] = true;
    }
    for (int code = 1; code <= DB_NUMSTATES; code++) {
      if (!seen[code]) continue;
      // Only the slope is fitted without this state; its published total still steers the spread,
      // as it does in the real estimate.
      std::vector<double> nm = state_counties(d, code, mig_fit_slope(points[d], code));
      // Slope 0 gives each county the state's rate, which shows what the age term adds.
      std::vector<double> nm0 = state_counties(d, code, 0);
      const StateDecade& s = sd[d][code];
      for (const SamplePoint& p : sample[d]) {
        if (p.code != code) continue;
        size_t k = std::find(s.county.begin(), s.county.end(), p.county) - s.county.begin();
        const CountyUnit& u = g.county[p.county];
        double e = nm[k] / u.pop[d + 1] * 100;
        est.push_back(e);
        pub.push_back(p.published);
        flat.push_back(nm0[k] / u.pop[d + 1] * 100);
        // The plain residual at the national rate, with no shift to the state total.
        nat.push_back((u.pop[d + 2] - u.pop[d + 1] * (1 + NaturalIncrease[d])) / u.pop[d + 1] * 100);
        pairs.push_back({p.county, d, e, p.published});
      }
    }
    rep.cv[d] = mig_accuracy(est, pub, limits);
    rep.state_only[d] = mig_accuracy(flat, pub, limits);
    rep.national[d] = mig_accuracy(nat, pub, limits);
  }
  // Largest error first; the stable sort keeps ties in order of decade and state, so the list is
  // reproducible.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return std::fabs(a.estimate - a.published) > std::fabs(b.estimate - b.published);
  });
  for (size_t k = 0; k < pairs.size() && k < 10; k++) {
    const Pair& p = pairs[k];
    const CountyUnit& u = g.county[p.county];
    double gap = u.has_ncovr ? u.medage[p.decade] - mig_mean_age(sd[p.decade][u.fips / 1000].unit) : DB_MISSING;
    rep.largest.push_back({p.county, p.decade, p.estimate, p.published, gap});
  }
  return rep;
}
