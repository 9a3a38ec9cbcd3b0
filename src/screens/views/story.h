// A place's story on the screen: its net migration in every decade as a
// small bar chart in the message window, the decade on show framed.
#pragma once

#include "common/types.h"

// Draws the story of position pos of geography geo over the message window.
void draw_place_story(int pos, Division geo);

// Gives the message window back to the hint it held, when a story is on it.
void clear_place_story();
