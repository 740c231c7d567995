// tbllines.cpp: the table line, fill and colour commands and the writer of the staged cell
// settings (see tbllines.h).
#include "tables/tbllines.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/attrs/colorparams.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/support/support.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/markers.h"
#include "engine/redrawflags.h"
#include "engine/tokenparam.h"
#include "format/breaks/tblstate.h"
#include "format/editnotes.h"
#include "format/fmtstate.h"
#include "format/handlers/codeattrs.h"
#include "format/state/refresh.h"
#include "tables/altfill.h"
#include "tables/editedcell.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "display/dspstate.h"

TBLLINESTAGE g_tblLineStage{};

namespace {

constexpr BYTE kTlSpanMask = 0x7F;
constexpr BYTE kTlCoveredFromAbove = 0x80;
// TBLCELL::ids: top, left, bottom, right, fill.
constexpr size_t kTlTop = 0, kTlLeft = 1, kTlBottom = 2, kTlRight = 3, kTlFill = 4;
// TBLCELL::lineFlags.
constexpr BYTE kTlFlagLeft = 0x01, kTlFlagRight = 0x02, kTlFlagTop = 0x04, kTlFlagBottom = 0x08;
constexpr BYTE kTlFlagNoFill = 0x10;
constexpr BYTE kTlDiagonalBits = 0xC0;
constexpr BYTE kTlShadeFull = 100;

// A style parameter as a counted name.
struct TLNAME {
    ENGCOUNTEDTEXT n{};
    TLNAME(const CQMToken& tok, UINT i) { EngParamToCounted(&tok.Param(i), 0, &n); }
    ~TLNAME() { EngHeapFree(n.pwzText); }
    TLNAME(const TLNAME&) = delete;
    TLNAME& operator=(const TLNAME&) = delete;
};

bool FollowsTable(const CQMToken& tok, UINT i)
{
    return tok.IsParamIntType(i) && tok.ParamValue(i) == kTblStyleFollowTable;
}

// The line style packet of parameter i (made when missing, the single line 0 as well); 0 for 126
// (the table's default) and for 127 (no line).
WORD LineParam(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || FollowsTable(tok, i))
        return 0;
    const TLNAME name(tok, i);
    if (name.n.nLength == 0 && name.n.pwzText == nullptr)
        return WORD(EngLineStyleBuiltIn(0));
    return WORD(PfxGetTypeBPacket(name.n.nLength, name.n.pwzText, TRUE));
}

WORD FillParam(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || FollowsTable(tok, i))
        return 0;
    const TLNAME name(tok, i);
    return BoxResolveFillStyle(name.n.nLength, name.n.pwzText, TRUE);
}

void SetDefaults(WORD wBits, bool fFollow)
{
    TBLLINESTAGE& s = g_tblLineStage;
    s.defaults = fFollow ? WORD(s.defaults | wBits) : WORD(s.defaults & ~wBits);
}

bool AnyGiven(const CQMToken& tok, UINT i)
{
    for (UINT k = i; k < i + 5; ++k)
        if (tok.HasParam(k))
            return true;
    return false;
}

// The cell record of the cell start before the insertion point: its ids, colours, line flags and
// calculation word (the items the writer of the staged settings rewrites).
TBLCELL ReadCell()
{
    TBLCELL cell{};
    FMTCODEATTRS a{};
    if (!FmtReadCodeAttrs(&a))
        return cell;
    for (size_t i = 0; i < a.ids.size() && i < cell.ids.size(); ++i)
        cell.ids[i] = a.ids[i];
    auto item = [&a](BYTE bTag, size_t cbData) -> const BYTE* {
        const FMTCODEITEM* p = FmtFindCodeAttr(a, bTag);
        return p != nullptr && p->bytes.size() >= cbData + 2 ? p->bytes.data() + 1 : nullptr;
    };
    if (const BYTE* p = item(0x86, 8)) {
        std::copy(p, p + 4, cell.fillFore.begin());
        std::copy(p + 4, p + 8, cell.fillBack.begin());
    }
    if (const BYTE* p = item(0x87, 4))
        std::copy(p, p + 4, cell.lineColor.begin());
    if (const BYTE* p = item(0x8B, 1))
        cell.lineFlags = p[0];
    if (const BYTE* p = item(0x8C, 2))
        cell.calcError = WORD(p[0] | p[1] << 8);
    return cell;
}

