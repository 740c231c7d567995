// importseams.cpp: the stand-in for the data-import command runner (see importseams.h).
#include "merge/importseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

// SEAM: see importseams.h.
int MrgRunImportCommand(CQMToken* pToken)
{
    const LONG lFirst = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    EngSeamRecord("MrgRunImportCommand", LONG(pToken->m_wNumber) * 65536 + lFirst);
    return 0;
}
