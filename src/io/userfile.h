// Names in the folder of the files a user keeps (Userpath of the settings).
#pragma once

#include <string>

// Userpath + name.
std::string userfile(const char* name);

// The folder Userpath names, absolute, for telling the user where a file went.
std::string userfolder();
