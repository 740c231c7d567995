// codesearch.cpp: the backward code-word search and the characters next to the insertion point.
#include "format/codesearch.h"

#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/edtstaterec.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/codestep.h"

bool EdtCodeWordMatches(WORD wCode, WORD wFind)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    if (bLead != BYTE(wFind & 0xFF))
        return false;
    const int iClass = EngCodeClass(bLead);
    if (iClass == kCodeClassChar || iClass == kCodeClassSingle || bLead == kCodeFixedLone)
        return true;
    const BYTE bFind2 = BYTE(wFind >> 8);
    return bFind2 == 0xFF || bFind2 == BYTE(wCode >> 8);
}

int EdtFindCodeWordBack(WORD wFind)
{
    while (EngTextCursorOffset() != 0) {
        const WORD wCode = EngCodePeekBack();
        const bool bPassed = EngCodeClass(BYTE(wCode & 0xFF)) == kCodeClassChar || EngIsSkipCode(wCode) != 0;
        if (!bPassed && EdtCodeWordMatches(wCode, wFind))
            return 0;
        FmtCodeRetreat();
    }
    g_eng.bAtEnd = 1;
    return 1;
}

namespace {

// Passes a run of text held only for undo: forward from an opening bracket to behind its closing
// bracket of the same serial, back from a closing bracket to before its opening one. Raw moves;
// false when there is no such run at the cursor or the text ends inside it.
bool PassHeldRun(bool fForward)
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (fForward ? !EngBracketAfter(&bKind, &wSerial) || bKind != kEngBrOpen
                 : !EngBracketBefore(&bKind, &wSerial) || bKind != kEngBrClose)
        return false;
    const BYTE bEnd = fForward ? kEngBrClose : kEngBrOpen;
    for (;;) {
        if (fForward) {
            ENGCODEAT c;
            if (!EngCodeAtCursor(&c) || EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
                return false;
        } else if (EngTextStepBackRaw() == 0) {
            return false;
        }
        BYTE bHere = 0;
        WORD wHere = 0;
        // The bracket just passed is the one before (forward) or after (back) the cursor.
        if ((fForward ? EngBracketBefore(&bHere, &wHere) : EngBracketAfter(&bHere, &wHere)) && bHere == bEnd &&
            wHere == wSerial)
            return true;
    }
}

// The note number regions of the text: a footnote's (0x0EDA to 0x0FDA) and an endnote's
// (0x10DA to 0x11DA) reference, whose number stands in the text between the two codes.
constexpr WORD kNoteRegionOpenA = 0x0EDA;
constexpr WORD kNoteRegionCloseA = 0x0FDA;
constexpr WORD kNoteRegionOpenB = 0x10DA;
constexpr WORD kNoteRegionCloseB = 0x11DA;

// Whether the walk passes the region of that opening or closing code whole: always while the
// selection is not being set up (the set-up depth is positive), and the note being edited's own
// references whatever the depth (edit context 1 the first pair, 2 the second), as the engine's
// character steps leave them.
bool PassesNoteRegion(WORD wCode)
{
    const bool fFirst = wCode == kNoteRegionOpenA || wCode == kNoteRegionCloseA;
    if (!fFirst && wCode != kNoteRegionOpenB && wCode != kNoteRegionCloseB)
        return false;
    if (g_edt.cAdjust > 0)
        return true;
    return g_eng.pfx.bEditContext == (fFirst ? 1 : 2);
}

// Passes a note number region at the cursor whole: forward from its opening code to behind its
// closing one, back from its closing code to before its opening one. Raw moves; false when no
// region starts (ends) at the cursor or it is not passed; the walk stops at the text's end (top).
bool PassNoteRegion(bool fForward)
{
    const WORD wAt = fForward ? EngCodePeek() : EngCodePeekBack();
    const bool fOpens = wAt == kNoteRegionOpenA || wAt == kNoteRegionOpenB;
    if (fOpens != fForward || !PassesNoteRegion(wAt))
        return false;
    const WORD wEnd = fForward ? WORD(wAt + 0x100) : WORD(wAt - 0x100);
    for (;;) {
        WORD wPassed = 0;
        if (fForward) {
            ENGCODEAT c;
            if (!EngCodeAtCursor(&c))
                return true;
            wPassed = EngCodePeek();
            if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
                return true;
        } else {
            if (EngTextStepBackRaw() == 0)
                return true;
            wPassed = EngCodePeek();
        }
        if (wPassed == wEnd)
            return true;
    }
}

}  // namespace

WCHAR16 EdtGetAdjacentChar(int iDirection, int n)
{
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE bAtEnd = g_eng.bAtEnd;
    WCHAR16 ch = 0;
    int iFound = -1;
    while (iFound < n) {
        WORD wCode = 0;
        if (PassHeldRun(iDirection != 0) || PassNoteRegion(iDirection != 0))
            continue;
        if (iDirection != 0) {
            ENGCODEAT c;
            if (!EngCodeAtCursor(&c))
                break;
            wCode = EngCodePeek();
            ch = EngCodeToChar(kEngAfterCursor, wCode);
            if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
                break;
        } else {
            if (EngTextStepBackRaw() == 0)
                break;
            wCode = EngCodePeek();
            ch = EngCodeToChar(kEngAfterCursor, wCode);
        }
        if (ch != 0)
            ++iFound;
    }
    if (iFound < n)
        ch = 0;
    EngTextMoveRawTo(dwStart);
    g_eng.bAtEnd = bAtEnd;
    return ch;
}
