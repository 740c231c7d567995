// tblcell.cpp: the row-start, cell-start and long cell-start codes built after the insertion point
// (see tablemodel.h).
#include "tables/tablemodel.h"

#include "engine/codewriter.h"
#include "engine/engstate.h"

#include <cstring>

namespace {

// The low byte is the group and the high byte the subgroup, so 0xD0 - 0xC6 = 0x0A gives 0x0AD0.
constexpr WORD kCcLongCellStart = 0x0AD0;   // group 0xD0, subgroup 0xD0 - 0xC6
constexpr BYTE kCcListFlag = 0x80;

void CcByte(std::vector<BYTE>* p, BYTE b)
{
    p->push_back(b);
}
// Low byte first: 0x0AD0 goes in as D0 0A.
void CcWord(std::vector<BYTE>* p, WORD w)
{
    p->push_back(BYTE(w));
    p->push_back(BYTE(w >> 8));
}
void CcPutSingle(BYTE b)
{
    (void)EngInsertRawBytes(&b, 1);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// The fourth byte alone tells whether a colour is set; the first three are not looked at.
bool CcColourSet(const std::array<BYTE, 4>& c)
{
    return c[3] != kTblShadeUnset;
}

// The cell's items in ascending tag order, each only when it holds more than defaults.
std::vector<BYTE> CcItems(const TBLCELL& cell, BYTE bColSpan, BYTE bRowSpan, BYTE bContent)
{
    // Each item opens and closes with its own tag byte. The blocks below run in tag order, so a
    // new item belongs where its tag falls.
    std::vector<BYTE> v;
    if ((bContent & kTblCellWithContent) != 0) {
        const WORD n = WORD(cell.content.size());
        // The 8 counts the framing: two tags, the size at both ends and the content length.
        // Content of 3 bytes gives n = 3 and cb = 11.
        const WORD cb = WORD(n + 8);
        CcByte(&v, 0x81);
        CcWord(&v, cb);
        CcWord(&v, n);
        v.insert(v.end(), cell.content.begin(), cell.content.end());
        CcWord(&v, cb);
        CcByte(&v, 0x81);
    }
    if (cell.flags != 0 || cell.vAlign != 0 || cell.attr2 != 0) {
        CcByte(&v, 0x84);
        CcByte(&v, cell.flags);
        CcByte(&v, cell.just);
        CcByte(&v, cell.vAlign);
        CcWord(&v, cell.attr);
        CcWord(&v, cell.attr2);
        CcByte(&v, 0x84);
    }
    // A single cell needs no span item; two columns by one row gives 85 02 01 85.
    if (bColSpan != 1 || bRowSpan != 1) {
        CcByte(&v, 0x85);
        CcByte(&v, bColSpan);
        CcByte(&v, bRowSpan);
        CcByte(&v, 0x85);
    }
    // One set colour writes both, so the other goes out with its unset marker.
    if (CcColourSet(cell.fillFore) || CcColourSet(cell.fillBack)) {
        CcByte(&v, 0x86);
        v.insert(v.end(), cell.fillFore.begin(), cell.fillFore.end());
        v.insert(v.end(), cell.fillBack.begin(), cell.fillBack.end());
        CcByte(&v, 0x86);
    }
    if (CcColourSet(cell.lineColor)) {
        CcByte(&v, 0x87);
        v.insert(v.end(), cell.lineColor.begin(), cell.lineColor.end());
        CcByte(&v, 0x87);
    }
    if (cell.explicitNumType != 0) {
        CcByte(&v, 0x88);
        CcWord(&v, cell.numType);
        CcByte(&v, cell.numExtra);
        CcByte(&v, cell.explicitNumType);
        CcByte(&v, 0x88);
    }
    if ((bContent & kTblCellWithValue) != 0) {
        BYTE ab[sizeof(double)];
        std::memcpy(ab, &cell.heldValue, sizeof ab);
        CcByte(&v, 0x89);
        v.insert(v.end(), ab, ab + sizeof ab);
        CcByte(&v, 0);
        CcByte(&v, 0x89);
    }
    if (cell.lineFlags != 0) {
        CcByte(&v, 0x8B);
        CcByte(&v, cell.lineFlags);
        CcByte(&v, 0x8B);
    }
    return v;
}

}  // namespace

void TblInsertRowStart()
{
    CcPutSingle(0xC5);
}

void TblInsertCellStart()
{
    CcPutSingle(0xC6);
}

// Chooses the short or the long form of the cell start. The long form's data is the id list, if
// there is one, then the break data word, then the items.
void TblInsertCellCode(const TBLCELL& cell, BYTE bColSpan, BYTE bRowSpan, BYTE bContent)
{
    // Both spans zero ask for the cell's own; a zero in just one of them is used as given.
    if (bColSpan == 0 && bRowSpan == 0) {
        bColSpan = cell.colSpan;
        bRowSpan = cell.rowSpan;
    }
    // Trailing zero ids are dropped, but inner zeros stay to keep later ids in their slots: 5, 0,
    // 7, 0 is written as three ids.
    UINT cIds = UINT(cell.ids.size());
    while (cIds > 0 && cell.ids[cIds - 1] == 0)
        --cIds;
    const std::vector<BYTE> items = CcItems(cell, bColSpan, bRowSpan, bContent);
    if (cIds == 0 && items.empty()) {
        TblInsertCellStart();
        return;
    }
    std::vector<BYTE> src;
    BYTE bFlags = 0;
    // The flag and the count byte go together: without ids neither is written.
    if (cIds != 0) {
        bFlags = kCcListFlag;
        CcByte(&src, BYTE(cIds));
        for (UINT i = 0; i < cIds; ++i)
            CcWord(&src, cell.ids[i]);
    }
    CcWord(&src, 0);   // no break data: the formatter adds its own when it passes the code
    src.insert(src.end(), items.begin(), items.end());
    (void)EngPutVarCode(kCcLongCellStart, bFlags, src.data(), UINT(src.size()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}
