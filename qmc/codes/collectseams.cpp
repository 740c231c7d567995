// collectseams.cpp: the format-collection context until the styles work lands.
#include "codes/collectseams.h"

// SEAM: no format is collected unless a test sets a record.
STYCOLLECTCONTEXT* g_pStyCollectContext = nullptr;
