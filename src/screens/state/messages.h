// The hints of the message window: help message m is the interface file's
// messages "hm<m>0" to "hm<m>2". The numbers are stored in simulation files
// (the hint to show again), so they are fixed.
#pragma once

enum HelpMessage {
  HM_WELCOME = 1,             // start-up: choose a decade
  HM_PICK = 2,                // the pick list is up
  HM_CHOOSE_DECADE = 3,       // the Decade... button
  HM_RUNNING = 5,             // the model runs
  HM_DECADE_FIRST = 6,        // Run (or an export) before a decade was loaded
  HM_STATS_FIRST = 7,         // Run pressed before statistics were chosen
  HM_LOADING = 8,             // a decade loads
  HM_CHOOSE_STATS = 9,        // a decade is loaded: choose statistics
  HM_DIALOG = 10,             // a dialog waits for its button
  HM_NO_DECADE_TO_PICK = 11,  // Statistics... pressed before a decade was loaded
  HM_SET_SLIDERS = 12,        // statistics chosen: set the sliders and run
  HM_GEOGRAPHY = 13,          // the county/state switch
  HM_QUIT = 14,               // the quit question
  HM_DUMP = 15,               // the screen-dump dialog
  HM_DUMP_FORMAT = 16,        // the picture format popup
  HM_MENU = 17,               // a menu is open
  HM_QUIT_NOTHING_LOST = 31,  // the quit question while every run is saved
};
