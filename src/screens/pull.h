// The pull window: a target and an importance slider per chosen statistic.
#pragma once

// Interface of the pull window's sliders. During a full repaint, redraw_all() calls setpull() only
// while DrawPulls is set and the scatter plot is closed; an open plot is redrawn in its place.
void setpull();
double drawslider(int x, int y, int width, int height, int scolor, int barcolor, int position, int tickmark,
                  int tickcolor);
void drawtargetslider(int statindex, int position, int slot);
void drawimpslider(int statindex, int position, int slot);
void writeslideval(int x, int y, int wd, int stat, double pos, double weight);
double getmeanposition(double datamean, double datamin, double datamax);
int dragpull(int x, int y, int status);
void changetargetbypixel(int n);
void changeimpbypixel(int n);
int inctarget();
int dectarget();
int incimp();
int decimp();
