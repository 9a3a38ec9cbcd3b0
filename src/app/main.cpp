// Entry point: the same program runs in an SDL window or on a scripted
// headless surface, depending on the backend it is linked with.
#include "app/startup.h"

int main(int argc, char** argv) {
  VLPstartargs args = {argc, argv};
  return WinMain(&args);
}
