// linerecord.cpp: completing the current line record at a line end (FmtCloseLine) and filling
// it from the running state at a line start (FmtOpenLineRecord).
#include "format/breaks/linerecord.h"

#include "format/editnotes.h"
#include "display/lines/dsplists.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pagefill.h"
#include "engine/pagefind.h"
#include "engine/reclists.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tablerows.h"
#include "format/fmtstate.h"
#include "format/handlers/dropcap.h"
#include "format/handlers/borders.h"
#include "format/handlers/justify.h"

#include <algorithm>

namespace {

// The flag bits a closed line keeps of what it held while open.
constexpr WORD kCloseKeepKind = 0x7557;
constexpr WORD kCloseKeepExtra = 0x4200;
constexpr WORD kCloseKeepExtra2 = 0x31F3;
constexpr WORD kCloseKeepMarker = 0x5FFF;
constexpr WORD kCloseCopiedExtra2 = 0x01C1;   // set again from the line flags below
constexpr WORD kOutlineExtraBits = kDxPageNumbers | kDxOutlineB | kDxOutlineA | kDxOutlineLevelMask;
constexpr WORD kOpenKeepExtra2 = 0x16;
constexpr WORD kMarkerLowBits = 0x000F;
constexpr WORD kMarkerRowLine = 0x4000;       // marker word: a table row line
constexpr WORD kMarkerCellEdge = 0x1000;      // marker word: the first cell takes its edge too
// A line opened after a column or page end outside a table.
constexpr WORD kOpenAfterBreak = 0x40;
constexpr BYTE kLineStateSpacing = 0x20;       // FMTSTATE::bLineState: the border spacing was added

}  // namespace

WORD FmtLineBaseline()
{
    const FMTSTATE& f = g_fmt;
    if (f.settings.wLineHeight != 0)
        return WORD(DWORD(f.settings.wLineHeight) * 3 / 4);
    if (DWORD(f.lineAscent) + f.lineDescent < f.minHeight)
        return WORD(DWORD(f.minHeight) * 3 / 4);
    return f.lineAscent;
}

WORD FmtScreenBaseline(WORD wBaseline, WORD wHeight, WORD wAscent2, WORD wDescent2,
                       WORD* pwOverhang, WORD* pwUnderhang)
{
    *pwOverhang = 0;
    *pwUnderhang = 0;
    const LONG lRounded = EngCallHook(g_engHooks.pfnRoundToPixels, LONG(wBaseline), LONG(wBaseline));
    const LONG a = LONG(wAscent2) - lRounded;
    const LONG b = LONG(wDescent2) - wHeight + lRounded;
    if (a <= 0 && b <= 0)
        return wBaseline;
    const LONG lLimit = EngCallHook(g_engHooks.pfnScreenExtentLimit, LONG(0x7FFF));
    LONG lMove = 0;
    if (a + b < 1) {
        lMove = a > 0 ? a : -b;   // the font only rises (or only drops): follow that side
    } else if (a + b > lLimit) {
        // Too much to split: the line keeps its baseline and the excess is drawn beyond it.
        if (a > lLimit)
            *pwOverhang = WORD(a);
        if (b > lLimit)
            *pwUnderhang = WORD(b);
    } else if (a <= 0) {
        lMove = (a + b) / 2 - b;
    } else if (b <= 0) {
        lMove = a - (a + b + 1) / 2;
    } else if (b < a) {
        lMove = (a - b) / 2;
    } else {
        lMove = (b - a + 1) / -2;
    }
    return WORD(LONG(wBaseline) + lMove);
}

// The index of the current record of list iList (0 when none is current).
static DWORD FmtListCurrent(UINT iList)
{
    const DAMLIST& l = g_eng.doc.aLists[iList];
    return l.pCurrent != nullptr ? l.iCurrent : 0;
}

// The current border record (list 26), or null.
static DSPLINEOBJ* FmtCurrentBorder()
{
    return reinterpret_cast<DSPLINEOBJ*>(g_eng.doc.aLists[kDspListLineObjs].pCurrent);
}

