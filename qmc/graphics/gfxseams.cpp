// gfxseams.cpp: stand-ins of graphics editing services. Each records its call.
#include "graphics/gfxseams.h"

#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "core/token.h"
#include "core/qmexception.h"
#include "core/tokdispatch.h"
#include "platform/win/wingdi.h"

namespace {
}

GFXSHAPEDRAW g_gfxShapeDraw{};
int g_nGfxBoxDialogResult = 0;

// SEAM: ends the drawing state; the drawing tool will also drop its feedback.
void GfxEndShapeDrawMode()
{
    EngSeamRecord("GfxEndShapeDrawMode");
    g_gfxShapeDraw.fActive = FALSE;
}

// SEAM: see gfxseams.h.
void GfxBeginShapeDraw(int nShape)
{
    EngSeamRecord("GfxBeginShapeDraw", nShape);
    g_gfxShapeDraw.fActive = TRUE;
}

// SEAM: records the call and answers -93; the dynamic items will run their commands.
int GfxRunDynamicItem(CQMToken* pToken)
{
    EngSeamRecord("GfxRunDynamicItem", pToken->m_wNumber);
    return kTokNotHandledHere;
}

// SEAM: records the call; the edited graphic will be deleted.
void GfxDeleteEditedGraphic()
{
    EngSeamRecord("GfxDeleteEditedGraphic");
}

// SEAM: ends a line's editing through GraphicsLineEnd, whose handler ends the mode; the
// graphics editing work will also write the line back.
void AppEndLineEditMode()
{
    EngSeamRecord("AppEndLineEditMode");
    if (AppGraphicEditMode() == kGfxEditLine) {
        CQMToken tok(kCmdGraphicsLineEnd);
        if (tok.SetParamCount(1) != 0)
            (void)tok.SetParamInteger(0, 1);
        (void)tok.Send();
    }
}

// SEAM: the graphics editor removes its handles from the view; the stand-in records the call.
void GfxHideSelectionHandles()
{
    EngSeamRecord("GfxHideSelectionHandles");
}

// SEAM: see gfxseams.h.
BOOL GfxSendTokenRecordResult(CQMToken* pToken)
{
    EngSeamRecord("GfxSendTokenRecordResult", pToken->m_wNumber);
    // The box dialog keeps an engine error as its result (no box to work on: 20523) rather than
    // letting it end the caller's work half done.
    try {
        g_nGfxBoxDialogResult = pToken->Send();
    } catch (const CQuillmarkException& e) {
        g_nGfxBoxDialogResult = e.GetCode() != 0 ? e.GetCode() : -1;
    }
    return g_nGfxBoxDialogResult == 0;
}

// SEAM: see gfxseams.h.
BOOL GfxBeginBoxDialog()
{
    EngSeamRecord("GfxBeginBoxDialog");
    return g_eng.pEditedBox != nullptr;
}

// SEAM: see gfxseams.h.
void GfxEndBoxDialog()
{
    EngSeamRecord("GfxEndBoxDialog");
}

// SEAM: see gfxseams.h.
void GfxReleaseCachedBitmap(void* pImage)
{
    EngSeamRecord("GfxReleaseCachedBitmap", pImage != nullptr ? 1 : 0);
}

// SEAM: see gfxseams.h.
void GfxKeyedCopy(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, COLORREF /*crKey*/)
{
    EngSeamRecord("GfxKeyedCopy", cx);
    BitBlt(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, SRCCOPY);
}

// SEAM: the graphics editing work prepares its drawing state for the pending kind; the stand-in
// records the kind and sends the dialog command that begins the shape.
int GfxStartShapeTool(int nKind)
{
    EngSeamRecord("GfxStartShapeTool", nKind);
    if (nKind != kGfxShapePaletteKind)
        return kTokFailed;
    CQMToken token(kCmdFigureRetrieveDlg);
    return token.Send();
}

// SEAM: see gfxseams.h.
void GfxStylesMenu(HMENU /*hBar*/)
{
    EngSeamRecord("GfxStylesMenu");
}
