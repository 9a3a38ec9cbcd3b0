// Which statistics the pick list offers: those of the loaded catalogue
// active for Datatype.
#pragma once

#include "model/records.h"

bool active_for_datatype(const Statnamerec& s);
// Catalogue index of list item itemnum (statistics active for Datatype).
int activestat(int itemnum);
