// charscan.cpp: the code stream walked as characters: the character window and its fill, the
// stepping back over counted characters, the visible-character test, the text copy and the word
// list.
#include "engine/charscan.h"

#include "engine/codes.h"
#include "engine/breaks.h"
#include "engine/codestepping.h"
#include "engine/docoptions.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/qstr/wstr.h"

#include <algorithm>

namespace {

// Walks the document's codes from the text cursor, turning them into 16-bit characters and moving
// the cursor as it goes. For word scans, EngWindowReady has EngFillCharWindow load a CHARWINDOW
// and count the characters taken in cSteps; EngStepChars later uses that count to walk the cursor
// back. The caret routines at the end find double-byte characters before the cursor and read their
// positions from g_fmt.lineWidth. All of it works on the one cursor and line state in g_eng and
// g_fmt, so callers must expect the cursor to have moved.
constexpr WCHAR16 kColumnBreakChar = 0xCB;   // a column break read as a character
constexpr WORD kCodeWordIndexMark = 0x1CD4;

bool Forward(const CHARWINDOW& w)
{
    return (w.bDirection & kWindowForward) != 0;
}

bool CharsAtLimit(bool fForward)
{
    return fForward ? EngTextCursorAtEnd() : EngTextCursorOffset() == 0;
}

// Where the n-th character taken (from 0) goes, and whether the fill ends with it.
struct SLOT {
    int i;
    bool fLast;
};
// Numbers past the table use its last entry. Forward, characters 0, 1 and 2 go to slots 4, 5 and
// 6; backward, characters 0 to 4 go to slots 4 down to 0, which keeps the window in text order.
SLOT SlotOf(DWORD n, bool fForward)
{
    static constexpr SLOT kForward[] = {{4, false}, {5, false}, {6, true}};
    static constexpr SLOT kBack[] = {{4, false}, {3, false}, {2, false}, {1, false}, {0, true}};
    return fForward ? kForward[std::min<DWORD>(n, 2)] : kBack[std::min<DWORD>(n, 4)];
}

}  // namespace

void EngStepChars(CHARWINDOW* pWindow)
{
    const bool fBack = Forward(*pWindow);   // against the window's direction
    while (pWindow->cSteps != 0 && !CharsAtLimit(!fBack)) {
        const WORD wCode = fBack ? EngCodePeekBack() : EngCodePeek();
        // Decoded before the step, since the code is read relative to the cursor.
        const WCHAR16 ch = EngCodeToChar(fBack ? kEngBeforeCursor : kEngAfterCursor, wCode);
        if (fBack)
            EngStepCodeBack(wCode);
        else
            EngStepCodeForward(wCode);
        // A code without a character moves the cursor but leaves the count, so more codes than
        // cSteps may be passed.
        if (ch != 0)
            --pWindow->cSteps;
    }
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
}

int EngNextIsVisibleChar(BOOL fAny)
{
    const WORD wCode = EngSkipForwardWhile();
    if (EngTextCursorAtEnd())
        return 0;
    const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, wCode);
    if (ch == 0)
        return 0;
    if (ch == L'-' || fAny != FALSE)
        return 1;
    // The high byte marks the private range: 0xF90A shifted right by 8 is 0xF9, so a line end is
    // not visible unless fAny is set.
    return (ch != 0x20 && (ch >> 8) != 0xF9) ? 1 : 0;
}

UINT EngCopyTextAfter(WCHAR16* pText, UINT cbSize)
{
    UINT cb = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodePeek();
        if (EngCallHook(g_engHooks.pfnCopyStopsAt, FALSE, wCode))
            break;
        const BYTE bLead = BYTE(wCode);
        const bool fChar = bLead == kCodeExtChar || (wCode >= 0x01 && wCode <= 0x7F);
        const WCHAR16 ch = fChar ? EngCodeToChar(kEngAfterCursor, wCode) : 0;
        EngStepCodeForward(wCode);
        if (ch == 0)
            continue;
        pText[cb / 2] = ch;
        cb += 2;
        // With cbSize 8, three characters give 6 + 1 < 8 and the copy goes on; the fourth makes cb
        // 8 and returns with the buffer full and no terminator. Passing this test leaves two bytes
        // free for the terminator below.
        if (cb + 1 >= cbSize)
            return cb;
    }
    pText[cb / 2] = 0;
    return cb;
}

