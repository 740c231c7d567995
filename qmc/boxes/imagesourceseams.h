// imagesourceseams.h: what publishing reads of a box record's image, until the box records keep
// their image settings.
#pragma once

#include "platform/win/wintypes.h"

#include <map>

// A box's image as publishing sees it.
struct BOXIMAGESOURCE {
    WORD wPropertiesPacket;    // the prefix packet of the box's HTML properties; 0 none
    WORD wContentType;         // the box's content type; 3 an image
    WORD wImagePacket;         // the packet of the box's image (its file name, or its data)
    BOOL fUnchanged;           // no caption text, rotation, flip, crop, scale, offset or image flag 0xCC
};

// What the stand-in answers, by box record; tests fill it.
extern std::map<const void*, BOXIMAGESOURCE> g_boxImageSourceSeam;

// SEAM: the image settings of the box record pBox; FALSE when the record gives none. The box
// records will copy them from their image attributes; the stand-in answers the entry of
// g_boxImageSourceSeam and records the call.
BOOL BoxImageSource(const void* pBox, BOXIMAGESOURCE* pSource);
