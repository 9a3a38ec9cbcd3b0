// Shared set-up of the model tests: a temporary working directory with a
// data folder, data file writers and a look at the error log. The model
// needs nothing above io, and these tests link nothing more.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/types.h"
#include "support/datafiles.h"
#include "support/errorlog.h"

// Resets the working arrays and the slots between tests.
void reset_model_state();
