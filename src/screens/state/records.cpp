// The decade's records, as the screens need them.
#include "screens/state/records.h"

#include "common/settings.h"
#include "io/log.h"
#include "model/datafile.h"
#include "model/decadetable.h"
#include "screens/state/state.h"

// The records of the decade and geography on show. A decade load reads them;
// after a simulation file was loaded they may be another decade's, and are
// read again.
const DecadeTable* decade_records() {
  BigString fname;
  datafile_name(fname, Datapath, DecadeString, Datatype);
  if (!decadetable_holds(&Decadedata, fname, Datatype) && !readdecadetable(&Decadedata, fname, Datatype))
    VLelog(-1,
           Datatype == COUNTY ? "Unable to open county stat list file |%s|\n"
                              : "Unable to open state statistics list file |%s|\n",
           fname);
  return &Decadedata;
}
