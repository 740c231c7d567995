// wrap.cpp: the formatter's wrap computation (stand-in until the formatter is built).
#include "format/wrap.h"

// SEAM: hands the flow-around rectangle back unchanged; the formatter's issue computes the
// real limits from the line's area.
void FmtWrapLimits(const ENGRECT& rcFlow, const ENGRECT& rcArea, ENGRECT* pLimits)
{
    *pLimits = rcFlow;
}
