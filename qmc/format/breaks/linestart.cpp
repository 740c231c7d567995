// linestart.cpp: the line start after a break, the list step and line numbering.
#include "format/breaks/linestart.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/linestate.h"
#include "engine/liststep.h"
#include "engine/listtable.h"
#include "engine/reclists.h"
#include "engine/textstore.h"
#include "format/breaks/rowhooks.h"
#include "format/handlers/borders.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/breaks/flowranges.h"
#include "format/breaks/justify.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/editnotes.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"
#include "format/restoreseams.h"
#include "format/state/cursor.h"
#include "format/breaks/pagetrans.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kGroupParaBreak = 0xD0;
constexpr BYTE kSubgroupParaBreak = 0x01;
constexpr WORD kFlagsCountPara = 0x15;
constexpr WORD kFlagsKeep10 = 0x100;
constexpr BYTE kFlagsPageBreak = 0x08;
constexpr WORD kBeginClearExtra2 = 0x0014 | kDx2OverlapPass;
constexpr WORD kExtra2BorderEnded = 0x0004;
constexpr WORD kAttrBitA = 0x0200;   // attribute bits whose change asks for attribute drawing
constexpr WORD kAttrBitB = 0x0400;
constexpr BYTE kProofSpelling = 0x01;   // as-you-go check 1

// The sub-document kinds that number no lines: headers, footers and watermarks.
bool FmtKindNumbersNothing(WORD wKind)
{
    return (wKind >= 3 && wKind <= 8) || wKind == 21;
}

bool FmtInTableNow()
{
    return g_fmt.lTablePos != kFmtTablePosUnset;
}

DWORD FmtLinesCurrent()
{
    const DAMLIST& l = g_eng.doc.aLists[kDspListLines];
    return l.pCurrent != nullptr ? l.iCurrent : 0;
}

}  // namespace

void* FmtListAdvance(UINT iList)
{
    return EngListNext(&g_eng.doc.aLists[iList]);
}

// The current record of list iList; record 0 when none is current yet (the first line,
// paragraph or border of a text fills the list's first record).
static void* FmtListCurrentRecord(UINT iList)
{
    DAMLIST* pList = &g_eng.doc.aLists[iList];
    return pList->pCurrent != nullptr ? pList->pCurrent : EngListSeek(pList, 0);
}

void FmtLineNumberStep(BYTE bKind, WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    if (FmtKindNumbersNothing(g_eng.doc.wContextKind))
        return;
    r.lineNumber = f.lineNumber;
    if (FmtLinesCurrent() >= f.lineNumLimit || (r.extraFlags & kDxSharesBand) != 0)
        return;
    const bool bColumnsOk = f.iColumn == 0 || f.cColumns <= 1 || (f.lineNumFlags & kLnNewspaper) != 0;
    const bool bCellOk = !FmtInTableNow() || f.iCellColumn == 0;
    const bool bTextOk = (f.lineNumFlags & kLnCountBlank) != 0 || f.lineTextChars != 0;
    const bool bMarkOk = (bKind & kFmtKindMarked) == 0 || (r.extraFlags & kDxFormatterLine80) != 0;
    if (bColumnsOk && bCellOk && bTextOk && bMarkOk) {
        // An interval byte of 0 would divide by zero: it counts as every line.
        const int iInterval = f.lineNumInterval != 0 ? f.lineNumInterval : 1;
        const int iFromFirst = int(f.lineNumber) - int(f.lineNumFirst);
        if (iFromFirst >= 0 && iFromFirst % iInterval == 0) {
            r.extraFlags3 |= kDx3ShowsNumber;
            r.numberEdge = r.areaLeft;
            const WORD wDiff = WORD(f.lineNumDef.attributes ^ f.wFontAttrWord);
            const BYTE abColour[4] = {f.settings.abTextColor[0], f.settings.abTextColor[1],
                                      f.settings.abTextColor[2], f.settings.bTextShade};
            if ((wDiff & kAttrBitA) != 0)
                r.extraFlags2 |= kDx2Attributes1;
            else if ((wDiff & kAttrBitB) != 0 || std::memcmp(f.lineNumDef.color, abColour, 4) != 0)
                r.extraFlags2 |= kDx2Attributes2;
        }
        ++f.lineNumber;
    }
    if ((wFlags & kFmtBreakPage) != 0 && (f.lineNumFlags & kLnRestartPage) != 0
        && (!FmtInTableNow() || f.iCellColumn == 0))
        f.lineNumber = f.lineNumRestart;
}

