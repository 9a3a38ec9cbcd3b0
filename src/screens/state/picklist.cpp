// Which statistics the pick list offers.
#include "screens/state/picklist.h"

#include "model/catalogue.h"
#include "screens/state/state.h"

bool active_for_datatype(const Statnamerec& s) { return Datatype == STATE ? s.state_act != 0 : s.county_act != 0; }

// Counts active statistics only: with catalogue indexes 0, 2 and 5 active, item 1 gives 2 and item
// 3 gives -1.
int activestat(int itemnum) {
  int counted = 0;
  for (int i = 0; i < Stats.numstats; i++) {
    if (!active_for_datatype(Stats.list[i])) continue;
    if (counted == itemnum) return i;
    counted++;
  }
  return -1;
}
