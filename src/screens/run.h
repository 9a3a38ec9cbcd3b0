// The run command, the progress window "CalcStatus" and the agreement field.
#pragma once

// The run button's command; always 1.
int runmodel();
extern int RunsMade;  // runs so far: a run and a change of the choice may come in one event

// Fills modelstats from the chosen slots of VarStats.
void loadmodelstats();

// Drops the chosen statistics the loaded catalogue lacks (the 1950s have
// fewer statistics than later decades) and closes the gaps, so the pull
// window shows every chosen slot. Logged: each drop goes to the error log.
void drop_slots_past_catalogue(bool logged = true);

// With msgname: opens the progress window showing that named message
// (numcomplete is not used). Without: grows the bar to numcomplete of the
// geography's positions, and closes the window at the last position.
void update_calcstat_window(int numcomplete, const char* msgname);

// Shows Khat ("%.3lf") in the field "corrfield" of "map2".
void writekhat();

// The progress bar's drawn width; 0 when the window opens.
extern int oldbarwd;

// The records of the decade and geography on show, read again when a loaded
// simulation file left the table holding another decade's.
struct DecadeTable;
const DecadeTable* decade_records();
