// Screen dumps: the whole 640x480 screen to a new numbered picture file.
#pragma once

#include <cstdio>
#include <string>

#include "common/types.h"

// fname holds the base name on entry and, once a file was created, the full
// name on return (room for BIGSTRING_LEN characters). The first free name of
// base + "00".."99" + extension is used; an existing file is never touched.
// filetype is a GraphicsFileType. 1 on success, 0 on failure (logged).
int VLdumpscreen(char* fname, int filetype);

// The reasons of VLdumpscreen_as beside errno values.
constexpr int DUMP_NO_FREE_NUMBER = -1;  // base + "00".."99" are all taken
constexpr int DUMP_BAD_TYPE = -2;        // filetype names no format

// VLdumpscreen for a base name of any length: written gets the name the
// picture has (or would have had), error the reason of a failure (an errno
// or one of the two above). Either may be null. 1 or 0.
int VLdumpscreen_as(const std::string& base, int filetype, std::string* written, int* error);

// What a user is told for a failure's reason.
std::string VLdump_failure_text(int error);

// The writers on the screen, with progress marks at both edges of each row,
// the drawing colour and current window restored afterwards, and a redraw on
// success. 1 or 0.
int VLPscreen_to_bmp(FILE* outfile);
int VLPscreen_to_ps(FILE* outfile, int use_color);
int VLPscreen_to_png(FILE* outfile);
int VLPscreen_to_gif(FILE* outfile);
