// Reads one member of a gzip-compressed tar archive into memory.
#pragma once

#include <string>

// The bytes of the first regular member whose name is member or ends in "/" + member;
// fails naming the archive when it is unreadable or holds no such member.
std::string tgz_member(const std::string& archive, const std::string& member);
