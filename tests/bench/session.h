// The program brought up in-process for the benchmarks: a temporary copy of
// the shipped run folder, the configuration, the interface on the headless
// surface, the logs, the geography and both map pictures - the start-up
// sequence without the event loop.
#pragma once

// Copies data/ to a temporary folder, enters its BIN/ and starts the
// program there. Returns false (with a line on stderr) when it cannot.
bool start_session();

// Removes the temporary folder.
void end_session();

// Loads the 1970s for counties through the decade command.
void load_seventies();

// Chooses the three benchmark statistics through the pick list and its
// done command, so the pull window and the run button are set as a
// student would leave them.
void choose_three_stats();

// Catalogue indexes of the three statistics (January temperature, natural
// amenities, unemployment in the shipped 1970s catalogue).
constexpr int BENCH_STATS[3] = {3, 9, 10};
// Their targets and importances as slider positions (0..1).
constexpr double BENCH_TARGETS[3] = {0.7, 0.6, 0.2};
constexpr double BENCH_WEIGHTS[3] = {0.9, 0.5, 0.3};

// How often the program has asked the display for its events so far (SDL
// calls that read the window system's queue); -1 on the headless surface.
long display_asks();
