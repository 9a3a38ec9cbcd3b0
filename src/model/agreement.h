// Spearman's rank correlation between the decade and the model ranking.
#pragma once

#include "common/types.h"
#include "model/progress.h"

extern double Khat;  // agreement of the last run

// Renumbers both rankings in place over the positions with data in both
// ModelValues and DecadeValues and returns Spearman's coefficient. Fewer
// than two such positions end the program. Reports progress ("matchmsg",
// then each position).
double correlation(int* realclass, int* studentclass, Division StatsType, Progressfunc progress);