// One side of a cell from the stage: the id, and the explicit-none flag when the id is 0 and
// the side does not follow the table.
void PutSide(TBLCELL* pCell, size_t iSide, BYTE bFlag, WORD wId, WORD wDefaultBits)
{
    pCell->ids[iSide] = wId;
    if (wId == 0 && (g_tblLineStage.defaults & wDefaultBits) == 0)
        pCell->lineFlags |= bFlag;
    else
        pCell->lineFlags &= BYTE(~bFlag);
}

// The staged settings applied to one cell of the range; answers the changes made.
struct TLRANGE {
    int iFirstRow, iLastRow, iFirstCol, iLastCol;
};
int ApplyStage(TBLCELL* pCell, const TLRANGE& r, int iRow, int iCol, int iLastRow, int iLastCol, bool fOwnColumn)
{
    const TBLLINESTAGE& s = g_tblLineStage;
    TBLCELL& c = *pCell;
    int nEdits = 0;
    if ((s.change & kTblStageInside) != 0) {
        const bool fInsideNone = s.insideId == 0 && (s.defaults & kTblStageInside) == 0;
        if (iCol != r.iFirstCol && fOwnColumn) {
            c.ids[kTlLeft] = s.insideId;
            c.lineFlags = fInsideNone ? BYTE(c.lineFlags | kTlFlagLeft) : BYTE(c.lineFlags & ~kTlFlagLeft);
            ++nEdits;
        }
        if (iRow != r.iFirstRow) {
            c.ids[kTlTop] = s.insideId;
            c.lineFlags = fInsideNone ? BYTE(c.lineFlags | kTlFlagTop) : BYTE(c.lineFlags & ~kTlFlagTop);
            ++nEdits;
        }
        if (iLastRow != r.iLastRow) {
            c.ids[kTlBottom] = 0;
            c.lineFlags &= BYTE(~kTlFlagBottom);
            ++nEdits;
        }
        if (iLastCol != r.iLastCol) {
            c.ids[kTlRight] = 0;
            c.lineFlags &= BYTE(~kTlFlagRight);
            ++nEdits;
        }
    }
    if ((s.change & kTblStageLeft) != 0 && (iCol == r.iFirstCol || (s.change & kTblStageEveryLeft) != 0)) {
        PutSide(&c, kTlLeft, kTlFlagLeft, s.leftId, kTblStageLeft | kTblStageEveryLeft);
        ++nEdits;
    }
    if ((s.change & kTblStageTop) != 0 && (iRow == r.iFirstRow || (s.change & kTblStageEveryTop) != 0)) {
        PutSide(&c, kTlTop, kTlFlagTop, s.topId, kTblStageTop | kTblStageEveryTop);
        ++nEdits;
    }
    if ((s.change & kTblStageBottom) != 0 && (iLastRow == r.iLastRow || (s.change & kTblStageEveryBottom) != 0)) {
        PutSide(&c, kTlBottom, kTlFlagBottom, s.bottomId, kTblStageBottom | kTblStageEveryBottom);
        ++nEdits;
    }
    if ((s.change & kTblStageRight) != 0 && (iLastCol == r.iLastCol || (s.change & kTblStageEveryRight) != 0)) {
        PutSide(&c, kTlRight, kTlFlagRight, s.rightId, kTblStageRight | kTblStageEveryRight);
        ++nEdits;
    }
    if ((s.change & kTblStageFill) != 0) {
        c.ids[kTlFill] = s.fillId;
        c.fillFore = {0, 0, 0, kTblShadeUnset};
        c.fillBack = {0, 0, 0, kTblShadeUnset};
        if (s.fillId == 0 && (s.defaults & kTblStageFill) == 0)
            c.lineFlags |= kTlFlagNoFill;
        else
            c.lineFlags &= BYTE(~kTlFlagNoFill);
        ++nEdits;
    }
    // Fill colours belong to a fill: a cell without a fill style ignores them.
    if ((s.change & kTblStageFillFore) != 0 && c.ids[kTlFill] != 0) {
        c.fillFore = s.fillFore;
        ++nEdits;
    }
    if ((s.change & kTblStageFillBack) != 0 && c.ids[kTlFill] != 0) {
        c.fillBack = s.fillBack;
        ++nEdits;
    }
    if ((s.change & kTblStageLineColor) != 0) {
        c.lineColor = s.lineColor;
        ++nEdits;
    }
    if ((s.change & kTblStageDiagonals) != 0) {
        c.lineFlags = BYTE((c.lineFlags & ~kTlDiagonalBits) | (s.diagonals & kTlDiagonalBits));
        ++nEdits;
    }
    return nEdits;
}

