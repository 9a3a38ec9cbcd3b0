// The pull window: a target and an importance slider per chosen statistic.
#pragma once

constexpr int SLOT_ROWS = 3;  // rows of a slot: its label, the target slider, the importance slider

// A field of the interface file, window-relative.
struct Field {
  int x, y, wd, ht, color;
};
Field field(const char* name);

// Paints the pull window from the slots.
void drawpull();
double drawslider(int x, int y, int width, int height, int scolor, int barcolor, int position, int tickmark,
                  int tickcolor);
void drawtargetslider(int statindex, int position, int slot);
void drawimpslider(int statindex, int position, int slot);
void writeslideval(int x, int y, int wd, int stat, double pos, double weight);
double getmeanposition(double datamean, double datamin, double datamax);
