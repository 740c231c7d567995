// tablemodel.cpp: the table model the formatter decodes as it steps over a table's codes (see
// tablemodel.h).
#include "tables/tablemodel.h"

#include "display/lines/dsplists.h"
#include "display/viewpos.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "format/state/restore.h"
#include "tables/tblstruct.h"
#include "tables/tablerecord.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr BYTE kTmWebView = 0x01;            // FMTSTATE::bViewFlags: the document shows as a web page
constexpr size_t kTmWebCellBorder = 1;       // FMTTABLESTATE::webWords: the cells' border width
constexpr size_t kTmWebCellMargin = 4;       // and the cell margin
constexpr LONG kTmWebMarginExtra = 50;       // a web cell's left margin beyond the cell margin
constexpr size_t kTmWebTableWidth = 2;       // FMTTABLESTATE::webWords: the table's width value
constexpr size_t kTmWebWidthKind = 0;        // FMTTABLESTATE::webBytes: the kind of that width
constexpr BYTE kTmWebWidthAbsolute = 2;      // the width value in view units
constexpr BYTE kTmWebWidthPercent = 3;       // the width value a percentage of the text width
constexpr BYTE kTmWidthFixed = 0x01;         // TBLCOLUMN::widthFlags: the width is fixed
constexpr int64_t kTmPercentWhole = 100;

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

bool TmWebView()
{
    return (g_fmt.bViewFlags & kTmWebView) != 0;
}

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
// the break the cell list, at a row end the row list, in a kept row its placement lists (22 to
// 24); at the table end the table list. The row keeps its cell count: the cells stay laid out
// behind the formatter and are drawn, and its cell ends count them again (FmtCellTransition).
void TmListsBack(WORD wFlags)
{
    if (g_fmt.iCellRow >= 0) {
        if ((wFlags & kFmtBreakRow) != 0)
            TmListBack(kDspListRows);
        TmListBack(kDspListCells);
        // A kept row's placement lists go back as far as the transitions moved them.
        FmtRowPlacementCellBack();
    }
    if ((wFlags & kFmtBreakTableEnd) != 0)
        TmListBack(kDspListTables);
}

// The width a table with a set width spreads its columns over: the page text width, or in the
// web view what the web table's width kind makes of its width value.
int64_t TmTargetWidth()
{
    const FMTSTATE& f = g_fmt;
    const int64_t lText = std::max<int64_t>(int64_t(f.pageBodyRight) - int64_t(f.pageBodyLeft), 0);
    if (!TmWebView())
        return lText;
    const FMTTABLESTATE& t = g_fmtTbl;
    const WORD wValue = t.webWords[kTmWebTableWidth];
    switch (t.webBytes[kTmWebWidthKind]) {
    case kTmWebWidthAbsolute: return VwMulViewUnit(wValue);
    case kTmWebWidthPercent: return lText * wValue / kTmPercentWhole;
    default: return lText;
    }
}

// A resolved width as a column record keeps it.
WORD TmWidthWord(int64_t l)
{
    return WORD(std::clamp<int64_t>(l, 0, 0xFFFF));
}

// Which of the three groups of the width resolution a column belongs to. A percentage column is
// one whatever its fixed flag says: as a fixed column its decoded width of 0 would never grow.
enum class TMWIDTHGROUP { Fixed, Percent, Automatic };
TMWIDTHGROUP TmWidthGroup(const TBLCOLUMN& c)
{
    const BYTE bKind = c.widthFlags & kTblWidthKindMask;
    if (bKind == kTblWidthPercent)
        return TMWIDTHGROUP::Percent;
    if ((c.widthFlags & kTmWidthFixed) != 0 || bKind == kTblWidthRelative)
        return TMWIDTHGROUP::Fixed;
    return TMWIDTHGROUP::Automatic;
}

}  // namespace

