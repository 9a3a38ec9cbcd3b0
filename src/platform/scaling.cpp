#include "platform/scaling.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace {

constexpr int MAX_AUTO_SCALE = 3;  // largest size chosen when none is asked for
constexpr int TITLE_BAR = 40;      // room kept above the client area for the window's title bar
constexpr int NEAR_WHOLE = 160;  // a fit less than a quarter of the surface's width past a whole scale takes that scale

}  // namespace

VLPview VLPfit_view(int out_w, int out_h, int max_factor) {
  VLPview v = {{0, 0, 0, 0}, 1, false};
  if (out_w <= 0 || out_h <= 0) return v;
  // Width-bound when out_w / out_h <= 4 / 3; the other side is rounded to the
  // nearest pixel.
  int w, h;
  if ((long)out_w * VLP_HEIGHT <= (long)out_h * VLP_WIDTH) {
    w = out_w;
    h = (int)(((long)out_w * VLP_HEIGHT * 2 + VLP_WIDTH) / (2L * VLP_WIDTH));
  } else {
    h = out_h;
    w = (int)(((long)out_h * VLP_WIDTH * 2 + VLP_HEIGHT) / (2L * VLP_HEIGHT));
  }
  w = std::clamp(w, 1, out_w);
  h = std::clamp(h, 1, out_h);
  v.picture = {(out_w - w) / 2, (out_h - h) / 2, w, h};
  v.factor = std::clamp((w + VLP_WIDTH - 1) / VLP_WIDTH, 1, std::max(max_factor, 1));
  const int whole = w / VLP_WIDTH;  // a whole scale is drawn pixel for pixel whatever the factor
  v.exact = whole >= 1 && w == VLP_WIDTH * whole && h == VLP_HEIGHT * whole;
  return v;
}

void VLPsurface_point(const VLPview& view, int win_w, int win_h, int out_w, int out_h, int x, int y, int* sx, int* sy) {
  const VLPrect& p = view.picture;
  if (p.w <= 0 || p.h <= 0 || win_w <= 0 || win_h <= 0) {
    *sx = *sy = 0;
    return;
  }
  // The centre of the window pixel, in output pixels, then in surface pixels.
  const double ox = (x + 0.5) * out_w / win_w - p.x;
  const double oy = (y + 0.5) * out_h / win_h - p.y;
  *sx = std::clamp((int)std::floor(ox * VLP_WIDTH / p.w), 0, VLP_WIDTH - 1);
  *sy = std::clamp((int)std::floor(oy * VLP_HEIGHT / p.h), 0, VLP_HEIGHT - 1);
}

VLPwindow_size VLPstart_window_size(int asked, int usable_w, int usable_h) {
  asked = std::clamp(asked, 0, VLP_MAX_WINDOW_SCALE);
  const bool known = usable_w > 0 && usable_h > 0;
  const int room_w = usable_w, room_h = usable_h - TITLE_BAR;
  auto whole = [](int scale, bool fell_back) {
    return VLPwindow_size{VLP_WIDTH * scale, VLP_HEIGHT * scale, scale, fell_back};
  };
  if (asked > 0) {
    if (!known) return whole(asked, false);
    int scale = asked;
    while (scale > 1 && (VLP_WIDTH * scale > room_w || VLP_HEIGHT * scale > room_h)) scale--;
    return whole(scale, scale < asked);
  }
  if (!known) return whole(MAX_AUTO_SCALE, false);
  const VLPview fit = VLPfit_view(room_w, room_h, 1);
  const int w = fit.picture.w;
  if (w >= VLP_WIDTH * MAX_AUTO_SCALE) return whole(MAX_AUTO_SCALE, false);
  if (w < VLP_WIDTH) return whole(1, false);
  const int n = w / VLP_WIDTH;
  if (w < VLP_WIDTH * n + NEAR_WHOLE) return whole(n, false);
  return {w, fit.picture.h, 0, false};
}
