// County and state record files and the working arrays.
#include "model/geography.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/log.h"
#include "model/datafile.h"

// Loads the county and state tables into globals and gives the model's working arrays their
// storage. readdata takes three files in turn: the county records, the county names, whose length
// the first file announces, and the states. Both record files go through VLgenreader, which calls
// county_reader or state_reader; on a keyword they know, these pull the words that follow
// themselves. A reader returns 0 on failure, and readdata makes that fatal.
Countyrec County[NUM_COUNTIES];
int CntyStringLen = 0;
char* CntyString = nullptr;
Staterec State[NUM_STATE_CODES];

unsigned char DecadeColors[NUM_COUNTIES];
unsigned char ModelColors[NUM_COUNTIES];
double ModelValues[NUM_COUNTIES];
double DecadeValues[NUM_COUNTIES];
int Ranks[NUM_COUNTIES];
int DecadeRanks[NUM_COUNTIES];
int Nodata[NUM_COUNTIES];
int Decby[NUM_COUNTIES];

// Largest names text accepted from "namelen=".
constexpr long CNTY_STRING_MAX = 1L << 24;

static Colourbyname State_colour_of = nullptr;  // for the state reader, set by readdata

static bool format_is(int numwords, char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1], const char* const* names,
                      int n) {
  // Comparing the counts first keeps the loop from reading past either list.
  if (numwords != n) return false;
  for (int i = 0; i < n; i++)
    if (std::strcmp(keywords[i], names[i]) != 0) return false;
  return true;
}

// The next word as a whole decimal integer; false when there is none.
static bool rdint_word(long* v) {
  char word[VL_WORD_MAX + 1];
  if (!VLrdword(word, VL_WORD_MAX)) return false;
  char* end = nullptr;
  *v = std::strtol(word, &end, 10);
  // The whole word must be used up: "12a" stops at the a and is refused. So is "endformat", which
  // is how a county list that is too short gets noticed.
  return end != word && *end == '\0';
}

// [SECTION] County records
int county_reader(char* buffer, ReaderStatusType status, void*) {
  if (status != READ_PROCESS) return 1;
  if (std::strcmp(buffer, "namelen=") == 0) {
    long len = VLrdinteger();
    if (len < 0 || len > CNTY_STRING_MAX) {
      VLelog(0, "County names length %ld out of range 0 to %ld\n", len, CNTY_STRING_MAX);
      return 0;
    }
    // Only kept here; readdata later sizes CntyString and the read of county.txt by it.
    CntyStringLen = (int)len;
    return 1;
  }
  if (std::strcmp(buffer, "format=") != 0) return 1;

  int numwords = 0;
  char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1];
  if (!VLrdformat(&numwords, keywords)) return 0;
  static const char* const names[] = {"fipscode", "position"};
  if (!format_is(numwords, keywords, names, 2)) return 1;
  for (int i = 0; i < NUM_COUNTIES; i++) {
    long fips, pos;
    if (!rdint_word(&fips) || !rdint_word(&pos)) {
      VLelog(0, "County record %d of %d missing or not a number\n", i + 1, NUM_COUNTIES);
      return 0;
    }
    // fips / 1000 addresses the state table.
    if (fips < 0 || fips >= NUM_STATE_CODES * 1000L) {
      VLelog(0, "FIPS code %ld of county record %d out of range\n", fips, i + 1);
      return 0;
    }
    // The check above leaves 57999 as the largest code, so the cast to unsigned short loses
    // nothing.
    County[i].fips = (unsigned short)fips;
    County[i].namepos = (unsigned short)pos;
  }
  char word[VL_WORD_MAX + 1];
  // The loop takes exactly NUM_COUNTIES records, so a surplus one turns up here as a number in
  // place of endformat.
  if (!VLrdword(word, VL_WORD_MAX) || std::strcmp(word, "endformat") != 0) {
    VLelog(0, "County records not closed by endformat after %d records\n", NUM_COUNTIES);
    return 0;
  }
  return 1;
}

