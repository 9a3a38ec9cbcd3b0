// The fixed geography (counties, county names, states) and the model's
// working arrays, all sized for the 3139 counties and kept for the whole run.
#pragma once

#include "common/types.h"
#include "io/reader.h"
#include "model/records.h"

constexpr int NUM_STATE_CODES = 58;  // state table, addressed by code 0..57
constexpr int STATE_END_CODE = 57;   // end marker entry: fipsstart = NUM_COUNTIES
constexpr int STATE_NAME_LEN = 21;
constexpr int STATE_ABBREV_LEN = 2;

struct Countyrec {
  unsigned short fips;     // state code * 1000 + county code
  unsigned short namepos;  // offset of the name in CntyString
};

struct Staterec {
  char name[STATE_NAME_LEN + 1];
  char abbrev[STATE_ABBREV_LEN + 1];
  int fipsstart;        // position of the state's first county in County
  unsigned char color;  // palette index
};

// [SECTION] Geography
extern Countyrec County[NUM_COUNTIES];
extern int CntyStringLen;
extern char* CntyString;  // CntyStringLen bytes
extern Staterec State[NUM_STATE_CODES];

// [SECTION] Working arrays (position = index - 1; states use the first 56)
extern unsigned char DecadeColors[NUM_COUNTIES];
extern unsigned char ModelColors[NUM_COUNTIES];
extern double ModelValues[NUM_COUNTIES];
extern double DecadeValues[NUM_COUNTIES];
extern int Ranks[NUM_COUNTIES];
extern int DecadeRanks[NUM_COUNTIES];
extern int Nodata[NUM_COUNTIES];
extern int Decby[NUM_COUNTIES];

// The palette index of a colour name (the states' colours are named).
typedef unsigned char (*Colourbyname)(const char* name);

// Reads county.qdf, county.txt and state.qdf from the folder datapath,
// naming the states' colours through colour_of; every failure ends the
// program.
void readdata(const char* datapath, Colourbyname colour_of);

// Record callbacks for VLgenreader.
int county_reader(char* buffer, ReaderStatusType status, void* data);
int state_reader(char* buffer, ReaderStatusType status, void* data);
