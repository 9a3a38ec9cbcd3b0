// What the screen should show, made in this process: the shipped interface's
// palette, messages and a few of its windows loaded on the headless surface,
// drawn by the library, and the agreement number recomputed by the model
// code from a saved simulation's slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenario.h"

// Pixels of the message window showing help message m.
std::vector<uint32_t> expected_message(int m);

// Pixels of the alert window listing the named messages.
std::vector<uint32_t> expected_alert(const std::vector<std::string>& names);
// The alert with these lines of text.
std::vector<uint32_t> expected_alert_text(const std::vector<std::string>& lines);

// Pixels of the agreement field of "map2" showing khat.
std::vector<uint32_t> expected_khat_field(double khat);

// Pixels of line k (0, 1 ..) of the scatter plot's information field showing text.
std::vector<uint32_t> expected_scatter_line(int line, const std::string& text);

// Where text, written in one colour in font (SMALL or LARGE) as the library
// writes it, appears inside rectangle r of img: the top-left corner of its
// inked pixels, their box and their colour. Every other pixel of the box
// must differ from that colour. (A text is also found inside a longer one:
// "0" in "10".)
struct TextHit {
  bool found = false;
  int x = 0, y = 0, w = 0, h = 0;
  uint32_t colour = 0;
};
TextHit find_text(const Image& img, const Rect& r, const std::string& text, int font);
// Every place it appears, top to bottom, left to right.
std::vector<TextHit> find_texts(const Image& img, const Rect& r, const std::string& text, int font);

// Pixels of the message window showing three lines of text instead of a
// numbered help message.
std::vector<uint32_t> expected_message_lines(const std::string& a, const std::string& b, const std::string& c);

// Khat of a model run on the shipped data with the file's geography,
// decade and slots.
double recomputed_khat(const SimFile& sim);
