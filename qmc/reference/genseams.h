// genseams.h: what the formatter's bookmark and generation codes read of the reference tools
// (the generation byte that GenerateDoc sets, the bookmark records), until those tools land.
#pragma once

#include "platform/win/wintypes.h"
#include "reference/genbits.h"

#include <map>

// What the stand-ins answer from; tests set it.
struct REFGENSEAMS {
    BYTE bGeneration;          // the generation byte
    BYTE fMarkFlag;            // the generation's mark flag
    BYTE fFindFlags;           // the bookmark find flags
    BOOL fConfirmSelEnd;       // what RefConfirmBookmarkEnd answers
    std::map<WORD, BYTE> bookmarks;   // the bookmark records by packet id: their flags
};
extern REFGENSEAMS g_refGenSeams;

// SEAM: the generation byte; GenerateDoc will keep it.
[[nodiscard]] BYTE RefGenerationByte();
// SEAM: the generation's mark flag.
[[nodiscard]] BOOL RefGenerationMarks();
// SEAM: the bookmark find flags (non-zero while a bookmark search runs).
[[nodiscard]] BYTE RefBookmarkFindFlags();
// SEAM: the flags of the bookmark record of packet wPacket, null when there is none. The
// reference tools will keep the records with the bookmark list.
[[nodiscard]] BYTE* RefFindBookmarkRecord(WORD wPacket);
// SEAM: whether the reference tools confirm a selection-end bookmark code that has no record;
// records the packet id.
[[nodiscard]] BOOL RefConfirmBookmarkEnd(WORD wPacket);
