// dropcapseams.cpp: the stand-in snapshot routine of the drop-cap placement (see dropcapseams.h).
#include "format/dropcapseams.h"

#include "engine/seamlog.h"

// SEAM: see dropcapseams.h.
void FmtDropCapApplySnapshot(const FMTDROPCAPREC& /*rec*/, int iWhich, bool fBackward)
{
    EngSeamRecord("FmtDropCapApplySnapshot", iWhich << 1 | (fBackward ? 1 : 0));
}
