// The fixed part of a simulation file: the program state in a fixed
// little-endian layout (screens/state/simlayout.h), and the checks a file
// passes before anything in memory changes.
#include "screens/state/simfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/settings.h"
#include "io/bytes.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decades.h"
#include "model/geography.h"
#include "model/records.h"
#include "model/scoring.h"
#include "screens/state/place.h"
#include "screens/state/simlayout.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"

// [SECTION] Saving

// The fixed part of the file for the current state.
std::vector<unsigned char> encode_state() {
  const int n = Stats.numstats;
  const long a = SIM_HEAD_BYTES + (long)STATNAMEREC_BYTES * n;
  std::vector<unsigned char> img((size_t)(a + OFF_WINDOWS), 0);
  unsigned char* p = img.data();
  le_put_i32(p, Savemsg);
  le_put_i32(p + 4, n);
  for (int i = 0; i < n; i++) encode_statnamerec(&Stats.list[i], p + SIM_HEAD_BYTES + STATNAMEREC_BYTES * i);
  p += a;
  le_put_i32(p + OFF_DATATYPE, Datatype);
  for (int s = 0; s < NUM_SLOTS; s++) {
    encode_rank(&VarStats[s], p + OFF_VARSTATS + RANK_BYTES * s);
    encode_rank(&SaveStats[s], p + OFF_SAVESTATS + RANK_BYTES * s);
  }
  le_put_i32(p + OFF_DRAWPULLS, DrawPulls);
  le_put_i32(p + OFF_DATALOADED, DataLoaded);
  le_put_i32(p + OFF_MODELRUN, ModelRun);
  le_put_i32(p + OFF_STATEBORDER, StateBorder);
  le_put_i32(p + OFF_NUMRANKSTATS, NumRankStats);
  std::memcpy(p + OFF_DECADECOLORS, DecadeColors, NUM_COUNTIES);
  std::memcpy(p + OFF_MODELCOLORS, ModelColors, NUM_COUNTIES);
  for (int i = 0; i < NUM_COUNTIES; i++) {
    le_put_f64(p + OFF_MODELVALUES + 8 * i, ModelValues[i]);
    le_put_f64(p + OFF_DECADEVALUES + 8 * i, DecadeValues[i]);
  }
  for (int i = 0; i < NUM_MODELSTATS; i++)
    encode_modelstruct(&modelstats[i], p + OFF_MODELSTATS + MODELSTRUCT_BYTES * i);
  if (Pinned >= 0 && PinnedGeo == Datatype) {
    const Modelstruct pin = {PIN_MARK, (double)Pinned, (double)PinnedGeo, 0, 0};
    encode_modelstruct(&pin, p + OFF_MODELSTATS + MODELSTRUCT_BYTES * PIN_ENTRY);
  }
  encode_decademig(&DecadeMig, p + OFF_DECADEMIG);
  le_put_f64(p + OFF_KHAT, Khat);
  std::memcpy(p + OFF_DECADESTRING, DecadeString, BIGSTRING_LEN);
  le_put_i32(p + OFF_DECADENUMBER, DecadeNumber);
  return img;
}

// [SECTION] Checks

constexpr int KNOB_LIMIT = 1 << 20;
static bool in_unit(double v) { return v >= 0.0 && v <= 1.0; }

// Finite, and small enough that a difference or sum of two such numbers in
// a run cannot overflow (no statistic comes near).
static bool bounded(std::initializer_list<double> values) {
  for (double v : values)
    if (!(std::fabs(v) <= 1e300)) return false;
  return true;
}

// The slots of the pull window, their copy and the model's entries. A slot
// may name a statistic the saved catalogue lacks (loading drops it), so
// statistics are held to what a catalogue can have, not to the file's own.
// Slider positions are fractions; knob places are pixels that a drag can
// leave past an end, but never far enough to overflow a step.
bool slots_are_sound(const unsigned char* p) {
  for (int s = 0; s < NUM_SLOTS; s++) {
    for (long off : {OFF_VARSTATS, OFF_SAVESTATS}) {
      Rank r;
      decode_rank(p + off + RANK_BYTES * s, &r);
      if (r.stat < -1 || r.stat >= MAX_STATS) return false;
      if (std::abs(r.targpos) > KNOB_LIMIT || std::abs(r.imppos) > KNOB_LIMIT) return false;
      if (r.stat < 0) continue;
      if (!bounded({r.target, r.min, r.max, r.weight}) || !in_unit(r.target) || !in_unit(r.weight)) return false;
    }
  }
  for (int i = 0; i < MAX_MODEL_STATS; i++) {
    Modelstruct m;
    decode_modelstruct(p + OFF_MODELSTATS + MODELSTRUCT_BYTES * i, &m);
    if (m.stat < -1 || m.stat >= MAX_STATS) return false;
    if (m.stat >= 0 && !bounded({m.min, m.max, m.target, m.weight})) return false;
  }
  return true;
}

