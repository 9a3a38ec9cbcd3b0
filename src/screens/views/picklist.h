// The pick list's callbacks that draw: the size of a page, a row's label and
// colour, and the statistic under the pointer.
#pragma once

int picksize_func(int, int page);
const char* statlabel_func(int item);
// A row's text: the label, starred when chosen.
const char* statrow_func(int item);
void statranktext_func(int, int item);
// The statistic under the pointer: its name, what it measures, its year and source.
void statin_func(int item);
void statout_func();
