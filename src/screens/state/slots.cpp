// The pull window's slots and what is decided from them.
#include "screens/state/slots.h"

#include <cstdio>
#include <cstring>

#include "io/log.h"
#include "model/catalogue.h"
#include "model/scoring.h"
#include "screens/state/state.h"

// Empty slots until the pick list fills them.
#define EMPTY_SLOT \
  { -1, 1.0, 0.0, 1.0, 0.5, 0, 0 }
Rank VarStats[NUM_SLOTS] = {EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};
Rank SaveStats[NUM_SLOTS] = {EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};
int NumRankStats = 0;
#undef EMPTY_SLOT

int rankslot(int stat) {
  for (int slot = 0; slot < NUM_SLOTS; slot++)
    if (VarStats[slot].stat == stat) return slot;
  return NUM_SLOTS;
}

void loadmodelstats() {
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
    m->target = (m->max - m->min) * r->target + m->min;
    m->weight = r->weight;
  }
  for (; e < MAX_MODEL_STATS; e++) modelstats[e].stat = -1;
}

void drop_slots_past_catalogue(bool logged) {
  int kept = 0;
  for (int slot = 0; slot < NUM_SLOTS; slot++) {
    const Rank r = VarStats[slot];
    if (r.stat == -1) continue;
    if (r.stat < 0 || r.stat >= Stats.numstats) {
      if (logged) VLelog(0, "Statistic %d of slot %d is not in this decade's catalogue; dropped\n", (int)r.stat, slot);
      continue;
    }
    VarStats[kept++] = r;
  }
  for (int slot = kept; slot < NUM_SLOTS; slot++) VarStats[slot].stat = -1;
  NumRankStats = kept;
}

SlotLabels chosen_labels() {
  SlotLabels l = {};
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s >= 0 && s < Stats.numstats) std::snprintf(l.label[k], STAT_TEXT_LEN, "%s", Stats.list[s].slabel);
  }
  return l;
}

void follow_labels(const SlotLabels& l) {
  for (int k = 0; k < NUM_SLOTS; k++) {
    if (VarStats[k].stat < 0 || !l.label[k][0]) continue;
    int found = Stats.numstats;
    for (int i = 0; i < Stats.numstats && found == Stats.numstats; i++)
      if (std::strcmp(Stats.list[i].slabel, l.label[k]) == 0) found = i;
    VarStats[k].stat = found;
  }
}

void CopyRankStats(Rank* dest, const Rank* source) {
  NumRankStats = 0;
  for (int s = 0; s < NUM_SLOTS; s++) {
    dest[s] = source[s];
    if (dest[s].stat != -1) NumRankStats++;
  }
}
