// unitsetting.cpp: the user's unit of measure.
#include "core/unitsetting.h"

// Read from "Units of Measure" of the Display settings at start-up (settingreaders.cpp).
int g_nAppUnitOfMeasure = 0;
