// The pick list: choosing up to five statistics of the loaded catalogue.
#pragma once

#include "model/geography.h"
#include "model/records.h"
#include "screens/state/picklist.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"

int getvars();
int pickdone();
int pickcancel();
int picknext();
int pickprev();
int clearallvars();
int draggetpick(int x, int y, int status);
