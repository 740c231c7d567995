// alignrun.cpp: the aligned run after a centre, flush-right or decimal tab.
#include "format/interp/alignrun.h"

#include "engine/deletion.h"
#include "engine/dirtycover.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/fmtstate.h"
#include "format/handlers/advance.h"
#include "format/handlers/justify.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr UINT kAlignRecordBytes = 6;      // the three targets, width first
constexpr BYTE kAlignDecimal = 0xC0;       // both top bits: a decimal alignment is open
constexpr BYTE kAlignCentredLast = 0x7F;   // alignment kinds 0x01-0x7F centre their run
constexpr WCHAR16 kAlignParen = 0x29;
constexpr BYTE kAlignEndCode = 0x88;       // the alignment end that the formatter writes itself
constexpr WORD kAlignShiftAdvance = 0x0001;   // page-event word: advance codes follow the run

bool AlignJustificationAllows()
{
    const BYTE j = g_fmt.justifyKind;
    return j == 0 || j == 1 || j == 4;
}

} // namespace

int FmtTextAddressAt(DWORD dwAddr, UINT cb, BYTE** ppOut)
{
    const TEXTBUF& t = EngCurText();
    const DWORD dwCursor = EngTextCursorOffset();
    const DWORD cbBefore = DWORD(t.pGapStart - t.pBufStart);
    const DWORD dwFirst = dwCursor - cbBefore;   // the text offset of the buffer's first byte
    if (dwAddr < dwFirst || dwAddr > dwCursor || dwCursor - dwAddr < cb)
        return 1;
    *ppOut = t.pBufStart + (dwAddr - dwFirst);
    return 0;
}

int FmtInReformatRange()
{
    return FmtReplayNow() == 0 ? 1 : 0;
}

namespace {

// Whether the code at the cursor is the text's last: all the text before it is gathered.
bool AtTextsLastCode()
{
    BYTE bCode = 0, bSubgroup = 0;
    DWORD cbSize = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cbSize, &pData, &pContent) != 0)
        return true;
    return EngTextCursorOffset() + cbSize >= EngTextLength();
}

// FmtSettleAlignment. bRunEnds: the run ends here (else it was met at a code inside it).
void SettleRun(int iReset, bool bRunEnds)
{
    FMTSTATE& f = g_fmt;
    FMTALIGNRUN& a = f.grp.align;
    if (!AlignJustificationAllows())
        return;
    WORD* apMeasure[3] = {&f.lineChars, &f.lineWidth2, &f.lineWidth};
    WORD awTarget[3] = {};
    if (iReset == 0) {
        const bool bCentred = f.alignState >= 0x01 && f.alignState <= kAlignCentredLast;
        for (int i = 0; i < 3; ++i) {
            WORD wGathered = *apMeasure[i] > a.awStart[i] ? WORD(*apMeasure[i] - a.awStart[i]) : 0;
            if (bCentred)
                wGathered = WORD(wGathered / 2);
            awTarget[i] = a.awPos[i] > wGathered ? WORD(a.awPos[i] - wGathered) : 0;
            // The run goes on from the text before its code when that text already reaches past
            // where the run would start: moved back, the run would be drawn over that text.
            if (awTarget[i] < a.awFloor[i])
                awTarget[i] = a.awFloor[i];
        }
    }
    // A run wider than the room left of its tab starts at the left edge, never before it.
    const BYTE bKind = BYTE(f.alignState & ~0x07);
    const WORD wLimit = bKind == 0x40 || bKind == 0x80 ? f.wParaLeft : f.wColLeft;
    for (int i = kAlignWidth2; i <= kAlignWidth; ++i) {
        if (awTarget[i] < wLimit)
            awTarget[i] = wLimit;
    }
    // At a code inside the run the text gathered may be part of it only: a layout stopping at
    // the cursor there (the insertion point moved into the line, which is laid out again up to
    // it) would leave the record with that part's target, and the display draws the run from
    // the record (a centred run from the middle of the line). The record takes the target then
    // only when the run has gathered more than the record counts (it moves the run back), or
    // when all the text is gathered at the text's end; the run's end writes it always.
    const bool bAtEnd = !bRunEnds && AtTextsLastCode();
    BYTE* pRecord = nullptr;
    if (FmtTextAddressAt(a.dwRecord, kAlignRecordBytes, &pRecord) != 0)
        return;
    if (bRunEnds || bAtEnd || awTarget[kAlignWidth] <= WdsGetU16(pRecord)) {
        WdsPutU16(pRecord, awTarget[kAlignWidth]);
        WdsPutU16(pRecord + 2, awTarget[kAlignWidth2]);
        WdsPutU16(pRecord + 4, awTarget[kAlignChars]);
    }
    const bool bMaxFollows = a.wMaxWidth == f.lineWidth;
    const SHORT sShift = SHORT(awTarget[kAlignWidth] - a.awStart[kAlignWidth]);
    for (int i = 0; i < 3; ++i) {
        *apMeasure[i] = WORD(*apMeasure[i] + awTarget[i] - a.awStart[i]);
        a.awStart[i] = awTarget[i];
    }
    if (bMaxFollows)
        a.wMaxWidth = f.lineWidth;
    if ((f.wPageWord & kAlignShiftAdvance) != 0 && FmtInReformatRange() != 0 && sShift != 0)
        FmtShiftAdvanceCodes(sShift, a.dwRecord);
    // The text states saved on the line move sideways with the run.
    if (f.lineTextStates != 0 && sShift != 0)
        FmtShiftTextStates(sShift, kFmtShiftAcross, f.lineTextStates);
}

} // namespace