// The border record's part of closing a line: the line's border index, and its first and last
// line marks.
static void FmtCloseBorder(DSPLINE& r, BYTE bKind)
{
    FMTSTATE& f = g_fmt;
    if ((f.paraBorderState & kFmtBorderPara) == 0) {
        r.lineObject = kDspNoObject;
        return;
    }
    r.lineObject = FmtListCurrent(kDspListLineObjs);
    DSPLINEOBJ* pBorder = FmtCurrentBorder();
    if (pBorder == nullptr)
        return;
    // The border's style and fill are the border reference record its code took (list 17).
    pBorder->borderRef = FmtListCurrent(kDspListLines) < f.lineNumLimit ? f.paragraphBorderId : kDspNoObject;
    if ((f.bLineState & kFmtLineBorderFirst) != 0)
        r.extraFlags |= kDxBorderFirst;
    if ((bKind & kFmtKindHard) != 0 && f.boxLineMode == 0) {
        r.extraFlags |= kDxBorderLast;
        // The border closes under this line: what the advance adds beyond the line is its
        // space below.
        pBorder->spaceBelow = SHORT(FmtLineAdvance(bKind, 0) - r.lineHeight);
    }
}

// The current cell (list 7) of a table line, or null.
static const DSPCELL* FmtLineCell(const DSPLINE& r)
{
    if ((r.kindFlags & kDlTableLine) == 0)
        return nullptr;
    return reinterpret_cast<const DSPCELL*>(g_eng.doc.aLists[kDspListCells].pCurrent);
}

// The current column (list 2) of a column line, or null.
static const DSPCOLUMN* FmtLineColumn(const DSPLINE& r)
{
    if ((r.kindFlags & kDlColumnSegmentLast) == 0)
        return nullptr;
    return reinterpret_cast<const DSPCOLUMN*>(g_eng.doc.aLists[kDspListColumns].pCurrent);
}

// The left edge of a line that does not share its band: its cell's beyond a table's first cell
// (or in the first cell, when the marker word asks for it inside columns with a border spacing),
// its column's beyond the first column, else 0. A kept row's cell stands where the row's current
// placement puts it.
static WORD FmtClosedLineLeft(const DSPLINE& r)
{
    const FMTSTATE& f = g_fmt;
    const bool bFirstCellToo = (r.tableFlags & (kMarkerCellEdge >> 8)) != 0 && f.iColumn != 0
        && (f.paraBorderState & kFmtBorderSpacing) != 0;
    const DSPCELL* pCell = FmtLineCell(r);
    if (pCell != nullptr && (f.iCellColumn != 0 || bFirstCellToo))
        return WORD(pCell->left + FmtKeptRowShift());
    const DSPCOLUMN* pColumn = FmtLineColumn(r);
    if (pColumn != nullptr && f.iColumn >= 2)
        return WORD(pColumn->left + pColumn->offLeft);
    return 0;
}

// The right edge of a line: its cell's before the row's last cell (moved as the left edge is),
// its column's before the last column, else the page width.
static WORD FmtClosedLineRight(const DSPLINE& r, WORD wPageWidth)
{
    const FMTSTATE& f = g_fmt;
    const DSPCELL* pCell = FmtLineCell(r);
    if (pCell != nullptr && f.iCellColumn + 1 < f.cTableColumns)
        return WORD(pCell->right + FmtKeptRowShift());
    const DSPCOLUMN* pColumn = FmtLineColumn(r);
    if (pColumn != nullptr && f.iColumn < f.cColumns)
        return WORD(pColumn->left + pColumn->width - pColumn->offRight);
    return wPageWidth;
}

// The width a line ending with a break of kind bKind takes up, for the widest line of its page
// and the document's width: a bordered, centred or right-aligned line spans the page. A fully
// justified line is drawn within its right limit: spread (every line under FullAll, all but a
// paragraph's last under Full) its spaces take it to that limit; unspread, it is as wide as
// measured but never wider than the limit. A trailing space, or the start of a word that has not
// wrapped yet, runs the measured width past the limit without showing there; counted, it widened
// the document and moved the page aside. Any other line reports its measured width.
static WORD FmtClosedLineWidth(BYTE bKind, WORD wPageWidth)
{
    const FMTSTATE& f = g_fmt;
    if ((f.paraBorderState & kFmtBorderPara) != 0 || f.justifyKind == kFmtJustCenter ||
        f.justifyKind == kFmtJustRight)
        return wPageWidth;
    if (f.justifyKind == kFmtJustFullAll || (f.justifyKind == kFmtJustFull && (bKind & kFmtKindHard) == 0))
        return f.wLimitRight;
    if (f.justifyKind == kFmtJustFull)
        return std::min(f.lineWidth, f.wLimitRight);
    return f.lineWidth;
}

