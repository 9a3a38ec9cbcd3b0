// The run command.
#pragma once

#include "screens/state/records.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/progress.h"

// The run button's command; always 1.
int runmodel();
