// The fixed part of a simulation file as data: encoded from the state,
// checked, and decoded into the state. The window-state block that follows
// it and the checks against the interface are the loading command's
// (screens/simfile.cpp).
#pragma once

#include <vector>

// Head, catalogue and fixed fields of the current state.
std::vector<unsigned char> encode_state();

// Checks of the fixed part p (after the catalogue): the pull window's slots
// and the model's entries; every number a run or a map reads; the decade.
bool slots_are_sound(const unsigned char* p);
bool numbers_are_bounded(const unsigned char* catalogue, int n, const unsigned char* p);
bool decade_is_sound(const unsigned char* p);
// What cannot be true of a file that passed them, or null: an agreement
// outside -1..1, a model's importance or target outside its range; and, for
// a file with a decade, a catalogue that is not its data file's (count,
// labels, units, net migration limits) or decade values outside them.
const char* values_problem(const unsigned char* p);
const char* catalogue_problem(const unsigned char* catalogue, int n, const unsigned char* p);

// The 3139 doubles of a value array in the file.
void values_of(const unsigned char* at, double* values);

// Sets the state from a file image the checks passed: catalogue, slots,
// flags, maps, values, the model's parameters and result, the decade.
// Returns the offset of the window-state block.
long decode_fixed_state(const std::vector<unsigned char>& img);
