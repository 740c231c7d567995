// unitsetting.cpp: the user's unit of measure.
#include "core/unitsetting.h"

// SEAM: read from the registry by the settings layer once it is built.
int g_nAppUnitOfMeasure = 0;
