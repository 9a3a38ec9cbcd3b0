// Where the 640x480 surface goes in a window of any size, and back: the
// largest picture of the surface's shape that fits, centred, with a frame
// around it; the whole-number factor the surface is first enlarged by before
// the smooth step down to the picture's size ("sharp bilinear"); the window
// size to open with; the surface pixel under a window point. Plain arithmetic,
// no window system: the SDL backend draws with it and the tests check it.
#pragma once

struct VLPrect {
  int x, y, w, h;
};

struct VLPview {
  VLPrect picture;  // where the surface is drawn, in output pixels; empty for an empty output
  int factor;       // whole-number enlargement before the smooth step, 1.. the most asked for
  bool exact;       // the picture is the surface times a whole number: nearest pixels only, no smoothing
};

// The view of the surface in an output of out_w x out_h pixels, the
// enlargement held to at most max_factor (the largest texture the renderer
// takes; at least 1).
VLPview VLPfit_view(int out_w, int out_h, int max_factor);

// The surface pixel under window point (x, y): the window is win_w x win_h in
// the units of its mouse events and out_w x out_h in output pixels (more on a
// high-density screen). A point on the frame is clamped to the nearest edge
// pixel, so the result is always inside 0..639, 0..479.
void VLPsurface_point(const VLPview& view, int win_w, int win_h, int out_w, int out_h, int x, int y, int* sx, int* sy);

// The client size of a new window on a desktop whose usable area is
// usable_w x usable_h (0 x 0: not known). asked 1..VLP_MAX_WINDOW_SCALE: that
// whole scale, or the largest smaller one that fits (*fell_back then says
// so); 0: the largest size up to 3 times that fits, a whole scale when one
// comes near (pixel for pixel), else in between. Never below 640x480.
struct VLPwindow_size {
  int w, h;
  int scale;       // the whole scale it is, or 0 for a size in between
  bool fell_back;  // a scale was asked for and did not fit
};
VLPwindow_size VLPstart_window_size(int asked, int usable_w, int usable_h);
