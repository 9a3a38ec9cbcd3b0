// The simulation alerts and their message names.
#include "screens/messages.h"

#include "common/settings.h"
#include "ui/help.h"

namespace {

// The interface file's message names of each alert, ended by "".
const char* const AlertTexts[][5] = {
    {""},                                                                // ALERT_NONE
    {"loadalert1", "loadalert2", "loadalert3", "loadalert4", ""},        // ALERT_NOT_LOADED
    {"blankline", "filesaved1", "filesaved2", ""},                       // ALERT_SAVED
    {"filenotsaved1", "filenotsaved2", "filenotsaved3", "filenotsaved4", ""},  // ALERT_NOT_SAVED
};

}  // namespace

void showalert(AlertKind kind) {
  if (kind <= ALERT_NONE || kind > ALERT_NOT_SAVED) return;
  const char* const* t = AlertTexts[kind];
  VLalert(HM_DIALOG, Use_bstore, t[0], t[1], t[2], t[3], t[4]);
}
