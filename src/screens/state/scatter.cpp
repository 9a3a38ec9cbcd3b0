// The scatter plot panel's state, closed to begin with.
#include "screens/state/scatter.h"

ScatterState ScatterPanel = {0, 0, -1, {}, 0, 0, {}, {}, {}};
