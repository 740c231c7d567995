// altfill.cpp: a table's two fills, their alternation and the per-row pass (see altfill.h).
#include "tables/altfill.h"
#include "tables/tbllines.h"

#include "boxes/attrs/colorparams.h"
#include "boxes/styles/records.h"
#include "boxes/styles/fillstyle.h"
#include "core/token.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/editnotes.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "tables/fmtcmds.h"
#include "tables/numtype.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The fills of each table, by document number and table number.
std::map<DWORD, TBLFILLS> s_tableFills;

DWORD AfTableKey()
{
    return DWORD(g_eng.doc.bDocNumber) << 16 | TblCurrentTableNumber();
}

// The current table's fills, made known (none) when they were not.
TBLFILLS& AfFills()
{
    return s_tableFills[AfTableKey()];
}

// The current table's fills; null when they are not known.
const TBLFILLS* AfFillsIfKnown()
{
    const auto it = s_tableFills.find(AfTableKey());
    return it != s_tableFills.end() ? &it->second : nullptr;
}

constexpr BYTE kAfNoFill = 0x10;           // TBLCELL::lineFlags: the fill explicitly none
constexpr size_t kAfFillSlot = 4;          // TBLCELL::ids: the fill
constexpr BYTE kAfSpanMask = 0x7F;
constexpr BYTE kAfCoveredFromAbove = 0x80;
constexpr SHORT kAfNoneLength = -127;
constexpr LONG kAfNoneNumber = 127;

// The stored kind of each state 0 to 3.
constexpr BYTE kAfKindOfState[4] = {kTblAltOff, kTblAltChecker, kTblAltRows, kTblAltColumns};

// The fill of style wFill with the style's colours; false (no record) when the style cannot be
// read.
bool AfFromStyle(WORD wFill, TBLFILLVALUE* pFill)
{
    *pFill = TBLFILLVALUE{};
    pFill->id = wFill;
    return BoxFillStyleColours(wFill, pFill->fore.data(), pFill->back.data());
}

// The fill style a parameter names: a name, or a number (127 none).
WORD AfFillParam(const CQMToken& tok, UINT i)
{
    if (tok.IsParamIntType(i)) {
        const LONG l = tok.ParamValue(i);
        if (l == kAfNoneNumber)
            return 0;
        return BoxResolveFillStyle(SHORT(-l), nullptr, TRUE);
    }
    ENGCOUNTEDTEXT n{};
    EngParamToCounted(&tok.Param(i), 0, &n);
    const WORD w = n.nLength == kAfNoneLength ? 0 : BoxResolveFillStyle(n.nLength, n.pwzText, TRUE);
    EngHeapFree(n.pwzText);
    return w;
}

// The fill record of a fill as a cell takes it, kept for the run; null when its style cannot be
// read.
const BOXFILL* AfFillRecord(const TBLFILLVALUE& v)
{
    using KEY = std::tuple<WORD, std::array<BYTE, 4>, std::array<BYTE, 4>>;
    static std::map<KEY, BOXFILL*> s_kept;
    const KEY key{v.id, v.fore, v.back};
    if (auto it = s_kept.find(key); it != s_kept.end())
        return it->second;
    BOXFILL* pFill = BoxFillNew();
    if (pFill == nullptr)
        return nullptr;
    if (BoxFillLoad(pFill, v.id) != 0 || pFill->pStyle == nullptr) {
        BoxFillFree(pFill);
        return nullptr;
    }
    // The table's colours over the style's, where they are set.
    if (v.fore[3] != kTblShadeUnset)
        std::copy(v.fore.begin(), v.fore.end(), pFill->pStyle->abFore);
    if (v.back[3] != kTblShadeUnset)
        std::copy(v.back.begin(), v.back.end(), pFill->pStyle->abBack);
    BoxFillRefresh(pFill);
    s_kept.emplace(key, pFill);
    return pFill;
}

BYTE AfBandCount(WORD wBand)
{
    return BYTE(std::clamp<WORD>(wBand, 1, 0xFF));
}