// Visits the cells of the range row by row, the insertion point in each cell's start: a cell
// spanning columns once (iStart its first column, cSpan its columns, cRows its rows), a cell
// covered from the row above with fCovered. The visit answers false to stop the walk; the walk
// ends early too when a cell cannot be reached. The insertion point is left where the walk ended.
template <typename VISIT>
void WalkCells(const TLRANGE& r, VISIT visit)
{
    for (int iRow = r.iFirstRow; iRow <= r.iLastRow; ++iRow) {
        int iCol = r.iFirstCol;
        while (iCol <= r.iLastCol) {
            if (TblGotoCell(WORD(iRow), WORD(iCol)) != 0 || !TblInTable() || TblCurrentRow() != iRow)
                break;
            const int iStart = TblCurrentColumn();
            const BYTE bSpan = BYTE(g_fmt.tblCellSpan & kTlSpanMask);
            const int cSpan = bSpan == 0 ? 1 : bSpan;
            const BYTE bRowSpan = g_fmt.tblRowSpan;
            const bool fCovered = (bRowSpan & kTlCoveredFromAbove) != 0;
            const int cRows = (bRowSpan & kTlSpanMask) == 0 ? 1 : (bRowSpan & kTlSpanMask);
            if (!visit(iRow, iCol, iStart, cSpan, cRows, fCovered))
                return;
            const int iNext = iStart + cSpan;
            iCol = iNext > iCol ? iNext : iCol + 1;
        }
    }
}

TLRANGE SelectedRange()
{
    TBLCELLRANGE sel{};
    (void)TblGetSelectedCellRange(&sel);
    return TLRANGE{sel.iFirstRow, sel.iLastRow, sel.iFirstCol, sel.iLastCol};
}

}  // namespace

// ---- Cell commands ----

int TableCellLine(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const LONG lPosition = pToken->ParamValue(0);
    if (lPosition < 0 || lPosition > 9)
        return 0;
    const WORD wId = LineParam(*pToken, 1);
    const bool fFollow = pToken->HasParam(1) && FollowsTable(*pToken, 1);
    TBLLINESTAGE& s = g_tblLineStage;
    WORD wBits = 0;
    switch (lPosition) {
    case 0: s.leftId = wId; wBits = kTblStageLeft; break;
    case 1: s.topId = wId; wBits = kTblStageTop; break;
    case 2: s.insideId = wId; wBits = kTblStageInside; break;
    case 3: s.rightId = wId; wBits = kTblStageRight; break;
    case 4: s.bottomId = wId; wBits = kTblStageBottom; break;
    case 5:
        s.leftId = s.rightId = s.topId = s.bottomId = wId;
        wBits = kTblStageLeft | kTblStageRight | kTblStageTop | kTblStageBottom;
        break;
    case 6: s.leftId = wId; wBits = kTblStageLeft | kTblStageEveryLeft; break;
    case 7: s.topId = wId; wBits = kTblStageTop | kTblStageEveryTop; break;
    case 8: s.rightId = wId; wBits = kTblStageRight | kTblStageEveryRight; break;
    default: s.bottomId = wId; wBits = kTblStageBottom | kTblStageEveryBottom; break;
    }
    s.change |= wBits;
    SetDefaults(wBits, fFollow);
    return 0;
}

int TableCellFillStyle(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TBLLINESTAGE& s = g_tblLineStage;
    s.fillId = FillParam(*pToken, 0);
    s.change |= kTblStageFill;
    SetDefaults(kTblStageFill, FollowsTable(*pToken, 0));
    return 0;
}

int TableCellFillColors(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    TBLLINESTAGE& s = g_tblLineStage;
    if (AnyGiven(*pToken, 0)) {
        BYTE ab[4] = {0, 0, 0, kTlShadeFull};
        (void)BoxReadColorParams(*pToken, 0, ab);
        std::copy(ab, ab + 4, s.fillFore.begin());
        s.change |= kTblStageFillFore;
    }
    if (AnyGiven(*pToken, 5)) {
        BYTE ab[4] = {255, 255, 255, kTlShadeFull};
        (void)BoxReadColorParams(*pToken, 5, ab);
        std::copy(ab, ab + 4, s.fillBack.begin());
        s.change |= kTblStageFillBack;
    }
    return 0;
}

