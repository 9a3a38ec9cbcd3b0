// Provisional entry point until the application start-up lands: opens the window, draws a test picture, runs the event loop.

#include "platform/platform.h"

namespace {

// Sixteen colours, components 0..63.
const unsigned char kColors[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

void draw_picture() {
  VLPset_clip_rect(0, 0, Maxx, Maxy);
  VLsetcolor(7);
  VLPfill_rect(0, 0, Maxx, Maxy);
  for (int i = 0; i < 16; i++) {
    VLsetcolor(i);
    VLPfill_rect(20 + 36 * i, 40, 30, 30);
  }
  VLsetcolor(15);
  VLPline(20, 100, 620, 100);
  VLsetcolor(0);
  VLPframe_rect(20, 120, 600, 300);
  VLsetcolor(1);
  VLPfill_ellipse(60, 160, 200, 120);
  char title[] = "Corvenna platform test";
  VLsetcolor(0);
  VLsetfont(LARGE);
  VLPdraw_string(20, 30, title);
}

}  // namespace

int main(int argc, char** argv) {
  VLPstartargs args = {argc, argv};
  VLPinit_system("Corvenna", &args);
  for (int i = 0; i < 16; i++)
    for (int c = 0; c < 3; c++) Interface_Palette[3 * i + c] = kColors[i][c];
  VLPinit_palette(Interface_Palette, 16);
  VLEvent ev;
  for (;;) {
    VLPnext_event(&ev);
    if (ev.type == EV_EXPOSE) draw_picture();
    if (ev.type == EV_MOUSEDOWN) {
      VLsetcolor(12);
      VLPfill_rect(ev.mousex - 3, ev.mousey - 3, 7, 7);
    }
    if (ev.type == EV_KEY && ev.key == 17) VLquit(nullptr);
  }
}
