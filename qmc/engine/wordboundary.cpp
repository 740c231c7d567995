// wordboundary.cpp: the word-boundary scan over the character window by the language module's
// class bits, and the typing check after typed characters.
#include "engine/charscan.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"

#include <algorithm>

namespace {

constexpr WCHAR16 kLineEndSoft = 0xF90A;
constexpr WCHAR16 kLineEndPage = 0xF90C;
constexpr WCHAR16 kParagraphEnd = 0xF90D;
constexpr WCHAR16 kTab = 0xF909;
constexpr WORD kEditStateNoTyping = 12;

// A character is ordinary unless it is a private 0xF9xx character other than 0xF920 and 0xF961.
bool Ordinary(WCHAR16 ch)
{
    return (ch >> 8) != 0xF9 || ch == 0xF920 || ch == 0xF961;
}

bool LineEnd(WCHAR16 ch)
{
    return ch == kLineEndSoft || ch == kLineEndPage || ch == kParagraphEnd;
}

// The classes of the boundary iShift places after the current one (-1: the one before).
DWORD BoundaryClass(const WCHAR16 (&ach)[7], int iShift)
{
    WCHAR16 aw[7] = {};
    for (int i = 0; i < 7; ++i) {
        const int j = i + iShift;
        aw[i] = (j >= 0 && j < 7) ? ach[j] : 0;
    }
    return EngCallHook(g_engHooks.pfnLanguageBoundaryClass, DWORD(0), aw);
}

// Whether the classes F and S of the two sides join into one word.
bool Joined(DWORD f, DWORD s)
{
    const auto bothOf44 = [](DWORD d) { return (d & 0x44) == 0x44; };
    return ((f & 0x03) != 0 && (s & 0x0C) != 0 && !((s & 0x40000) != 0 || bothOf44(s))) ||
           ((f & 0x0C) != 0 && (s & 0x03) != 0 && !((f & 0x40000) != 0 || bothOf44(f))) ||
           ((f & 0x04) != 0 && (s & 0x04) != 0) || ((f & 0x08) != 0 && (s & 0x04) != 0) ||
           ((f & 0x04) != 0 && (s & 0x08) != 0);
}

DWORD StopMask(bool fForward, DWORD c, DWORD p, DWORD n, WCHAR16 c4)
{
    if (fForward) {
        if ((c & 0x1FE40003) != 0)
            return 48;
        if ((c & 0x04) != 0)
            return ((p & 0x03) != 0 && (n & 0x03) != 0) ? 16 : 0x1FE0000F;
        return Ordinary(c4) ? 68 : 0x1FE0000F;
    }
    if ((c & 0x1FE00003) != 0 || (c & 0x44) == 0x44)
        return 64;
    if ((c & 0x04) != 0)
        return ((p & 0x03) != 0 && ((n & 0x03) != 0 || (c & 0x10) == 0)) ? 64 : 0x1FE0000F;
    if (Ordinary(c4))
        return EngCallHook(g_engHooks.pfnLanguageSpaceRule, FALSE) ? 20 : 196;
    return EngCallHook(g_engHooks.pfnLanguageSpaceRule, FALSE) ? 0x1FE0000F : 196;
}

// Takes the next character in the window's direction, stepping over codes without one, and
// shifts the window so that it lands at the far end (0 at the end of the text).
void TakeNext(CHARWINDOW* pWindow, BOOL* pfSaw1CD4)
{
    CHARWINDOW one{};
    one.bDirection = pWindow->bDirection;
    one.hBlockEnd = pWindow->hBlockEnd;
    (void)EngFillCharWindow(&one, pfSaw1CD4);
    pWindow->cSteps += one.cSteps;
    WCHAR16* a = pWindow->ach;
    if ((pWindow->bDirection & kWindowForward) != 0) {
        std::copy(a + 1, a + 7, a);
        a[6] = one.ach[4];
    } else {
        std::copy_backward(a, a + 6, a + 7);
        a[0] = one.ach[4];
    }
}

}  // namespace