int TableCellLineColor(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    BYTE ab[4] = {0, 0, 0, kTlShadeFull};
    (void)BoxReadColorParams(*pToken, 0, ab);
    std::copy(ab, ab + 4, g_tblLineStage.lineColor.begin());
    g_tblLineStage.change |= kTblStageLineColor;
    return 0;
}

int TableCellUseLineColor(CQMToken* /*pToken*/)
{
    g_tblLineStage.lineColor = {0, 0, 0, kTblShadeUnset};
    g_tblLineStage.change |= kTblStageLineColor;
    return 0;
}

int TableCellDiagonalLine(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    static constexpr BYTE kDiagonals[4] = {0, 0x40, 0x80, 0xC0};
    const LONG l = pToken->ParamValue(0);
    if (l < 0 || l > 3)
        return 0;
    g_tblLineStage.diagonals = kDiagonals[l];
    g_tblLineStage.change |= kTblStageDiagonals;
    return 0;
}

// ---- The writer of kind 0x600 ----

void TblCommitLinesAndFills()
{
    if (g_tblLineStage.change == 0 || !TblInTable()) {
        g_tblLineStage = TBLLINESTAGE{};
        return;
    }
    // A cell being typed into is committed first: its commit goes back to where the typing
    // stood, which the rewritten codes would move.
    TblCommitEditedCell();
    const TLRANGE r = SelectedRange();
    const BYTE hHere = EngMarkSave();
    bool fWritten = false;
    WalkCells(r, [&](int iRow, int iCol, int iStart, int cSpan, int cRows, bool fCovered) {
        (void)EdtNoteChangedRange();
        if (fCovered)
            return true;
        TBLCELL cell = ReadCell();
        const int nEdits = ApplyStage(&cell, r, iRow, std::max(iCol, iStart), iRow + cRows - 1, iStart + cSpan - 1,
                                      iStart == iCol);
        if (nEdits != 0) {
            (void)TblWriteCellItems(cell, kTblItemsContent, 0, 0, kTblContentNone, nullptr, /*fUndoable=*/true);
            fWritten = true;
        }
        return true;
    });
    g_tblLineStage = TBLLINESTAGE{};
    EngMarkReturn(hHere);
    // The rewritten cell codes changed size: the rows laid out from the first changed one are laid
    // out anew (replayed, their lines would keep the old codes' offsets and draw code bytes as
    // text), and the new lines and fills are drawn.
    if (fWritten && TblInTable()) {
        TblRelayRows(WORD(r.iFirstRow), 0, WORD(kTblNoCell - 1));
        FmtMarkDocumentChanged();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
}

// ---- Table-wide commands ----

bool TblWholeTableSelected()
{
    if (!TblInTable())
        return false;
    TBLCELLRANGE sel{};
    if (!TblGetSelectedCellRange(&sel))
        return false;
    return sel.iFirstCol == 0 && sel.iFirstRow == 0 && sel.iLastCol == sel.cCols - 1 && sel.iLastRow == sel.cRows - 1;
}

bool TblSelectedCellsFillColor(bool fBack, BYTE abColor[4])
{
    if (!TblInTable())
        return false;
    const BYTE hHere = EngMarkSave();
    bool fFirst = true;
    bool fSame = true;
    std::array<BYTE, 4> shared{};
    WalkCells(SelectedRange(), [&](int, int, int, int, int, bool fCovered) {
        if (fCovered)
            return true;
        const TBLCELL cell = ReadCell();
        const std::array<BYTE, 4>& c = fBack ? cell.fillBack : cell.fillFore;
        if (fFirst) {
            shared = c;
            fFirst = false;
        } else if (c != shared) {
            fSame = false;
        }
        return fSame;
    });
    EngMarkReturn(hHere);
    if (fFirst || !fSame || shared[3] == kTblShadeUnset)
        return false;
    std::copy(shared.begin(), shared.end(), abColor);
    return true;
}

bool TblCurrentCellFill(WORD* pwFillId, BYTE abFore[4], BYTE abBack[4])
{
    if (!TblInTable())
        return false;
    const BYTE hHere = EngMarkSave();
    TBLCELL cell{};
    const BOOL fRead = TblReadCellRecord(&cell);
    EngMarkReturn(hHere);
    if (!fRead || cell.ids[kTlFill] == 0)
        return false;
    *pwFillId = cell.ids[kTlFill];
    std::copy(cell.fillFore.begin(), cell.fillFore.end(), abFore);
    std::copy(cell.fillBack.begin(), cell.fillBack.end(), abBack);
    // A colour the cell does not set is its fill style's.
    BYTE abStyleFore[4] = {0, 0, 0, kTlShadeFull}, abStyleBack[4] = {255, 255, 255, kTlShadeFull};
    if (abFore[3] == kTblShadeUnset || abBack[3] == kTblShadeUnset)
        (void)BoxFillStyleColours(cell.ids[kTlFill], abStyleFore, abStyleBack);
    if (abFore[3] == kTblShadeUnset)
        std::copy_n(abStyleFore, 4, abFore);
    if (abBack[3] == kTblShadeUnset)
        std::copy_n(abStyleBack, 4, abBack);
    return true;
}

void TblRelayWholeTable()
{
    // The table's record takes its border and fills as its first row opens: the table is laid out again
    // from there, and drawn. The layout reads the table's record from its code again, which keeps
    // none of the bits that say what follows the table's style: the edit's stay as they were.
    if (!TblInTable())
        return;
    const BYTE bFollow = g_tblLayout.bSettings;
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    if (TblInTable())
        g_tblLayout.bSettings = bFollow;
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

void TblRelayForFills()
{
    if (g_dsp.pView != nullptr)
        TblRelayWholeTable();
}

int TableBorder(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !TblInTable())
        return 0;
    // The style given replaces the border being edited in a table border edit.
    if (g_eng.bBorderEditKind == kBdEditTable)
        BoxEndBorderEdit(kBdEditTable);
    const TLNAME name(*pToken, 0);
    const WORD wBorder = BoxResolveBorderStyle(name.n.nLength, name.n.pwzText, TRUE);
    g_fmtTbl.packetIds[1] = wBorder;
    g_tblLayout.bChange |= kTblChangedBorder;
    g_tblLayout.bSettings &= BYTE(~kTblFollowBorder);
    (void)TblRewriteTableCode();
    TblRelayWholeTable();
    return 0;
}

int TableFill(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !TblInTable())
        return 0;
    BoxPopFillEdit(0);
    const WORD wFill = FillParam(*pToken, 0);
    if (wFill == 0)
        (void)BoxPushFillEdit(0);
    TblTableFillSet(wFill);
    g_tblLayout.bChange |= kTblChangedFill;
    g_tblLayout.bSettings &= BYTE(~kTblFollowFill);
    // The fill is kept in the definition's format block; the cells without a fill of their own
    // show it.
    (void)TblRewriteTableCode();
    TblRelayForFills();
    return 0;
}

