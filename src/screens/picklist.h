// The pick list: choosing up to five statistics of the loaded catalogue.
#pragma once

#include "model/geography.h"
#include "model/records.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"

int getvars();
int pickdone();
int pickcancel();
int picknext();
int pickprev();
int clearallvars();
int draggetpick(int x, int y, int status);
// Copies the five slots and recounts NumRankStats from dest.
void CopyRankStats(Rank* dest, const Rank* source);
// Catalogue index of list item itemnum (statistics active for Datatype).
int activestat(int itemnum);
