// Commands of the county/state switch.
#pragma once

int datatype();
int setcounty();
int set_state();
