// Names and numbers of the data set's decades.
#include "model/decades.h"

#include <cstdio>

void decade_digits(char* out, int size, int number) { std::snprintf(out, (size_t)size, "%02d", number % 100); }

void decade_name(char* out, int size, int number) {
  std::snprintf(out, (size_t)size, "%ds", decade_start_year(number));
}
