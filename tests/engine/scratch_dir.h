#pragma once
// The temporary folder helper lives in tests/support/ with the other shared test helpers.
#include "tests/support/scratch_dir.h"
