// drawtoolseams.cpp: the stand-ins of the drawing tool's state and the box style chooser.
#include "graphics/drawtoolseams.h"

#include "engine/seamlog.h"

GFXTOOLSEAMS g_gfxToolSeams;

// SEAM: see drawtoolseams.h.
CShape* GfxPendingShape()
{
    CShape* p = g_gfxToolSeams.pPending;
    g_gfxToolSeams.pPending = nullptr;
    return p;
}

// SEAM: see drawtoolseams.h.
WORD GfxToolShapeType()
{
    return g_gfxToolSeams.wToolType;
}

// SEAM: see drawtoolseams.h.
RECT GfxToolRect()
{
    return g_gfxToolSeams.rcTool;
}

// SEAM: see drawtoolseams.h.
BOOL GfxToolAuxiliarySwitch()
{
    return g_gfxToolSeams.fAuxiliary;
}

// SEAM: see drawtoolseams.h.
BOOL GfxChooseBoxStyle(std::u16string* pStyle)
{
    EngSeamRecord("GfxChooseBoxStyle", g_gfxToolSeams.fStyleChosen);
    if (!g_gfxToolSeams.fStyleChosen)
        return FALSE;
    *pStyle = g_gfxToolSeams.strStyle;
    return TRUE;
}
