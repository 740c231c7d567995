// justify.cpp: filling a line's justification record and moving its saved text states with its
// alignment.
#include "format/breaks/justify.h"

#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/linestaterec.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "format/breaks/flowranges.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/spreadrec.h"
#include "format/fmtstate.h"
#include "format/handlers/justify.h"

#include <algorithm>

namespace {

// The right edge a line is justified and aligned to: its right limit, or beside a box the end of
// the room the box leaves it (the line broke there).
LONG LineAlignRight()
{
    const FMTSTATE& f = g_fmt;
    LONG lLeft = 0, lRight = 0;
    return FmtBoxRoomOfLine(&lLeft, &lRight) ? std::min<LONG>(lRight, f.wLimitRight) : LONG(f.wLimitRight);
}

// A Full or FullAll line that runs lOver units past its right limit (the justification allowance
// lets lineLimit lie beyond it) is drawn narrower, so that it ends at the limit or a few units
// before it: its spaces shrink, at most to half their width, and what they cannot take comes off
// the other characters. The shares are document units rounded up (the drawing places each
// character by document units, so they need not be whole pixels), stored negative (16-bit two's
// complement); what they take beyond lOver is the remainder.
void FmtCompressLine(DSPSEGMENT& s, LONG lOver)
{
    const FMTSTATE& f = g_fmt;
    const LONG cSpaces = f.lineSpaces;
    const LONG cLetters = std::max<LONG>(0, LONG(f.lineTextChars) - cSpaces);
    LONG lSpaceShare = 0;
    if (cSpaces > 0)
        lSpaceShare = std::min((lOver + cSpaces - 1) / cSpaces, LONG(f.spaceWidth) / 2);
    const LONG lRest = lOver - lSpaceShare * cSpaces;
    LONG lCharShare = 0;
    if (lRest > 0 && cLetters > 0) {
        lCharShare = std::min<LONG>((lRest + cLetters - 1) / cLetters, 0x7FFF);
        // The letters' rounded-up shares take more than the rest: the spaces give back what
        // they need not take.
        if (cSpaces > 0)
            lSpaceShare = std::max<LONG>(0, (lOver - lCharShare * cLetters + cSpaces - 1) / cSpaces);
    }
    s.spaceExtra = WORD(SHORT(-lSpaceShare));
    s.charExtra = WORD(SHORT(-lCharShare));
    s.remainder = WORD(std::max<LONG>(0, lSpaceShare * cSpaces + lCharShare * cLetters - lOver));
    if (lCharShare != 0)
        s.state |= kDsgStretched;
}

// The spread of a Full or FullAll line.
void FmtSpreadLine(DSPSEGMENT& s, BYTE bKind)
{
    const FMTSTATE& f = g_fmt;
    s.spaces = f.lineSpaces;
    s.spaceExtra = s.charExtra = s.remainder = 0;
    s.state &= BYTE(~kDsgStretched);
    // The last line of a paragraph keeps its natural spacing under Full; FullAll spreads it too.
    if (f.justifyKind == kFmtJustFull && (bKind & kFmtKindHard) != 0)
        return;
    const LONG lRoom = LineAlignRight() - LONG(f.lineWidth);
    if (lRoom < 0) {
        FmtCompressLine(s, -lRoom);
        return;
    }
    VWSPREAD sp{};
    EngCallHook(g_engHooks.pfnSpreadJustification, lRoom, f.lineSpaces, f.lineTextChars, &sp);
    s.spaceExtra = sp.spaceExtra;
    s.charExtra = sp.charExtra;
    s.remainder = sp.remainder;
    if (sp.fOverChars != 0)
        s.state |= kDsgStretched;
}

// The offset of a Center, Right or DecAlign line; false when the record was cleared instead.
bool FmtAlignOffset(DSPSEGMENT& s, LONG* plOffset)
{
    const FMTSTATE& f = g_fmt;
    const bool bCenter = f.justifyKind == kFmtJustCenter;
    LONG lWidth = f.lineWidth2;
    if (f.justifyKind == kFmtJustDecAlign && f.alignState != 0) {
        // An open decimal alignment ends where its characters end; ending before the line's
        // width, the alignment did not take and the line keeps no justification.
        if (f.lineCodeChars < f.lineWidth) {
            s = DSPSEGMENT{};
            return false;
        }
        lWidth = f.lineCodeChars;
    }
    const LONG lRight = LineAlignRight();
    LONG lFree = lRight - lWidth;
    LONG lPixel = EngCallHook(g_engHooks.pfnMulViewUnit, LONG(1), LONG(1));
    if (lPixel <= 0)
        lPixel = 1;
    LONG lPerChar = (lRight - LONG(f.lineWidth)) / lPixel - LONG(f.lineChars);
    if (lFree < 0)
        s.state |= kDsgSpaceBased;
    else
        s.state &= BYTE(~kDsgSpaceBased);
    if (bCenter) {
        lFree /= 2;
        lPerChar /= 2;
    }
    s.endExtra = WORD(SHORT(lFree));
    s.charExtra = WORD(SHORT(lPerChar));
    *plOffset = lFree;
    return true;
}

// The records from the current one back over cCount of list iList, handed to fn; the current
// record stays current.
template <class T, class FN>
void FmtEachLastRecord(UINT iList, WORD cCount, FN fn)
{
    DAMLIST* pList = &g_eng.doc.aLists[iList];
    if (pList->pCurrent == nullptr)
        return;
    const DWORD iLast = pList->iCurrent;
    const DWORD cTake = cCount > iLast + 1 ? iLast + 1 : cCount;
    for (DWORD n = 0; n < cTake; ++n) {
        auto* p = static_cast<T*>(DAMlock(pList, iLast - n));
        if (p != nullptr)
            fn(*p);
    }
}

}  // namespace

