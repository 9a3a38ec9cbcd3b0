// The alerts about the files a user keeps: each names the file and the
// folder it is in. AlertNumber says which alert is up (0 none).
#pragma once

#include <string>
#include "screens/state/state.h"

enum FileAlert {
  ALERT_NOT_LOADED = 1,      // a simulation could not be loaded
  ALERT_SAVED = 2,           // a simulation was saved
  ALERT_NOT_SAVED = 3,       // a simulation could not be saved
  ALERT_LOG_FAILED = 4,      // a run could not be added to the experiment log
  ALERT_EXPORTED = 5,        // the places were exported
  ALERT_NOT_EXPORTED = 6,    // the export failed
  ALERT_NOT_TAKEN = 7,       // a file handed in (uploaded) is no simulation that loads
  ALERT_DECADE_REFUSED = 8,  // a decade's data file is damaged; the session goes on without it
};

// The line of an alert that says why a file could not be written or read,
// for the errno FileErrorOnShow: another instance holding the file's lock
// past the wait, or a symbolic link in its place; fallback otherwise.
std::string file_reason_line(int error, const std::string& fallback);

// Raises (or, on a repaint, redraws) the alert of AlertNumber.
void raisefilealert();

// "in the folder ..." at x, y of the current window, the folder's start cut
// off when the whole would not fit in the window.
void writefolderline(int x, int y);

// Where the user's files are, as the alerts say it: "in the folder" and the
// folder, or the platform's own words when it has no folder to show.
std::string folder_line();
