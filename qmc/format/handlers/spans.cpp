// spans.cpp: review spans, generation work codes, bookmarks and block protection.
#include "format/handlers/spans.h"

#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "display/lines/dsppage.h"
#include "format/breaks/breakutil.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/advance.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "format/state/pagebalance.h"
#include "platform/maker/wds/wds.h"
#include "reference/genbits.h"

namespace {

constexpr BYTE kBookmarkKindMask = 0x07;
constexpr BYTE kBookmarkSelEnd = 6;
constexpr WORD kContextKindRefused = 15;
constexpr UINT kBlockSaved = 5;     // height word, state byte, start word

// The first data word of the code after the cursor; false for a code without one.
bool FirstWord(WORD* pw)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 2)
        return false;
    *pw = FmtGetWord(c.pData);
    return true;
}

// Deletes the code after the cursor and its partner wPartner right before it when both carry the
// same first data word: true when both went.
bool MergeWithCodeBefore(WORD wPartner)
{
    WORD wMine = 0;
    if (!FirstWord(&wMine) || EngCodePeekBack() != wPartner)
        return false;
    EngTextStepBackRaw();
    WORD wOther = 0;
    if (!FirstWord(&wOther) || wOther != wMine) {
        EngTextSkipCode();
        return false;
    }
    EngDeleteCodeCore(0);
    EngDeleteCodeCore(0);
    return true;
}

void SpanMark()
{
    g_fmt.bDisplayChange |= 0x01;
}

void BackTo(DWORD dwOffset)
{
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwOffset));
}

// Walks from span B's begin to its end, placing the two bracket codes: 6 when one had to be
// inserted (the step reads the begin again), 0 when both stood in place already, 1 when the text
// ends first; the cursor is back at the begin in every case. (Answering 6 with nothing inserted
// would have the step read the same begin again for ever.)
int PlaceSpanBBrackets(WORD wId)
{
    const DWORD dwStart = EngTextCursorOffset();
    EngTextSkipCode();
    while (!EngTextCursorAtEnd() && EngCodePeek() != kFmtSpanBracketOpen && EngIsSkipCodeBase(EngCodePeek()) != 0)
        EngTextSkipCode();
    if (EngTextCursorAtEnd()) {
        BackTo(dwStart);
        return ActDelete;
    }
    bool fInserted = false;
    if (EngCodePeek() != kFmtSpanBracketOpen) {
        EngInsertByte(kFmtSpanBracketOpen);
        fInserted = true;
    }
    for (;;) {
        if (EngTextCursorAtEnd()) {
            BackTo(dwStart);
            return ActDelete;
        }
        WORD wEnd = 0;
        if (EngCodePeek() == kFmtSpanBEnd && FirstWord(&wEnd) && wEnd == wId)
            break;
        EngTextSkipCode();
    }
    if (EngTextPeekByteBack() != kFmtSpanBracketClose) {
        EngPutCodeByte(kFmtSpanBracketClose);
        fInserted = true;
    }
    BackTo(dwStart);
    return fInserted ? ActStepBack : ActMove;
}

} // namespace

int FmtSpanABegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    SpanMark();
    if (replay == 0 && MergeWithCodeBefore(kFmtSpanAEnd))
        return ActDropped;
    WORD wId = 0xFFFF;
    (void)FirstWord(&wId);
    f.spanFlags |= 0x01;
    f.spanAId = wId;
    f.spanAExtra = f.wObjectNumber;
    return ActMove;
}

int FmtSpanAEnd(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    SpanMark();
    if (replay == 0 && MergeWithCodeBefore(kFmtSpanABegin))
        return ActDropped;
    f.spanFlags &= BYTE(~0x01);
    f.spanAId = f.spanAExtra = 0xFFFF;
    return ActMove;
}

int FmtSpanBBegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    SpanMark();
    if (replay == 0 && MergeWithCodeBefore(kFmtSpanBEnd))
        return ActDropped;
    WORD wId = 0xFFFF;
    (void)FirstWord(&wId);
    if ((g_eng.bInsMode & kEngInsModeSpanB) != 0) {
        f.spanFlags |= 0x02;
        f.spanBId = wId;
        return ActMove;
    }
    const int iAction = replay == 0 ? PlaceSpanBBrackets(wId) : ActMove;
    if (iAction == ActMove) {
        f.spanFlags |= 0x02;
        f.spanBId = wId;
    }
    return iAction;
}

