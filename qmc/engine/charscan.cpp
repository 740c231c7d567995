// charscan.cpp: the code stream walked as characters: the character window and its fill, the
// stepping back over counted characters, the visible-character test, the text copy and the word
// list.
#include "engine/charscan.h"

#include "commands/codesearch.h"
#include "commands/proofseams.h"
#include "core/appservices.h"
#include "engine/codes.h"
#include "engine/codestepping.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/wstr.h"

#include <algorithm>

namespace {

constexpr WCHAR16 kColumnBreakChar = 0xCB;   // a column break read as a character
constexpr WORD kCodeWordIndexMark = 0x1CD4;

bool Forward(const CHARWINDOW& w)
{
    return (w.bDirection & kWindowForward) != 0;
}

bool AtLimit(bool fForward)
{
    return fForward ? EngTextCursorAtEnd() : EngTextCursorOffset() == 0;
}

// Where the n-th character taken (from 0) goes, and whether the fill ends with it.
struct SLOT {
    int i;
    bool fLast;
};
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
    while (pWindow->cSteps != 0 && !AtLimit(!fBack)) {
        const WORD wCode = fBack ? EngCodePeekBack() : EngCodePeek();
        const WCHAR16 ch = EngCodeToChar(fBack ? kEngBeforeCursor : kEngAfterCursor, wCode);
        if (fBack)
            EngStepCodeBack(wCode);
        else
            EngStepCodeForward(wCode);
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
    return (ch != 0x20 && (ch >> 8) != 0xF9) ? 1 : 0;
}

UINT EngCopyTextAfter(WCHAR16* pText, UINT cbSize)
{
    UINT cb = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodePeek();
        if (EdtCopyStopsAt(wCode))
            break;
        const BYTE bLead = BYTE(wCode);
        const bool fChar = bLead == kCodeExtChar || (wCode >= 0x01 && wCode <= 0x7F);
        const WCHAR16 ch = fChar ? EngCodeToChar(kEngAfterCursor, wCode) : 0;
        EngStepCodeForward(wCode);
        if (ch == 0)
            continue;
        pText[cb / 2] = ch;
        cb += 2;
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
            for (int n = 0; n < 4; ++n) {
                const WCHAR16 ch = EdtGetAdjacentChar(0, n);
                if (ch == 0)
                    break;
                pWindow->ach[3 - n] = ch;
            }
        } else {
            pWindow->ach[5] = EdtGetAdjacentChar(1, 0);
            if (pWindow->ach[5] != 0)
                pWindow->ach[6] = EdtGetAdjacentChar(1, 1);
        }
    }
    DWORD nTaken = 0;
    for (;;) {
        if (AtLimit(fForward))
            return 1;
        if ((pWindow->bDirection & kWindowBlockEnd) != 0 && EngMarkCompare(pWindow->hBlockEnd) != 4)
            return 1;
        const WORD wCode = fForward ? EngCodePeek() : EngCodePeekBack();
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
        if (chLower != ch)
            EdtCaseStep(fForward ? TRUE : FALSE);
        else if (fForward)
            EngStepCodeForward(wCode);
        else
            EngStepCodeBack(wCode);
        ++pWindow->cSteps;
        const SLOT slot = SlotOf(nTaken++, fForward);
        pWindow->ach[slot.i] = chLower;
        if (slot.fLast || !fPreload)
            return 0;
    }
}

int EngWindowReady(CHARWINDOW* pWindow, BOOL* pfSaw1CD4)
{
    const bool fLibrary = AppLoadProofwell() == 0;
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
    pWindow->fFilled = 1;
    (void)EngFillCharWindow(pWindow, pfSaw1CD4);
    return 1;
}

WORD EngPushWord(WORD wValue)
{
    const WORD cBefore = g_eng.cWordList;
    if (cBefore < std::size(g_eng.awWordList)) {
        g_eng.awWordList[cBefore] = wValue;
        ++g_eng.cWordList;
    }
    return cBefore;
}
