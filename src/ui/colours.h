// Colour names, aliases, the default palette and button label specials.
#pragma once

#include "ui/records.h"

constexpr int VL_NUM_STD_COLORS = 2;   // "black", "white": never changed
constexpr int VL_NUM_DFLT_COLORS = 6;  // indices 2..7, given up when the palette overflows

extern const char* const Std_Colorlist[VL_NUM_STD_COLORS + 1];
extern const char* const Dflt_Colorlist[VL_NUM_DFLT_COLORS + 1];
extern const unsigned char dflt_rgb[3 * (VL_NUM_STD_COLORS + VL_NUM_DFLT_COLORS)];

// Installs the eight default colours: names 0..7, list end at 8, currcolor 8.
void init_default_palette(char** colorlist, unsigned char* palette);

// Palette index of a colour name or alias while loading; fatal when undefined.
unsigned char convertcolor(char** alias, char** acolor, const char* color);
// The same at run time: 255 for an unknown name, 15 for an alias whose colour is missing.
unsigned char VLconvertcolor(const char* color);

// Removes backslash escapes from string in place; each escaped character is
// offered to func, which returns nonzero when it takes (and so removes) it.
typedef int (*VLspecialfunc)(char special, void* data);
void resolve_specials(char* string, VLspecialfunc func, void* data);
// Handler for button labels: "<", ">", "^", "v" set the button's arrow.
int button_text_specials(char special, void* butt);