void FmtAppendLineNumDef()
{
    FMTSTATE& f = g_fmt;
    DAMLIST* pList = &g_eng.doc.aLists[kDspListLineNumDefs];
    if (pList->cRecords == 0 && EngDamEnsureBlock(pList) == 0)
        return;
    auto* pDef = static_cast<DSPLINENUMDEF*>(FmtListAdvance(kDspListLineNumDefs));
    if ((f.lineNumLock & 0x01) == 0) {
        f.lineNumDef.font = f.docLineNumDef.font;
        f.lineNumDef.attributes = f.docLineNumDef.attributes;
        std::memcpy(f.lineNumDef.color, f.docLineNumDef.color, sizeof f.lineNumDef.color);
        f.lineNumFirst = f.docLineNumFirst;
    }
    *pDef = DSPLINENUMDEF{f.lineNumDef.font, f.lineNumDef.attributes,
                          {f.lineNumDef.color[0], f.lineNumDef.color[1], f.lineNumDef.color[2], f.lineNumDef.color[3]},
                          f.lineNumDef.distance, f.lineNumFlags, f.lineNumDef.style};
}

// The vertical advance of a line end; false when the line stays beside the last one.
static bool FmtAdvanceVertically(BYTE bKind, WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    const bool bSoft = (bKind & kFmtKindHard) == 0 || (bKind & kFmtKindMarked) != 0;
    if (bSoft && (f.lineFlags2 & kFmtLf2NoAdvance) != 0) {
        r.extraFlags2 |= kDx2BandGoesOn;
        return false;
    }
    f.runAscent = f.lineAscent;
    f.runDescent = f.lineDescent;
    f.runAscent2 = f.lineAscent2;
    f.runDescent2 = f.lineDescent2;
    if (wFlags != 0)
        return true;
    f.vCount = WORD(f.vCount + FmtLineCountStep(bKind));
    LONG lSecondary = 0;
    const LONG lPrimary = FmtLineStep(bKind, 0, &lSecondary);
    // A bordered paragraph's line that the border closes below (or breaks off) takes the inset
    // below it too; beside boxes the primary measure goes without it.
    if ((f.paraBorderState & kFmtBorderPara) != 0 && (r.extraFlags & (kDxBorderLast | kDxBorderBroken)) != 0) {
        LONG lInset = 0;
        FmtParagraphBorderDepth(&lInset);
        if (f.boxLineMode == 0)
            f.vPos = WORD(f.vPos + lInset);
        f.vPos2 = WORD(f.vPos2 + lInset);
    }
    f.vPos = WORD(f.vPos + lPrimary);
    f.vPos2 = WORD(f.vPos2 + lSecondary);
    const WORD wSkew = FmtSkewAllowance(FmtLineHeight());
    f.vPos = WORD(f.vPos + wSkew);
    f.vPos2 = WORD(f.vPos2 + wSkew);
    return true;
}

// The line's proofing marks: none when the as-you-go kinds are all pending anyway, the text goes
// on and nothing is forced; else every kind not pending, and the forced ones. The page keeps what
// is pending without the forced kinds.
static void FmtLineProofMarks()
{
    FMTSTATE& f = g_fmt;
    const bool bAllPending = (EngCallHook(g_engHooks.pfnAsYouGoMode, BYTE(0)) & BYTE(~f.proofPending)) == 0;
    if (bAllPending && !EngTextCursorAtEnd() && f.proofForced == 0) {
        f.lineRec.proofMarks = 0;
        return;
    }
    f.lineRec.proofMarks = BYTE(~f.proofPending | f.proofForced);
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr)
        pPage->proofPending = BYTE(f.proofPending & ~f.proofForced);
}

