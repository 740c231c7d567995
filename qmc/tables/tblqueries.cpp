// tblqueries.cpp: the table queries read the current cell's start code and its row's start code
// (between a marker and the return to it) and change nothing.
#include "tables/tblqueries.h"

#include "cmdnumbers.h"

#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/keyindex.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tblstate.h"
#include "tables/altfill.h"
#include "tables/colname.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/recalc.h"
#include "tables/tablerecord.h"
#include "tables/tblrows.h"
#include "tables/tblskew.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"

#include <algorithm>
#include <string>

namespace {

constexpr WORD kTqRowUnnamed = 0x4167;      // the unnamed twin of envRow

constexpr BYTE kTqItemContent = 0x81;       // a cell's formula or content
constexpr BYTE kTqNoFill = 0x10;            // line flags: the fill is explicitly none
constexpr BYTE kTqDiagonalDown = 0x40;      // line flags: top left to bottom right
constexpr BYTE kTqDiagonalUp = 0x80;        //   and bottom left to top right
constexpr LONG kTqFollowsTable = 0x7E;      // the cell has no fill or line of its own
constexpr LONG kTqNone = 0x7F;              // no fill
constexpr size_t kTqFillSlot = 4;           // the fill packet's slot in a cell's id list
constexpr size_t kTqDefaultLineSlot = 2;    // the default line's slot in the definition's ids
constexpr WORD kTqCellSideLine = 0x418D;    // the unnamed query of a cell side's line

// The current cell as its start code holds it, with whether its content item is not empty.
struct TQCELL {
    TBLCELL cell;
    bool fFormula = false;
};

bool TqOnCell()
{
    return TblInTable() && TblCurrentRow() != kTblNoCell && TblCurrentColumn() != kTblNoCell;
}

TQCELL TqReadCell()
{
    TQCELL q{};
    const BYTE hBack = EngMarkSave();
    if (TblReadCellRecord(&q.cell)) {
        FMTCODEATTRS a{};
        if (FmtReadCodeAttrs(&a)) {
            const FMTCODEITEM* p = FmtFindCodeAttr(a, kTqItemContent);
            // The item's bytes hold its tag at both ends.
            q.fFormula = p != nullptr && p->bytes.size() > 2;
        }
    }
    EngMarkReturn(hBack);
    return q;
}

// The current row's flags and height (item 0x80 of its start code; 0 and 0 without the item).
void TqReadRow(BYTE* pbFlags, WORD* pwHeight)
{
    *pbFlags = 0;
    *pwHeight = 0;
    const BYTE hBack = EngMarkSave();
    if (TblGotoCell(TblCurrentRow(), 0) == 0 && TqOnCell()) {
        FMTCODEATTRS a{};
        FmtGotoCellStart();
        if (FmtReadCodeAttrs(&a)) {
            const FMTCODEITEM* p = FmtFindCodeAttr(a, kTblItemRow);
            if (p != nullptr && p->bytes.size() >= 5) {
                *pbFlags = p->bytes[1];
                *pwHeight = WORD(p->bytes[2] | (p->bytes[3] << 8));
            }
        }
    }
    EngMarkReturn(hBack);
}

LONG TqBit(LONG lWord, LONG lBit)
{
    return (lWord & lBit) != 0 ? 1 : 0;
}

// The cell's address text: its column's letters and its row number from 1 ("B3").
TOKENPARAM* TqAddress(int* pnCount)
{
    const std::string s = TblCellAddressText(TblCurrentRow(), TblCurrentColumn());
    std::u16string w(s.begin(), s.end());
    return EngParamCellString(reinterpret_cast<LPCWSTR16>(w.c_str()), pnCount);
}

constexpr BYTE kTqHeightKindFirst = 0x20;   // the first automatic height kind (TableRowHeight 2)
constexpr LONG kTqKindFirst = 2;             // the kinds as TableRowHeight takes them
constexpr LONG kTqKindOther = 3;

// envRowHeight in a table.
TOKENPARAM* TqRowHeight(int* pnCount)
{
    BYTE bFlags = 0;
    WORD wHeight = 0;
    TqReadRow(&bFlags, &wHeight);
    if ((bFlags & kTblRowAutoKinds) == 0)
        return TblEnvOneCell('X', (bFlags & kTblRowFixedHeight) != 0 ? LONG(wHeight) : LONG(FmtLineHeight()), pnCount);
    TOKENPARAM* p = EngParamCells(2, pnCount);
    if (p == nullptr) {
        *pnCount = 0;
        return nullptr;
    }
    (void)p[0].SetTypeX(wHeight, 0);
    (void)p[1].SetInteger((bFlags & kTblRowAutoKinds) == kTqHeightKindFirst ? kTqKindFirst : kTqKindOther, 0);
    *pnCount = 2;
    return p;
}

}  // namespace

