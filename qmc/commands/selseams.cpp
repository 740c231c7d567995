// selseams.cpp: stand-in for EdtRedrawSelection.
#include "commands/selseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

// SEAM: see selseams.h.
void EdtRedrawSelection(int nWay)
{
    EngSeamRecord("EdtRedrawSelection", nWay);
}

// SEAM: see selseams.h.
int EdtHighlightControl(CQMToken* pToken)
{
    EngSeamRecord("EdtHighlightControl", pToken != nullptr ? LONG(pToken->m_cParams) : -1);
    return 0;
}