// The cell's items put back to the table's defaults: format, fill colours, line colour, number
// type and line flags removed, the entry of kind 0x06 written.
constexpr BYTE kAfResetList[] = {0, 0x84, 0, 0x86, 0, 0x87, 0, 0x88, 0, 0x8B, 1, 0x06, 0x01, 0x00, 0xFF};
constexpr BYTE kAfCellJustSet = 0x02;   // TBLCELL::flags: the cell has its own justification

}  // namespace

int TblAltStateOfKind(BYTE bKind)
{
    for (int i = 0; i < 4; ++i)
        if (kAfKindOfState[i] == (bKind & kTblAltKindMask))
            return i;
    return 0;
}

int TblAltKindOfState(LONG lState)
{
    return lState >= 0 && lState <= 3 ? kAfKindOfState[lState] : -1;
}

void TblTableFillSet(WORD wFill)
{
    TblTableFillTake(false, wFill, nullptr, nullptr);
}

void TblTableFillTake(bool fSecond, WORD wFill, const BYTE* pFore, const BYTE* pBack)
{
    TBLFILLS& f = AfFills();
    TBLFILLVALUE v;
    const bool bRecord = AfFromStyle(wFill, &v);
    if (pFore != nullptr)
        std::copy_n(pFore, 4, v.fore.begin());
    if (pBack != nullptr)
        std::copy_n(pBack, 4, v.back.begin());
    if (fSecond) {
        f.fSecond = wFill != 0;
        f.fSecondRecord = bRecord;
        f.bSecondChange = 0;
        f.second = v;
    } else {
        f.fFirst = wFill != 0;
        f.fFirstRecord = bRecord;
        f.first = v;
    }
}

void TblTableFillsClear()
{
    AfFills() = TBLFILLS{};
}

void TblForgetTableFills()
{
    s_tableFills.clear();
}

bool TblTableFillsKnown()
{
    return AfFillsIfKnown() != nullptr;
}

bool TblFillForBlock(bool fSecond, WORD* pwId, BYTE* pColours, bool* pfOwnColours)
{
    *pwId = 0;
    *pfOwnColours = false;
    const TBLFILLS* pFills = AfFillsIfKnown();
    if (pFills == nullptr || !(fSecond ? pFills->fSecond : pFills->fFirst))
        return false;
    const TBLFILLVALUE& v = fSecond ? pFills->second : pFills->first;
    TBLFILLVALUE style;
    (void)AfFromStyle(v.id, &style);
    *pwId = v.id;
    std::copy(v.fore.begin(), v.fore.end(), pColours);
    std::copy(v.back.begin(), v.back.end(), pColours + 4);
    *pfOwnColours = v.fore != style.fore || v.back != style.back;
    return v.id != 0 || *pfOwnColours;
}

void TblFillFromBlock(bool fSecond, bool fPresent, WORD wId, const BYTE* pColours)
{
    if (!fPresent) {
        TBLFILLS& f = AfFills();
        if (fSecond) {
            f.fSecond = f.fSecondRecord = false;
            f.bSecondChange = 0;
            f.second = TBLFILLVALUE{};
        } else {
            f.fFirst = f.fFirstRecord = false;
            f.first = TBLFILLVALUE{};
        }
        return;
    }
    TblTableFillTake(fSecond, wId, pColours, pColours != nullptr ? pColours + 4 : nullptr);
    TBLFILLS& f = AfFills();
    if (fSecond) {
        f.fSecond = true;   // a second fill stored without a style is still the table's
        if (pColours != nullptr)
            f.bSecondChange |= kFillChangeColours;
    } else {
        f.fFirst = true;
    }
}

bool TblFirstFill(TBLFILLVALUE* pFill)
{
    const TBLFILLS* f = AfFillsIfKnown();
    const bool b = f != nullptr && f->fFirst && f->fFirstRecord;
    *pFill = b ? f->first : TBLFILLVALUE{};
    return b;
}

