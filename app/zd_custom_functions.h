#pragma once
// ZdCustomFunctions moved beside the other host services so the progression model can use it.
#include "app/services/zd_custom_functions.h"
