// A place's story: its net migration in every decade of the data set, read
// from the decades' data files of its geography the first time it is asked.
#pragma once

#include "common/types.h"
#include "model/decades.h"

struct PlaceStory {
  double value[NUM_DECADES];  // percent, by decade item; NO_DATA where the decade has none
};

// The story of position pos of geography geo. A decade whose file cannot be
// read, or whose line for the place is faulty, reads NO_DATA: the story never
// stops the program (the decade's own load reports the file's faults).
PlaceStory place_story(int pos, Division geo);
