// Loading an interface definition file inside a fuzz target, and releasing
// what a load (whole or cut short by a fatal end) allocated.
#pragma once

// Frees the tables of the last load, then loads file with the headless
// backend (an empty script). Fatal errors unwind as in fuzz_run.
void fuzz_load_interface(const char* file, int bstore, int graphmode);

// Frees every table, name and text the loader made and clears the globals.
void fuzz_free_interface();
