// The command that writes the places on show to a CSV file in the user's
// folder.
#include <cerrno>
#include <cstring>
#include <string>

#include "io/log.h"
#include "io/safefile.h"
#include "io/safewrite.h"
#include "io/userfile.h"
#include "platform/platform.h"
#include "screens/recorddialogs.h"
#include "screens/state/csvexport.h"
#include "screens/state/messages.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/filealerts.h"
#include "ui/help.h"
#include "ui/public.h"

// Without a loaded decade it only rings and shows a hint. Otherwise it builds the whole text in
// memory, hands it to replace_whole in one call, and passes the path to the platform only when
// that succeeds. Success and failure both end in a file alert.
int exportcsv() {
  if (!DataLoaded) {
    VLbell();
    VLdisplayhelpmessage(HM_DECADE_FIRST);
    return 0;
  }
  FileOnShow = export_name();
  const std::string path = userfile(FileOnShow.c_str());
  const std::string text = export_text();
  const int ok = replace_whole(path.c_str(), text.data(), text.size());
  // Taken before the logging and drawing below, which could change errno.
  FileErrorOnShow = ok ? 0 : errno;
  if (!ok) VLelog(0, "Cannot write |%s|: %s\n", path.c_str(), file_error_text(FileErrorOnShow));
  else
    VLPfile_exported(path.c_str());
  setdecadelook(1);
  AlertNumber = ok ? ALERT_EXPORTED : ALERT_NOT_EXPORTED;
  raisefilealert();
  return ok;
}
