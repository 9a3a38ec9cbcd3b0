// The progress window "CalcStatus" and the agreement field.
#pragma once

// With msgname: opens the progress window showing that named message
// (numcomplete is not used). Without: grows the bar to numcomplete of the
// geography's positions, and closes the window at the last position.
void update_calcstat_window(int numcomplete, const char* msgname);

// Shows Khat ("%.3lf") in the field "corrfield" of "map2".
void writekhat();
// Hands "Agreement 0.290" (the agreement as the map shows it) to a screen reader.
void announcekhat();