namespace {

// The scan of EngWordBoundary over the caller's window, which holds the characters around the
// place where the scan stopped.
DWORD WordBoundaryScan(int iDirection, BYTE bMode, DWORD dwMask, CHARWINDOW& w)
{
    const bool fForward = iDirection != 0;
    w = CHARWINDOW{};
    w.bDirection = fForward ? kWindowForward : 0;
    BOOL fSaw1CD4 = FALSE;
    DWORD dwStop = dwMask;
    WCHAR16 chLineEnd = 0;
    bool fFirst = true;
    while (EngWindowReady(&w, &fSaw1CD4) != 0) {
        const WCHAR16 c4 = w.ach[4];
        const DWORD c = BoundaryClass(w.ach, 0);
        const DWORD p = BoundaryClass(w.ach, -1);
        const DWORD n = BoundaryClass(w.ach, 1);
        if (fFirst && dwMask == 0) {
            // A step without classes, or one whose sides join, is no real boundary: the scan
            // goes on to the next boundary as a scan without the mode bit would.
            const bool fBoundary = (bMode & kWordRealBoundary) != 0 && c != 0 &&
                                   !(Joined(c, fForward ? p : n) && Ordinary(w.ach[3]) && Ordinary(c4));
            if (fBoundary) {
                dwStop = c;
                bMode |= kWordStopFirst;
                if (!fForward)
                    bMode &= BYTE(~kWordCountBack);
            } else {
                dwStop = StopMask(fForward, c, p, n, c4);
            }
        }
        const bool fPassOn = ((fFirst && (bMode & kWordStopFirst) == 0) || (c & dwStop) == 0) &&
                             (dwMask != 0 || Ordinary(c4) || c4 == 0x20 || c4 == kTab || c4 == 0x61) &&
                             c4 != 0;
        fFirst = false;
        if (!fPassOn) {
            if (!fForward && (bMode & kWordCountBack) != 0 && !LineEnd(c4) &&
                !((c & 0x04) != 0 && (dwStop & 0x10) != 0) && w.cSteps != 0)
                --w.cSteps;
            bool fStops = true;
            if (!EngCallHook(g_engHooks.pfnLanguageSpaceRule, FALSE) && c4 != 0) {
                if (!fForward) {
                    // Back over a language without spaces only a paragraph end ends the scan.
                    fStops = c4 == kParagraphEnd;
                } else {
                    if (LineEnd(c4))
                        chLineEnd = c4;
                    else if (iDirection == 1 && (c & 0x08) != 0 && c4 != kTab && w.cSteps != 0)
                        --w.cSteps;
                }
            }
            if (fStops) {
                if (c4 == 0)
                    return 0;
                if (chLineEnd != 0)
                    return chLineEnd;
                return c & dwStop;
            }
        }
        TakeNext(&w, &fSaw1CD4);
    }
    return 0;
}

}  // namespace

DWORD EngWordBoundary(int iDirection, BYTE bMode, DWORD dwMask)
{
    CHARWINDOW w{};
    return WordBoundaryScan(iDirection, bMode, dwMask, w);
}

DWORD EngFindWordBoundary(int iDirection, BYTE bKind)
{
    CHARWINDOW w{};
    const DWORD dwAnswer = WordBoundaryScan(iDirection, bKind, 0, w);
    if (w.fFilled == 0)
        return dwAnswer;
    // The scan stopped with the boundary between c3 and c4 and the cursor past the characters it
    // read beyond it: c4 to c6 going forward, c3 to c0 going back. Stepping back over those puts
    // the cursor on the boundary.
    DWORD cBeyond = 0;
    if ((w.bDirection & kWindowForward) != 0) {
        for (int i = 4; i < 7; ++i)
            cBeyond += w.ach[i] != 0 ? 1 : 0;
    } else {
        for (int i = 0; i < 4; ++i)
            cBeyond += w.ach[i] != 0 ? 1 : 0;
    }
    if (w.ach[4] == 0)
        return dwAnswer;   // the end (top) of the text is the boundary
    w.cSteps = cBeyond;
    EngStepChars(&w);
    return dwAnswer;
}

void EngTypingCheck()
{
    if (g_eng.bTypingModal != 0 || g_eng.doc.wEditState == kEditStateNoTyping || EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE) ||
        g_eng.bTypingMacro != 0 || (g_eng.bTypingFormat & 0x04) != 0 || EngCallHook(g_engHooks.pfnLoadProofwell, 1) != 0)
        return;
    const BYTE hCursor = EngMarkSaveBefore();
    CHARWINDOW w{};
    w.bDirection = kWindowForward;
    w.fFilled = 1;
    (void)EngFillCharWindow(&w, nullptr);
    (void)EngCallHook(g_engHooks.pfnLanguageTypingCheck, 0, w.ach);
    if (g_engHooks.pfnAutoCorrectOn != nullptr && g_engHooks.pfnAutoCorrectOn()) {
        EngMarkSeek(hCursor);
        const WCHAR16 ach[4] = {w.ach[0], w.ach[1], w.ach[2], w.ach[3]};
        if (g_engHooks.pfnAutoCorrect != nullptr)
            g_engHooks.pfnAutoCorrect(ach);
    }
    EngMarkReturn(hCursor);
}