void FmtSettleAlignment(int iReset)
{
    SettleRun(iReset, true);
}

void FmtSettleAlignmentSoFar()
{
    SettleRun(0, false);
}

void FmtSettleAlignmentNow()
{
    FmtSettleAlignment(1);
}

LONG FmtOpenRunShift()
{
    const FMTSTATE& f = g_fmt;
    if (f.alignState == 0 || !AlignJustificationAllows())
        return 0;
    BYTE* pRecord = nullptr;
    if (FmtTextAddressAt(f.grp.align.dwRecord, kAlignRecordBytes, &pRecord) != 0)
        return 0;
    return LONG(WdsGetU16(pRecord)) - LONG(f.grp.align.awStart[kAlignWidth]);
}

void FmtAlignCharHook(WCHAR16 ch)
{
    FMTSTATE& f = g_fmt;
    if ((f.alignState & kAlignDecimal) != kAlignDecimal)
        return;
    const bool bParenEnds = f.lTablePos != kFmtTablePosUnset || f.grp.bDecimalFlag != 0;
    if (ch != f.settings.wDecimalChar && !(bParenEnds && ch == kAlignParen))
        return;
    (void)FmtEndPendingAlignment();
}

void FmtDecimalAlignment(WORD* pwChar, BYTE* pbFlags)
{
    if (g_eng.pText != nullptr && (g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    *pwChar = g_fmt.settings.wDecimalChar;
    *pbFlags = g_fmt.grp.bDecimalFlag;
}

int FmtEndPendingAlignment()
{
    FMTSTATE& f = g_fmt;
    if (f.alignState == 0)
        return 0;
    FmtSettleAlignment(0);
    f.alignState = 0;
    // A centred or flush-right line ends its run where the line ends; elsewhere the run's end
    // goes into the text, so that a later pass over the line finishes it at the same place.
    // Beyond the reformat range the text stays as it is: the end written there before is met
    // first and has finished the run already.
    if (f.justifyKind != kFmtJustCenter && f.justifyKind != kFmtJustRight && FmtInReformatRange() != 0) {
        EngInsertByteKeepMark(kAlignEndCode);
        (void)EngTextSkipCode();
        FmtJustifyCountChar();
    }
    EngDirtyCoverCursor();
    return 0;
}
