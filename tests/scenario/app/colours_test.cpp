// The shipped palette as people with each common colour vision see it: the
// colours are simulated for protanopia, deuteranopia and tritanopia with the
// matrices of Machado, Oliveira and Fernandes (2009, severity 1, on linear
// sRGB) and compared by CIEDE2000 in CIELAB (D65).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

// Each test names palette colours; difference() looks them up in the shipped layout, takes both
// through seen() for one vision and hands the two Lab values to ciede2000(). The first test checks
// that formula alone, so the thresholds of the other two rest on a checked measure. Those two go
// through all of Visions and demand a least distance, 20 for the no-data colour and 40 for the
// focus ring.
const Layout& L = shipped_layout();

struct Lab {
  double L, a, b;
};

using Matrix = double[3][3];
struct Vision {
  const char* name;
  const Matrix* m;  // null: normal vision
};
const Matrix Protan = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
const Matrix Deutan = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
const Matrix Tritan = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
const Vision Visions[] = {
    {"normal", nullptr}, {"protanopia", &Protan}, {"deuteranopia", &Deutan}, {"tritanopia", &Tritan}};

// Undoes the sRGB encoding of one channel, 0 to 255, giving 0 to 1. The darkest values lie on a
// straight line: 10 is 0.0392 and gives 0.0030, while 11 already takes the power curve.
double linear(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Lab seen(uint32_t rgb, const Vision& v) {
  double c[3] = {linear((rgb >> 16) & 0xFF), linear((rgb >> 8) & 0xFF), linear(rgb & 0xFF)};
  if (v.m) {
    // A separate array, because every row needs all three original channels. The clamp matters for
    // strong colours: pure blue under Protan gives a red of -0.205, which becomes 0, and a blue of
    // 1.052, which becomes 1.
    double s[3];
    for (int i = 0; i < 3; i++)
      s[i] = std::clamp((*v.m)[i][0] * c[0] + (*v.m)[i][1] * c[1] + (*v.m)[i][2] * c[2], 0.0, 1.0);
    std::copy(s, s + 3, c);
  }
  const double X = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
  const double Y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double Z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
  // Dividing by the D65 white makes white come out at L near 100 with a and b near 0. Near black a
  // straight line replaces the cube root, so black gives exactly L 0.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deg(double r) { return r * 180 / M_PI; }
double rad(double d) { return d * M_PI / 180; }

double ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cb = (c1 + c2) / 2;
  // Stretches the a axis for greyish pairs: g is 0.5 at zero chroma and falls towards 0 as chroma
  // grows.
  const double g = 0.5 * (1 - std::sqrt(std::pow(cb, 7) / (std::pow(cb, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  // The hue difference goes the short way round the circle: 350 to 10 degrees is -340, made 20. A
  // grey has no hue, so the difference then stays 0.
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    else if (dh < -180)
      dh += 360;
  }
  const double dL = q.L - p.L, dC = c2p - c1p, dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
  const double lb = (p.L + q.L) / 2, cbp = (c1p + c2p) / 2;
  // The mean hue must also lie on the short arc: 350 and 10 give 0, not 180. With a grey, whose
  // hue counts as 0, the sum is simply the other colour's hue.
  double hb = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::fabs(h1 - h2) <= 180) hb = (h1 + h2) / 2;
    else
      hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(hb - 30)) + 0.24 * std::cos(rad(2 * hb)) + 0.32 * std::cos(rad(3 * hb + 6)) -
                   0.20 * std::cos(rad(4 * hb - 63));
  // This rotation term matters only around blue: it peaks at hue 275 and fades within a few times
  // 25 degrees.
  const double dtheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cbp, 7) / (std::pow(cbp, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
  const double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t;
  const double rt = -std::sin(rad(2 * dtheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

double difference(const std::string& x, const std::string& y, const Vision& v) {
  return ciede2000(seen(L.colour(x), v), seen(L.colour(y), v));
}

}  // namespace

TEST(Colours, TheFormulaGivesThePublishedDifferences) {
  // Pairs 1, 7 and 17 of the CIEDE2000 test data (Sharma, Wu and Dalal 2005).
  EXPECT_NEAR(ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
  // A pure grey on one side takes the branches without a hue.
  EXPECT_NEAR(ciede2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
  EXPECT_NEAR(ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

TEST(Colours, NoDataStandsApartFromEveryClassAndTheMapInEachVision) {
  for (const Vision& v : Visions)
    for (const char* other : {"class1", "class2", "class3", "class4", "class5", "mapbg"}) {
      SCOPED_TRACE(std::string(v.name) + ": nodata against " + other);
      EXPECT_GE(difference("nodata", other, v), 20.0);
    }
}

TEST(Colours, TheFocusRingShowsOnEveryColourOfThePalette) {
  const std::vector<std::string> all = {"black",  "white", "dgray",   "mgray",    "lgray", "bluegray", "lblue", "peach",
                                        "salmon", "ivory", "skyblue", "deepblue", "amber", "mapbg",    "paper", "ink"};
  for (const Vision& v : Visions)
    for (const std::string& bg : all) {
      SCOPED_TRACE(std::string(v.name) + ": on " + bg);
      // The larger of the two differences counts, so on each background it is enough that either
      // the ring or its halo stands out.
      EXPECT_GE(std::max(difference("focusring", bg, v), difference("focushalo", bg, v)), 40.0);
    }
}
