// boxattr_test.cpp: packed box attribute records, whole and damaged.
#include "engine/enginetest.h"

#include "engine/boxattr.h"

namespace {

using BoxAttr = EngineTest;

// A record is a size word, low byte first, a flag byte, then, if flag 0x01 is set, a count byte
// and that many two-byte ids; the rest is data. In the second row 3 + 1 + 4 bytes leave 2 of the
// 10. The count row {3, 0, 1, 1} fails because its count byte lies past the size of 3.
TEST_F(BoxAttr, RecordsAreReadInPlaceAndDamagedOnesRefused)
{
    using BYTES = std::vector<BYTE>;
    struct ROW {
        const char* name;
        BYTES bytes;
        int want;
        UINT nIds;
        UINT cbData;
    } rows[] = {
        {"no list", {5, 0, 0x00, 0xAA, 0xBB}, 0, 0, 2},
        {"a list of two ids", {10, 0, 0x01, 2, 7, 0, 8, 0, 0xAA, 0xBB}, 0, 2, 2},
        {"an empty list, no data", {4, 0, 0x01, 0}, 0, 0, 0},
        {"a size below the header", {2, 0, 0x00}, 1, 0, 0},
        {"a size past the bytes there", {9, 0, 0x00, 1, 2}, 1, 0, 0},
        {"a list longer than the record", {6, 0, 0x01, 3, 7, 0}, 1, 0, 0},
        {"a list count outside the record", {3, 0, 0x01, 1}, 1, 0, 0},
        {"fewer bytes than a header", {5, 0}, 1, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRREC rec{99, 0, 99, nullptr, nullptr, 99};
        EXPECT_EQ(BoxReadAttrRecord(row.bytes.data(), row.bytes.size(), &rec), row.want);
        if (row.want != 0) {
            EXPECT_EQ(rec.cbRecord, 99u) << "untouched";
            continue;
        }
        EXPECT_EQ(rec.nIds, row.nIds);
        EXPECT_EQ(rec.cbData, row.cbData);
        // The data must end exactly where the record does, and the pointer must lie in the source
        // bytes, so they have to outlive rec.
        EXPECT_EQ(rec.pData + rec.cbData, row.bytes.data() + rec.cbRecord);
    }
}

}  // namespace
