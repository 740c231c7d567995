// seams.cpp: the stand-in of the font library's GDI font handles (see seams.h).
#include "platform/maker/oft/seams.h"

HFONT g_hOftFontHandleSeam = nullptr;

// SEAM: see seams.h.
HFONT oftdocGetFontHandle(COFTDocument* /*pDoc*/, CActualFont* /*pFont*/)
{
    return g_hOftFontHandleSeam;
}
