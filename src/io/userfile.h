// Names in the folder of the files a user keeps (Userpath of the settings).
#pragma once

#include <string>

// Userpath + name.
std::string userfile(const char* name);

// The same into out (a BigString), or the bare name when the user's folder
// is the working folder and the whole does not fit; 0 (out empty) when
// neither fits.
int userfile_short(char* out, const char* name);

// The folder Userpath names, absolute, for telling the user where a file went.
std::string userfolder();