void TblResolveColumnWidths()
{
    const int cColumns = TmColumnCount();
    if (cColumns == 0)
        return;
    std::array<TBLCOLUMN, kFmtTableMaxColumns>& cols = g_fmtTbl.columnDefs;
    const int64_t lTarget = TmTargetWidth();
    // The three groups: the fixed columns' widths (lFixed, cFixed of them), the percentage
    // columns' percentages (lPercent, cPercent), the automatic columns (cAuto, with lAutoWidths
    // their widths) and all widths together (lAll). A percentage column is decoded 0 wide, so
    // lAutoWidths is the sum of all widths less the fixed ones, and stays so when the widths are
    // resolved again.
    int64_t lFixed = 0, lPercent = 0, lAutoWidths = 0, lAll = 0;
    int64_t cFixed = 0, cPercent = 0, cAuto = 0;
    for (int i = 0; i < cColumns; ++i) {
        const TBLCOLUMN& c = cols[size_t(i)];
        lAll += c.width;
        switch (TmWidthGroup(c)) {
        case TMWIDTHGROUP::Fixed: lFixed += c.width; ++cFixed; break;
        case TMWIDTHGROUP::Percent: lPercent += c.storedWidth; ++cPercent; break;
        case TMWIDTHGROUP::Automatic: lAutoWidths += c.width; ++cAuto; break;
        }
    }
    if (cPercent == 0 && (cAuto == 0 || lAll == lTarget))
        return;
    if (lFixed >= lTarget)
        return;
    // The percentage columns' part together (their percentages scaled down to 100 when they pass
    // it), and what is left for the automatic columns, at least the least width each.
    int64_t lPercentPart = lPercent * lTarget / std::max(lPercent, kTmPercentWhole);
    const int64_t lLeast = kTblLeastColumnWidth;
    int64_t lAutoPart = cAuto == 0 ? 0 : std::max(lTarget - lPercentPart - lFixed, lLeast * cAuto);
    // More than the target: the percentage columns give way by their number against the fixed
    // columns', and the fixed columns share the rest, none below the least width.
    if (const int64_t lExcess = lPercentPart + lAutoPart + lFixed - lTarget; lExcess > 0 && cPercent + cFixed > 0) {
        const int64_t lFromPercent = std::min(lExcess * cPercent / (cPercent + cFixed), lPercentPart);
        lPercentPart -= lFromPercent;
        if (const int64_t lRest = lExcess - lFromPercent; lRest > 0 && cFixed > 0) {
            const int64_t lShare = lRest / cFixed;
            for (int i = 0; i < cColumns; ++i) {
                TBLCOLUMN& c = cols[size_t(i)];
                if (TmWidthGroup(c) == TMWIDTHGROUP::Fixed && c.width > lLeast)
                    c.width = TmWidthWord(std::max(int64_t(c.width) - lShare, lLeast));
            }
        }
    }
    // Each percentage column its share of the percentage part; each automatic column an equal
    // part in the web view, else a part in proportion to its width (equal ones when the automatic
    // columns have no width to go by).
    const bool fEqualAuto = TmWebView() || lAutoWidths <= 0;
    for (int i = 0; i < cColumns; ++i) {
        TBLCOLUMN& c = cols[size_t(i)];
        switch (TmWidthGroup(c)) {
        case TMWIDTHGROUP::Percent:
            c.width = TmWidthWord(std::max(lPercentPart * c.storedWidth / std::max<int64_t>(lPercent, 1), lLeast));
            break;
        case TMWIDTHGROUP::Automatic:
            c.width = TmWidthWord(std::max(fEqualAuto ? lAutoPart / cAuto : lAutoPart * c.width / lAutoWidths, lLeast));
            break;
        case TMWIDTHGROUP::Fixed: break;
        }
    }
    // Columns that end short of the target leave the rest to the last one.
    int64_t lSum = 0;
    for (int i = 0; i < cColumns; ++i)
        lSum += cols[size_t(i)].width;
    if (lSum < lTarget) {
        TBLCOLUMN& last = cols[size_t(cColumns - 1)];
        last.width = TmWidthWord(last.width + lTarget - lSum);
    }
    // The writer may decode the columns again, which would make the percentage columns 0 wide:
    // the layout goes on with the widths resolved here.
    if (cPercent == 0) {
        TblWriteColumnDefs();
        return;
    }
    const std::array<TBLCOLUMN, kFmtTableMaxColumns> resolved = cols;
    TblWriteColumnDefs();
    cols = resolved;
}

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
    if (TmWebView()) {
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
        TblEnterTable(TblDefinitionBefore(g_tblLayout.startOffset));
    if (!TmInTable())
        return;
    if ((wFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == kFmtBreakRow)
        f.iCellRow = std::max(f.iCellRow - 1, -1);
    f.tblCellSpan = 1;
    // The break's data holds the row span of the state behind it only where that span is not 1
    // (sub-code 0x1C): without it the span behind is 1, not the span of the cell stepped out of.
    // Kept, it would be stored again at this break on the next pass forward, and the cell before
    // the break (or the first row, at the table's first row start) laid out over that many rows.
    f.tblRowSpan = 1;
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
    // The ended cell's attributes again, its column's among them.
    (void)FmtSyncAttrWord();
    // The ended cell's limits, or before the first row those outside the cells.
    FmtSetLineLimits();
}