// Stores the finished line in the current record of the line list, marked laid out, and opens
// the next line as a copy of the record after it (a fresh record, or the one a reformat finds
// there).
// The line a cell, row or table end closes is the last line of that structure: the walkers of
// the line list (the page drawer's LINESTATE, the hit-testing) move their cell, row and table
// counts on after such a line, so a line left unmarked would keep every later cell's lines in
// the first cell. The ending cell's record learns how many lines it holds.
// A cell's heights are its first line's. The line is not closed when the cell opens, and a
// later line of the row sharing its band may still raise it (FmtRealignPrevLines): at each cell
// end the row's cells so far take them again, the cell's first line being the line that closes
// now (iLine, still in lineRec) or a stored one.
static void FmtTakeFirstLineHeights(DWORD iLine)
{
    const DSPROW* pRow = FmtCurrentRow();
    DAMLIST* pCells = &g_eng.doc.aLists[kDspListCells];
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pRow == nullptr || pCells->pCurrent == nullptr)
        return;
    const DWORD iFirstCell = pRow->firstCell;
    for (DWORD i = iFirstCell; i <= pCells->iCurrent; ++i) {
        auto* pCell = static_cast<DSPCELL*>(DAMlock(pCells, i));
        if (pCell == nullptr)
            continue;
        const DSPLINE* pLine = pCell->firstLine == iLine ? &g_fmt.lineRec
                               : pCell->firstLine < iLine ? static_cast<const DSPLINE*>(DAMlock(pLines, pCell->firstLine))
                                                          : nullptr;
        if (pLine == nullptr)
            continue;
        pCell->heightNormal = WORD(std::max<SHORT>(pLine->heightNormal, 0));
        pCell->heightPage = WORD(std::max<SHORT>(pLine->heightPage, 0));
    }
}

static void FmtMarkStructureEnds(WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    r.kindFlags &= WORD(~(kDlCellLast | kDlRowLast | kDlTableLast));
    // The row start after a table's definition codes ends no cell: none was open yet.
    DSPCELL* pCell = FmtCurrentCell();
    if ((wFlags & kFmtBreakCell) == 0 || pCell == nullptr || g_fmt.iCellRow < 0)
        return;
    r.kindFlags |= kDlCellLast;
    if ((wFlags & kFmtBreakRow) != 0)
        r.kindFlags |= kDlRowLast;
    if ((wFlags & kFmtBreakTableEnd) != 0)
        r.kindFlags |= kDlTableLast;
    const DWORD iLine = g_eng.doc.aLists[kDspListLines].iCurrent;
    pCell->lineCount = WORD(iLine >= pCell->firstLine ? std::min<DWORD>(iLine - pCell->firstLine + 1, 0xFFFF) : 1);
    FmtTakeFirstLineHeights(iLine);
}

namespace {

// Whether the record of the line in hand stands for it (FmtLineRecordsInStep).
bool s_fRecordsInStep = true;

// The line last begun: its record's start as the earlier layout left it, its true start, whether
// it began past the edit's range, and whether its record held a line.
struct BEGUNLINE {
    DWORD dwOldStart = 0;
    DWORD dwStart = 0;
    bool fPastRange = false;
    bool fLaidOut = false;
};
BEGUNLINE s_begun;

// Where the line after the break at the cursor begins (after the break code and its data).
DWORD NextLineStartAtCursor()
{
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) != 0)
        cb = 0;
    return EngTextCursorOffset() + cb;
}

}  // namespace

bool FmtLineRecordsInStep()
{
    return s_fRecordsInStep;
}

static void FmtStoreLineAndStep()
{
    // The stored record is marked as a finished line: a later layout's line end compares its
    // line with it (the quick path), which a record never stored cannot serve.
    g_fmt.lineRec.extraFlags3 |= kDx3LaidOut;
    std::memcpy(FmtListCurrentRecord(kDspListLines), &g_fmt.lineRec, sizeof(DSPLINE));
    const void* pNext = FmtListAdvance(kDspListLines);
    std::memcpy(&g_fmt.lineRec, pNext, sizeof(DSPLINE));
    // The lines formatted so far are the records before the new current one: a line formatted
    // again after a step back is not counted twice. The cursor's line is the new current one.
    g_fmt.cLines = g_eng.doc.aLists[kDspListLines].iCurrent;
}