int FmtSpanBEnd(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    SpanMark();
    if (replay == 0 && MergeWithCodeBefore(kFmtSpanBBegin))
        return ActDropped;
    f.spanFlags &= BYTE(~0x02);
    FMTHCODE c{};
    if (replay == 0 && FmtHandlerCode(&c) && FmtHandlerSizeSaved(&c, 2))
        FmtPutWord(c.pSaved, f.spanAId);
    return ActMove;
}

int FmtGenerateOnlyCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return (EngCallHook(g_engHooks.pfnGenerationByte, BYTE(0)) & kRefGenerating) != 0 ? ActMove : ActDelete;
}

int FmtBookmarkCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    const bool fBack = FmtSteppingBack();
    if (FmtCodeHasPacketIds(1, c.pFlags, c.cbTotal) != 0)
        return ActDelete;
    if ((EngCallHook(g_engHooks.pfnGenerationByte, BYTE(0)) & kRefGenerating) != 0 &&
        EngCallHook(g_engHooks.pfnGenerationMarks, FALSE) != FALSE)
        return ActDelete;
    const WORD wPacket = FmtGetWord(c.pIds);
    const bool fSelEnd = (*c.pFlags & kBookmarkKindMask) == kBookmarkSelEnd;
    const WORD wContext = g_eng.doc.wContextKind;
    BYTE* pRec = EngCallHook(g_engHooks.pfnFindBookmarkRecord, nullptr, wPacket);
    if (pRec == nullptr || EngCallHook(g_engHooks.pfnBookmarkFindFlags, BYTE(0)) != 0 ||
        wContext == kContextKindRefused) {
        if (fBack || (fSelEnd && EngCallHook(g_engHooks.pfnConfirmBookmarkEnd, FALSE, wPacket) != FALSE))
            return ActMove;
        return ActDelete;
    }
    BYTE& r = *pRec;
    r &= BYTE(~kRefBmStale);
    if (wContext != 0) {
        r |= kRefBmInSubdoc;
        return ActMove;
    }
    r &= BYTE(~kRefBmInSubdoc);
    if (fSelEnd) {
        r = fBack ? BYTE(r & ~kRefBmSelEnd) : BYTE(r | kRefBmSelEnd);
        return ActMove;
    }
    if (fBack) {
        r &= BYTE(~kRefBmMet);
        return ActMove;
    }
    if ((r & kRefBmMet) != 0)
        return ActDelete;   // a second code for one bookmark
    r |= kRefBmMet;
    return ActMove;
}

int FmtPacketMarkCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (replay != 0 || g_fmt.shownCodeDepth != 0 || !FmtHandlerCode(&c) ||
        FmtCodeHasPacketIds(1, c.pFlags, c.cbTotal) != 0)
        return ActMove;
    const WORD wPacket = FmtGetWord(c.pIds);
    EngDeleteCodeCore(0);
    EngCallHook(g_engHooks.pfnOutlineMarkRemoved, wPacket);
    if (g_eng.pfx.pArea != nullptr)
        (void)deletePrefix(g_eng.pfx.pArea, wPacket);
    return ActInterpretNext;
}

bool FmtBlockTallerThanPage(WORD wHeight)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->bodyBottom <= pPage->bodyOffset)
        return false;
    return LONG(wHeight) > LONG(pPage->bodyBottom) - LONG(pPage->bodyOffset) - LONG(g_fmt.noteReserve);
}

namespace {

// Whether the block's end follows the line end after the cursor, only skip codes between: the
// block ends with this line. (A run kept for undo is stepped over whole: an end in it closes
// nothing.) The cursor comes back.
bool BlockEndsWithTheLine()
{
    DWORD dwMoved = 0;
    bool fEnds = false;
    if (EngBreakIndex(EngCodePeek()) != kEngNoBreak && FmtSkipNested(&dwMoved) == 0) {
        for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
            if (w == kFmtBlockEnd) {
                fEnds = true;
                break;
            }
            if (EngIsSkipCode(w) == 0 || FmtSkipNested(&dwMoved) != 0)
                break;
        }
    }
    (void)EngTextMoveBack(dwMoved);
    return fEnds;
}

}  // namespace