void FmtCloseLine(BYTE bKind, BYTE fUseHeight)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    const bool fHoldsCap = FmtDropCapLineClosed();
    DSPPAGE* pPage = FmtCurrentPage();
    const WORD wPageWidth = pPage != nullptr ? pPage->pageWidth : 0;

    // Widest line of the page.
    const WORD wWide = FmtClosedLineWidth(bKind, wPageWidth);
    if (pPage != nullptr && wWide > pPage->widestLine)
        pPage->widestLine = wWide;
    // The document's width is that of its widest page, or of a line reaching past its page.
    g_eng.doc.lLaidOutWidth = std::max({g_eng.doc.lLaidOutWidth, LONG(wPageWidth), LONG(wWide)});

    r.topNormal = SHORT(r.nextTopNormal);
    // A line closed in newspaper columns is a column line, the set's first line too (it opened
    // before the definition turned the columns on): its edges below are its column's, so that
    // the lines of columns side by side do not overlap, nor erase each other as they are drawn.
    if (f.iColumn != 0)
        r.kindFlags |= kDlColumnSegmentLast;
    if (f.iColumn == 0 && (r.kindFlags & kDlColumnSegmentLast) != 0) {
        r.kindFlags &= WORD(~(kDlColumnSegmentLast | kDlTextAreaStart | kDlColumnFirst));
        r.extraFlags &= WORD(~kDxInsideBorder);
    }

    if ((r.extraFlags & kDxSharesBand) == 0)
        r.left = FmtClosedLineLeft(r);
    const bool bSoft = (bKind & kFmtKindHard) == 0 || (bKind & kFmtKindMarked) != 0;
    const bool bKeptRight = bSoft && (f.lineFlags2 & kFmtLf2NoAdvance) != 0;
    const WORD wRight = bKeptRight ? r.keptRight : FmtClosedLineRight(r, wPageWidth);
    r.width = WORD(wRight - r.left);

    if (!bKeptRight) {
        f.runAscent = f.lineAscent;
        f.runDescent = f.lineDescent;
        f.runAscent2 = f.lineAscent2;
        f.runDescent2 = f.lineDescent2;
    }
    r.ascent = f.lineAscent;
    r.descent = f.lineDescent;
    r.ascent2 = f.lineAscent2;
    r.descent2 = f.lineDescent2;
    r.topPage = SHORT(r.nextTopPage);

    r.lineHeight = FmtLineHeight();
    const LONG lHeight = fUseHeight != 0 ? r.lineHeight : FmtLineAdvance(bKind, 0);
    r.heightNormal = SHORT(lHeight);
    r.heightPage = f.boxLineMode != 0 ? 0 : SHORT(lHeight);

    r.baselinePrint = FmtLineBaseline();
    r.overhang = 0;
    r.underhang = 0;
    r.screenBaseline = r.baselinePrint;
    if (f.boxLineMode == 0)
        r.screenBaseline = FmtScreenBaseline(r.baselinePrint, WORD(r.heightPage), r.ascent2, r.descent2,
                                             &r.overhang, &r.underhang);
    r.baselineScreen = r.screenBaseline;

    r.areaLeft = f.wColLeft;
    r.innerLeft = f.wParaLeft;
    r.areaRight = f.wColRight;
    r.innerRight = f.wParaRight;
    r.marginLeft = f.settings.wMarginLeft;
    r.marginRight = WORD(wPageWidth - f.settings.wMarginRight);
    if (r.firstX != f.lineStartX) {
        r.extraFlags2 |= kDx2Changed;
        r.firstX = f.lineStartX;
    }

    r.extraFlags2 &= WORD(~kCloseCopiedExtra2);
    if ((f.lineFlags2 & kFmtLf2Nested) != 0)
        r.extraFlags2 |= kDx2NestedText;
    if ((f.lineFlags2 & kFmtLf2Overlap) != 0)
        r.extraFlags2 |= kDx2OverlapAsked;
    if ((f.bLineState & kFmtLineSoftStart) != 0)
        r.extraFlags2 |= kDx2LineEndPending;
    if ((f.lineFlags2 & kFmtLf2Kept10) != 0)
        r.extraFlags2 |= kDx2Formatter40;
    if ((f.fmtMode & kFmtModeKeepParaLimits) != 0)
        r.extraFlags3 |= kDx3KeepLimits;
    r.firstX2 = f.lineStartX2;

    // The first line of a table row (or a row line the marker word names) takes the row's
    // spacing above it: the row's own spacing, which its record took at the row's start from
    // the same value (it is added once; breaks README).
    // FIXME: the drop-cap region and the marker bits of drop caps and the layout flags come with
    // the borders and drop caps work.
    if ((r.kindFlags & kDlCellFirst) != 0 || (r.tableFlags & (kMarkerRowLine >> 8)) != 0) {
        r.baselinePrint = WORD(r.baselinePrint + f.rowSpaceAbove);
        r.baselineScreen = WORD(r.baselineScreen + f.rowSpaceAbove);
        r.heightNormal = SHORT(r.heightNormal + f.rowSpaceAbove);
        r.heightPage = SHORT(r.heightPage + f.rowSpaceAbove);
    }
    r.markerState &= BYTE(~kMarkerLowBits);
    if ((f.lineFlags2 & kFmtLf2StyleMarker) != 0)
        r.markerState |= kDmStyleMarker;
    if (f.proofForced != 0)
        r.markerState |= kDmForcedProofing;

    r.kindFlags = WORD((r.kindFlags & kCloseKeepKind) | (f.lineKindBits & kDlLineNumDef));
    r.extraFlags = WORD((r.extraFlags & kCloseKeepExtra) | (f.lineExtraBits & kOutlineExtraBits));
    // The page's numbers met on this line mark this line only.
    f.lineExtraBits &= WORD(~kDxPageNumbers);
    if ((f.lineFlags2 & kFmtLf2NoAdvance) != 0)
        r.extraFlags |= kDxFormatterLine80;
    r.extraFlags2 &= kCloseKeepExtra2;
    const WORD wMarker = WORD((r.markerState | (r.tableFlags << 8)) & kCloseKeepMarker);
    r.markerState = BYTE(wMarker);
    r.tableFlags = BYTE(wMarker >> 8);
    FmtDropCapMarkLine(r, fHoldsCap);

    FmtCloseBorder(r, bKind);

    if ((f.pageState & kFmtPsSoftEnd) == 0)
        r.extraFlags |= kDxParagraphStart;
    if (f.lineTextChars == 0)
        r.extraFlags2 |= kDx2NoText;
    // The last line of a run that shares one vertical position: the earlier lines follow it.
    if (!bKeptRight)
        FmtRealignPrevLines();
}

