// The two maps, their legend, the county/state switch's highlight and the version line.
#pragma once

#include "common/types.h"
#include "io/picture.h"
#include "screens/state/state.h"

// Paints one map into the current window from its picture and colour array.
int drawlittlemap(Division datatype, const char* field, unsigned char* Colors);
// The same, with every other pixel of each place left in the field's colour:
// a result that no longer matches the choice.
int drawfadedmap(Division datatype, const char* field, unsigned char* Colors);
// Classifies Values into Colors (palette 7..11), no data taking the colour of
// the map field MapName; leaves the ranks in Ranks.
void setcolors(unsigned char* Colors, const double* Values, const char* MapName, Division Datatype);
void drawlegend();
int redrawactualmap();
int redrawmodelmap();
void display_version();
void drawdatatypehighlight();
