// pasteseams.h: the paste post-pass of the reference tools, which the clip insert runs over
// the inserted text, until the reference tools land.
#pragma once

#include "platform/win/wintypes.h"

// The cleanup notes the clip insert takes before the load: the class bits 0x0C of the characters
// before and after the insertion point (0 where there is none) and the clip's kind byte.
struct EDTPASTECLEANUP {
    BYTE bClassBefore;
    BYTE bClassAfter;
    BYTE bKind;
    BOOL fSpaceRemoved;   // out: the post-pass removed a doubled space
};

// The stand-in's answer and what it was handed last.
struct REFPASTESEAMS {
    BOOL fSpaceRemoved;
    EDTPASTECLEANUP last;
    BOOL fHadCleanup;
};
extern REFPASTESEAMS g_refPasteSeams;

// SEAM: runs over the codes from the cursor to the marker hEnd and removes what the paste
// filter excludes: with bit 0x200 every code that is not a character, else the format codes of
// the clear bits of the low eight (0x01 the attribute codes 0xF2/0xF3, 0x02 0xD4 0x1A, 0x04
// 0xD4 0x1B, 0x08 0xD4 0x18, 0x10 0xD4 0x1C, 0x20 0xFB/0xFC, 0x40 0xD4 0x4E, 0x80 0xD4 0x4F), and
// the clip's line markers 0xD4 0x17 and the cleanup markers 0x9A inside its brackets. With the
// cleanup notes (pCleanup, null when cleanup is off) a cleaned edge loses a doubled space: the
// text's first space when a space stands before the insertion point, its last when one stands
// after it; fSpaceRemoved notes it (or the answer a test sets in g_refPasteSeams). The full pass
// also hands every code to the guarded delete under bit 0x400. Records the filter; the cursor
// ends at hEnd.
void EdtPastePostPass(int nFilter, BYTE hEnd, EDTPASTECLEANUP* pCleanup);
