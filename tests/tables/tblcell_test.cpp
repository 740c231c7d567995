// tblcell_test.cpp: the cell-start codes built from a cell record: the single byte for a default
// cell, else the long code with its packet list, no break data and only the items that hold more
// than defaults, in ascending tag order.
#include "tabletest.h"

#include "tables/tablemodel.h"

#include <cstring>

namespace {

// Checks the exact bytes TblInsertCellCode puts into a text. Each test sets up a text with Make,
// fills a TBLCELL, inserts its code and compares the whole text, so a stray or missing byte on
// either side of the code also fails. Long builds the expected long code independently of the code
// under test, framing the ids and items that a test spells out by hand.
class CellCode : public TableTextTest {
protected:
    // The long cell-start code of the pieces: flags, ids, data.
    BYTES Long(BYTE bFlags, const std::vector<WORD>& ids, const BYTES& data) const
    {
        BYTES d;
        if (!ids.empty()) {
            d.push_back(BYTE(ids.size()));
            for (WORD w : ids) {
                d.push_back(BYTE(w));
                d.push_back(BYTE(w >> 8));
            }
        }
        d.insert(d.end(), data.begin(), data.end());
        // The length counts the whole code: 5 bytes up to the flags, the data-size word and 3
        // closing bytes make the 10. The "spans" row has 6 data bytes, so cb is 16.
        const UINT cb = UINT(d.size()) + 10;
        BYTES c = {0xD0, 0x0A, BYTE(cb), BYTE(cb >> 8), bFlags};
        c.insert(c.end(), d.begin(), d.end());
        // The data-size word stands behind the id list.
        const UINT cbData = UINT(data.size());
        // With ids, the size word goes behind the count byte and two bytes per id: four ids put it
        // at 5 + 1 + 8 = 14. Without ids there is no count byte either, and it goes at 5.
        const size_t at = 5 + (ids.empty() ? 0 : 1 + 2 * ids.size());
        c.insert(c.begin() + long(at), {BYTE(cbData), BYTE(cbData >> 8)});
        c.push_back(BYTE(cb + 0));
        c.push_back(BYTE((cb + 0) >> 8));
        c.push_back(0xD0);
        return c;
    }
};

TEST_F(CellCode, ADefaultCellIsTheSingleByte)
{
    Make({Ch("ab")}, 1);
    TblInsertCellCode(TBLCELL{}, 0, 0, 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), B(0xC6), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u) << "the code goes after the insertion point";
}

TEST_F(CellCode, ItemsInTagOrderOnlyWhereTheyHoldMoreThanDefaults)
{
    struct ROW {
        const char* name;
        void (*pfnSet)(TBLCELL*);
        // Zero spans leave the record's own in force, as the second row shows; nonzero ones are
        // written even when the record holds defaults.
        BYTE bColSpan, bRowSpan, bContent;
        std::vector<WORD> ids;
        BYTES items;
    } rows[] = {
        {"spans", [](TBLCELL*) {}, 2, 1, 0, {}, {0x85, 2, 1, 0x85}},
        {"the record's own spans", [](TBLCELL* p) { p->colSpan = 1; p->rowSpan = 3; }, 0, 0, 0, {}, {0x85, 1, 3, 0x85}},
        {"a locked cell", [](TBLCELL* p) { p->flags = 0x80; p->just = 2; }, 0, 0, 0, {},
         {0x84, 0x80, 2, 0, 0, 0, 0, 0, 0x84}},
        {"a line colour", [](TBLCELL* p) { p->lineColor = {1, 2, 3, 100}; }, 0, 0, 0, {}, {0x87, 1, 2, 3, 100, 0x87}},
        {"a fill colour", [](TBLCELL* p) { p->fillBack = {9, 8, 7, 50}; }, 0, 0, 0, {},
         {0x86, 0, 0, 0, 0xFF, 9, 8, 7, 50, 0x86}},
        {"line flags and a number type",
         [](TBLCELL* p) { p->lineFlags = 0x44; p->explicitNumType = 1; p->numType = 0x0203; p->numExtra = 5; }, 0, 0, 0, {},
         {0x88, 3, 2, 5, 1, 0x88, 0x8B, 0x44, 0x8B}},
        {"ids only: trailing zeros left out", [](TBLCELL* p) { p->ids = {0, 7, 0, 9, 0, 0}; }, 0, 0, 0, {0, 7, 0, 9}, {}},
        {"content", [](TBLCELL* p) { p->content = {30, 1, 2}; }, 0, 0, kTblCellWithContent, {},
         {0x81, 11, 0, 3, 0, 30, 1, 2, 11, 0, 0x81}},
        {"a calculation error is never written", [](TBLCELL* p) { p->calcError = 4; p->lineFlags = 1; }, 0, 0, 0, {},
         {0x8B, 1, 0x8B}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh text for each row, since the comparison covers all of it and earlier codes would
        // otherwise pile up.
        Make({Ch("ab")}, 1);
        TBLCELL cell{};
        r.pfnSet(&cell);
        TblInsertCellCode(cell, r.bColSpan, r.bRowSpan, r.bContent);
        BYTES data = {0, 0};   // break-data length 0
        data.insert(data.end(), r.items.begin(), r.items.end());
        // Flag 0x80 is expected exactly when an id list is present.
        EXPECT_EQ(Text(), Txt({Ch("a"), Long(r.ids.empty() ? 0 : 0x80, r.ids, data), Ch("b")}));
    }
}

TEST_F(CellCode, TheHeldValueItem)
{
    // The text starts empty, so the code alone must make up all of it.
    Make({}, 0);
    TBLCELL cell{};
    cell.heldValue = 2.5;
    TblInsertCellCode(cell, 0, 0, kTblCellWithValue);
    BYTES item = {0x89};
    BYTE ab[8];
    // The expected value is the double's eight bytes as they lie in memory, without conversion.
    std::memcpy(ab, &cell.heldValue, 8);
    item.insert(item.end(), ab, ab + 8);
    item.push_back(0);
    item.push_back(0x89);
    BYTES data = {0, 0};
    data.insert(data.end(), item.begin(), item.end());
    EXPECT_EQ(Text(), Long(0, {}, data));
}

}  // namespace