// [SECTION] State records
int state_reader(char* buffer, ReaderStatusType status, void*) {
  if (status == READ_INIT) {
    for (int i = 0; i < NUM_STATE_CODES; i++) {
      // -1 marks a code the file has not listed; 0 could not, being a valid first position.
      State[i].fipsstart = -1;
      State[i].abbrev[0] = '\0';
    }
    return 1;
  }
  if (status == READ_FINAL) {
    State[STATE_END_CODE].fipsstart = NUM_COUNTIES;
    // Going down from the end marker, an unlisted code takes the start of the next one, so start
    // to next start is an empty range. If 3 is unlisted and 4 starts at 67, 3 also gets 67. Code 0
    // is not filled in.
    for (int code = STATE_END_CODE; code >= 1; code--)
      if (State[code].fipsstart == -1) State[code].fipsstart = State[code + 1].fipsstart;
    return 1;
  }
  if (std::strcmp(buffer, "format=") != 0) return 1;

  int numwords = 0;
  char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1];
  if (!VLrdformat(&numwords, keywords)) return 0;
  static const char* const names[] = {"fipscode", "name", "abbrev", "position", "color"};
  if (!format_is(numwords, keywords, names, 5)) return 1;
  for (;;) {
    char word[VL_WORD_MAX + 1];
    if (!VLrdword(word, VL_WORD_MAX)) return 0;
    // The number of states is not fixed; records may come in any order of code, and a repeated
    // code overwrites the earlier one.
    if (std::strcmp(word, "endformat") == 0) return 1;
    char* end = nullptr;
    long code = std::strtol(word, &end, 10);
    if (end == word || *end != '\0' || code < 0 || code >= NUM_STATE_CODES) {
      VLelog(0, "State code |%s| out of range 0 to %d\n", word, NUM_STATE_CODES - 1);
      return 0;
    }
    Staterec* st = &State[code];
    if (!VLrdphrase(st->name, STATE_NAME_LEN)) return 0;
    if (!VLrdword(st->abbrev, STATE_ABBREV_LEN)) return 0;
    long start;
    if (!rdint_word(&start)) {
      VLelog(0, "First county position of state %ld missing or not a number\n", code);
      return 0;
    }
    // A start equal to NUM_COUNTIES is accepted: it is the end position, one past the last county.
    if (start < 0 || start > NUM_COUNTIES) {
      VLelog(0, "First county position %ld of state %ld out of range 0 to %d\n", start, code, NUM_COUNTIES);
      return 0;
    }
    st->fipsstart = (int)start;
    char color[VL_WORD_MAX + 1];
    if (!VLrdword(color, VL_WORD_MAX)) return 0;
    st->color = State_colour_of ? State_colour_of(color) : 0;
  }
}

// [SECTION] Loading
static FILE* open_or_die(const char* name, const char* msg) {
  FILE* f = VLopen(name, "r");
  if (!f) VLelog(-1, msg, name);
  return f;
}

void readdata(const char* datapath, Colourbyname colour_of) {
  // Must be set before the state file is read, as state_reader finds the function only here.
  State_colour_of = colour_of;
  BigString fname;
  std::memset(County, 0, sizeof County);
  // Without a "namelen=" entry the length stays 0, and no names are read.
  CntyStringLen = 0;

  build_filename(fname, datapath, "county.qdf", "");
  FILE* f = open_or_die(fname, "Unable to open county records file |%s|\n");
  if (!VLgenreader(f, county_reader, "ZUN_qdf", nullptr))
    VLelog(-1, "Error encountered while processing county file|%s|\n", fname);
  std::fclose(f);

  // Releases the names of an earlier call; on the first call the pointer is null and free does
  // nothing.
  std::free(CntyString);
  // The extra zeroed byte terminates the last name and keeps the request above zero bytes when the
  // length is 0.
  CntyString = (char*)std::calloc((size_t)CntyStringLen + 1, 1);
  if (!CntyString) VLelog(-1, "Out of memory for county names");
  build_filename(fname, datapath, "county.txt", "");
  f = open_or_die(fname, "Unable to open county names file |%s|\n");
  if (std::fread(CntyString, 1, (size_t)CntyStringLen, f) != (size_t)CntyStringLen)
    VLelog(-1, "Error reading |%s|\n", fname);
  std::fclose(f);

  std::memset(State, 0, sizeof State);
  build_filename(fname, datapath, "state.qdf", "");
  f = open_or_die(fname, "Unable to open state records file |%s|\n");
  if (!VLgenreader(f, state_reader, "ZUN_qdf", nullptr))
    VLelog(-1, "Error encountered while processing state file|%s|\n", fname);
  std::fclose(f);
}
