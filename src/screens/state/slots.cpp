// The pull window's slots and what is decided from them.
#include "screens/state/slots.h"

#include <cstdio>
#include <cstring>

#include "io/log.h"
#include "model/catalogue.h"
#include "model/scoring.h"
#include "model/targets.h"
#include "screens/state/state.h"

// Empty slots until the pick list fills them.
#define EMPTY_SLOT \
  { -1, 1.0, 0.0, 1.0, 0.5, 0, 0 }
Rank VarStats[NUM_SLOTS] = {EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};
Rank SaveStats[NUM_SLOTS] = {EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};
int NumRankStats = 0;
#undef EMPTY_SLOT

// Asked for -1, it finds the first empty slot.
int rankslot(int stat) {
  for (int slot = 0; slot < NUM_SLOTS; slot++)
    if (VarStats[slot].stat == stat) return slot;
  return NUM_SLOTS;
}

void loadmodelstats() {
  // e counts the entries filled, so skipped slots leave no gap and an entry's number can differ
  // from its slot's.
  int e = 0;
  for (int slot = 0; slot < NUM_SLOTS; slot++) {
    const Rank* r = &VarStats[slot];
    if (r->stat == -1) continue;
    if (r->stat < 0 || r->stat >= Stats.numstats) continue;  // dropped as its decade loaded
    const Statnamerec* s = &Stats.list[r->stat];
    Modelstruct* m = &modelstats[e++];
    m->stat = r->stat;
    m->min = Datatype == COUNTY ? s->cntymin : s->stmin;
    m->max = Datatype == COUNTY ? s->cntymax : s->stmax;
    m->target = target_value(r->target, m->min, m->max);
    m->weight = r->weight;
  }
  // Marks the remaining entries unused, or statistics of an earlier, longer choice would stay in
  // the model.
  for (; e < MAX_MODEL_STATS; e++) modelstats[e].stat = -1;
}

void drop_slots_past_catalogue(bool logged) {
  int kept = 0;
  for (int slot = 0; slot < NUM_SLOTS; slot++) {
    // The slots are packed in place: kept never passes slot, so a write cannot overwrite a slot
    // still to be read. Indices 7, -1, 12 become 7, 12 and an empty slot.
    const Rank r = VarStats[slot];
    if (r.stat == -1) continue;
    if (r.stat < 0 || r.stat >= Stats.numstats) {
      if (logged) VLelog(0, "Statistic %d of slot %d is not in this decade's catalogue; dropped\n", (int)r.stat, slot);
      continue;
    }
    VarStats[kept++] = r;
  }
  // Only stat marks a slot empty; its other fields keep their old contents.
  for (int slot = kept; slot < NUM_SLOTS; slot++) VarStats[slot].stat = -1;
  NumRankStats = kept;
}

TargetMoves TargetsMoved = {};

void stat_range(const Statnamerec& s, Division geo, double* lo, double* hi) {
  *lo = geo == STATE ? s.stmin : s.cntymin;
  *hi = geo == STATE ? s.stmax : s.cntymax;
}

// Must run while the old catalogue is still loaded, since it reads labels and ranges from Stats;
// follow_labels then runs after the new one is in. A slot that is empty or past the catalogue
// keeps an empty label, which follow_labels skips.
SlotLabels chosen_labels(Division geo) {
  SlotLabels l = {};
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s < 0 || s >= Stats.numstats) continue;
    std::snprintf(l.label[k], STAT_TEXT_LEN, "%s", Stats.list[s].slabel);
    stat_range(Stats.list[s], geo, &l.lo[k], &l.hi[k]);
  }
  return l;
}

void follow_labels(const SlotLabels& l) {
  TargetsMoved.n = 0;
  for (int k = 0; k < NUM_SLOTS; k++) {
    if (VarStats[k].stat < 0 || !l.label[k][0]) continue;
    // numstats doubles as "not found": it is one past the last valid index, so a statistic without
    // a match is left where drop_slots_past_catalogue removes it.
    int found = Stats.numstats;
    for (int i = 0; i < Stats.numstats && found == Stats.numstats; i++)
      if (std::strcmp(Stats.list[i].slabel, l.label[k]) == 0) found = i;
    VarStats[k].stat = found;
    if (found == Stats.numstats) continue;
    const Statnamerec& s = Stats.list[found];
    double lo, hi;
    stat_range(s, Datatype, &lo, &hi);
    // The old range comes from the saved labels and the new one from the loaded catalogue, because
    // the stored fraction means a different value in each.
    const CarriedTarget t = carry_target(VarStats[k].target, l.lo[k], l.hi[k], lo, hi);
    VarStats[k].target = t.fraction;
    if (!t.clamped) continue;
    // Each slot adds at most one move, so n stays within the NUM_SLOTS entries of the arrays.
    const int m = TargetsMoved.n++;
    std::snprintf(TargetsMoved.label[m], STAT_TEXT_LEN, "%s", s.slabel);
    std::snprintf(TargetsMoved.units[m], STAT_TEXT_LEN, "%s", s.units);
    TargetsMoved.end[m] = t.clamped;
    TargetsMoved.value[m] = target_value(t.fraction, lo, hi);
  }
}

void CopyRankStats(Rank* dest, const Rank* source) {
  NumRankStats = 0;
  for (int s = 0; s < NUM_SLOTS; s++) {
    dest[s] = source[s];
    if (dest[s].stat != -1) NumRankStats++;
  }
}