bool TblSecondFill(TBLFILLVALUE* pFill)
{
    const TBLFILLS* f = AfFillsIfKnown();
    const bool b = f != nullptr && f->fSecond && f->fSecondRecord;
    *pFill = b ? f->second : TBLFILLVALUE{};
    return b;
}

BOOL TblSecondFillOpen()
{
    const TBLFILLS* f = AfFillsIfKnown();
    return f != nullptr && f->fSecond ? TRUE : FALSE;
}

int TableSecondFill(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TblTableFillTake(true, AfFillParam(*pToken, 0), nullptr, nullptr);
    AfFills().fSecond = true;   // a pending second fill, with or without a style
    g_tblLayout.bChange |= kTblChangedSecondFill;
    g_tblLayout.bSettings &= BYTE(~kTblFollowSecondFill);
    // The second fill is kept in the definition's format block.
    (void)TblRewriteTableCode();
    TblRelayForFills();
    return 0;
}

int TableSecondFillColors(CQMToken* pToken)
{
    if (pToken == nullptr || !TblSecondFillOpen() || !AfFills().fSecondRecord)
        return 0;
    TBLFILLS& f = AfFills();
    const UINT iNext = BoxReadColorParams(*pToken, 0, f.second.fore.data());
    (void)BoxReadColorParams(*pToken, iNext, f.second.back.data());
    f.bSecondChange |= kFillChangeColours;
    g_tblLayout.bChange |= kTblChangedSecondFill;
    g_tblLayout.bSettings &= BYTE(~kTblFollowSecondFill);
    // The second fill is kept in the definition's format block.
    (void)TblRewriteTableCode();
    TblRelayForFills();
    return 0;
}

int TableAlternateFillSet(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const int nKind = TblAltKindOfState(pToken->IsParamIntType(0) ? pToken->ParamValue(0) : -1);
    if (nKind < 0)
        return 0;
    TBLLAYOUT& r = g_tblLayout;
    r.bSettings = BYTE((r.bSettings & ~(kTblAltKindMask | kTblFollowAlternation)) | nKind);
    if (pToken->HasParam(1)) {
        r.altBands[0] = WORD(pToken->ParamValue(1));
        r.altBands[1] = pToken->HasParam(2) ? WORD(pToken->ParamValue(2)) : r.altBands[1];
    }
    r.altBands[0] = std::max<WORD>(r.altBands[0], 1);
    r.altBands[1] = std::max<WORD>(r.altBands[1], 1);
    r.bChange |= kTblChangedAlternation;
    // The alternation is kept in the definition's fill and skew block.
    (void)TblRewriteTableCode();
    TblRelayForFills();
    return 0;
}

bool TblCurrentAltFill(DSPALTFILL* pFill)
{
    *pFill = DSPALTFILL{};
    if (!TblInTable())
        return false;
    const TBLLAYOUT& r = g_tblLayout;
    pFill->kind = BYTE(r.bSettings & kTblAltKindMask);
    pFill->firstCount = AfBandCount(r.altBands[0]);
    pFill->secondCount = AfBandCount(r.altBands[1]);
    TBLFILLVALUE v;
    if (TblFirstFill(&v))
        pFill->first = AfFillRecord(v);
    if (TblSecondFill(&v))
        pFill->second = AfFillRecord(v);
    return true;
}

bool TblAltFirstFill(BYTE bKind, WORD wBand, WORD wAltBand, WORD wRow, WORD wColumn)
{
    // A band of 0 from a style packet or a document counts as 1 here: the period divides.
    const UINT band = std::max<UINT>(wBand, 1);
    const UINT period = band + std::max<UINT>(wAltBand, 1);
    const bool bRow = wRow % period < band;
    const bool bColumn = wColumn % period < band;
    switch (bKind & kTblAltKindMask) {
    case kTblAltOff: return true;
    case kTblAltRows: return bRow;
    case kTblAltColumns: return bColumn;
    default: return bRow == bColumn;
    }
}