bool FmtBlockGoesToNextPage()
{
    const FMTSETTINGS& s = g_fmt.settings;
    constexpr BYTE kOpenUncrossed = kFmtBlockOpen | kFmtBlockUncrossed;
    if ((s.bProtect & kOpenUncrossed) != kOpenUncrossed || (s.bProtect & kFmtBlockInColumns) != 0 ||
        g_fmt.iColumn != 0 || FmtCursorInTable() || FmtViewPageMode())
        return false;
    // A block that begins the page has no page before it to start on; one taller than a page
    // (as its end measured it on an earlier pass) breaks where the page fills.
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || s.wProtectB <= pPage->bodyOffset || FmtBlockTallerThanPage(s.wProtectA))
        return false;
    // The page ending after this line cuts nothing when the block ends with it, so long as the
    // line itself fits on the page.
    return !(FmtLinesFit(FmtLineHeight()) != 0 && BlockEndsWithTheLine());
}

int FmtBlockProtectBegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& s = f.settings;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 2)
        return ActMove;
    // Taken out and kept for undo, it opens nothing. It is passed unmarked: undo brings it back
    // as it was, and the step back over it closes the block it would have opened.
    if (EngKeptDepth() != 0) {
        FmtPullBackAtPageStart();
        return ActMove;
    }
    const WORD wHeight = FmtGetWord(c.pData);
    if (replay == 0) {
        if ((s.bProtect & kFmtBlockOpen) != 0)
            return ActIgnore;
        // A block that no longer fits below the cursor starts on the next page (not in view-page
        // mode, where the page is held); one taller than a page stays and breaks where the page
        // fills.
        if (FmtLinesFit(wHeight) == 0 && !FmtViewPageMode() && !FmtBlockTallerThanPage(wHeight))
            (void)FmtBalancePage(/*iForce=*/1, /*cPasses=*/1);
    }
    s.wProtectA = wHeight;
    s.wProtectB = f.vPos;
    s.bProtect = f.iColumn != 0 ? BYTE(kFmtBlockOpen | kFmtBlockUncrossed | kFmtBlockInColumns)
                                : BYTE(kFmtBlockOpen | kFmtBlockUncrossed);
    return ActMove;
}

int FmtBlockProtectEnd(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& s = f.settings;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 2)
        return ActMove;
    // Taken out and kept for undo, it closes nothing: the block goes on past it (the step back
    // over it puts back the state its saved area holds, the block open).
    if (EngKeptDepth() != 0)
        return ActMove;
    if ((s.bProtect & kFmtBlockOpen) == 0)
        return ActDelete;   // a stray end
    if (replay == 0 && FmtHandlerSizeSaved(&c, kBlockSaved)) {
        FmtPutWord(c.pSaved, s.wProtectA);
        c.pSaved[2] = s.bProtect;
        FmtPutWord(c.pSaved + 3, s.wProtectB);
    }
    // The block reaches down to the bottom of the line the end stands in, unless the end begins
    // its line (the block ended with the line before).
    const WORD wLine = f.lineTextChars != 0 ? FmtLineHeight() : 0;
    const WORD wMeasure = WORD(f.vPos + wLine - s.wProtectB);
    if (replay == 0 && wMeasure != s.wProtectA && (s.bProtect & kFmtBlockUncrossed) != 0 &&
        FmtBlockProtectUpdate(wMeasure) == 0 && !FmtHandlerCode(&c))
        return ActMove;
    s.bProtect = 0;
    if (replay == 0)
        FmtPutWord(c.pData, wMeasure);
    return ActMove;
}

int FmtBlockProtectUpdate(WORD wHeight)
{
    FMTSTATE& f = g_fmt;
    if (f.fBlockUpdating != 0)
        return 1;
    f.fBlockUpdating = 1;
    const DWORD dwMark = EngTextCursorOffset();
    int iResult = 1;
    while (EngTextCursorOffset() > 0 && EngTextStepBackRaw() > 0) {
        if (EngCodePeek() != kFmtBlockBegin)
            continue;
        FMTHCODE b{};
        if (FmtHandlerCode(&b) && b.cbData >= 2) {
            FmtPutWord(b.pData, wHeight);
            iResult = 0;
        }
        break;
    }
    EngTextMoveForwardLong(LONG(dwMark - EngTextCursorOffset()));
    if (iResult == 0) {
        // Inside a table the row is laid out from its first column when the table layer asks;
        // elsewhere a block that no longer fits has the document formatted again from the range.
        if ((g_eng.doc.bTableState & kEngTableIn) != 0) {
            if (EngCallHook(g_engHooks.pfnGotoColumnInRow, 0, 0) != 0)
                g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
        } else if (FmtLinesFit(wHeight) == 0) {
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
        }
        if (g_engHooks.pfnRequestLineRedraw != nullptr)
            g_engHooks.pfnRequestLineRedraw();
    }
    f.fBlockUpdating = 0;
    return iResult;
}
