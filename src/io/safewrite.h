// Writing the files a user keeps so that a failure never leaves a torn or
// half-written file behind: a line is appended whole or not at all, and a
// file is replaced in one rename once its new contents are on disk.
#pragma once

#include <cstddef>
#include <string>

// Appends text (one or more whole lines) to path in a single write, creating
// the file (0666 less the umask) with header first when it is missing or
// empty, under an exclusive lock of the file itself. A short write is cut
// back off; a symbolic link at path is refused (ELOOP); a lock another
// instance keeps past the wait fails with EWOULDBLOCK. 1 on success; 0 with
// errno set on failure.
int append_whole(const char* path, const std::string& header, const std::string& text);

// Replaces path by bytes through replace_file (io/safefile.h): a temporary
// file beside it, written, flushed to disk and renamed over the old one. On
// failure the old file is untouched and the temporary one removed. 1 on
// success; 0 with errno set on failure.
int replace_whole(const char* path, const void* bytes, size_t size);
