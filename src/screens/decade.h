// Choosing and loading a decade: catalogue, net migration, decade map classes.
#pragma once

#include "common/types.h"

constexpr int NUM_DECADES = 4;  // items 0..3: the 1950s .. the 1980s

extern BigString DecadeString;  // DecadeNumber as text: "50" .. "80"

// Loads decade item itemnumber (taken modulo 4, negatives wrap) for
// Datatype; with this_funcs_decision set, an unchanged decade is not
// reloaded. Returns 1.
int getdecadeitem(int itemnumber, int this_funcs_decision);

// The decade menu's command: the item name's second character is the item digit.
int handledecademenu(const char* itemName);

// The step buttons' commands.
int incdecade();
int decdecade();

// Reads the net migration of decade item decnumber into DecadeValues,
// classifies it into DecadeColors and redraws the screen.
void getdecadecolors(int decnumber, Division datatype);

// Writes "19<decade>'s" into the field fieldstring.
void writedecade(const char* fieldstring);

// Gives the decade status field the busy (1) or normal (0) look and
// rewrites the decade label when a decade is loaded.
void setdecadelook(int busy);
// Only puts that look's colours into the three decade-field globals, for a
// repaint to draw.
void setdecadelookcolors(int busy);