TOKENPARAM* TblEnvOneCell(char cType, LONG lValue, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p == nullptr) {
        *pnCount = 0;
        return nullptr;
    }
    switch (cType) {
    case 'C': (void)p[0].SetEnum(lValue, 0); break;
    case 'U': (void)p[0].SetTypeU(lValue, 0); break;
    case 'X': (void)p[0].SetTypeX(lValue, 0); break;
    default: (void)p[0].SetInteger(lValue, 0); break;
    }
    *pnCount = 1;
    return p;
}

TOKENPARAM* TblEnvCellQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const bool fIn = TqOnCell();
    switch (wNumber) {
    case kCmdEnvBetweenTableCodes:
    case kCmdEnvTableInTable:
        return TblEnvOneCell('I', TblInTable() ? 1 : 0, pnCount);
    case kTqRowUnnamed:
    case kCmdEnvRow:
        return TblEnvOneCell('U', fIn ? TblCurrentRow() + 1 : 0, pnCount);
    case kCmdEnvColumn:
        return TblEnvOneCell('U', fIn ? TblCurrentColumn() + 1 : g_fmt.iColumn, pnCount);
    case kCmdEnvCell:
        return fIn ? TqAddress(pnCount) : nullptr;
    case kCmdEnvRowHeight:
        return fIn ? TqRowHeight(pnCount) : nullptr;
    case kCmdEnvRowHeader: {
        BYTE bFlags = 0;
        WORD wHeight = 0;
        if (fIn)
            TqReadRow(&bFlags, &wHeight);
        return TblEnvOneCell('I', TqBit(bFlags, kTblRowHeader), pnCount);
    }
    case kCmdEnvTableLastCell:
        return TblEnvOneCell('I', fIn && TblHasNextEditableCell() != 0 ? 1 : 0, pnCount);
    default:
        break;
    }
    if (wNumber < kCmdEnvCellExtraLarge || wNumber > kCmdEnvTableLastCell)
        return nullptr;
    const TQCELL q = fIn ? TqReadCell() : TQCELL{};
    const TBLCELL& c = q.cell;
    LONG l = 0;
    // envCellExtraLarge (attribute bit 0x0001) to envCellSmallCaps (0x8000), one bit each.
    if (wNumber <= kCmdEnvCellSmallCaps) {
        l = TqBit(c.attr, LONG(1) << (wNumber - kCmdEnvCellExtraLarge));
    } else {
        switch (wNumber) {
        case kCmdEnvCellNormal: l = fIn && c.attr == 0 ? 1 : 0; break;
        case kCmdEnvCellJustification: l = c.just; break;
        case kCmdEnvCellSpecificJustification: l = TqBit(c.flags, kTblCellOwnJust); break;
        case kCmdEnvCellSpecificAttribute: l = TqBit(c.flags, kTblCellOwnAttrs); break;
        case kCmdEnvCellAlignment: {
            static constexpr LONG kAnswer[4] = {1, 4, 2, 6};   // stored 0 top, 1 bottom, 2 centre
            l = fIn ? kAnswer[c.vAlign & 0x03] : 0;
            break;
        }
        case kCmdEnvCellLocked: l = TqBit(c.flags, kTblCellLocked); break;
        case kCmdEnvCellIgnoreWhenCalculating: l = TqBit(c.flags, kTblCellIgnoreCalc); break;
        case kCmdEnvCellFormula: l = q.fFormula ? 1 : 0; break;
        default: return nullptr;
        }
    }
    return TblEnvOneCell('I', l, pnCount);
}

TOKENPARAM* TblEnvCellFill(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (!TqOnCell())
        return nullptr;
    const TQCELL q = TqReadCell();
    const WORD wFill = q.cell.ids[kTqFillSlot];
    if (wFill != 0)
        return TblEnvOneCell('U', wFill, pnCount);
    return TblEnvOneCell('I', (q.cell.lineFlags & kTqNoFill) != 0 ? kTqNone : kTqFollowsTable, pnCount);
}

TOKENPARAM* TblEnvCellDiagonals(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const BYTE bFlags = TqOnCell() ? TqReadCell().cell.lineFlags : BYTE(0);
    return TblEnvOneCell('U', TqBit(bFlags, kTqDiagonalDown) | (TqBit(bFlags, kTqDiagonalUp) << 1), pnCount);
}

