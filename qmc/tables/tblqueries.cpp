// tblqueries.cpp: the table queries read the current cell's start code and its row's start code
// (between a marker and the return to it) and change nothing.
#include "tables/tblqueries.h"

#include "cmdnumbers.h"

#include "engine/docoptions.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "tables/colname.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblrows.h"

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
        return nullptr;   // answered by the row-height query once the line's height is at hand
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
