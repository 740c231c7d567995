// styleapply.cpp: a table style given to the current table (see styleapply.h).
#include "tables/styleapply.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/state/refresh.h"
#include "tables/altfill.h"
#include "tables/stylecapture.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/tblskew.h"
#include "tables/tblstyles.h"
#include "tables/rotate.h"

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr BYTE kSaFollowSkew = 0x04;          // settings byte
constexpr BYTE kSaChangedSkew = 0x20;         // change byte
constexpr BYTE kSaSpanMask = 0x7F;
constexpr BYTE kSaRotationNone = 0;
constexpr BYTE kSaRotationCovered = 0x7F;
constexpr SHORT kSaDefaultLine = 0;
constexpr BYTE kSaDefaultShade = 100;
constexpr LONG kSaNoStyle = 127;
constexpr LONG kSaRotateNone = 0;

// The style of packet wPacket, read; none for 0 or a packet that cannot be read.
std::optional<TBLSTYLE> SaRead(WORD wPacket)
{
    if (wPacket == 0)
        return std::nullopt;
    TBLSTYLEEDIT e{};
    TblStyleLoad(&e, wPacket);
    if (e.pStyle == nullptr)
        return std::nullopt;
    TBLSTYLE s = *e.pStyle;
    delete e.pStyle;
    return s;
}

// Whether the style's entry for wRow asks for a title row joined across the table.
bool SaJoinsRow(const std::optional<TBLSTYLE>& s, WORD wRow)
{
    if (!s || wRow < s->firstRow || wRow >= s->firstRow + s->rows.size() || wRow >= s->firstRow + s->rowCount)
        return false;
    const TBLSTYLEROW& e = s->rows[wRow - s->firstRow];
    return (e.flags & kTblEntryAttrs) != 0 && (e.attrs.mask & kTblAttrsJoined) != 0;
}

bool SaInEntries(const std::optional<TBLSTYLE>& s, WORD wRow)
{
    return s && wRow >= s->firstRow && UINT(wRow) < UINT(s->firstRow) + s->rowCount;
}

