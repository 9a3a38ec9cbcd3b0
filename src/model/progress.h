// Progress of the model's long passes, reported to whoever draws it.
#pragma once

// Called once with the name of the message to show as a pass starts (the
// number is then of no use), then after each position with the count done and
// no message. A null function reports nothing.
typedef void (*Progressfunc)(int numcomplete, const char* msgname);
