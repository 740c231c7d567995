// tablemodel.cpp: the table model the formatter decodes as it steps over a table's codes (see
// tablemodel.h).
#include "tables/tablemodel.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "docwnd/viewpos.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "tables/tablerecord.h"

#include <algorithm>

namespace {

constexpr BYTE kTmWebView = 0x01;            // FMTSTATE::bViewFlags: the document shows as a web page
constexpr size_t kTmWebCellBorder = 1;       // FMTTABLESTATE::webWords: the cells' border width
constexpr size_t kTmWebCellMargin = 4;       // and the cell margin
constexpr LONG kTmWebMarginExtra = 50;       // a web cell's left margin beyond the cell margin

// Field offsets of a column definition.
constexpr UINT kTmOffWidth = 1;
constexpr UINT kTmOffLeft = 3;
constexpr UINT kTmOffRight = 5;
constexpr UINT kTmOffAttr = 7;
constexpr UINT kTmOffAttr2 = 9;
constexpr UINT kTmOffJust = 11;
constexpr UINT kTmOffAlign = 12;
constexpr UINT kTmOffNumType = 14;
constexpr UINT kTmOffNumExtra = 16;

bool TmInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0 && FmtCursorInTable();
}

int TmColumnCount()
{
    return std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns));
}

// The ended cell's column span, at least 1.
int TmCellSpan()
{
    return std::max(int(g_fmt.tblCellSpan & BYTE(~kFmtSpanFlag)), 1);
}

// Makes the record before list iList's current one current again.
void TmListBack(UINT iList)
{
    DAMLIST& l = g_eng.doc.aLists[iList];
    if (l.pCurrent != nullptr && l.iCurrent > 0)
        (void)EngListSeek(&l, l.iCurrent - 1);
}

// The layout lists go back over what the break's transitions advanced: with a row open before
// the break the cell list (the row counted the cell) and at a row end the row list; at the table
// end the table list.
void TmListsBack(WORD wFlags)
{
    if (g_fmt.iCellRow >= 0) {
        if ((wFlags & kFmtBreakRow) != 0)
            TmListBack(kDspListRows);
        TmListBack(kDspListCells);
        if (auto* pRow = reinterpret_cast<DSPROW*>(g_eng.doc.aLists[kDspListRows].pCurrent);
            pRow != nullptr && pRow->cellCount > 0)
            --pRow->cellCount;
    }
    if ((wFlags & kFmtBreakTableEnd) != 0)
        TmListBack(kDspListTables);
}

}  // namespace

void TblColumnRead(const BYTE* p, TBLCOLUMN* pColumn)
{
    TBLCOLUMN& c = *pColumn;
    c.widthFlags = p[0];
    c.width = FmtGetWord(p + kTmOffWidth);
    c.gapLeft = FmtGetWord(p + kTmOffLeft);
    c.gapRight = FmtGetWord(p + kTmOffRight);
    c.attr = FmtGetWord(p + kTmOffAttr);
    c.attr2 = FmtGetWord(p + kTmOffAttr2);
    c.alignFlags = p[kTmOffJust];
    c.alignOffset = FmtGetWord(p + kTmOffAlign);
    c.numType = FmtGetWord(p + kTmOffNumType);
    c.numExtra = p[kTmOffNumExtra];
    c.storedWidth = FmtGetWord(p + kTblColumnDefSize);
}

BYTE* TblColumnWrite(BYTE* p, const TBLCOLUMN& c)
{
    p[0] = c.widthFlags;
    FmtPutWord(p + kTmOffWidth, c.width);
    FmtPutWord(p + kTmOffLeft, c.gapLeft);
    FmtPutWord(p + kTmOffRight, c.gapRight);
    FmtPutWord(p + kTmOffAttr, c.attr);
    FmtPutWord(p + kTmOffAttr2, c.attr2);
    p[kTmOffJust] = c.alignFlags;
    FmtPutWord(p + kTmOffAlign, c.alignOffset);
    FmtPutWord(p + kTmOffNumType, c.numType);
    p[kTmOffNumExtra] = c.numExtra;
    FmtPutWord(p + kTblColumnDefSize, c.storedWidth);
    return p + kTblColumnSavedSize;
}

