// Drawing map pictures into the current window, row by row, with a colour
// callback per code.
#pragma once

#include <cstdio>

#include "io/picture.h"

// The picture from its (offx, offy) into the rectangle at (x, y), every
// picture pixel scale window pixels wide and high.
void VLwdrawpict(const VLPicture* pic, int x, int y, int wd, int ht, int offx, int offy, int scale,
                 VLpictcolorfunc user_func);
// The same straight from an open picture file.
void VLwdrawfilepict(FILE* fp, int x, int y, int wd, int ht, int offx, int offy, VLfilecolorfunc user_func);