// The paragraph count and the paragraph and border records of a line end.
static void FmtCountParagraph(BYTE bKind, WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    const bool bHard = (bKind & kFmtKindHard) != 0;
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    const bool bParaCode = EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) == 0
        && bCode == kGroupParaBreak && bSubgroup == kSubgroupParaBreak;
    if (bHard || (wFlags & kFlagsCountPara) != 0 || bParaCode)
        ++f.paraCount;
    if (!bHard) {
        f.pageState |= kFmtPsSoftEnd;
    } else {
        static_cast<FMTPARAREC*>(FmtListCurrentRecord(kDspListParagraphs))->flags |= kFmtParaEnded;
        FmtListAdvance(kDspListParagraphs);
    }
    if ((f.paraBorderState & kFmtBorderPara) != 0 && (bHard || wFlags != 0)) {
        FmtListCurrentRecord(kDspListLineObjs);
        FmtListAdvance(kDspListLineObjs);
    }
}

// The transitions a break asks for, in the order the structures nest.
static void FmtRunTransitions(BYTE bKind, WORD wFlags)
{
    if ((wFlags & kFmtBreakCell) != 0) {
        FmtCellTransition((wFlags & kFmtBreakRow) != 0);
        if ((wFlags & kFmtBreakRow) != 0) {
            FmtRowTransition();
            if ((wFlags & kFmtBreakTableEnd) != 0)
                FmtTableEndTransition();
            else if ((wFlags & kFmtBreakPage) != 0)
                FmtRowBeginsPagePart();
        }
        EngCallHook(g_fmtRowHooks.pfnCellStart, wFlags);
    }
    if ((wFlags & kFmtBreakColumn) != 0) {
        FmtBeginColumn(bKind, BYTE(wFlags), 0);
        if ((wFlags & kFmtBreakPage) == 0)
            FmtSkewOffsetAtBreak();
    }
    if ((wFlags & kFmtBreakPage) != 0)
        FmtBeginPage(bKind, BYTE(wFlags));
    if ((wFlags & kFmtBreakNoteHold) != 0) {
        FmtNoteColumnStep(bKind, BYTE(wFlags));
        if ((wFlags & kFmtBreakColumn) != 0)
            FmtSetLineLimits();
    }
}

namespace {

// Whether the stored record r, met by the line a break with wFlags begins in a table, was laid
// out for a line of another kind: a line outside any table where the line goes on in its cell (a
// wrap in the table's last cell meets the line after the table), a cell's first line
// (kDlCellFirst) where the line goes on in its cell, or a line going on in a cell where a cell
// starts; a row's first line (kDlRowFirst) where a cell of the same row starts, or the reverse. A
// table's end, and a line outside a table, compare nothing.
bool RecordKindOff(const DSPLINE& r, WORD wFlags)
{
    if (!FmtCursorInTable() || (wFlags & kFmtBreakTableEnd) != 0)
        return false;
    if ((r.kindFlags & kDlTableLine) == 0)
        return (wFlags & kFmtBreakCell) == 0;
    const bool fCellStarts = (wFlags & kFmtBreakCell) != 0;
    const bool fRowStarts = (wFlags & kFmtBreakRow) != 0;
    return fCellStarts != ((r.kindFlags & kDlCellFirst) != 0) || fRowStarts != ((r.kindFlags & kDlRowFirst) != 0);
}

}  // namespace