int EngFillCharWindow(CHARWINDOW* pWindow, BOOL* pfSaw1CD4)
{
    const bool fForward = Forward(*pWindow);
    const bool fPreload = pWindow->fFilled != 0;
    if (fPreload) {
        std::fill(std::begin(pWindow->ach), std::end(pWindow->ach), WCHAR16(0));
        // The neighbours on the side the fill does not take, each while the one before was found.
        if (fForward) {
            // Neighbour 0 is the nearest and goes to slot 3, neighbour 3 to slot 0. A gap ends the
            // loop, leaving the slots further out at 0.
            for (int n = 0; n < 4; ++n) {
                const WCHAR16 ch = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 0, n);
                if (ch == 0)
                    break;
                pWindow->ach[3 - n] = ch;
            }
        } else {
            pWindow->ach[5] = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 1, 0);
            if (pWindow->ach[5] != 0)
                pWindow->ach[6] = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 1, 1);
        }
    }
    DWORD nTaken = 0;
    for (;;) {
        // Reaching the limit answers 1 even after characters were stored: with two left going
        // forward, slots 4 and 5 are set, slot 6 stays 0 and cSteps has grown by 2.
        if (CharsAtLimit(fForward))
            return 1;
        if ((pWindow->bDirection & kWindowBlockEnd) != 0 && EngMarkCompare(pWindow->hBlockEnd) != 4)
            return 1;
        const WORD wCode = fForward ? EngCodePeek() : EngCodePeekBack();
        // The flag is only ever set here, so the caller must clear it first.
        if (wCode == kCodeWordIndexMark && pfSaw1CD4 != nullptr)
            *pfSaw1CD4 = TRUE;
        WCHAR16 ch = 0;
        if ((g_eng.bRevealCodes & 0x03) == 0 && EngIsNotColumnBreak(wCode) == 0)
            ch = kColumnBreakChar;
        else
            ch = EngCodeToChar(fForward ? kEngAfterCursor : kEngBeforeCursor, wCode);
        if (ch == 0) {
            if (fForward)
                EngStepCodeForward(wCode);
            else
                EngStepCodeBack(wCode);
            continue;
        }
        const WCHAR16 chLower = (pWindow->bDirection & kWindowFold) != 0 ? wtolower(ch) : ch;
        // When folding changed the character, the hook call takes the place of the ordinary step.
        if (chLower != ch)
            EngCallHook(g_engHooks.pfnCaseStep, fForward ? TRUE : FALSE);
        else if (fForward)
            EngStepCodeForward(wCode);
        else
            EngStepCodeBack(wCode);
        ++pWindow->cSteps;
        const SLOT slot = SlotOf(nTaken++, fForward);
        pWindow->ach[slot.i] = chLower;
        // A window not marked as filled takes one character into slot 4 and leaves the other slots
        // as they were.
        if (slot.fLast || !fPreload)
            return 0;
    }
}

int EngWindowReady(CHARWINDOW* pWindow, BOOL* pfSaw1CD4)
{
    const bool fLibrary = EngCallHook(g_engHooks.pfnLoadProofwell, 1) == 0;
    if (pWindow->fFilled != 0) {
        if (fLibrary)
            return 1;
        EngStepChars(pWindow);
        std::fill(std::begin(pWindow->ach), std::end(pWindow->ach), WCHAR16(0));
        pWindow->fFilled = 0;
        return 0;
    }
    if (!fLibrary)
        return 0;
    // Set before the fill, which reads it as the request to clear the window and load the
    // neighbours. The fill's answer is dropped, so a window cut short by the end of the text still
    // counts as ready.
    pWindow->fFilled = 1;
    (void)EngFillCharWindow(pWindow, pfSaw1CD4);
    return 1;
}

namespace {

constexpr WCHAR16 kDoubleByteFirst = 0x2400;
constexpr BYTE kCharSetDoubleByte = 11;
constexpr WCHAR16 kLineEnd = 0xF90A;
constexpr WCHAR16 kParaEnd = 0xF90D;

bool IsMappedChar(WORD wCode)
{
    return wCode >= 0x01 && wCode <= kCodeCharLast;
}

bool RevealShown()
{
    return (g_eng.bRevealCodes & 0x03) != 0;
}

}  // namespace