// The extents a run takes from its last line: its own, or under a fixed height or below the
// smallest height, 3/4 of its height above the baseline and the rest below.
static void FmtRunExtents(const DSPLINE& r, WORD* pwAscent, WORD* pwDescent)
{
    const FMTSTATE& f = g_fmt;
    if (f.settings.wLineHeight == 0 && DWORD(f.lineAscent) + f.lineDescent >= f.minHeight) {
        *pwAscent = f.lineAscent;
        *pwDescent = f.lineDescent;
        return;
    }
    *pwAscent = WORD(DWORD(r.lineHeight) * 3 / 4);
    *pwDescent = WORD(r.lineHeight - *pwAscent);
}

void FmtRealignPrevLines()
{
    const DSPLINE& r = g_fmt.lineRec;
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->pCurrent == nullptr)
        return;
    const DWORD iCurrent = pLines->iCurrent;
    // Walk back over the run while its lines agree with this one; a line that does not share
    // the band with the next is not in the run.
    DWORD iDiffers = iCurrent;
    for (DWORD k = iCurrent; k-- > 0;) {
        const auto* p = static_cast<const DSPLINE*>(DAMlock(pLines, k));
        if (p == nullptr || (p->extraFlags & kDxSharesBand) == 0)
            return;
        if (p->screenBaseline != r.screenBaseline || p->lineHeight != r.lineHeight) {
            iDiffers = k;
            break;
        }
    }
    if (iDiffers == iCurrent)
        return;
    const auto* pDiff = static_cast<const DSPLINE*>(DAMlock(pLines, iDiffers));
    if (r.screenBaseline <= pDiff->screenBaseline && r.lineHeight <= pDiff->lineHeight)
        return;
    WORD wAscent = 0;
    WORD wDescent = 0;
    FmtRunExtents(r, &wAscent, &wDescent);
    // The run's first line: the earliest before which no line shares the band.
    DWORD iFirst = iDiffers;
    while (iFirst > 0) {
        const auto* p = static_cast<const DSPLINE*>(DAMlock(pLines, iFirst - 1));
        if (p == nullptr || (p->extraFlags & kDxSharesBand) == 0)
            break;
        --iFirst;
    }
    for (DWORD k = iFirst; k < iCurrent; ++k) {
        auto* p = static_cast<DSPLINE*>(DAMlock(pLines, k));
        if (p == nullptr)
            continue;
        p->ascent = wAscent;
        p->descent = wDescent;
        p->lineHeight = r.lineHeight;
        p->baselinePrint = r.baselinePrint;
        p->baselineScreen = r.baselineScreen;
        p->screenBaseline = r.screenBaseline;
        p->overhang = r.overhang;
        p->underhang = r.underhang;
        p->heightNormal = r.heightNormal;
        p->heightPage = r.heightPage;
        p->extraFlags2 |= kDx2Changed;
    }
    EdtNoteChangedLines(iFirst, iCurrent - 1);
}

