// Painting the slot dialog "simfiles" and its question "simask".
#pragma once

#include <string>
#include <vector>

struct SlotSummary;

// "1970s, counties, agreement 0.412".
std::string describe(const SlotSummary& s);
// The names joined with commas.
std::string joined(const std::vector<std::string>& names);
// The dialog's title and folder line; the question's text (announce: its
// words go to a screen reader too, not on a repaint).
void show_title();
void show_question(bool announce = false);
// Repaints the dialog and the question while they are up.
void redrawslots();