// Every other number a run or a map reads: the ranking has no order for
// infinity or not-a-number, which overflowing ranges would give.
bool numbers_are_bounded(const unsigned char* catalogue, int n, const unsigned char* p) {
  for (int i = 0; i < n; i++) {
    Statnamerec rec;
    decode_statnamerec(catalogue + STATNAMEREC_BYTES * i, &rec);
    if (!bounded({rec.cntymin, rec.cntymax, rec.stmin, rec.stmax, rec.cntymean, rec.stmean})) return false;
  }
  // Scores may reach the largest double (a run clamps them there).
  for (int i = 0; i < NUM_COUNTIES; i++)
    if (!std::isfinite(le_get_f64(p + OFF_MODELVALUES + 8 * i)) ||
        !std::isfinite(le_get_f64(p + OFF_DECADEVALUES + 8 * i)))
      return false;
  CountyMigrationStruct mig;
  decode_decademig(p + OFF_DECADEMIG, &mig);
  return bounded({mig.min, mig.max, le_get_f64(p + OFF_KHAT)});
}

// The decade names the data files: 0 (none loaded yet) or a decade of the
// data set, with its file digits, and loaded exactly when there is one.
bool decade_is_sound(const unsigned char* p) {
  const int dn = le_get_i32(p + OFF_DECADENUMBER);
  if (dn != 0 && (dn < FIRST_DECADE_NUMBER || dn % 10 || decade_item(dn) >= NUM_DECADES)) return false;
  if ((le_get_i32(p + OFF_DATALOADED) != 0) != (dn != 0)) return false;
  if (std::memchr(p + OFF_DECADESTRING, 0, BIGSTRING_LEN) == nullptr) return false;
  char decade[16] = "";
  if (dn != 0) decade_digits(decade, sizeof decade, dn);
  return std::strcmp((const char*)p + OFF_DECADESTRING, decade) == 0;
}

// Only what can be true: an agreement is a rank correlation; a model's
// importance a fraction and its target inside its statistic's range.
const char* values_problem(const unsigned char* p) {
  const double khat = le_get_f64(p + OFF_KHAT);
  if (!(std::fabs(khat) <= 1.0 + 1e-12)) return "an agreement outside -1 to 1";
  for (int i = 0; i < MAX_MODEL_STATS; i++) {
    Modelstruct m;
    decode_modelstruct(p + OFF_MODELSTATS + MODELSTRUCT_BYTES * i, &m);
    if (m.stat < 0) continue;
    if (!in_unit(m.weight)) return "an importance outside 0 to 1";
    const double slack = 1e-9 * std::fabs(m.max - m.min);
    if (m.min <= m.max && (m.target < m.min - slack || m.target > m.max + slack))
      return "a model target outside its statistic's range";
  }
  return nullptr;
}

// The stored catalogue is the one of the stored decade's data file for the
// stored geography (count, labels and units), with that file's net migration
// limits, and the decade's net migration lies within them: a file relabelled with
// another decade, or a number changed on the disk, shows what cannot be.
const char* catalogue_problem(const unsigned char* catalogue, int n, const unsigned char* p) {
  const Division dt = (Division)le_get_i32(p + OFF_DATATYPE);
  Statnamelist list;
  CountyMigrationStruct mig;
  const std::string fault = readcatalogue(Datapath, (const char*)p + OFF_DECADESTRING, dt, &list, &mig);
  bool fits = fault.empty() && list.numstats == n;
  for (int i = 0; fits && i < n; i++) {
    Statnamerec rec;
    decode_statnamerec(catalogue + STATNAMEREC_BYTES * i, &rec);
    const Statnamerec& want = list.list[i];
    fits = std::strcmp(rec.slabel, want.slabel) == 0 && std::strcmp(rec.units, want.units) == 0;
  }
  freecatalogue(&list);
  if (!fits) return "does not fit this data (not the catalogue of its decade's data file)";
  CountyMigrationStruct stored;
  decode_decademig(p + OFF_DECADEMIG, &stored);
  if (stored.min != mig.min || stored.max != mig.max)
    return "does not fit this data (not its decade's net migration limits)";
  for (int i = 0; i < division_count(dt); i++) {
    const double v = le_get_f64(p + OFF_DECADEVALUES + 8 * i);
    if (v != NO_DATA && (v < mig.min || v > mig.max)) return "a decade value outside its catalogue's limits";
  }
  return nullptr;
}

