// gfxseams.cpp: stand-ins of graphics editing services. Each records its call.
#include "graphics/gfxseams.h"

#include "engine/seamlog.h"
#include "core/token.h"
#include "core/tokdispatch.h"

GFXSHAPEDRAW g_gfxShapeDraw{};
int g_nGfxEditMode = 0;

// SEAM: ends the drawing state; the drawing tool will also drop its feedback.
void GfxEndShapeDrawMode()
{
    EngSeamRecord("GfxEndShapeDrawMode");
    g_gfxShapeDraw.fActive = FALSE;
}

// SEAM: records the call and answers -93; the dynamic items will run their commands.
int GfxRunDynamicItem(CQMToken* pToken)
{
    EngSeamRecord("GfxRunDynamicItem", pToken->m_wNumber);
    return kTokNotHandledHere;
}

// SEAM: ends the editing state; box editing will put the box back into the text.
void GfxEndBoxEditing()
{
    EngSeamRecord("GfxEndBoxEditing");
    g_nGfxEditMode = 0;
}

// SEAM: records the call; the edited graphic will be deleted.
void GfxDeleteEditedGraphic()
{
    EngSeamRecord("GfxDeleteEditedGraphic");
}

// SEAM: ends the editing state; line editing will write the line back.
void AppEndLineEditMode()
{
    EngSeamRecord("AppEndLineEditMode");
    g_nGfxEditMode = 0;
}

// SEAM: the graphics editor removes its handles from the view; the stand-in records the call.
void GfxHideSelectionHandles()
{
    EngSeamRecord("GfxHideSelectionHandles");
}
