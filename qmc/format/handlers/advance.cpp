// advance.cpp: horizontal and vertical advances inside a line.
#include "format/handlers/advance.h"

#include "engine/redrawflags.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"

#include <algorithm>

namespace {

// Four words at byte offsets 0, 2, 4 and 6. Replay reads back only the first two, and
// FmtShiftAdvanceCodes changes only those two, leaving the distances as measured.
constexpr UINT kHSaved = 8;          // new width, new second width, their two distances
constexpr UINT kVSaved = 8;          // new vPos, new vPos2, old vPos, old vPos2
constexpr BYTE kLineFlagChanged = 0x02;

// Three bytes are the least the forward handlers read: the flags byte at 0 and the value word at
// 1. With less, they pass over the code and change nothing.
bool AdvanceData(FMTHCODE* pCode)
{
    return FmtHandlerCode(pCode) && pCode->cbData >= 3;
}

// The vertical limits of the page: the top margin (the body top in a sub-document, when lower)
// and the page height less the bottom margin.
void VLimits(LONG* plTop, LONG* plBottom)
{
    const FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    LONG lTop = f.settings.wMarginTop;
    if (g_eng.doc.wContextKind != 0 && pPage != nullptr)
        lTop = std::max<LONG>(lTop, pPage->bodyOffset);
    // Without a current page 0xFFFF stands in for the height. The bottom is then kept from rising
    // above the top, which std::clamp in FmtVAdvanceClamp needs of its bounds.
    const LONG lHeight = pPage != nullptr ? pPage->pageHeightPage : 0xFFFF;
    *plTop = lTop;
    *plBottom = std::max<LONG>(lTop, lHeight - LONG(f.settings.wMarginBottom));
}

} // namespace

WORD FmtHAdvanceClamp(WORD wValue)
{
    const FMTSTATE& f = g_fmt;
    // std::clamp needs its low bound not above its high one, so a right limit left of wColLeft is
    // raised to it: with wColLeft 1200 and wLimitRight 900, each value gives 1200.
    const WORD wRight = std::max(f.wLimitRight, f.wColLeft);
    return std::clamp(wValue, f.wColLeft, wRight);
}

void FmtHAdvanceRelative(SHORT sValue, WORD* pwNew, WORD* pwNew2)
{
    const FMTSTATE& f = g_fmt;
    // Both widths are tested against the same lineStartX. With lineStartX 1200, wColLeft 1000 and
    // width 1500, a step of -400 gives 1100, before the line start, so the answer is 1000; a step
    // of -300 lands on 1200 and stays.
    const auto One = [&](WORD wWidth) {
        const LONG l = LONG(wWidth) + sValue;
        if (sValue < 0 && l < LONG(f.lineStartX))
            return f.wColLeft;
        return WORD(std::min<LONG>(l, f.wLimitRight));
    };
    *pwNew = One(f.lineWidth);
    *pwNew2 = One(f.lineWidth2);
}

void FmtSetLinePosition(WORD wPos, WORD wPos2, bool fAbsolute)
{
    FMTSTATE& f = g_fmt;
    f.bLineFlags |= kLineFlagChanged;
    ++f.lineTextChars;
    f.lineWidth = wPos;
    f.lineWidth2 = wPos2;
    f.lastAdvance = wPos;
    // The mark only goes down here, so a later advance to the right leaves the lowest second width
    // reached so far.
    f.lowWidthMark = std::min(f.lowWidthMark, wPos2);
    if (!fAbsolute)
        return;
    ++f.hAdvanceCount;
    f.advanceTabBase = wPos;
    f.lineCharMark = f.lineChars;
    f.lineSpaces = 0;
    f.lineSpaceWidth = 0;
}

int FmtHAdvanceCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    const FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!AdvanceData(&c))
        return ActMove;
    const bool fAbsolute = (c.pData[0] & kFmtAdvanceAbsolute) != 0;
    const WORD wValue = FmtGetWord(c.pData + 1);
    WORD wNew = 0;
    WORD wNew2 = 0;
    // Replay with an alignment open computes from the widths now in force but leaves the saved
    // area as it was, since writing needs replay 0.
    if (replay == 0 || f.alignState != 0) {
        if (fAbsolute)
            wNew = wNew2 = FmtHAdvanceClamp(wValue);
        else
            FmtHAdvanceRelative(SHORT(wValue), &wNew, &wNew2);
        // If the saved area cannot be sized, the line still moves to the computed widths; a later
        // plain replay then finds too few saved bytes and passes over the code.
        if (replay == 0 && FmtHandlerSizeSaved(&c, kHSaved)) {
            FmtPutWord(c.pSaved, wNew);
            FmtPutWord(c.pSaved + 2, wNew2);
            // The distances must be taken before FmtSetLinePosition overwrites the old widths. A
            // move to the left is stored wrapped: from 1500 to 1000 gives 0xFE0C, which is -500 as
            // a signed word.
            FmtPutWord(c.pSaved + 4, WORD(wNew - f.lineWidth));
            FmtPutWord(c.pSaved + 6, WORD(wNew2 - f.lineWidth2));
        }
    } else {
        if (c.cbSaved < kHSaved)
            return ActMove;   // never measured: nothing to replay
        wNew = FmtGetWord(c.pSaved);
        wNew2 = FmtGetWord(c.pSaved + 2);
    }
    FmtSetLinePosition(wNew, wNew2, fAbsolute);
    return ActMove;
}

WORD FmtVAdvanceClamp(WORD wValue)
{
    LONG lTop = 0;
    LONG lBottom = 0;
    VLimits(&lTop, &lBottom);
    return WORD(std::clamp<LONG>(wValue, lTop, lBottom));
}

