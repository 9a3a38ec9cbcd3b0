// Names in the folder of the files a user keeps (Userpath of the settings).
#pragma once

#include <string>

// out (a BigString) = Userpath + name; 0 (out empty) when that does not fit.
int userfile(char* out, const char* name);

// The folder Userpath names, absolute, for telling the user where a file went.
std::string userfolder();