void FmtOpenLineRecord(WORD wFlags, BYTE fChanged, WORD wKeepBits)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    DSPPAGE* pPage = FmtCurrentPage();
    if ((wFlags & kOpenAfterBreak) == 0) {
        r.ascent = f.runAscent;
        r.descent = f.runDescent;
        r.ascent2 = f.runAscent2;
        r.descent2 = f.runDescent2;
    }
    if (r.topPage != SHORT(f.vPos) || r.topNormal != SHORT(f.vPos2) || fChanged != 0)
        r.extraFlags2 |= kDx2Changed;
    r.topPage = SHORT(f.vPos);
    r.nextTopPage = f.vPos;
    r.topNormal = SHORT(f.vPos2);
    r.nextTopNormal = f.vPos2;
    r.heightPage = SHORT(r.ascent + r.descent);
    r.heightNormal = r.heightPage;
    r.areaLeft = f.wColLeft;
    r.innerLeft = f.wParaLeft;
    r.areaRight = f.wColRight;
    r.innerRight = f.wParaRight;
    r.marginLeft = f.settings.wMarginLeft;
    r.marginRight = WORD((pPage != nullptr ? pPage->pageWidth : 0) - f.settings.wMarginRight);
    if ((wFlags & 0xFF) != 0 && !FmtCursorInTable())
        wFlags |= kOpenAfterBreak;

    r.extraFlags2 &= kOpenKeepExtra2;
    r.markerState = 0;
    r.tableFlags = 0;
    r.skewShift = 0;
    r.skewShift2 = 0;

    r.kindFlags = wFlags;
    r.extraFlags = wKeepBits;
    f.bLineState &= BYTE(~kFmtLineBorderFirst);   // only a border code on this line makes it first
    r.page = FmtListCurrent(kDspListPages);
    r.columnSet = FmtListCurrent(kDspListColSets);
    r.lineObject = (f.paraBorderState & kFmtBorderPara) != 0 ? FmtListCurrent(kDspListLineObjs) : kDspNoObject;
    FmtCountPageLines();
    // A line of a table fills the table's, row's and cell's records as it opens.
    if (FmtCursorInTable())
        FmtTableLineRecords(WORD(wFlags & 0xFF));
}

void FmtCountPageLines()
{
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr)
        pPage->lineCount = std::max<DWORD>(pPage->lineCount, FmtListCurrent(kDspListLines) - pPage->firstLine + 1);
}

void FmtEndPageLinesHere()
{
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr)
        pPage->lineCount = FmtListCurrent(kDspListLines) - pPage->firstLine + 1;
}

void FmtEndPageLinesHereRedrawn()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return;
    const DWORD iHere = FmtListCurrent(kDspListLines);
    const DWORD iOldLast = pPage->lineCount > 0 ? pPage->firstLine + pPage->lineCount - 1 : iHere;
    FmtEndPageLinesHere();
    EdtNoteChangedLines(iHere, std::max(iHere, iOldLast));
}

void FmtForgetLaidOutLines(DWORD iFirst)
{
    g_fmt.lineRec.extraFlags3 &= WORD(~kDx3LaidOut);
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->cPerBlock == 0 || pLines->pCurrent == nullptr)
        return;
    const DWORD iCurrent = pLines->iCurrent;
    // From its page's first line the page is laid out anew: its centring goes back to that of the
    // settings it opens in, and the centring codes on it flag it again as the formatter meets them
    // (one taken out no longer leaves the page centred).
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr && pPage->firstLine == iFirst)
        EngPageCentringAtStart(pPage);
    for (DWORD i = iFirst; i < pLines->cRecords; ++i) {
        if (auto* pLine = static_cast<DSPLINE*>(EngListRecord(pLines, i)); pLine != nullptr)
            pLine->extraFlags3 &= WORD(~kDx3LaidOut);
    }
    (void)EngListRecord(pLines, iCurrent);
}

