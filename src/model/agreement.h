// Spearman's rank correlation between the decade and the model ranking.
#pragma once

#include "common/types.h"

extern double Khat;  // agreement of the last run

// Renumbers both rankings in place over the positions with data in both
// ModelValues and DecadeValues and returns Spearman's coefficient. Fewer
// than two such positions end the program.
double correlation(int* realclass, int* studentclass, Division StatsType);

// Shows Khat ("%.3lf") in the field "corrfield" of "map2".
void writekhat();