// The 3139 doubles of a value array in the file.
void values_of(const unsigned char* at, double* values) {
  for (int i = 0; i < NUM_COUNTIES; i++) values[i] = le_get_f64(at + 8 * i);
}

// [SECTION] Loading

// The pinned place of a file that stores one, else none; the entry that
// carried it is an unused model entry again.
static void take_pin(Modelstruct* entry) {
  Pinned = -1;
  if (entry->stat != PIN_MARK) return;
  const double pos = entry->min, geo = entry->max;
  const Division d = geo == (double)STATE ? STATE : COUNTY;
  if ((geo == (double)COUNTY || geo == (double)STATE) && d == Datatype && pos >= 0 && pos < division_count(d) &&
      pos == std::floor(pos)) {
    Pinned = (int)pos;
    PinnedGeo = d;
  }
  *entry = {-1, 0, 0, 0, 0};
}

long decode_fixed_state(const std::vector<unsigned char>& img) {
  const unsigned char* p = img.data();
  Savemsg = le_get_i32(p);
  const int n = le_get_i32(p + 4);
  allocstats(n);
  for (int i = 0; i < n; i++) decode_statnamerec(p + SIM_HEAD_BYTES + STATNAMEREC_BYTES * i, &Stats.list[i]);
  Stats.numstats = n;
  const long a = SIM_HEAD_BYTES + (long)STATNAMEREC_BYTES * n;
  p += a;
  Datatype = (Division)le_get_i32(p + OFF_DATATYPE);
  for (int s = 0; s < NUM_SLOTS; s++) {
    decode_rank(p + OFF_VARSTATS + RANK_BYTES * s, &VarStats[s]);
    decode_rank(p + OFF_SAVESTATS + RANK_BYTES * s, &SaveStats[s]);
  }
  DrawPulls = le_get_i32(p + OFF_DRAWPULLS);
  DataLoaded = le_get_i32(p + OFF_DATALOADED);
  ModelRun = le_get_i32(p + OFF_MODELRUN);
  StateBorder = le_get_i32(p + OFF_STATEBORDER);
  // Counts the chosen slots into NumRankStats, dropping any the catalogue
  // lacks (a file written while such slots were kept).
  drop_slots_past_catalogue();
  std::memcpy(DecadeColors, p + OFF_DECADECOLORS, NUM_COUNTIES);
  std::memcpy(ModelColors, p + OFF_MODELCOLORS, NUM_COUNTIES);
  for (int i = 0; i < NUM_COUNTIES; i++) {
    ModelValues[i] = le_get_f64(p + OFF_MODELVALUES + 8 * i);
    DecadeValues[i] = le_get_f64(p + OFF_DECADEVALUES + 8 * i);
  }
  for (int i = 0; i < NUM_MODELSTATS; i++)
    decode_modelstruct(p + OFF_MODELSTATS + MODELSTRUCT_BYTES * i, &modelstats[i]);
  take_pin(&modelstats[PIN_ENTRY]);
  decode_decademig(p + OFF_DECADEMIG, &DecadeMig);
  Khat = le_get_f64(p + OFF_KHAT);
  std::memcpy(DecadeString, p + OFF_DECADESTRING, BIGSTRING_LEN);
  DecadeNumber = le_get_i32(p + OFF_DECADENUMBER);
  // The screen shows the saved decade, or none for a state saved before any
  // decade was chosen, whatever was loaded before in this run.
  FirstDataLoaded = DataLoaded ? 1 : 0;
  return a;
}
