// endnotes.cpp: the endnote area: where the endnotes met so far are placed, and its end.
#include "format/handlers/endnotes.h"

#include "display/lines/dsppage.h"
#include "engine/breaks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/linestep.h"
#include "format/interp/interp.h"
#include "format/state/docend.h"

#include <algorithm>

namespace {

// Moves the pending endnotes into the endnote list where the area code stands, and closes the area
// at its end code. On the first pass (replay 0) the area code may ask for breaks in front of
// itself; otherwise it works out its figures and stores them in its own saved bytes. First pass
// and replay then set g_fmt from those bytes, and the backward step reads them to undo its moves.
// The end code relies on the height, gap, list position and depth the area code left in g_fmt.
constexpr BYTE kBreakParagraph = 0xB9;
constexpr BYTE kBreakColumn = 0xB6;
constexpr BYTE kBreakPage = 0xB4;
constexpr UINT kPairAt = 8;        // the line-advance pair in the area code's saved area

// Puts a break in front of the code after the cursor; the code is read again. A break the code
// already took over and over is refused (and reported as a loop of the layout): the code is
// moved over.
int BreakInFront(BYTE bBreak)
{
    if (!FmtBreakInFrontAllowed())
        return ActMove;
    EngInsertByteKeepMark(bBreak);
    return ActInterpretNext;
}

// The room the page still needs for its notes: the usable bottom less the reserve.
LONG PageNeeds()
{
    const FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    // With no current page the bottom counts as 0, so no vPos lies below the result. A page of
    // 13200 with a bottom margin of 1200 and a reserve of 1500 gives 10500.
    const LONG lBottom = pPage != nullptr ? LONG(pPage->pageHeightPage) - f.settings.wMarginBottom : 0;
    return lBottom - f.noteReserve;
}

void MoveList(LONG nRecords)
{
    FMTSTATE& f = g_fmt;
    // Only the position moves, held at 0 or above; a replay adds no records, so it can pass the
    // list's end.
    f.endnoteListPos = DWORD(std::max<LONG>(0, LONG(f.endnoteListPos) + nRecords));
}

// Places the pending endnotes at the area: the records added.
WORD PlaceEndnotes()
{
    FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    const LONG lBodyTop = pPage != nullptr ? pPage->bodyOffset : 0;
    // Cuts records beyond the position, so a repeated layout does not add the same notes twice.
    f.endnoteList.resize(f.endnoteListPos);
    WORD cAdded = 0;
    LONG lLastDiff = 0;
    for (DWORD i = f.endnoteFirstPending; i < f.endnoteCount; ++i) {
        const REFENDNOTE* pNote = EngCallHook(g_engHooks.pfnEndnoteRecord, nullptr, i);
        if (pNote == nullptr)
            break;
        if (pNote->fPlacedHere == 0)
            continue;
        const WORD wHeight = WORD(pNote->wHeight & kRefEndnoteHeightMask);
        f.endnoteHeight = WORD(f.endnoteHeight + wHeight);
        if (wHeight != 0) {
            // Each note with a height restarts the gap, so only the spacing from the last such
            // note onward survives the final subtraction. Offset 500 with spaces 20 + 10, then a
            // heightless note with 20 + 10, gives 560 - 500 = 60.
            lLastDiff = LONG(pNote->wTop) - lBodyTop;
            f.endnoteGap = WORD(lLastDiff);
        }
        f.endnoteGap = WORD(f.endnoteGap + pNote->awSpace[0] + pNote->awSpace[1]);
        f.endnoteList.push_back(*pNote);
        ++cAdded;
    }
    f.endnoteGap = WORD(f.endnoteGap - lLastDiff);
    return cAdded;
}

} // namespace

int FmtEndnoteAreaCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    if (replay == 0) {
        if (f.fColumnDef != 0 && f.bColumnMode != 0)
            return ActIgnore;
        if (FmtBreakBeforeSetting() != 0)
            return ActInterpretNext;
        // Paragraph breaks go in one per reading until vPos reaches the limit or a break is
        // refused.
        if (f.noteReserve != 0 && LONG(f.vPos) < PageNeeds())
            return BreakInFront(kBreakParagraph);
        if (!FmtHandlerSizeSaved(&c, kFmtEndnoteAreaSaved))
            return ActIgnore;
        const WORD wHeightBefore = f.endnoteHeight;
        const WORD wGapBefore = f.endnoteGap;
        // Starts from zero so the saved words hold this area's notes alone.
        f.endnoteHeight = 0;
        f.endnoteGap = 0;
        const WORD cAdded = PlaceEndnotes();
        FmtPutWord(c.pSaved, cAdded);
        FmtPutWord(c.pSaved + 2, f.endnoteHeight);
        FmtPutWord(c.pSaved + 4, f.endnoteGap);
        // Must be saved before the index moves on below; the backward step restores it from here.
        FmtPutWord(c.pSaved + 6, f.endnoteFirstPending);
        f.endnoteHeight = wHeightBefore;
        f.endnoteGap = wGapBefore;
    }
    if (c.cbSaved < kFmtEndnoteAreaSaved)
        return ActMove;
    MoveList(FmtGetWord(c.pSaved));
    f.endnoteHeight = FmtGetWord(c.pSaved + 2);
    f.endnoteGap = FmtGetWord(c.pSaved + 4);
    ++f.endnoteAreaDepth;
    // Skipped notes also stop being pending.
    f.endnoteFirstPending = WORD(f.endnoteCount);
    if ((g_eng.doc.bFmtFlags & kFmtStepDocEnd) == 0)
        FmtCodeLineAdvance(replay, c.pSaved + kPairAt);
    return ActMove;
}

int FmtEndnoteAreaBack(BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbSaved < kFmtEndnoteAreaSaved)
        return 0;
    MoveList(-LONG(FmtGetWord(c.pSaved)));
    if (f.endnoteAreaDepth != 0)
        --f.endnoteAreaDepth;
    f.endnoteFirstPending = FmtGetWord(c.pSaved + 6);
    // Same test as the forward step, so the line advance is replayed only under the condition that
    // made it.
    if ((g_eng.doc.bFmtFlags & kFmtStepDocEnd) == 0)
        FmtCodeLineAdvance(1, c.pSaved + kPairAt);
    return 0;
}

int FmtEndnoteAreaEndCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    if (replay != 0) {
        if (f.endnoteAreaDepth != 0)
            --f.endnoteAreaDepth;
        return ActMove;
    }
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    // Height left over sends the end code behind a column or page break, and it is read again
    // there.
    if (f.endnoteHeight > 0)
        return BreakInFront(f.iColumn != 0 ? kBreakColumn : kBreakPage);
    const UINT iBreak = EngBreakIndex(EngCodePeekBack());
    if (iBreak == kEngNoBreak || (EngBreakFlags(iBreak) & (0x02 | kEngBreakHardPage)) != 0)
        return BreakInFront(kBreakParagraph);
    // The position is one past the last note placed, hence the checks for 0 and for the list's
    // size.
    if ((EngBreakFlags(iBreak) & (0x01 | kEngBreakPageEnd)) != 0 && f.endnoteListPos != 0 &&
        f.endnoteListPos <= f.endnoteList.size())
        f.endnoteList[f.endnoteListPos - 1].bFlags |= kRefEndnoteLast;
    if (FmtHandlerSizeSaved(&c, kFmtEndnoteEndSaved)) {
        FmtPutWord(c.pSaved, WORD(f.vPos2 - f.endnoteGap));
        FmtPutWord(c.pSaved + 2, f.vPos);
    }
    if (f.endnoteAreaDepth != 0)
        --f.endnoteAreaDepth;
    return ActMove;
}

int FmtEndnoteAreaEndBack(BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    f.endnoteHeight = 0;
    ++f.endnoteAreaDepth;
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    FMTHCODE c{};
    // With vPos and vPos2 both 5000 and a gap of 60, the saved words are 4940 and 5000, which give
    // back 60.
    if (FmtHandlerCode(&c) && c.cbSaved >= kFmtEndnoteEndSaved)
        f.endnoteGap = WORD(FmtGetWord(c.pSaved + 2) - FmtGetWord(c.pSaved));
    return 0;
}
