// colfit.cpp: measuring a cell's widest line and fitting columns to it (see colfit.h).
#include "tables/colfit.h"

#include "engine/redrawflags.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"
#include "tables/editedcell.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblinsdel.h"
#include "tables/tbljoin.h"
#include "tables/tblnav.h"
#include "tables/tblskew.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr WORD kCfSoftReturn = 0xCF;
constexpr BYTE kCfTableFlags = 0x70;
constexpr WORD kCfBounds[] = {0x20D4, 0x21D4, 0x44D4, 0x45D4, 0x08DD, 0x2AD4};
constexpr WORD kCfWidthCode = 0x30D4;
constexpr BYTE kCfFirstWidthByte = 0x81, kCfLastWidthByte = 0x84;
constexpr BYTE kCfBoxGroup = 0xDF;

// The width a cell of a skewed part needs across its column for a widest line of wText: in the
// skewed first row the line leans with the row (times the absolute cosine of the row skew), in
// the skewed column with the column (times the cosine of the column skew); truncated toward zero.
// A cell of both takes the row's. Elsewhere wText.
WORD CfSkewedNeed(WORD wText, WORD wRow, int iColumn)
{
    const TBLLAYOUT& r = g_tblLayout;
    const SHORT nRow = SHORT(r.skewAngles[0]);
    const SHORT nColumn = SHORT(r.skewAngles[1]);
    const int iSkewed = (r.skewFlags & kTblSkewLastColumn) != 0 ? g_fmt.cTableColumns - 1 : 0;
    auto cosine = [](SHORT nDegrees) { return std::abs(std::cos(double(nDegrees) * std::numbers::pi / 180.0)); };
    double dFactor = 1.0;
    if (wRow == 0 && nRow != 0)
        dFactor = cosine(nRow);
    else if (iColumn == iSkewed && nColumn != 0)
        dFactor = cosine(nColumn);
    return WORD(std::trunc(double(wText) * dFactor));
}

bool CfEndsCell(WORD w)
{
    if (w == 0 && EngTextCursorAtEnd())
        return true;
    if (std::find(std::begin(kCfBounds), std::end(kCfBounds), w) != std::end(kCfBounds))
        return true;
    const UINT i = EngBreakIndex(w);
    return i != kEngNoBreak && (EngBreakFlags(i) & kCfTableFlags) != 0;
}

// The width the code after the cursor adds to a line, measured as the formatter moves over it.
LONG CfStepWidth(WORD w)
{
    const BYTE b = BYTE(w);
    if (b < kCodeSoftSpace && b != 0) {
        const WORD wWidth = FmtCharWidth(b);
        (void)FmtCodeAdvance();
        return wWidth;
    }
    if (b == kCodeSoftSpace) {
        (void)FmtCodeAdvance();
        return g_fmt.spaceWidth;
    }
    if (b == kCodeExtChar && EngTextEnsure(3) == 0) {
        const BYTE* p = g_eng.pText->pGapEnd;
        const WORD wWidth = FmtWideWidth(WCHAR16(p[1] | (p[2] << 8)));
        (void)FmtCodeAdvance();
        return wWidth;
    }
    const bool fWidth = (b >= kCfFirstWidthByte && b <= kCfLastWidthByte) || b == kCfBoxGroup || b == kGroupTab ||
                        w == kCfWidthCode;
    const WORD wBefore = g_fmt.lineWidth;
    (void)FmtCodeAdvance();
    return fWidth && g_fmt.lineWidth > wBefore ? LONG(g_fmt.lineWidth - wBefore) : 0;
}

}  // namespace

WORD TblMeasureCellText()
{
    LONG lWidth = 0, lWidest = 0;
    for (DWORD n = 0; n < EngTextLength() + 1; ++n) {
        const WORD w = EngCodePeek();
        if (CfEndsCell(w))
            break;
        if (w == kCfSoftReturn) {
            // The line was wrapped at a space: unwrapped it holds that space.
            lWidth += g_fmt.spaceWidth;
            (void)FmtCodeAdvance();
            continue;
        }
        if (EngBreakIndex(w) != kEngNoBreak) {
            if (EngIsNotHardBreak(w) == 0) {
                lWidest = std::max(lWidest, lWidth);
                lWidth = 0;
            }
            (void)FmtCodeAdvance();
            continue;
        }
        const DWORD dwAt = EngTextCursorOffset();
        lWidth += CfStepWidth(w);
        if (EngTextCursorOffset() == dwAt && EngTextSkipCode() == 0)
            break;
    }
    return WORD(std::min<LONG>(std::max(lWidest, lWidth), 0xFFFF));
}

int TableColumnSize2Fit(CQMToken* /*pToken*/)
{
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return 0;
    TblCommitEditedCell();
    const BYTE hBack = EngMarkSave();
    TBLCELLRANGE r{};
    const BOOL fSelection = TblGetSelectedCellRange(&r);
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();
    WORD wLastRow = 0;
    for (const TBLGRIDCELL& g : grid)
        wLastRow = std::max(wLastRow, g.wRow);
    if (!fSelection) {
        r.iFirstRow = 0;
        r.iLastRow = wLastRow;
    }
    // Every column's need first: the widest line of its own cells with its margins.
    std::vector<std::pair<int, WORD>> targets;
    for (int c = r.iFirstCol; c <= r.iLastCol && c < g_fmt.cTableColumns; ++c) {
        LONG lTarget = 0;
        for (const TBLGRIDCELL& g : grid) {
            if (g.wColumn != c || g.wRow < r.iFirstRow || g.wRow > r.iLastRow || g.fCovered || g.bColSpan > 1)
                continue;
            if (!TblGotoCellStartAt(g.wRow, g.wColumn))
                continue;
            const WORD wText = CfSkewedNeed(TblMeasureCellText(), g.wRow, c);
            if (wText == 0)
                continue;
            const TBLCOLUMN& col = g_fmtTbl.columnDefs[size_t(c)];
            lTarget = std::max<LONG>(lTarget, LONG(wText) + col.gapLeft + col.gapRight);
        }
        if (lTarget > 0)
            targets.emplace_back(c, WORD(std::min<LONG>(lTarget, 0xFFFF)));
    }
    bool fChanged = false;
    for (const auto& [c, wTarget] : targets) {
        const WORD wWidth = g_fmtTbl.columnDefs[size_t(c)].width;
        if (wTarget > wWidth)
            fChanged = TblWidenColumn(c, WORD(wTarget - wWidth)) != 0 || fChanged;
        else if (wTarget < wWidth) {
            TblNarrowColumn(c, WORD(wWidth - wTarget));
            fChanged = true;
        }
    }
    if (fChanged) {
        TblWriteColumnDefs();
        // Every row is laid out again by the new columns before the whole window is drawn: the
        // lines laid out before still hold the old cell edges, which the drawing showed until
        // the next key laid the table out.
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    }
    EngMarkReturn(hBack);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
