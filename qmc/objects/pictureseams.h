// pictureseams.h: what the print view asks of the object layer for an embedded object it prints.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// What ObjConvertToPicture makes of an object's data.
enum : int {
    kObjPictureNone = 0,        // the data could not be turned into a picture
    kObjPictureMetafile = 1,    // *pBytes holds the metafile's bits
    kObjPictureBitmap = 2,      // a bitmap, which the caller does not print
};

// What the stand-in answers; tests set it.
struct OBJPICTURESEAMS {
    int nResult = kObjPictureMetafile;   // the kind it answers
    int nCalls = 0;
};
extern OBJPICTURESEAMS g_objPictureSeams;

// SEAM: turns an embedded object's data into a picture: a kObjPicture* kind and, for a
// metafile, its bits in *pBytes. The stand-in answers g_objPictureSeams.nResult with the object's
// own bytes as the metafile; the object layer will load the object and ask it for its picture.
[[nodiscard]] int ObjConvertToPicture(const BYTE* pb, DWORD cb, std::vector<BYTE>* pBytes);