void FmtBeginLine(int /*iMode*/, BYTE bKind, WORD wFlags, int /*iArg*/)
{
    FMTSTATE& f = g_fmt;
    DSPPAGE* pPage = FmtCurrentPage();
    if ((f.pageState & kFmtPsPageBegun) != 0) {
        if (pPage != nullptr) {
            pPage->bodyLeft = f.pageBodyLeft;
            pPage->bodyRight = f.pageBodyRight;
        }
        FmtPageAlign(1);
    }
    f.pageState = 0;

    if ((f.lineRec.kindFlags & kDlHasSegments) != 0)
        f.segmentTotal += f.lineRec.segmentCount;
    FmtSeekLineSegments();
    if ((f.proofPending & kProofSpelling) != 0 ||
        (f.proofState != 0 && (EngCallHook(g_engHooks.pfnAsYouGoMode, BYTE(0)) & kProofSpelling) != 0))
        f.lineRec.extraFlags2 |= kDx2Attributes1;
    f.lineRec.extraFlags3 &= WORD(~kDx3ShowsNumber);

    if ((f.lineNumFlags & kLnOn) != 0)
        FmtLineNumberStep(bKind, wFlags);
    // A line that held a numbering code begins a numbering record, however its end was taken
    // (a line found unchanged keeps its earlier record's kind bits otherwise).
    if ((f.lineKindBits & kDlLineNumDef) != 0)
        f.lineRec.kindFlags |= kDlLineNumDef;
    if ((f.lineRec.kindFlags & kDlLineNumDef) != 0) {
        FmtAppendLineNumDef();
        f.lineKindBits &= WORD(~kDlLineNumDef);   // the next line keeps the record just written
    }

    const bool bAdvanced = FmtAdvanceVertically(bKind, wFlags);
    // While typing, the page's formatted extent goes back to the snapshot.
    EngCallHook(g_engHooks.pfnRestoreTypingPage);
    // FIXME: the typing-line refresh joins here with the display driver's line state.
    FmtLineProofMarks();

    FmtMarkStructureEnds(wFlags);
    FmtStoreLineAndStep();
    DSPLINE& r = f.lineRec;
    r.slack = FmtLineSlack(bKind, wFlags);
    f.fmtMode &= WORD(~kFmtModeKeepParaLimits);

    FmtCountParagraph(bKind, wFlags);

    const bool bHard = (bKind & kFmtKindHard) != 0;
    if (!bHard || (wFlags & kFlagsPageBreak) != 0) {
        if ((wFlags & kFlagsKeep10) != 0)
            f.lineFlags2 |= kFmtLf2Kept10;
    } else {
        f.lineFlags2 &= BYTE(~kFmtLf2Kept10);
    }
    const WORD wExtraBefore = r.extraFlags;
    r.extraFlags2 &= WORD(~kBeginClearExtra2);
    if (wFlags == 0) {
        if ((wExtraBefore & kDxBorderLast) != 0)
            r.extraFlags2 |= kExtra2BorderEnded;
        if (r.underhang != 0)
            r.extraFlags2 |= kDx2OverlapPass;
    }

    if (bAdvanced) {
        r.extraFlags &= WORD(~kDxSharesBand);
        if (wFlags != 0)
            r.extraFlags3 &= WORD(~kDx3KeepLimits);
        FmtRunTransitions(bKind, wFlags);
    } else {
        r.extraFlags |= kDxSharesBand;
        r.left = r.keptRight;
        if ((r.kindFlags & kDlCellFirst) != 0 || (wFlags & kFmtBreakCell) != 0)
            r.extraFlags2 |= kDx2TopToRow;
    }

    // A line beside boxes that leave it no room goes below them; its limits are those of the
    // room the boxes leave it (FmtUpdateLineLimits).
    if (bAdvanced)
        (void)FmtMoveLineBelowBoxes();
    FmtUpdateLineLimits();
    // The new line's running widths start where it starts on the page.
    FmtSetLineStart((f.pageState & kFmtPsSoftEnd) != 0);
    EngLineStartReset();
    pPage = FmtCurrentPage();
    if (pPage != nullptr && f.vPos2 > pPage->pageHeightNormal)
        pPage->pageHeightNormal = f.vPos2;

    // The line that ends here began past the edit's range: its text is as the earlier layout
    // laid it out, so its record (behind by what was typed before it, as the next one is) spans
    // as much text, unless the records no longer stand for the lines they are met at: a line
    // added or taken out above puts every later record one line off, and each later line is
    // laid out anew.
    // (What the line's begin noted holds only for the line just closed: a layout that started at
    // a line of its own noted nothing for it.)
    const DWORD dwNext = NextLineStartAtCursor();
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    const auto* pClosed = lines.iCurrent != 0
                              ? static_cast<const DSPLINE*>(DAMlock(const_cast<DAMLIST*>(&lines), lines.iCurrent - 1))
                              : nullptr;
    const bool fNoted = pClosed != nullptr && pClosed->textStart == s_begun.dwStart;
    if (!fNoted)
        s_fRecordsInStep = true;
    else if (s_begun.fPastRange && s_begun.fLaidOut && (r.extraFlags3 & kDx3LaidOut) != 0 &&
             r.textStart - s_begun.dwOldStart != dwNext - s_begun.dwStart)
        s_fRecordsInStep = false;
    else if (s_begun.fPastRange)
        s_fRecordsInStep = true;
    // Inside a table the record met must also be a line of the same kind: a line that goes on in
    // its cell (a wrap or a return typed there) that meets the record of a cell's first line or of
    // the line after the table, or a cell's first line that meets a record going on in a cell,
    // finds a record one line off (a line was added to or taken out of a cell above), and is laid
    // out anew, with the rest of its row.
    if ((r.extraFlags3 & kDx3LaidOut) != 0 && RecordKindOff(r, wFlags)) {
        s_fRecordsInStep = false;
        // The row's other line ends are decided too: its height comes from its cells' lines as
        // they stand now, and the rows below move with it.
        FmtDecideRowLineEnds();
    }
    s_begun = BEGUNLINE{r.textStart, dwNext, FmtPastDirtyRange(), (r.extraFlags3 & kDx3LaidOut) != 0};
    FmtSetNextLineStart(r);
}

