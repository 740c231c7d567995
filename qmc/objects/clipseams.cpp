// clipseams.cpp: stand-ins for the clipboard layer's clip file and hand-over.
// SEAM: answers come from g_objClipSeams and calls are recorded; the clipboard layer will keep
// the drag's clip and release the previous clipboard data.
#include "objects/clipseams.h"

#include "docwnd/clipfile.h"
#include "engine/seamlog.h"
#include "platform/maker/wio/wio.h"

OBJCLIPSEAMS g_objClipSeams{};

WFILE* ObjClipFileForWrite()
{
    EngSeamRecord("ObjClipFileForWrite", g_objClipSeams.fDragging);
    if (g_objClipSeams.fDragging)
        return g_objClipSeams.pDragClip;
    if (g_objClipSeams.fNoFile)
        return nullptr;
    return wtopen(kWioRead | kWioWrite);
}

BOOL ObjClipDragging() { return g_objClipSeams.fDragging; }

int ObjClipHandOver(WFILE* /*pFile*/)
{
    EngSeamRecord("ObjClipHandOver", g_objClipSeams.nHandOver);
    return g_objClipSeams.nHandOver;
}

WFILE* ObjGetPasteClipFile()
{
    EngSeamRecord("ObjGetPasteClipFile");
    return g_vwClip.pCurrentClip;
}