// Whether the cell starting row wRow spans every column.
bool SaRowJoined(WORD wRow)
{
    if (TblGotoCell(wRow, 0) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return false;
    const int cSpan = g_fmt.tblCellSpan & kSaSpanMask;
    return g_fmt.cTableColumns > 1 && cSpan >= g_fmt.cTableColumns;
}

// Row wRow joined across the table or split back into its columns, as the style asks.
void SaTitleRow(WORD wRow, bool fJoin)
{
    const bool bJoined = SaRowJoined(wRow);
    const int cColumns = g_fmt.cTableColumns;
    if (bJoined && !fJoin)
        (void)TokSendIntegers(kCmdTableSplitColumn, {LONG(cColumns)});
    else if (!bJoined && fJoin && cColumns > 1) {
        // Joined as the join command joins a rectangle: not across a joined cell reaching out of
        // the row, nor where the table's skew forbids it.
        const TBLRECT r{wRow, 0, wRow, WORD(cColumns - 1)};
        if (TblJoinCutsBlock(r) == 0 && !TblSkewForbids(r, /*fJoin=*/true))
            TblJoinCells(r);
    }
}

void SaSetHeader(WORD wRow, bool fHeader)
{
    if (TblGotoCell(wRow, 0) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return;
    CQMToken tok(kCmdTableHeader);
    if (tok.SetParamCount(1) == 0 || tok.SetParamInteger(0, fHeader ? 1 : 0) == 0)
        return;
    (void)TableHeader(&tok);
    TblApplyPendingRowAttrs();
}

// Rotated cells of a skewed row or column are turned back.
void SaUnrotate(const TBLSTYLE& s)
{
    const bool bRow = s.skewRow != 0;
    const bool bColumn = s.skewColumn != 0;
    if (!bRow && !bColumn)
        return;
    const int cColumns = g_fmt.cTableColumns;
    const int cRows = TblTableLastRow() + 1;
    const WORD wSkewColumn = (s.skewFlags & 0x10) != 0 ? WORD(cColumns - 1) : 0;
    auto visit = [](WORD wRow, WORD wColumn) {
        if (TblGotoCell(wRow, wColumn) != 0 || !TblInTable() || TblCurrentRow() != wRow)
            return;
        const BYTE b = TblCellRotation();
        if (b == kSaRotationNone || b == kSaRotationCovered)
            return;
        // The visited cell alone: a cell selection the user holds is not turned with it.
        const WORD wSelection = g_eng.doc.wSelection;
        g_eng.doc.wSelection = 0;
        (void)TokSendIntegers(kCmdTableCellRotateContents, {kSaRotateNone});
        g_eng.doc.wSelection = wSelection;
    };
    if (bRow)
        for (int c = 0; c < cColumns; ++c)
            visit(0, WORD(c));
    if (bColumn)
        for (int r = bRow ? 1 : 0; r < cRows; ++r)
            visit(WORD(r), wSkewColumn);
}

// The table's own border, line, fill and colour settings removed.
void SaResetTable()
{
    FMTTABLESTATE& t = g_fmtTbl;
    t.packetIds[1] = 0;
    t.packetIds[2] = WORD(EngLineStyleBuiltIn(kSaDefaultLine));   // made when the document lacks it
    t.packetIds[4] = 0;
    t.tableBytes = {0, 0, 0, kSaDefaultShade};
    t.tableFlags &= BYTE(~kTblOptionOwnLineColor);
    TBLLAYOUT& r = g_tblLayout;
    r.bSettings = 0;
    r.altBands = {0, 0};
    r.bChange = 0;
    r.skewAngles = {0, 0};
    r.skewFlags = 0;
    TblTableFillsClear();
}

// The layout's own settings taken from what follows the style.
void SaShowAsOwn(const std::optional<TBLSTYLE>& s)
{
    TBLLAYOUT& r = g_tblLayout;
    if ((r.bSettings & kTblFollowBorder) != 0 && s) {
        g_fmtTbl.packetIds[1] = s->borderId;
        r.bChange |= kTblChangedBorder;
    }
    if ((r.bSettings & kTblFollowDefaultLine) != 0 && s) {
        g_fmtTbl.packetIds[2] = s->defaultLineId;
        r.bChange |= kTblChangedDefaultLine;
    }
    if ((r.bSettings & kTblFollowSecondFill) != 0)
        r.bChange |= kTblChangedSecondFill;
    if ((r.bSettings & kTblFollowAlternation) != 0)
        r.bChange |= kTblChangedAlternation;
    r.bSettings &= kTblAltKindMask;
}

// The settings that followed the previous style released.
void SaForgetStyle()
{
    TBLLAYOUT& r = g_tblLayout;
    if ((r.bSettings & kTblFollowFill) != 0)
        TblTableFillTake(false, 0, nullptr, nullptr);
    if ((r.bSettings & kTblFollowSecondFill) != 0)
        TblTableFillTake(true, 0, nullptr, nullptr);
    if ((r.bSettings & kTblFollowAlternation) != 0) {
        r.bSettings &= BYTE(~kTblAltKindMask);
        r.altBands = {0, 0};
    }
    if ((r.bSettings & kSaFollowSkew) != 0) {
        r.skewAngles = {0, 0};
        r.skewFlags = 0;
    }
    r.bSettings &= BYTE(~(kTblFollowBorder | kTblFollowFill | kTblFollowSecondFill | kTblFollowDefaultLine |
                         kTblFollowAlternation | kSaFollowSkew));
}

// A skewed first row whose corners join the skewed column gets a fixed height: a column skew
// that leans back (negative) makes it as high as the skewed column's corner (its width times the
// tangent, negated); a row skew alone keeps the height the row's line has now. Only joined
// corners tie the row's height to the column: a column leaning on its own (style 41) leaves the
// first row its text's height, where the corner's would make it as high as the column is wide.
// Not in an XML document.
void SaSkewRowHeight()
{
    const TBLLAYOUT& r = g_tblLayout;
    const SHORT nRow = SHORT(r.skewAngles[0]);
    const SHORT nColumn = SHORT(r.skewAngles[1]);
    const bool bJoined = (r.skewFlags & kTblSkewJoinedCorners) != 0;
    if (g_eng.bXmlDocMode != 0 || !bJoined || (nRow == 0 && nColumn >= 0))
        return;
    if (TblGotoCell(0, 0) != 0 || !TblInTable() || TblCurrentRow() != 0 || TblCurrentColumn() != 0)
        return;
    WORD wHeight = 0;
    if (nColumn < 0) {
        wHeight = TblSkewCornerHeight(TblSkewedColumnWidth(r.skewFlags), nColumn);
    } else {
        FmtGotoCellStart();
        wHeight = WORD(g_fmt.lineAscent + g_fmt.lineDescent);
    }
    if (wHeight == 0)
        return;
    CQMToken tok(kCmdTableRowHeight);
    if (tok.SetParamCount(2) == 0 || tok.SetParamInteger(0, 1) == 0 || tok.SetParamMeasure(1, wHeight) == 0)
        return;
    (void)TableRowHeight(&tok);
    TblApplyPendingRowAttrs();
}

// Options of the per-row pass for the parts of a style that concern single rows and columns.
BYTE SaPassOptions(const std::optional<TBLSTYLE>& s)
{
    if (!s)
        return 0;
    BYTE b = 0;
    if (s->rowCount != 0 || (s->flagsA & (kTblStyleALastRowLines | kTblStyleALastRowFill)) != 0 ||
        (s->flagsB & kTblStyleBLastRowAttrs) != 0)
        b |= kTblPassAllColumns;
    if ((s->flagsA & (kTblStyleAFirstColLines | kTblStyleAFirstColFill)) != 0 ||
        (s->flagsB & kTblStyleBFirstColAttrs) != 0)
        b |= kTblPassFromColumn0;
    if ((s->flagsA & (kTblStyleALastColLines | kTblStyleALastColFill)) != 0 ||
        (s->flagsB & kTblStyleBLastColAttrs) != 0)
        b |= kTblPassToLastColumn;
    // A part that gives a number type: every cell shows its value again.
    const auto numbers = [&](WORD wHas, const TBLCELLATTRS& a) {
        constexpr WORD kNumberType = 0x02 | 0x04;   // TBLCELLATTRS::mask: the word, the extra byte
        return wHas != 0 && (a.mask & kNumberType) != 0;
    };
    bool bNumbers = numbers(s->flagsB & kTblStyleBBodyAttrs, s->bodyAttrs) ||
                    numbers(s->flagsB & kTblStyleBLastRowAttrs, s->lastRow.attrs) ||
                    numbers(s->flagsB & kTblStyleBFirstColAttrs, s->firstCol.attrs) ||
                    numbers(s->flagsB & kTblStyleBLastColAttrs, s->lastCol.attrs);
    for (UINT i = 0; i < s->rowCount && i < s->rows.size(); ++i)
        bNumbers = bNumbers || numbers(s->rows[i].flags & kTblEntryAttrs, s->rows[i].attrs);
    if (bNumbers)
        b |= kTblPassAllColumns | kTblPassNumberTypes;
    return b;
}

}  // namespace

void TblLayoutTakeStyle(const TBLSTYLE& s)
{
    TBLLAYOUT& r = g_tblLayout;
    if ((s.flagsA & kTblStyleABorder) != 0 && (r.bChange & kTblChangedBorder) == 0)
        r.bSettings |= kTblFollowBorder;
    if ((s.flagsA & kTblStyleADefaultLine) != 0 && (r.bChange & kTblChangedDefaultLine) == 0)
        r.bSettings |= kTblFollowDefaultLine;
    auto colours = [](const TBLFILLCOLORS& c, bool fFore) -> const BYTE* {
        const WORD bit = fFore ? 0x01 : 0x02;
        return (c.mask & bit) != 0 ? (fFore ? c.fore.data() : c.back.data()) : nullptr;
    };
    if ((s.flagsA & kTblStyleAFill) != 0 && (r.bChange & kTblChangedFill) == 0) {
        TblTableFillTake(false, s.fillId, colours(s.fillColors, true), colours(s.fillColors, false));
        r.bSettings |= kTblFollowFill;
    }
    if ((s.flagsA & kTblStyleASecondFill) != 0 && (r.bChange & kTblChangedSecondFill) == 0) {
        TblTableFillTake(true, s.secondFillId, colours(s.secondFillColors, true), colours(s.secondFillColors, false));
        r.bSettings |= kTblFollowSecondFill;
    }
    // The alternation only when the table has none of its own (a kind that does not follow the
    // style) and none was set by command; a style without one gives bands of 1 and 1.
    const bool bOwnAlternation =
        (r.bSettings & kTblAltKindMask) != 0 && (r.bSettings & kTblFollowAlternation) == 0;
    if (!bOwnAlternation && (r.bChange & kTblChangedAlternation) == 0) {
        const BYTE bKind = BYTE(s.altMode & kTblAltKindMask);
        r.bSettings = BYTE((r.bSettings & ~kTblAltKindMask) | bKind | kTblFollowAlternation);
        r.altBands = bKind != 0 ? std::array<WORD, 2>{s.altSpan, s.altSpan2} : std::array<WORD, 2>{1, 1};
    }
    // The skew unless a skew command was given. A style read from a document may hold any angle:
    // one beyond 70 degrees either way, which no command could give, is no skew (at 90 degrees the
    // row tangent would be 0 and the column tangent not finite).
    if ((s.flagsA & kTblStyleASkew) != 0 && (r.bChange & kSaChangedSkew) == 0) {
        const SHORT nRow = TblSkewAngle(s.skewRow);
        const SHORT nColumn = TblSkewAngle(s.skewColumn);
        r.skewAngles = {WORD(nRow), WORD(nColumn)};
        r.skewFlags = s.skewFlags;
        r.tanFirst = TblSkewRowTangent(nRow);
        r.tanSecond = TblSkewColumnTangent(nColumn);
        r.bSettings |= kSaFollowSkew;
    }
}

bool TblStyleCellNumberType(WORD wRow, WORD wColumn, int cColumns, WORD wLastRow, WORD* pwType, BYTE* pbExtra)
{
    constexpr WORD kWord = 0x02, kExtra = 0x04;   // TBLCELLATTRS::mask
    const std::optional<TBLSTYLE> s = SaRead(g_tblLayout.stylePacket);
    if (!s || cColumns <= 0)
        return false;
    std::vector<const TBLCELLATTRS*> parts;
    if (SaInEntries(s, wRow) && UINT(wRow - s->firstRow) < s->rows.size()) {
        const TBLSTYLEROW& e = s->rows[wRow - s->firstRow];
        if ((e.flags & kTblEntryAttrs) != 0)
            parts.push_back(&e.attrs);
    } else if (wRow == wLastRow && (s->flagsB & kTblStyleBLastRowAttrs) != 0) {
        parts.push_back(&s->lastRow.attrs);
    }
    if (wColumn == 0 && (s->flagsB & kTblStyleBFirstColAttrs) != 0)
        parts.push_back(&s->firstCol.attrs);
    else if (int(wColumn) == cColumns - 1 && (s->flagsB & kTblStyleBLastColAttrs) != 0)
        parts.push_back(&s->lastCol.attrs);
    if ((s->flagsB & kTblStyleBBodyAttrs) != 0)
        parts.push_back(&s->bodyAttrs);
    bool fWord = false, fExtra = false;
    for (const TBLCELLATTRS* p : parts) {
        if (!fWord && (p->mask & kWord) != 0) {
            *pwType = p->numType;
            fWord = true;
        }
        if (!fExtra && (p->mask & kExtra) != 0) {
            *pbExtra = p->numExtra;
            fExtra = true;
        }
    }
    return fWord || fExtra;
}

int TableApplyStyle(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !TblInTable())
        return 0;
    const bool fReset = pToken->HasParam(1) && pToken->ParamValue(1) != 0;
    const bool fShow = pToken->HasParam(2) && pToken->ParamValue(2) != 0;
    // The reference: an integer n is predefined style n (127 none), a string a style's name.
    SHORT nLength = kTblStyleNone;
    ENGCOUNTEDTEXT name{};
    if (pToken->IsParamIntType(0)) {
        const LONG l = pToken->ParamValue(0);
        nLength = l == kSaNoStyle || l < 0 || l > kTblStylePredefinedLast ? kTblStyleNone : SHORT(-l);
    } else {
        EngParamToCounted(&pToken->Param(0), 0, &name);
        nLength = name.nLength;
    }
    (void)TblStyleEditClose(kTblStyleEditKind);
    const BYTE hBack = EngMarkSave();
    const WORD wPacket = TblStyleResolve(nLength, name.pwzText, FALSE);
    EngHeapFree(name.pwzText);
    EngMarkReturn(hBack);
    const BYTE hHere = EngMarkSave();
    const std::optional<TBLSTYLE> next = SaRead(wPacket);
    const std::optional<TBLSTYLE> prev = SaRead(g_tblLayout.stylePacket);
    if (next)
        SaUnrotate(*next);
    if (prev)
        SaForgetStyle();
    // Header rows and the title row.
    const int cRows = TblTableLastRow() + 1;
    if (next || fReset || fShow) {
        g_tblLayout.bChange &= BYTE(~kSaChangedSkew);
        for (int iRow = 0; iRow < cRows; ++iRow) {
            const WORD w = WORD(iRow);
            const bool bNew = SaInEntries(next, w);
            const bool bOld = SaInEntries(prev, w);
            if (!bNew && !bOld)
                continue;
            SaSetHeader(w, bNew);
            if (bNew)
                SaTitleRow(w, SaJoinsRow(next, w));
            if (!fReset && !fShow)
                (void)TblApplyStyleToRow(w, WORD(cRows - 1), false, false, 0);
        }
    }
    (void)TblGotoCell(0, 0);
    if (fReset)
        SaResetTable();
    g_tblLayout.stylePacket = next ? wPacket : 0;
    if (next)
        TblLayoutTakeStyle(*next);
    if (fShow)
        SaShowAsOwn(next);
    (void)TblRewriteTableCode();
    SaSkewRowHeight();
    // The per-row pass: the cells take the alternating fills and the row and column parts.
    TBLFILLVALUE f;
    const bool bFills = TblFirstFill(&f) || TblSecondFill(&f);
    const BYTE bOptions = BYTE(SaPassOptions(next) | SaPassOptions(prev));
    if (fReset || fShow || bOptions != 0 || bFills) {
        for (int iRow = 0; iRow <= cRows; ++iRow)
            if (TblApplyStyleToRow(WORD(iRow), WORD(cRows - 1), fReset, bFills, bOptions) != 0)
                break;
    }
    // A title row the old style joined and the new one does not (or the other way) changes again.
    EngMarkReturn(hHere);
    if (TblInTable() && SaJoinsRow(prev, 0) != SaJoinsRow(next, 0) && !SaInEntries(next, 0))
        SaTitleRow(0, SaJoinsRow(next, 0));
    // The cells' new items and the table's settings show once the table is laid out again: its
    // rows laid out before are laid out anew (replayed, they would keep the old style's cells).
    if (TblInTable())
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
