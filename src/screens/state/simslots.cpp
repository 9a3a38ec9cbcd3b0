// What the slot dialog knows of the simulation files: each slot's summary
// and the slot a question is about.
#include "screens/state/simslots.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "io/bytes.h"
#include "io/reader.h"
#include "io/userfile.h"
#include "model/datafile.h"
#include "model/geography.h"
#include "model/records.h"
#include "screens/state/simlayout.h"
#include "screens/state/slots.h"

// A file of this size or larger is not read, so its slot shows as existing but not readable.
constexpr long MAX_SIM_BYTES = 1L << 20;

int AskedSlot = 0;
std::vector<SlotSummary> Summaries;
std::string TakenFile;

// Fills the summary in stages and returns it as it stands at the first check that fails. exists is
// set once the file opens, readable only when the size fits the catalogue count, and the
// simulation's own fields keep their defaults until then.
SlotSummary read_slot(int slot) {
  SlotSummary s;
  FILE* f = VLopen(userfile(slot_name(slot).c_str()).c_str(), "rb");
  if (!f) return s;
  s.exists = true;
  struct stat st;
  if (fstat(fileno(f), &st) == 0) {
    std::tm tm{};
    const std::time_t when = st.st_mtime;
    char text[32];
    if (localtime_r(&when, &tm) && std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm) > 0) s.saved = text;
  }
  std::vector<unsigned char> img;
  long size = VLfilesize(f);
  if (size > 0 && size < MAX_SIM_BYTES) {
    img.resize((size_t)size);
    // A short read empties the image, so the head check below turns it away.
    if (std::fread(img.data(), 1, img.size(), f) != img.size()) img.clear();
  }
  std::fclose(f);
  if (img.size() < (size_t)SIM_HEAD_BYTES) return s;
  const int n = le_get_i32(img.data() + 4);
  if (n < 0 || n > MAX_STATS) return s;
  // With n = 2 the fixed fields start at 8 + 200 = 208, and the file needs at least 208 + 57435 =
  // 57643 bytes.
  const long a = SIM_HEAD_BYTES + (long)STATNAMEREC_BYTES * n;
  if ((long)img.size() < a + OFF_WINDOWS) return s;
  const unsigned char* p = img.data() + a;
  s.readable = true;
  s.geography = le_get_i32(p + OFF_DATATYPE);
  s.decade = le_get_i32(p + OFF_DECADENUMBER);
  s.run = le_get_i32(p + OFF_MODELRUN) != 0;
  s.khat = le_get_f64(p + OFF_KHAT);
  for (int k = 0; k < NUM_SLOTS; k++) {
    Rank r;
    decode_rank(p + OFF_VARSTATS + RANK_BYTES * k, &r);
    // An index past the file's own catalogue would decode bytes that are not a record.
    if (r.stat < 0 || r.stat >= n) continue;
    Statnamerec rec;
    decode_statnamerec(img.data() + SIM_HEAD_BYTES + STATNAMEREC_BYTES * r.stat, &rec);
    // Ends the text even when the file's bytes hold no terminator.
    rec.slabel[STAT_TEXT_LEN - 1] = '\0';
    s.stats.push_back(rec.slabel);
  }
  return s;
}

std::string slot_name(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "md_%03d.sav", slot);
  return name;
}