int TblApplyStyleToRow(WORD wRow, WORD wLastRow, bool fReset, bool fFill, BYTE bOptions)
{
    const int cColumns = g_fmt.cTableColumns;
    if (cColumns <= 0)
        return TblInTable() ? 0 : 1;
    const int iLastColumn = cColumns - 1;
    std::vector<int> columns;
    if (!fReset && !fFill && wRow != wLastRow && (bOptions & kTblPassAllColumns) == 0) {
        columns.push_back((bOptions & kTblPassFromColumn0) != 0 ? 0 : std::min(1, iLastColumn));
        const int iEnd = (bOptions & kTblPassToLastColumn) != 0 ? iLastColumn : std::max(iLastColumn - 1, 0);
        if (iEnd != columns.front())
            columns.push_back(iEnd);
    } else {
        for (int i = 0; i <= iLastColumn; ++i)
            columns.push_back(i);
    }
    TBLFILLVALUE first, second;
    const bool bFirst = TblFirstFill(&first);
    const bool bSecond = TblSecondFill(&second);
    const BYTE bKind = BYTE(g_tblLayout.bSettings & kTblAltKindMask);
    int iNextFree = 0;   // columns below this are covered by the last cell visited
    for (int iColumn : columns) {
        if (iColumn < iNextFree)
            continue;
        (void)TblGotoCell(wRow, WORD(iColumn));
        if (!TblInTable())
            return 1;
        const int cSpan = (g_fmt.tblCellSpan & kAfSpanMask) == 0 ? 1 : (g_fmt.tblCellSpan & kAfSpanMask);
        iNextFree = int(TblCurrentColumn()) + cSpan;
        if ((g_fmt.tblRowSpan & kAfCoveredFromAbove) != 0 || TblCurrentRow() != wRow ||
            TblCurrentColumn() != iColumn)
            continue;
        if (fReset) {
            // A cell whose own number type or justification goes shows its value in the table's
            // type again (a cell without a calculated value is left by the refresh).
            TBLCELL before;
            const bool bOwnFormat = TblReadCellRecord(&before) &&
                                    (before.explicitNumType != 0 || before.numType != 0 ||
                                     (before.flags & kAfCellJustSet) != 0);
            FmtGotoCellStart();
            (void)FmtApplyCodeAttrs(1, kAfResetList, sizeof kAfResetList);
            if (bOwnFormat) {
                (void)TblGotoCell(wRow, WORD(iColumn));
                FmtGotoCellStart();
                TblRefreshCellValue();
            }
            (void)TblGotoCell(wRow, WORD(iColumn));
        }
        // A cell without a number type of its own shows its value in the one the style gives
        // it (one without a calculated value is left by the refresh).
        if ((bOptions & kTblPassNumberTypes) != 0) {
            TBLCELL own;
            if (TblReadCellRecord(&own) && own.explicitNumType == 0 && own.numType == 0) {
                FmtGotoCellStart();
                TblRefreshCellValue();
                (void)TblGotoCell(wRow, WORD(iColumn));
            }
        }
        if (!fFill || (!bFirst && !bSecond))
            continue;
        TBLCELL cell;
        if (!TblReadCellRecord(&cell) || cell.ids[kAfFillSlot] != 0 || (cell.lineFlags & kAfNoFill) != 0)
            continue;
        const bool bTakeFirst =
            TblAltFirstFill(bKind, g_tblLayout.altBands[0], g_tblLayout.altBands[1], wRow, WORD(iColumn));
        const bool bHas = bTakeFirst ? bFirst : bSecond;
        const TBLFILLVALUE& f = bTakeFirst ? first : second;
        if (bHas) {
            cell.ids[kAfFillSlot] = f.id;
            cell.fillFore = f.fore;
            cell.fillBack = f.back;
        } else {
            cell.ids[kAfFillSlot] = 0;
            cell.lineFlags |= kAfNoFill;
        }
        cell.inherit = 0;
        // The cell's lines are laid out again with the fill it takes.
        (void)EdtNoteChangedRange();
        (void)TblWriteCellItems(cell, kTblItemsContent, 0, 0, kTblContentNone, nullptr);
    }
    return 0;
}
