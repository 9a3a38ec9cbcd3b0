// Fuzz target: the keyword record reader. The first byte picks the record
// callback, the rest is the file VLgenreader reads:
//   0  a callback that reads the value of each keyword with the reader named
//      by the keyword (word= short= phrase= line= int= real= bool= format=;
//      stop= ends the read), no database tag
//   1  the same callback behind the tag "database= ZN_fuzz"
//   2  the configuration reader ("ZN_config")
//   3  the county record reader ("ZUN_qdf")
//   4  the state record reader ("ZUN_qdf")
// Word buffers are allocated at exactly the size the reader is given, so a
// write past the end is seen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/config.h"
#include "harness.h"
#include "io/reader.h"
#include "model/geography.h"

namespace {

constexpr int SHORT_WORD = 4;   // a buffer small enough to cut words
constexpr int PHRASE_LEN = 21;  // as a state name
constexpr int MAX_FORMAT_ROWS = 64;

// A heap buffer of size characters and the terminator, nothing more.
std::unique_ptr<char[]> text_buffer(int size) { return std::unique_ptr<char[]>(new char[size + 1]); }

int read_format() {
  int numwords = 0;
  char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1];
  if (!VLrdformat(&numwords, keywords)) return 0;
  if (numwords < 0 || numwords > VL_FORMAT_MAXWORDS) std::abort();
  for (int i = 0; i < numwords; i++)
    if (std::strlen(keywords[i]) > (size_t)VL_FORMAT_WORDLEN) std::abort();
  // Rows of numwords words up to "endformat", as the record readers read them.
  auto word = text_buffer(VL_WORD_MAX);
  for (int row = 0; row < MAX_FORMAT_ROWS; row++)
    for (int i = 0; i < (numwords > 0 ? numwords : 1); i++) {
      if (!VLrdword(word.get(), VL_WORD_MAX)) return 0;
      if (std::strcmp(word.get(), "endformat") == 0) return 1;
    }
  return 1;
}

int keyword_reader(char* buffer, ReaderStatusType status, void*) {
  if (status != READ_PROCESS) return 1;
  if (std::strcmp(buffer, "word=") == 0) return VLrdword(text_buffer(VL_WORD_MAX).get(), VL_WORD_MAX);
  if (std::strcmp(buffer, "short=") == 0) return VLrdword(text_buffer(SHORT_WORD).get(), SHORT_WORD);
  if (std::strcmp(buffer, "phrase=") == 0) return VLrdphrase(text_buffer(PHRASE_LEN).get(), PHRASE_LEN);
  if (std::strcmp(buffer, "line=") == 0) return VLrdstringeol(text_buffer(VL_WORD_MAX).get(), VL_WORD_MAX);
  if (std::strcmp(buffer, "int=") == 0) {
    VLrdinteger();
    return 1;
  }
  if (std::strcmp(buffer, "real=") == 0) {
    VLrdreal();
    return 1;
  }
  if (std::strcmp(buffer, "bool=") == 0) {
    int b = VLrdboolean();
    if (b != 0 && b != 1) std::abort();
    return 1;
  }
  if (std::strcmp(buffer, "format=") == 0) return read_format();
  if (std::strcmp(buffer, "stop=") == 0) return 0;
  return 1;
}

struct Choice {
  VLreaderfunc func;
  const char* dbident;
};

const Choice Choices[] = {
    {keyword_reader, nullptr},  {keyword_reader, "ZN_fuzz"}, {config_reader, "ZN_config"},
    {county_reader, "ZUN_qdf"}, {state_reader, "ZUN_qdf"},
};
constexpr int NUM_CHOICES = sizeof Choices / sizeof Choices[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Choice& c = Choices[data[0] % NUM_CHOICES];
  const std::string file = fuzz_write("fuzz.rck", data + 1, size - 1);
  fuzz_run([&] {
    FILE* f = VLopen(file.c_str(), "r");
    if (f == nullptr) std::abort();
    VLgenreader(f, c.func, c.dbident, nullptr);
    if (VLDbfp != nullptr) std::abort();  // the reader puts the previous file back
    std::fclose(f);
  });
  return 0;
}
