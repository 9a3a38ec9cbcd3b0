// Screen dumps: the whole 640x480 screen to a new numbered picture file.
#pragma once

#include <cstdio>

#include "common/types.h"

// fname holds the base name on entry and, once a file was created, the full
// name on return (room for BIGSTRING_LEN characters). The first free name of
// base + "00".."99" + extension is used; an existing file is never touched.
// filetype is a GraphicsFileType. 1 on success, 0 on failure (logged).
int VLdumpscreen(char* fname, int filetype);

// The writers on the screen, with progress marks at both edges of each row,
// the drawing colour and current window restored afterwards, and a redraw on
// success. 1 or 0.
int VLPscreen_to_bmp(FILE* outfile);
int VLPscreen_to_ps(FILE* outfile, int use_color);
int VLPscreen_to_png(FILE* outfile);
int VLPscreen_to_gif();  // closes the file that GIF_Create opened