void EngFindDoubleByteBack()
{
    if (EngTextCursorOffset() == 0)
        return;
    const WORD wFirst = EngCodePeekBack();
    // EngIsNotHardBreak answers 0 for a hard break, hence the comparison with 0.
    const bool fHiddenBreak = EngIsNotHardBreak(wFirst) == 0 && !RevealShown();
    if (!fHiddenBreak && EngCodeIsWordChar(wFirst, kEngWordBefore) == 0)
        return;
    if (EngNextCharIsDoubleByte() != 0)
        return;
    if (fHiddenBreak) {
        (void)EngCodeRetreat();
        while (EngTextCursorOffset() != 0 && !IsMappedChar(EngCodePeekBack()))
            (void)EngCodeRetreat();
        return;
    }
    while (EngTextCursorOffset() != 0) {
        const WORD wCode = EngCodePeekBack();
        if (EngCodeIsWordChar(wCode, kEngWordBefore) == 0)
            return;
        if (BYTE(wCode) == kCodeExtChar || IsMappedChar(wCode)) {
            // On a match the cursor has not yet stepped over the character, so it rests just after
            // it.
            const WCHAR16 ch = EngCodeToChar(kEngBeforeCursor, wCode);
            if (ch >= kDoubleByteFirst || (ch >> 8) == kCharSetDoubleByte)
                return;
        }
        (void)EngCodeRetreat();
    }
}

int EngCollectPositionsBack(int nCount, LONG* plPositions)
{
    int n = 0;
    for (; n < nCount && g_eng.wLineValid != 0; ++n) {
        const WORD wCode = FmtSkipToTextBack();
        if (EngTextCursorOffset() == 0 || wCode == 0)
            break;
        const WCHAR16 ch = EngCodeToChar(kEngBeforeCursor, wCode);
        if (ch == kLineEnd || ch == kParaEnd)
            break;
        (void)EngCodeRetreat();
        // Leaving here skips both the store and the increment, so slot n keeps its old value and
        // the answer is 0.
        if (g_eng.bSecondMode != 0 || g_eng.wLineValid == 0)
            break;
        if (plPositions != nullptr) {
            // After a raw move the line is measured again first, because the running position is
            // read next.
            if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
                EngReformatLine();
            plPositions[n] = g_fmt.lineWidth;
        }
    }
    return n == nCount ? 1 : 0;
}

LONG EngMidPointBack()
{
    LONG x = g_fmt.lineWidth;
    const WORD wLine = g_eng.wLineValid;
    const auto lineKept = [wLine] {
        return g_eng.wLineValid != 0 && g_eng.bSecondMode == 0 && g_eng.wLineValid == wLine;
    };
    if (!lineKept())
        return 0;
    // The zeros matter: the collecting call's answer is ignored, and a position it could not reach
    // enters the midpoint as 0.
    LONG al[2] = {0, 0};
    EngFindDoubleByteBack();
    (void)EngCollectPositionsBack(2, al);
    EngFindDoubleByteBack();
    const WORD wBefore = EngCodePeekBack();
    if (wBefore == 0x20 || wBefore == 0x81)
        (void)EngCodeRetreat();
    // Compared with the position at entry, before x is lowered to the right limit.
    if (!lineKept() || g_fmt.lineWidth > x)
        return 0;
    x = std::min(x, g_fmt.lRightLimit);
    // Positions 1200 and 1000 give 200 / 2 + 1000 = 1100, which is the answer unless x is smaller.
    return std::min(x, (al[0] - al[1]) / 2 + al[1]);
}

WORD EngPushWord(WORD wValue)
{
    // The count before is also the index the word was stored at; an answer equal to the list's
    // size means the word was dropped.
    const WORD cBefore = g_eng.cWordList;
    if (cBefore < std::size(g_eng.awWordList)) {
        g_eng.awWordList[cBefore] = wValue;
        ++g_eng.cWordList;
    }
    return cBefore;
}
