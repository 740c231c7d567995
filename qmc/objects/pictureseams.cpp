// pictureseams.cpp: the stand-in of the object layer's picture of an embedded object.
#include "objects/pictureseams.h"

#include "engine/seamlog.h"

OBJPICTURESEAMS g_objPictureSeams{};

// SEAM: see pictureseams.h.
int ObjConvertToPicture(const BYTE* pb, DWORD cb, std::vector<BYTE>* pBytes)
{
    EngSeamRecord("ObjConvertToPicture", LONG(cb));
    ++g_objPictureSeams.nCalls;
    if (g_objPictureSeams.nResult == kObjPictureMetafile)
        pBytes->assign(pb, pb + cb);
    return g_objPictureSeams.nResult;
}
