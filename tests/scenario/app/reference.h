// What the screen should show, made in this process: the shipped interface's
// palette, messages and a few of its windows loaded on the headless surface,
// drawn by the library, and the agreement number recomputed by the model
// code from a saved simulation's slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenario.h"

// Pixels of the message window showing help message m.
std::vector<uint32_t> expected_message(int m);

// Pixels of the alert window listing the named messages.
std::vector<uint32_t> expected_alert(const std::vector<std::string>& names);

// Pixels of the agreement field of "map2" showing khat.
std::vector<uint32_t> expected_khat_field(double khat);

// Pixels of line k (0, 1 ..) of the scatter plot's information field showing text.
std::vector<uint32_t> expected_scatter_line(int line, const std::string& text);

// Khat of a model run on the shipped data with the file's geography,
// decade and slots.
double recomputed_khat(const SimFile& sim);
