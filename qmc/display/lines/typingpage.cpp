// typingpage.cpp: the typing-page snapshot and the display's bits of the engine's mode-flag word.
#include "display/lines/typingpage.h"

#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "format/pageseams.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

#include <algorithm>

// Copies the reformat range, the line and position counters and the page words into
// g_dsp.typingPageSnap, and later writes them back over the document, the formatter and the
// current page. The page test and the restore both read that record, so a snapshot has to come
// first. Bits of g_eng.dwModeFlags steer the work: a lock bit stops the snapshot, the restore and
// the line mark, and makes the page test fail.
bool DspModeLocked()
{
    return (g_eng.dwModeFlags & (kEngModeLocked | kEngModeBusy)) != 0;
}

DWORD DspSetDisplayFlags(DWORD dwBits)
{
    g_eng.dwModeFlags |= dwBits;
    return dwBits;
}

DWORD DspClearDisplayFlags(DWORD dwBits)
{
    g_eng.dwModeFlags &= ~dwBits;
    // The answer is the mask, not the new flag word: clearing 0x40000 answers 0xFFFBFFFF whatever
    // other bits are set.
    return ~dwBits;
}

void DspMarkTypingLineBegun()
{
    if (!DspModeLocked())
        g_eng.dwModeFlags |= kDspModeLineBegun;
}

bool FmtOnTypingPage(const DSPPAGE* pPage)
{
    if ((g_eng.dwModeFlags & kDspModeTypingPage) == 0 || DspModeLocked() || pPage == nullptr)
        return false;
    return FmtCenterOffset(*pPage) == g_dsp.typingPageSnap.lCenterOffset;
}

void DspSnapshotTypingState()
{
    if ((g_eng.dwModeFlags & kEngModeTypingPart) == 0 || DspModeLocked())
        return;
    DSPTYPINGSNAP& s = g_dsp.typingPageSnap;
    // Emptied first, so that the early return below cannot leave an earlier page's words beside
    // the new range.
    s = DSPTYPINGSNAP{};
    s.dwDirtyStart = g_eng.doc.dwDirtyStart;
    s.dwDirtyExtent = g_eng.doc.dwDirtyExtent;
    s.cLines = g_fmt.cLines;
    s.vCount = g_fmt.vCount;
    s.vPos = g_fmt.vPos;
    s.vPos2 = g_fmt.vPos2;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return;
    s.lineCount = pPage->lineCount;
    s.textStateCount = pPage->textStateCount;
    s.extentHeight = pPage->extentHeight;
    s.pageHeightNormal = pPage->pageHeightNormal;
    s.pageHeightPage = pPage->pageHeightPage;
    s.lCenterOffset = FmtCenterOffset(*pPage);
}

void DspRestoreTypingPage()
{
    if (DspModeLocked() || (g_eng.dwModeFlags & kEngModeTypingPart) == 0)
        return;
    // Set before the range test, so a line start is noted even when nothing is put back.
    g_eng.dwModeFlags |= kDspModeLineBegun;
    const DSPTYPINGSNAP& s = g_dsp.typingPageSnap;
    DOCSTATE& d = g_eng.doc;
    // The range's end lies dwDirtyStart bytes before the end of the text: the range that ends
    // earlier is the one farther from the end.
    if (s.dwDirtyStart <= d.dwDirtyStart)
        return;
    // With a saved distance of 300 and a current one of 200 in a 1000-byte text, the saved range
    // ends at 700, before 800, and replaces it.
    d.dwDirtyStart = s.dwDirtyStart;
    d.dwDirtyExtent = s.dwDirtyExtent;
    g_fmt.cLines = s.cLines;
    g_fmt.vCount = s.vCount;
    g_fmt.vPos = std::max(g_fmt.vPos, s.vPos);
    g_fmt.vPos2 = s.vPos2;
    if (DSPPAGE* pPage = FmtCurrentPage()) {
        pPage->lineCount = s.lineCount;
        pPage->textStateCount = s.textStateCount;
        pPage->extentHeight = s.extentHeight;
        pPage->pageHeightNormal = s.pageHeightNormal;
        pPage->pageHeightPage = s.pageHeightPage;
    }
    d.bFmtFlags &= BYTE(~kEngFmtReformat);
}
