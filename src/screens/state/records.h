// The records of the decade and geography on show.
#pragma once

struct DecadeTable;

// The decade table of DecadeString and Datatype, read again when a loaded
// simulation file left it holding another decade's (an unreadable file ends
// the program).
const DecadeTable* decade_records();
