// Choosing and loading a decade: catalogue, net migration, decade map classes.
#pragma once

#include "common/types.h"
#include "model/decades.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"


// Loads decade item itemnumber (taken modulo NUM_DECADES, negatives wrap) for
// Datatype; with this_funcs_decision set, an unchanged decade is not
// reloaded. Returns 1; 0 when the decade's data file is damaged, which an
// alert then says, with nothing else changed.
int getdecadeitem(int itemnumber, int this_funcs_decision);
// The same where the slots' targets were set for geography from (a switch
// of geography): each keeps its value in the new range, clamped to its ends.
int loaddecade(int itemnumber, int this_funcs_decision, Division from);

// The decade menu's command: the item name's second character is the item digit.
int handledecademenu(const char* itemName);

// The step buttons' commands.
int incdecade();
int decdecade();

// Reads the net migration of decade item decnumber into DecadeValues,
// classifies it into DecadeColors and redraws the screen.
void getdecadecolors(int decnumber, Division datatype);