namespace {

// Applies fn to each stored line record from record iFirst on.
template <class FN>
void ForEachLineRecordFrom(DWORD iFirst, const FN& fn)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->cPerBlock == 0 || pLines->pCurrent == nullptr || iFirst >= pLines->cRecords)
        return;
    // Block by block: the records of a block lie one after another.
    DWORD i = iFirst;
    for (DWORD iBlock = iFirst / pLines->cPerBlock; iBlock < pLines->cBlocks && i < pLines->cRecords; ++iBlock) {
        const DWORD iBlockEnd = std::min(pLines->cRecords, (iBlock + 1) * pLines->cPerBlock);
        BYTE* p = pLines->ppBlocks[iBlock] + size_t(i - iBlock * pLines->cPerBlock) * pLines->cbRecord;
        for (; i < iBlockEnd; ++i, p += pLines->cbRecord)
            fn(*reinterpret_cast<DSPLINE*>(p));
    }
}

// Applies shift to every offset into the text that the laid-out lines and the formatter hold:
// each line record's start, the running record's, the open aligned run's record and the
// reformat start.
template <class SHIFT>
void ShiftTextOffsets(const SHIFT& shiftOffset)
{
    const auto shift = [&](DSPLINE& r) { shiftOffset(r.textStart); };
    ForEachLineRecordFrom(0, shift);
    shift(g_fmt.lineRec);
    // The open aligned run writes its targets into its tab code's record, found by offset: the
    // record moves with the text before it.
    shiftOffset(g_fmt.grp.align.dwRecord);
    shiftOffset(g_fmt.reformat.dwText);
}

}  // namespace

void FmtShiftLineStarts(const FMTCUT* pCuts, size_t cCuts)
{
    if (pCuts == nullptr || cCuts == 0)
        return;
    // A start at or before the first cut stays: every later cut lies at or after it.
    DWORD dwLowest = pCuts[0].dwFrom;
    for (size_t i = 1; i < cCuts; ++i)
        dwLowest = std::min(dwLowest, pCuts[i].dwFrom);
    ShiftTextOffsets([&](DWORD& dw) {
        if (dw <= dwLowest)
            return;
        for (size_t i = 0; i < cCuts; ++i) {
            const FMTCUT& c = pCuts[i];
            if (dw > c.dwFrom)
                dw = dw >= c.dwFrom + c.cb ? dw - c.cb : c.dwFrom;
        }
    });
}

void FmtShiftLineStartsAfterInsert(DWORD dwAt, DWORD cb)
{
    if (cb == 0)
        return;
    ShiftTextOffsets([&](DWORD& dw) {
        if (dw > dwAt)
            dw += cb;
    });
}

