// A small program over the platform alone, for the backend tests: it paints
// a known picture, marks each left-button press with a square and writes
// every event it receives, one a line ("type key x y ms"), to the file named
// by CV_PROBE_LOG. Key 'b' rings the bell, Control-Q quits.

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace {

// Components 0..63; the tests read the picture's colours back through these.
const unsigned char kProbeColors[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
constexpr int BACKGROUND = 1;
constexpr int MARK = 12;
constexpr int MARK_HALF = 5;  // the mark is 11 x 11 around the press

void paint() {
  VLsetcolor(BACKGROUND);
  VLPfill_rect(0, 0, Maxx, Maxy);
  VLsetcolor(15);
  VLPframe_rect(10, 10, 620, 460);
  char label[] = "probe";
  VLPdraw_string(20, 30, label);
}

}  // namespace

int main(int argc, char** argv) {
  VLPstartargs args = {argc, argv};
  VLPinit_system("Corvenna", &args);
  for (int i = 0; i < 16; i++)
    for (int c = 0; c < 3; c++) Interface_Palette[3 * i + c] = kProbeColors[i][c];
  VLPinit_palette(Interface_Palette, 16);
  const char* path = std::getenv("CV_PROBE_LOG");
  FILE* log = path != nullptr ? std::fopen(path, "w") : nullptr;
  VLPstart_timer();
  VLEvent ev;
  for (;;) {
    VLPnext_event(&ev);
    if (log != nullptr) {
      std::fprintf(log, "%d %d %d %d %d\n", ev.type, ev.key, ev.mousex, ev.mousey, (int)VLPread_timer());
      std::fflush(log);
    }
    if (ev.type == EV_EXPOSE) paint();
    if (ev.type == EV_MOUSEDOWN) {
      VLsetcolor(MARK);
      VLPfill_rect(ev.mousex - MARK_HALF, ev.mousey - MARK_HALF, 2 * MARK_HALF + 1, 2 * MARK_HALF + 1);
    }
    if (ev.type == EV_KEY && ev.key == 'b') VLbell();
    if (ev.type == EV_KEY && ev.key == 17) VLquit(nullptr);
  }
}