TOKENPARAM* TblEnvModeQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const BYTE f = g_bTblFormulaFlags;
    switch (wNumber) {
    case 0x4189: return TblEnvOneCell('I', TqBit(g_bTblTools, kTblToolPointMode), pnCount);
    case 0x418A: return TblEnvOneCell('I', TqBit(f, kTblCalcFormulaEntry), pnCount);
    case 0x418B: {
        const LONG lMode = (f & kTblCalcAutomatic) == 0 ? 0 : (f & kTblCalcWholeDocument) != 0 ? 2 : 1;
        return TblEnvOneCell('I', lMode, pnCount);
    }
    case 0x41F4: return TblEnvOneCell('I', TqBit(f, kTblCalcNotifyObjects), pnCount);
    case 0x4199: {
        // A calculation record of the document's cells: the key index's entries of its word.
        const WORD wDoc = g_eng.doc.bDocNumber;
        KEYRANGE r{0, {wDoc, 0, 0, 0}, {wDoc, 0, 0, 0}, {wDoc, 0xFFFF, 0xFFFF, 0xFFFF}, 0};
        KEYRESULT k{};
        return TblEnvOneCell('I', EngKeyIndexNext(&r, &k) == kKeyNextFound ? 1 : 0, pnCount);
    }
    default: return nullptr;
    }
}

TOKENPARAM* TblEnvAlternateFill(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* p = EngParamCells(3, pnCount);
    if (p == nullptr) {
        *pnCount = 0;
        return nullptr;
    }
    const bool fIn = TblInTable();
    const TBLLAYOUT& r = g_tblLayout;
    (void)p[0].SetInteger(fIn ? TblAltStateOfKind(BYTE(r.bSettings & kTblAltKindMask)) : 0, 0);
    (void)p[1].SetTypeU(fIn ? std::max<WORD>(r.altBands[0], 1) : 1, 0);
    (void)p[2].SetTypeU(fIn ? std::max<WORD>(r.altBands[1], 1) : 1, 0);
    *pnCount = 3;
    return p;
}

TOKENPARAM* TblEnvSkewQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const bool fIn = TblInTable();
    const TBLLAYOUT& r = g_tblLayout;
    const BYTE b = fIn ? r.skewFlags : BYTE(0);
    switch (wNumber) {
    case kCmdEnvTableSkewedRowAngle: return TblEnvOneCell('U', fIn ? r.skewAngles[0] : 0, pnCount);
    case kCmdEnvTableSkewedRowText: return TblEnvOneCell('I', TqBit(b, kTblSkewRowText), pnCount);
    case kCmdEnvTableSkewedSquareRow:
        return TblEnvOneCell('U', TqBit(b, kTblSkewSquareFirst) | (TqBit(b, kTblSkewSquareLast) << 1), pnCount);
    case kCmdEnvTableSkewedColumnAngle: return TblEnvOneCell('U', fIn ? r.skewAngles[1] : 0, pnCount);
    case kCmdEnvTableSkewedColumn: return TblEnvOneCell('U', (b & kTblSkewLastColumn) != 0 ? 2 : 1, pnCount);
    case kCmdEnvTableSkewedColumnText: return TblEnvOneCell('I', TqBit(b, kTblSkewColumnText), pnCount);
    case kCmdEnvTableSkewedJoinedCorners: return TblEnvOneCell('I', TqBit(b, kTblSkewJoinedCorners), pnCount);
    default: return nullptr;
    }
}

TOKENPARAM* TblEnvLineQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (!TblInTable())
        return nullptr;
    switch (wNumber) {
    case kCmdEnvTableDefaultLine: {
        const WORD wLine = g_fmtTbl.packetIds[kTqDefaultLineSlot];
        return wLine != 0 ? TblEnvOneCell('U', wLine, pnCount) : TblEnvOneCell('I', kTqNone, pnCount);
    }
    case kTqCellSideLine: {
        if (!TqOnCell() || nArgs < 1 || pArgs == nullptr)
            return nullptr;
        // The sides as the query numbers them, and their slots in a cell's id list (top, left,
        // bottom, right).
        size_t iSlot = 0;
        switch (pArgs[0].GetValue()) {
        case 0: iSlot = 1; break;
        case 1: iSlot = 0; break;
        case 3: iSlot = 3; break;
        case 4: iSlot = 2; break;
        default: return nullptr;
        }
        const WORD wLine = TqReadCell().cell.ids[iSlot];
        return wLine != 0 ? TblEnvOneCell('U', wLine, pnCount) : TblEnvOneCell('I', kTqFollowsTable, pnCount);
    }
    case kCmdEnvTableSecondFillStyle: {
        TBLFILLVALUE v;
        if (!TblSecondFill(&v) || v.id == 0)
            return nullptr;
        return TblEnvOneCell('U', v.id, pnCount);
    }
    default: return nullptr;
    }
}