void TblDecodeColumnDef(const BYTE* pDef)
{
    FMTSTATE& f = g_fmt;
    const int i = TmColumnCount();
    if (i >= int(kFmtTableMaxColumns))
        return;
    TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(i)];
    // The definition is the saved form without its stored width: the given width is both.
    BYTE abSaved[kTblColumnSavedSize] = {};
    std::copy_n(pDef, kTblColumnDefSize, abSaved);
    abSaved[kTblColumnDefSize] = pDef[kTmOffWidth];
    abSaved[kTblColumnDefSize + 1] = pDef[kTmOffWidth + 1];
    TblColumnRead(abSaved, &c);
    switch (c.widthFlags & kTblWidthKindMask) {
    case kTblWidthRelative: c.width = WORD(VwMulViewUnit(c.storedWidth)); break;
    case kTblWidthPercent: c.width = 0; break;
    default: break;
    }
    if ((f.bViewFlags & kTmWebView) != 0) {
        // The web measures are in view units.
        const std::array<WORD, 5>& web = g_fmtTbl.webWords;
        const LONG lBorder2 = 2 * VwMulViewUnit(web[kTmWebCellBorder]);
        const LONG lMargin = VwMulViewUnit(web[kTmWebCellMargin]);
        c.gapLeft = WORD(lMargin + kTmWebMarginExtra);
        c.gapRight = WORD(lBorder2 + lMargin);
        if (i == 0)
            c.gapLeft = WORD(c.gapLeft + lBorder2);
        else
            c.width = WORD(std::max<LONG>(LONG(c.width) - lBorder2, 0));
    }
    f.cTableColumns = i + 1;
}

int TblApplyTableCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    // Column definitions belong between a table's definition and its first row.
    if (!TmInTable() || g_fmt.iCellRow >= 0)
        return ActDeleteNested;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < kTblColumnDefSize)
        return ActMove;
    if (TmColumnCount() >= int(kFmtTableMaxColumns))
        return ActIgnore;
    TblDecodeColumnDef(c.pData);
    return ActMove;
}

void TblColumnDefBack()
{
    g_fmt.cTableColumns = std::max(TmColumnCount() - 1, 0);
}

void TblEnterTable(DWORD dwStart)
{
    // Entered at its definition, or from behind its end, where the last cell's justification
    // has given way to the table's again: the line's justification is the table's.
    g_fmtTbl.paraJust = g_fmt.justifyKind;
    g_eng.doc.bTableState |= kEngTableIn;
    g_fmt.lTablePos = LONG(dwStart);
}

DWORD TblDefinitionBefore(DWORD dwNone)
{
    constexpr WORD kTmDefinition = 0x2AD4;
    const DWORD dwHere = EngTextCursorOffset();
    DWORD dwFound = dwNone;
    while (EngTextCursorOffset() > 0) {
        const WORD w = EngCodePeekBack();
        if (EngTextStepBackRaw() == 0)
            break;
        if (w == kTmDefinition) {
            dwFound = EngTextCursorOffset();
            break;
        }
    }
    EngTextMoveRawTo(dwHere);
    return dwFound;
}

void TblLeaveTable()
{
    g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    g_fmt.lTablePos = kFmtTablePosUnset;
}

void TblCellStart(WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    if ((wFlags & kFmtBreakCell) == 0)
        return;
    if ((wFlags & kFmtBreakTableEnd) == 0 && TmInTable()) {
        int iColumn = 0;
        if ((wFlags & kFmtBreakRow) == 0) {
            iColumn = std::max(f.iCellColumn, 0) + TmCellSpan();
            if (iColumn >= TmColumnCount())
                iColumn = 0;
        }
        f.iCellColumn = iColumn;
        f.tblCellSpan = 1;
        FmtCellStateReset();
    }
    // The new cell's edges, or after the table the column's again.
    FmtSetLineLimits();
}

void TblBreakBackBegin(WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    if ((wFlags & kFmtBreakCell) == 0)
        return;
    if ((wFlags & kFmtBreakTableEnd) != 0)
        TblEnterTable(TblDefinitionBefore(g_tblRecord.startOffset));
    if (!TmInTable())
        return;
    if ((wFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == kFmtBreakRow)
        f.iCellRow = std::max(f.iCellRow - 1, -1);
    f.tblCellSpan = 1;
    FmtCellStateReset();
}

void TblBreakBackEnd(WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    if ((wFlags & kFmtBreakCell) == 0 || !TmInTable())
        return;
    TmListsBack(wFlags);
    if (f.iCellRow < 0) {
        // Before the first row no cell is open.
        f.iCellColumn = -1;
    } else {
        const int iLast = std::max(TmColumnCount() - TmCellSpan(), 0);
        int iColumn = iLast;
        if ((wFlags & kFmtBreakRow) == 0) {
            iColumn = std::max(f.iCellColumn, 0) - TmCellSpan();
            if (iColumn < 0)
                iColumn = iLast;
        }
        f.iCellColumn = iColumn;
    }
    // The ended cell's limits, or before the first row those outside the cells.
    FmtSetLineLimits();
}