void FmtForgetLaidOutLinesFromHere()
{
    FmtForgetLaidOutLines(g_eng.doc.aLists[kDspListLines].iCurrent);
}

void FmtForgetLaidOutLine()
{
    g_fmt.lineRec.extraFlags3 &= WORD(~kDx3LaidOut);
    if (auto* pLine = reinterpret_cast<DSPLINE*>(g_eng.doc.aLists[kDspListLines].pCurrent); pLine != nullptr)
        pLine->extraFlags3 &= WORD(~kDx3LaidOut);
}

void FmtBorderInsets()
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    if ((f.paraBorderState & (kFmtBorderPara | kFmtBorderSpacing)) == 0)
        return;
    if ((f.breakState & kFmtBsChecksOff) != 0) {
        r.extraFlags = WORD((r.extraFlags & ~kDxBorderBroken) | kDxBorderLast);
    }
    FMTBORDERINSETS ins{};
    FmtBorderInsetValues(&ins);
    LONG lAbove = 0;
    LONG lBelow = 0;
    if ((f.paraBorderState & kFmtBorderSpacing) != 0
        && ((r.kindFlags & kDlColumnFirst) != 0 || (r.extraFlags & kDxInsideBorder) != 0)) {
        lAbove += ins.spacing;
        f.bLineState |= kLineStateSpacing;
    }
    if ((f.paraBorderState & kFmtBorderPara) != 0) {
        if ((r.extraFlags & kDxBorderFirst) != 0)
            lAbove += ins.first;
        if ((r.extraFlags & kDxBorderBroken) != 0)
            lBelow += ins.second;
        if ((r.extraFlags & kDxBorderLast) != 0)
            lBelow += ins.last;
    }
    r.heightNormal = SHORT(r.heightNormal + lAbove + lBelow);
    r.heightPage = SHORT(r.heightPage + lAbove + lBelow);
    r.baselinePrint = WORD(r.baselinePrint + lAbove);
    r.baselineScreen = WORD(r.baselineScreen + lAbove);
}

DWORD FmtLineFlagWord()
{
    return DWORD(g_fmt.lineRec.kindFlags) | DWORD(g_fmt.lineRec.extraFlags) << 16;
}

namespace {

const DSPPAGE* LinePageRecord(const DSPLINE& line)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cbRecord < sizeof(DSPPAGE))
        return nullptr;
    return static_cast<const DSPPAGE*>(DAMlock(pPages, line.page));
}

} // namespace

LONG FmtLinePageWidth(const DSPLINE& line)
{
    const DSPPAGE* pPage = LinePageRecord(line);
    return pPage != nullptr ? pPage->pageWidth : 0;
}

LONG FmtLinePageLeft(const DSPLINE& line)
{
    const DSPPAGE* pPage = LinePageRecord(line);
    return pPage != nullptr ? pPage->leftOffset : 0;
}

LONG FmtLineRecordRightEdge(const DSPLINE& line)
{
    return static_cast<LONG>(line.left) + line.width;
}

BOOL FmtLineAtPoint(LONG x, LONG y, DWORD* piLine, LONG* piColumn)
{
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = EngFindPageAtPoint(&x, &y, &iPage, &iColumn);
    if (pPage == nullptr || g_engHooks.pfnFindLineAtPoint == nullptr)
        return FALSE;
    constexpr DWORD kNoCell = 0xFFFFFFFF;
    DWORD iLine = 0;
    LONG lSegment = -1;
    DWORD iCell = kNoCell;
    BYTE bFlags = 0;
    if (g_engHooks.pfnFindLineAtPoint(*pPage, iPage, &x, &y, &iLine, &lSegment, &iCell, &bFlags) == nullptr)
        return FALSE;
    *piLine = iLine;
    *piColumn = iCell != kNoCell ? LONG(iCell) : iColumn;
    return TRUE;
}

LONG FmtContinueLimit()
{
    const DSPLINE& r = g_fmt.lineRec;
    return (r.extraFlags & kDxSharesBand) != 0 ? LONG(r.left) : 0;
}