namespace {

// The record before the current line (the line the formatter closed last) is drawn again.
void MarkClosedLineChanged()
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->pCurrent == nullptr || pLines->iCurrent == 0)
        return;
    const DWORD iClosed = pLines->iCurrent - 1;
    auto* p = static_cast<DSPLINE*>(DAMlock(pLines, iClosed));
    if (p == nullptr)
        return;
    p->extraFlags2 |= kDx2Changed;
    // Inside an open range the mark is enough (and keeps a one-line range one line).
    const DSPREDRAW& r = g_eng.redraw;
    if ((r.flags & kRedrawRangeMask) == kRedrawRangeNone || iClosed < r.redrawFirstLine
        || iClosed > r.redrawLastLine)
        EdtNoteChangedLines(iClosed, iClosed);
}

// The line record r, laid out before and met past the edit's range by the line it stands for,
// starts at dwStart now: the records after it are behind the text by as much (every edit since
// they were laid out lies before them), so they move with it. A repaint that starts its reading
// at one of them (a strip of the window below the edit) then reads the text the line holds, not
// what lay there before the edit; the formatter reaching them later finds them in place. The
// line begun keeps comparing its old start with the records after it in the same terms.
void BringLaterRecordsToText(const DSPLINE& r, DWORD dwStart)
{
    if (&r != &g_fmt.lineRec || (r.extraFlags3 & kDx3LaidOut) == 0 || !FmtPastDirtyRange() ||
        !FmtLineRecordsInStep() || (g_eng.doc.bFmtFlags & kEngFmtReformat) != 0)
        return;
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    if (lines.pCurrent == nullptr)
        return;
    const DWORD dwBy = dwStart - r.textStart;   // modulo 2^32: a deletion moves them back
    // (A record that held no line yet starts at 0; the text's last line holds one unmarked.)
    ForEachLineRecordFrom(lines.iCurrent + 1, [&](DSPLINE& later) {
        if (later.textStart != 0)
            later.textStart += dwBy;
    });
    if (s_begun.dwStart == dwStart && s_begun.dwOldStart == r.textStart)
        s_begun.dwOldStart = dwStart;
}

}  // namespace

void FmtSetNextLineStart(DSPLINE& r)
{
    // The new line starts after the code behind the cursor (the break itself).
    const DWORD dwStart = NextLineStartAtCursor();
    if (r.textStart != dwStart) {
        BringLaterRecordsToText(r, dwStart);
        r.extraFlags2 |= kDx2Changed;
        // The line just closed now ends elsewhere, whatever its own start and height kept: a
        // break typed at a line's start leaves that line empty at its old place, and its old
        // text stayed on the screen unless the line is drawn again. (A record that held no
        // line yet, start 0, follows a line laid out for the first time.)
        if (r.textStart != 0)
            MarkClosedLineChanged();
    }
    r.textStart = dwStart;
}

void FmtLineHook()
{
    if (g_eng.doc.aLists[kDspListLines].cPerBlock == 0)
        ++g_fmt.cLines;
}

void FmtLineCountHook()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage != nullptr)
        g_fmt.dwLineNumber = pPage->lineCount;
}

void FmtSeekLineSegments()
{
    DAMLIST* pSegs = &g_eng.doc.aLists[kDspListSegments];
    if (pSegs->cPerBlock != 0)
        (void)EngListSeek(pSegs, g_fmt.segmentTotal);
}

bool FmtMakeLineCurrent(DWORD iLine)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->cbRecord < sizeof(DSPLINE) || iLine >= pLines->cRecords)
        return false;
    const void* pRecord = EngListRecord(pLines, iLine);
    if (pRecord == nullptr)
        return false;
    std::memcpy(&g_fmt.lineRec, pRecord, sizeof(DSPLINE));
    g_fmt.cLines = iLine;
    // The line's first segment record follows the records of the lines before it.
    g_fmt.segmentTotal = FmtSegmentsBeforeLine(iLine, nullptr);
    FmtSeekLineSegments();
    return true;
}

