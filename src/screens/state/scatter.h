// The scatter plot panel's state: whether it is open, its horizontal axis,
// and where its dots are drawn (screens/views/scatter.cpp draws them).
#pragma once

#include "common/types.h"

constexpr int X_RANKS = -1;  // horizontal axis: the model's rank
constexpr int MARK = 10;     // side of the saved block around a marked dot

// What the panel shows and where its dots are drawn.
struct ScatterState {
  int open;                          // 1 while the panel is on the screen
  int xstat;                         // catalogue index on the horizontal axis, X_RANKS for ranks
  int marked;                        // position whose dot is outlined, -1 for none
  unsigned char saved[MARK * MARK];  // pixels under the outline
  int savedx, savedy;                // window position of the saved block
  int dotx[NUM_COUNTIES];            // window position of each shown place's dot
  int doty[NUM_COUNTIES];
  int hasdot[NUM_COUNTIES];  // 1 when the place has a dot
};
extern ScatterState ScatterPanel;
