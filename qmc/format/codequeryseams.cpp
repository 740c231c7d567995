// codequeryseams.cpp: stand-in for the formatter's code query.
#include "format/codequeryseams.h"

#include "engine/seamlog.h"

FMTCODEQUERYSEAMS g_fmtCodeQuerySeams{};

// SEAM: see codequeryseams.h.
int FmtCodeQuery(const BYTE* pRequest, void* /*pReserved*/, void* /*pRecord*/, const WCHAR16* /*pwzText*/,
                 WORD /*cch*/, void* /*pOut*/)
{
    EngSeamRecord("FmtCodeQuery", pRequest != nullptr ? pRequest[kFmtCodeQueryCodeAt] : -1);
    return g_fmtCodeQuerySeams.nAnswer;
}
