// dropcapseams.cpp: stand-ins for the box engine's drop-cap services.
// SEAM: answers come from g_boxDropCapSeams and calls are recorded; the box engine will keep
// the drop cap's edit state, redraw the edited box and walk the paragraph's codes.
#include "boxes/dropcapseams.h"

#include "engine/seamlog.h"
#include "format/dropcaprec.h"

BOXDROPCAPSEAMS g_boxDropCapSeams{};

BOOL BoxDropCapEditing() { return g_boxDropCapSeams.fEditing; }

void BoxSetEditedRedrawKind(int nKind)
{
    EngSeamRecord("BoxSetEditedRedrawKind", nKind);
}

void BoxRemoveDropCapCodes()
{
    EngSeamRecord("BoxRemoveDropCapCodes");
}

// SEAM: see dropcapseams.h.
BOOL BoxDropCapDefRead(const BYTE* /*pDef*/, UINT cbDef, FMTDROPCAPREC* pRec)
{
    EngSeamRecord("BoxDropCapDefRead", LONG(cbDef));
    if (cbDef <= 2)
        return FALSE;
    pRec->charCount = g_boxDropCapSeams.bCharCount;
    pRec->sizeLines = g_boxDropCapSeams.dwSizeLines;
    return TRUE;
}

// SEAM: see dropcapseams.h.
void BoxDropCapDefFree(FMTDROPCAPREC* /*pRec*/)
{
    EngSeamRecord("BoxDropCapDefFree");
}
