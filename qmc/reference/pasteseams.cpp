// pasteseams.cpp: stand-in for the paste post-pass.
// SEAM: removes what the filter excludes, the clip's line and cleanup markers and a doubled space
// at a cleaned edge, and records its call; the reference tools will add the guarded delete and
// the format codes' processing of the brackets.
#include "reference/pasteseams.h"

#include "docwnd/docchange.h"
#include "engine/enghooks.h"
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

namespace {

constexpr BYTE kPpCleanupMarker = 0x9A;     // a clip bracket's cleanup marker
constexpr BYTE kPpClassSpace = 0x08;        // the class bit of a space
constexpr BYTE kPpBracketOpen = 1;          // a bracket's first line marker; 0 its last

// The value of the clip line marker 0xD4 0x17 at the cursor (its data end value, 0x54, 0x53;
// after them only the code's closing size word and group byte); -1 for any other code.
int LineMarkerValue(DWORD cb)
{
    if (cb < 8 || EngTextEnsure(cb) != 0)
        return -1;
    const BYTE* p = g_eng.pText->pGapEnd;
    if (p[0] != 0xD4 || p[1] != 0x17)
        return -1;
    for (DWORD cbTail : {1u, 3u}) {
        const DWORD k = cb - cbTail - 2;   // where 0x54 stands
        if (p[k] == 0x54 && p[k + 1] == 0x53)
            return p[k - 1];
    }
    return -1;
}

bool SpaceAfterCursor()
{
    const WORD w = EngCodePeek();
    return w != 0 && EngCodeToChar(kEngAfterCursor, w) == u' ';
}

bool SpaceBeforeCursor()
{
    const WORD w = EngCodePeekBack();
    return w != 0 && EngCodeToChar(kEngBeforeCursor, w) == u' ';
}

}  // namespace

void EdtPastePostPass(int nFilter, BYTE hEnd, EDTPASTECLEANUP* pCleanup)
{
    EngSeamRecord("EdtPastePostPass", nFilter);
    g_refPasteSeams.fHadCleanup = pCleanup != nullptr;
    if (pCleanup != nullptr)
        g_refPasteSeams.last = *pCleanup;
    // The clip's brackets: the first opens the text, the second closes it. A cleanup marker
    // inside a bracket says the text's edge there is a space or a sign; it never stays in the
    // document. A doubled space at the edge goes: the text's first space after a space before
    // the insertion point, its last space before a space after it.
    int cBrackets = 0;
    bool bInBracket = false;
    bool bLeadingClean = false;
    bool bRemoved = false;
    while (EngMarkCompare(hEnd) == 4) {
        if (EngTextEnsure(1) != 0)
            break;
        const BYTE b1 = EngTextEnsure(2) == 0 ? g_eng.pText->pGapEnd[1] : 0;
        const BYTE* p = g_eng.pText->pGapEnd;
        const DWORD cbCode = VwGetCurrentCodeSize();
        const int nMarker = cbCode != 0 ? LineMarkerValue(cbCode) : -1;
        if (nMarker == kPpBracketOpen) {
            ++cBrackets;
            bInBracket = true;
        } else if (nMarker >= 0) {
            bInBracket = false;
        }
        if (bInBracket && nMarker < 0 && p[0] == kPpCleanupMarker) {
            if (EngDeleteForwardSilent() == 0)
                break;
            if (pCleanup != nullptr && cBrackets == 1) {
                bLeadingClean = true;
            } else if (pCleanup != nullptr && (pCleanup->bClassAfter & kPpClassSpace) != 0 && SpaceBeforeCursor()) {
                (void)EngCodeRetreat();
                bRemoved = EngDeleteForwardSilent() != 0 || bRemoved;
            }
            continue;
        }
        if (Excluded(nFilter, p[0], b1)) {
            if (EngDeleteForwardSilent() == 0)
                break;
            // Past the opening bracket: its doubled space goes.
            if (nMarker == 0 && bLeadingClean) {
                bLeadingClean = false;
                if ((pCleanup->bClassBefore & kPpClassSpace) != 0 && SpaceAfterCursor() && EngMarkCompare(hEnd) == 4)
                    bRemoved = EngDeleteForwardSilent() != 0 || bRemoved;
            }
            continue;
        }
        if (cbCode == 0 || EngTextMoveForward(cbCode) != 0)
            break;
    }
    EngMarkSeek(hEnd);
    if (pCleanup != nullptr)
        pCleanup->fSpaceRemoved = g_refPasteSeams.fSpaceRemoved || (bRemoved ? TRUE : FALSE);
}
