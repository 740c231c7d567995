// genseams.cpp: stand-ins for the generation byte and the bookmark records (see genseams.h).
#include "reference/genseams.h"

#include "engine/seamlog.h"

REFGENSEAMS g_refGenSeams{};

// SEAM: see genseams.h.
BYTE RefGenerationByte()
{
    return g_refGenSeams.bGeneration;
}

// SEAM: see genseams.h.
BOOL RefGenerationMarks()
{
    return g_refGenSeams.fMarkFlag;
}

// SEAM: see genseams.h.
BYTE RefBookmarkFindFlags()
{
    return g_refGenSeams.fFindFlags;
}

// SEAM: see genseams.h.
BYTE* RefFindBookmarkRecord(WORD wPacket)
{
    const auto it = g_refGenSeams.bookmarks.find(wPacket);
    return it == g_refGenSeams.bookmarks.end() ? nullptr : &it->second;
}

// SEAM: see genseams.h.
BOOL RefConfirmBookmarkEnd(WORD wPacket)
{
    EngSeamRecord("RefConfirmBookmarkEnd", wPacket);
    return g_refGenSeams.fConfirmSelEnd;
}
