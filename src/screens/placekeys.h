// "Find a place": typing a name, pinning the first place that has it.
#pragma once

// Starts taking the keys typed: the name grows in the message window; Enter
// pins the first place whose name starts with it (else holds it), counties
// or states, the map's geography first; Esc stops. Each returns 1.
int findplace();
int findgo();
int findcancel();
// A key typed while it takes them: a character, Backspace, Enter (find); 0
// for a key it does not take.
int findtype(int key);
