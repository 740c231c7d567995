// extremeseams.cpp: the line extremes' stand-in.
#include "format/extremeseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the formatter will raise the kept extremes from the items met since
// the width last seen.
void FmtUpdateLineExtremes()
{
    EngSeamRecord("FmtUpdateLineExtremes");
}
