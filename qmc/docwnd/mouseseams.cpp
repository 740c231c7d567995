// mouseseams.cpp: stand-ins of the document window's later pieces the mouse code calls.
#include "docwnd/mouseseams.h"

#include "core/token.h"
#include "engine/seamlog.h"
#include "engine/tokenparam.h"

VWMOUSESEAMS g_vwMouseSeams{-1, 0, FALSE};

// SEAM: see mouseseams.h.
void VwOutlineDragStart() { EngSeamRecord("VwOutlineDragStart"); }
// SEAM: see mouseseams.h.
void VwOutlineDragEnd(CQMToken* pToken)
{
    EngSeamRecord("VwOutlineDragEnd", pToken != nullptr ? LONG(pToken->m_cParams) : 0);
}
