// What the headless backend offers beside the platform contract.
#pragma once

// A script the backend cannot run ends the program with exit status 2. A
// test may take that end over with a handler that does not return (a fuzz
// target jumps back to its input); null gives the end back to exit.
typedef void (*VLPheadless_exitfunc)(int status);
void VLPheadless_set_exit_handler(VLPheadless_exitfunc handler);

// How often the program has read the clock (VLPread_timer and the timer's
// start) and asked to present (VLPpresent_if_due): a test counts what a pass
// of the program costs the display.
struct VLPheadless_calls {
  long clock_reads;
  long present_asks;
};
VLPheadless_calls VLPheadless_call_counts();