WORD FmtVAdvanceRelative(SHORT sValue, WORD wCurrent)
{
    LONG lTop = 0;
    LONG lBottom = 0;
    VLimits(&lTop, &lBottom);
    // The sum is taken in LONG so that a move above zero does not wrap: 100 with -300 gives -200
    // and so the top limit, where a WORD would hold 65336.
    const LONG l = LONG(wCurrent) + sValue;
    if (l < lTop)
        return WORD(lTop);
    return WORD(std::min(l, lBottom));
}

void FmtVSetPosition(WORD wPos, WORD wPos2)
{
    FMTSTATE& f = g_fmt;
    const WORD wOld = f.vPos;
    // The range opens at the old vPos, so after the first move it covers both ends: from 3000 to
    // 2500 gives 2500 to 3000.
    if (f.fLineVRange == 0) {
        f.fLineVRange = 1;
        f.lineVMin = f.lineVMax = wOld;
    }
    f.vPos = wPos;
    f.vPos2 = wPos2;
    f.lineVMin = std::min(f.lineVMin, wPos);
    f.lineVMax = std::max(f.lineVMax, wPos);
    FmtUpdateAbsTop();
    // A move to the same position counts too. FmtVAdvanceBack repeats this test on the saved pair,
    // so the two conditions must stay alike for the count to come out even.
    if (wPos >= wOld)
        ++f.vAdvanceCount;
}

int FmtVAdvanceCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!AdvanceData(&c))
        return ActMove;
    if (replay == 0) {
        const WORD wValue = FmtGetWord(c.pData + 1);
        const WORD wNew = (c.pData[0] & kFmtAdvanceAbsolute) != 0 ? FmtVAdvanceClamp(wValue)
                                                                   : FmtVAdvanceRelative(SHORT(wValue), f.vPos);
        if (wNew != f.vPos)
            DspRequestWholeRedraw(&g_eng.redraw.flags);
        // vPos2 keeps its distance from vPos: when vPos goes from 3000 to 3600, a vPos2 of 2800
        // becomes 3400.
        const WORD wNew2 = WORD(f.vPos2 + (wNew - f.vPos));
        // Unlike the horizontal advance, nothing moves when the area cannot be sized, because the
        // position is set below from the saved words only.
        if (!FmtHandlerSizeSaved(&c, kVSaved))
            return ActMove;
        FmtPutWord(c.pSaved, wNew);
        FmtPutWord(c.pSaved + 2, wNew2);
        FmtPutWord(c.pSaved + 4, f.vPos);
        FmtPutWord(c.pSaved + 6, f.vPos2);
    }
    if (c.cbSaved < kVSaved)
        return ActMove;
    FmtVSetPosition(FmtGetWord(c.pSaved), FmtGetWord(c.pSaved + 2));
    return ActMove;
}

int FmtVAdvanceBack(BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbSaved < kVSaved)
        return 0;
    const WORD wNew = FmtGetWord(c.pSaved);
    const WORD wOld = FmtGetWord(c.pSaved + 4);
    f.vPos = wOld;
    f.vPos2 = FmtGetWord(c.pSaved + 6);
    FmtUpdateAbsTop();
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    // The zero test keeps the count from wrapping below 0.
    if (wNew >= wOld && f.vAdvanceCount != 0)
        --f.vAdvanceCount;
    return 0;
}

void FmtShiftAdvanceCodes(SHORT sDelta, DWORD dwEnd)
{
    constexpr WORD kHAdvance = 0x04D4;
    const DWORD dwStart = EngTextCursorOffset();
    // The offset is tested before each step back, so a code that starts at dwEnd is still reached
    // and shifted. Each continue below is harmless to the walk, as the step is already taken.
    while (EngTextCursorOffset() > dwEnd && EngTextStepBackRaw() > 0) {
        FMTHCODE c{};
        if (EngCodePeek() != kHAdvance || !FmtHandlerCode(&c) || c.cbData < 1 || c.cbSaved < 4)
            continue;
        // An absolute advance was placed from the page's limits, not from the line's start, so its
        // saved widths hold when that start moves.
        if ((c.pData[0] & kFmtAdvanceAbsolute) != 0)
            continue;
        FmtPutWord(c.pSaved, WORD(FmtGetWord(c.pSaved) + sDelta));
        FmtPutWord(c.pSaved + 2, WORD(FmtGetWord(c.pSaved + 2) + sDelta));
    }
    // The patches keep the text's length, so the difference of the offsets brings the cursor back
    // exactly.
    EngTextMoveForwardLong(LONG(dwStart - EngTextCursorOffset()));
}

int FmtLinesFit(WORD wHeight)
{
    // The usable bottom is the page body's less the room held for the page's notes, where the
    // line end finds the page full; the margins in force stand in for a page whose body is not
    // laid out yet. (The margin settings hold only what margin codes set: the document's own
    // bottom margin is in the body, not in them.)
    const DSPPAGE* pPage = FmtCurrentPage();
    LONG lBottom = 0;
    if (pPage != nullptr && pPage->bodyBottom != 0) {
        lBottom = LONG(pPage->bodyBottom) - LONG(g_fmt.noteReserve);
    } else {
        LONG lTop = 0;
        VLimits(&lTop, &lBottom);
    }
    // Touching the bottom still fits: with a body bottom of 12000 and a note reserve of 600 the
    // limit is 11400, so at vPos 11000 a height of 400 answers 1 and 401 answers 0.
    return LONG(g_fmt.vPos) + wHeight <= lBottom ? 1 : 0;
}