bool FmtLineSpacedBelowTop(const DSPLINE& line)
{
    return (line.kindFlags & kDlCellFirst) != 0 || (line.tableFlags & kDtCellFirstSpaced) != 0;
}

LONG FmtLineBottom(bool fPage)
{
    const DSPLINE& r = g_fmt.lineRec;
    return LONG(fPage ? r.topPage : r.topNormal) + std::max<SHORT>(fPage ? r.heightPage : r.heightNormal, 0);
}

void FmtLineRecordStepBack(BYTE bKind, BYTE bBreakFlags)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    bool bStepped = false;
    if (pLines->pCurrent != nullptr) {
        std::memcpy(pLines->pCurrent, &g_fmt.lineRec, sizeof(DSPLINE));
        if (pLines->iCurrent > 0) {
            // The line left began with attributes of its own, whose record it appended: the
            // attributes in force are the earlier line's again, and laying the line out anew
            // appends its record in the same place.
            DAMLIST* pAttrs = &g_eng.doc.aLists[kDspListLineAttrs];
            if ((g_fmt.lineRec.kindFlags & kDlCountsLineAttr) != 0 && pAttrs->pCurrent != nullptr && pAttrs->iCurrent > 0)
                (void)EngListSeek(pAttrs, pAttrs->iCurrent - 1);
            std::memcpy(&g_fmt.lineRec, EngListSeek(pLines, pLines->iCurrent - 1), sizeof(DSPLINE));
            bStepped = true;
            // The line stepped back to owns the records before the later line's first one.
            const DSPLINE& r = g_fmt.lineRec;
            if ((r.kindFlags & kDlHasSegments) != 0)
                g_fmt.segmentTotal = r.segmentCount < g_fmt.segmentTotal ? g_fmt.segmentTotal - r.segmentCount : 0;
            FmtSeekLineSegments();
            // A bordered line laid out again goes on in its own paragraph border record: the
            // record cursor comes back to it (it had moved on at the paragraph's end).
            if (r.lineObject != kDspNoObject && r.lineObject < g_eng.doc.aLists[kDspListLineObjs].cRecords)
                (void)EngListSeek(&g_eng.doc.aLists[kDspListLineObjs], r.lineObject);
        }
        g_fmt.cLines = pLines->iCurrent;
    }
    FmtPageStepBack(bKind, bBreakFlags);
    // The vertical position goes back up by the line's advance: to the top the line was opened
    // at, in both measures.
    if (bStepped) {
        const WORD wBelowTop = FmtLineSpacedBelowTop(g_fmt.lineRec) ? g_fmt.rowSpaceAbove : 0;
        g_fmt.vPos = WORD(g_fmt.lineRec.topPage + wBelowTop);
        g_fmt.vPos2 = WORD(g_fmt.lineRec.topNormal + wBelowTop);
        FmtUpdateAbsTop();
        // The line starts where it started when it began (its record keeps that start): the
        // state holds the start of the line stepped back from, which beside a drop cap or a box
        // is not this line's, and the line closed again (the text's end closes its last line
        // anew) would take it.
        g_fmt.lineStartX = g_fmt.lineRec.firstX;
        g_fmt.lineStartX2 = g_fmt.lineRec.firstX2;
        // The limits the step back restored were worked out above the line (at the paragraph's
        // start). The line is laid out on from here without the line start that narrows a new
        // line (an edit's reformat typing into it; the display's pass that steps back to the
        // insertion point and lays its line out again): beside a box the line breaks within the
        // room the box leaves it at its own top. A box made at the line's start since the line
        // was laid out stands in the box list by now, so the line keeps to its room too.
        FmtNarrowLimitsBesideBoxes();
    }
    // The page the line went back to ends with it again: a line laid out after it and taken back
    // (a page balancing ends the page earlier) is no longer counted. A line of a kept table row
    // that stands on an earlier page than the one before the break (the row's cursors go back to
    // it with the row's own step back) counts on no page here.
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    if (pLines->pCurrent != nullptr && (pages.pCurrent == nullptr || g_fmt.lineRec.page == pages.iCurrent))
        FmtCountPageLines();
}