namespace {
bool g_fTlDefaultLineChanged = false;   // the default line or its colour since the last rewrite's question
}  // namespace

bool TblTakeDefaultLineChange()
{
    const bool f = g_fTlDefaultLineChanged;
    g_fTlDefaultLineChanged = false;
    return f;
}

int TableDefaultLine(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || FollowsTable(*pToken, 0))
        return 0;
    g_fmtTbl.packetIds[2] = LineParam(*pToken, 0);
    g_fTlDefaultLineChanged = true;
    g_tblLayout.bChange |= kTblChangedDefaultLine;
    g_tblLayout.bSettings &= BYTE(~kTblFollowDefaultLine);
    return 0;
}

int TableDefaultLineColor(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    BYTE ab[4] = {0, 0, 0, kTlShadeFull};
    (void)BoxReadColorParams(*pToken, 0, ab);
    std::copy(ab, ab + 4, g_fmtTbl.tableBytes.begin());
    g_fmtTbl.tableFlags |= kTblOptionOwnLineColor;
    g_fTlDefaultLineChanged = true;
    return 0;
}

int TableUseDefaultLinesColor(CQMToken* /*pToken*/)
{
    g_fmtTbl.tableFlags &= BYTE(~kTblOptionOwnLineColor);
    g_fTlDefaultLineChanged = true;
    return 0;
}
