// pasteseams.cpp: stand-in for the paste post-pass.
// SEAM: removes what the filter excludes and records its call; the reference tools will add the
// guarded delete and the cleanup of spaces.
#include "reference/pasteseams.h"

#include "docwnd/docchange.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"

namespace {

// Whether the filter removes the code at the cursor (its first two bytes b0, b1).
bool Excluded(int nFilter, BYTE b0, BYTE b1)
{
    if (b0 == 0xD4 && b1 == 0x17)
        return true;
    // Text only: a code goes unless it stands for a character (a soft space reads as a space, an
    // extended character as itself). The undo codes around the pasted text stay: they are the
    // undo step's, not the clip's.
    if (nFilter & 0x200)
        return b0 >= 0x80 && b0 != 0xF1 && EngCodeToChar(kEngAfterCursor, EngCodePeek()) == 0;
    const auto clear = [&](int nBit) { return (nFilter & nBit) == 0; };
    if (b0 == 0xF2 || b0 == 0xF3)
        return clear(0x01);
    if (b0 == 0xFB || b0 == 0xFC)
        return clear(0x20);
    if (b0 != 0xD4)
        return false;
    switch (b1) {
    case 0x1A: return clear(0x02);
    case 0x1B: return clear(0x04);
    case 0x18: return clear(0x08);
    case 0x1C: return clear(0x10);
    case 0x4E: return clear(0x40);
    case 0x4F: return clear(0x80);
    default: return false;
    }
}

}  // namespace

REFPASTESEAMS g_refPasteSeams{};

void EdtPastePostPass(int nFilter, BYTE hEnd, EDTPASTECLEANUP* pCleanup)
{
    EngSeamRecord("EdtPastePostPass", nFilter);
    g_refPasteSeams.fHadCleanup = pCleanup != nullptr;
    if (pCleanup != nullptr) {
        g_refPasteSeams.last = *pCleanup;
        pCleanup->fSpaceRemoved = g_refPasteSeams.fSpaceRemoved;
    }
    while (EngMarkCompare(hEnd) == 4) {
        if (EngTextEnsure(1) != 0)
            break;
        const BYTE* p = g_eng.pText->pGapEnd;
        const BYTE b1 = EngTextEnsure(2) == 0 ? g_eng.pText->pGapEnd[1] : 0;
        p = g_eng.pText->pGapEnd;
        if (Excluded(nFilter, p[0], b1)) {
            if (EngDeleteForwardSilent() == 0)
                break;
            continue;
        }
        const DWORD cb = VwGetCurrentCodeSize();
        if (cb == 0 || EngTextMoveForward(cb) != 0)
            break;
    }
    EngMarkSeek(hEnd);
}