DSPSEGMENT* FmtJustifyRecord()
{
    DAMLIST* pList = &g_eng.doc.aLists[kDspListSegments];
    if (pList->cPerBlock == 0)
        return nullptr;   // the document's lists are not made: the text is measured, not laid out
    void* p = pList->pCurrent != nullptr ? pList->pCurrent : EngListSeek(pList, 0);
    return static_cast<DSPSEGMENT*>(p);
}

void FmtShiftTextStates(LONG lAmount, int iMode, WORD cCount)
{
    if (lAmount == 0 || cCount == 0)
        return;
    const SHORT d = SHORT(lAmount);
    const bool bDown = iMode == kFmtShiftDown;
    FmtEachLastRecord<DSPTEXTSTATE>(kDspListTextStates, cCount, [&](DSPTEXTSTATE& t) {
        if (!bDown) {
            t.rectLeft = SHORT(t.rectLeft + d);
            t.rectRight = SHORT(t.rectRight + d);
            return;
        }
        t.rectTop = SHORT(t.rectTop + d);
        t.rectBottom = SHORT(t.rectBottom + d);
        for (DSPSAVEDSTATE* s : {&t.firstState, &t.secondState}) {
            s->bandTop = SHORT(s->bandTop + d);
            s->bandBottom = SHORT(s->bandBottom + d);
        }
    });
    FmtEachLastRecord<FMTSTATEPOS>(kDspListStatePos, cCount, [&](FMTSTATEPOS& p) {
        if (bDown)
            p.y = SHORT(p.y + d);
        else
            p.x = SHORT(p.x + d);
    });
}

void FmtJustifyCountChar()
{
    DSPSEGMENT* pRec = FmtJustifyRecord();
    if (pRec != nullptr)
        ++pRec->textChars;
}

void FmtClaimLineSegments()
{
    FMTSTATE& f = g_fmt;
    const DAMLIST& l = g_eng.doc.aLists[kDspListSegments];
    if (l.cPerBlock == 0)
        return;
    const DWORD iLast = l.pCurrent != nullptr ? l.iCurrent : 0;
    f.lineRec.kindFlags |= kDlHasSegments;
    f.lineRec.segmentCount = WORD(iLast >= f.segmentTotal ? iLast - f.segmentTotal + 1 : 1);
}

LONG FmtLineAlignOffset(DAMLIST* pList, const DSPLINE& line, DWORD iFirstSegment)
{
    if (pList == nullptr || (line.kindFlags & kDlHasSegments) == 0 || line.segmentCount == 0)
        return 0;
    if (pList->cPerBlock == 0 || iFirstSegment >= pList->cRecords)
        return 0;
    const auto* p = static_cast<const DSPSEGMENT*>(DAMlock(pList, iFirstSegment));
    if (p == nullptr)
        return 0;
    const BYTE j = p->justification;
    if (j != kFmtJustCenter && j != kFmtJustRight && j != kFmtJustDecAlign)
        return 0;
    return SHORT(p->endExtra);
}

LONG FmtCurrentLineAlignOffset()
{
    return FmtLineAlignOffset(&g_eng.doc.aLists[kDspListSegments], g_fmt.lineRec, g_fmt.segmentTotal);
}

