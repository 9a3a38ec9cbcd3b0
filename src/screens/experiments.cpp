// Adding a run to the experiment log.
#include "screens/experiments.h"

#include <cerrno>
#include <cstring>

#include "io/log.h"
#include "io/safefile.h"
#include "io/safewrite.h"
#include "io/userfile.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/filealerts.h"

int record_experiment() {
  RunUnsaved = 1;
  FileOnShow = EXPERIMENT_LOG;
  const std::string path = userfile(EXPERIMENT_LOG);
  if (append_whole(path.c_str(), experiment_header(), experiment_line(current_experiment()))) {
    // Kept for later visits where the platform can; a browser without
    // storage has said so once, and every run would otherwise ring.
    if (!VLPfile_saved(path.c_str())) VLelog(0, "The run is in |%s| for this visit only.\n", path.c_str());
    return 1;
  }
  FileErrorOnShow = errno;
  VLelog(0, "Cannot add the run to |%s|: %s\n", path.c_str(), file_error_text(FileErrorOnShow));
  setdecadelook(1);
  AlertNumber = ALERT_LOG_FAILED;
  raisefilealert();
  return 0;
}