LONG FmtCurrentLineSpreadShare()
{
    const FMTSTATE& f = g_fmt;
    const DSPLINE& line = f.lineRec;
    DAMLIST* pList = &g_eng.doc.aLists[kDspListSegments];
    if ((line.kindFlags & kDlHasSegments) == 0 || line.segmentCount != 1)
        return 0;
    if (pList->cPerBlock == 0 || f.segmentTotal >= pList->cRecords)
        return 0;
    const auto* p = static_cast<const DSPSEGMENT*>(DAMlock(pList, f.segmentTotal));
    if (p == nullptr || (p->justification != kFmtJustFull && p->justification != kFmtJustFullAll))
        return 0;
    // The drawing gives charExtra to every character but a space (spaces take spaceExtra).
    const LONG cLetters = std::max<LONG>(0, LONG(f.lineTextChars) - LONG(f.lineSpaces));
    return LONG(f.lineSpaces) * SHORT(p->spaceExtra) + cLetters * SHORT(p->charExtra);
}

// Fills the line's justification record (see FmtJustifyLine).
static void FmtJustifyRecordOfLine(BYTE bKind)
{
    const FMTSTATE& f = g_fmt;
    DSPSEGMENT* pRec = FmtJustifyRecord();
    if (pRec == nullptr)
        return;
    DSPSEGMENT& s = *pRec;
    const BYTE j = f.justifyKind;
    if (j == kFmtJustLeft || j > kFmtJustDecAlign) {
        s = DSPSEGMENT{};
        return;
    }
    // Every kind but Left names itself in the record: the page display reads the kind to place
    // a centred, right or decimal line by its offset, and to spread a full one.
    s.justification = j;
    if (f.alignState == 0 && j != kFmtJustCenter && j != kFmtJustDecAlign) {
        s.state = kDsgSet;
        s.limitLeft = f.wLimitLeft;
        s.limitRight = f.wLimitRight;
        s.secondaryWidth[0] = f.lineWidth2;
        s.secondaryWidth[1] = f.spaceWidth2;
        s.textChars = f.lineTextChars;
    }
    if (j == kFmtJustFull || j == kFmtJustFullAll) {
        FmtSpreadLine(s, bKind);
        return;
    }
    LONG lOffset = 0;
    if (!FmtAlignOffset(s, &lOffset))
        return;
    FmtShiftTextStates(lOffset, kFmtShiftAcross, f.lineTextStates);
}

DWORD FmtSegmentsBeforeLine(DWORD iLine, const DSPPAGE* pFrom)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    DWORD iStart = 0;
    DWORD cSegments = 0;
    if (pFrom != nullptr && pFrom->firstLine <= iLine) {
        iStart = pFrom->firstLine;
        cSegments = pFrom->startState.word[kLsSegment];
    }
    if (iLine == 0)
        return 0;
    for (DWORD i = iStart; i < iLine; ++i) {
        DSPLINE line{};   // copied: a lock would move the list's current record
        if (DAMcopy(pLines, i, &line) != FALSE && (line.kindFlags & kDlHasSegments) != 0)
            cSegments += line.segmentCount;
    }
    return cSegments;
}

void FmtJustifyLine(BYTE bKind)
{
    // The line's first record follows the records of the lines before it, counted from its
    // page's start: the running count is put right where a road to this line (a typing
    // snapshot, a closing code taken back) left it behind.
    FMTSTATE& f = g_fmt;
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    DAMLIST* pSegs = &g_eng.doc.aLists[kDspListSegments];
    if (pSegs->cPerBlock != 0) {
        const DWORD iLine = lines.pCurrent != nullptr ? lines.iCurrent : 0;
        const DWORD cBefore = FmtSegmentsBeforeLine(iLine, FmtCurrentPage());
        if (cBefore != f.segmentTotal) {
            // Records the line's runs already took (a centred run's) keep their distance.
            const DWORD iAt = pSegs->pCurrent != nullptr ? pSegs->iCurrent : 0;
            const DWORD cTaken = iAt > f.segmentTotal ? iAt - f.segmentTotal : 0;
            f.segmentTotal = cBefore;
            (void)EngListSeek(pSegs, cBefore + cTaken);
        }
    }
    // A line whose alignment changed is drawn again, though its text and place did not change.
    const DSPSEGMENT* pRec = FmtJustifyRecord();
    const DSPSEGMENT before = pRec != nullptr ? *pRec : DSPSEGMENT{};
    FmtJustifyRecordOfLine(bKind);
    FmtClaimLineSegments();
    pRec = FmtJustifyRecord();
    if (pRec != nullptr && (pRec->justification != before.justification || pRec->endExtra != before.endExtra ||
                            pRec->spaceExtra != before.spaceExtra || pRec->charExtra != before.charExtra))
        f.lineRec.extraFlags2 |= kDx2Changed;
}
