// boxattr_test.cpp: packed box attribute records, whole and damaged.
#include "engine/areatest.h"

#include "boxes/seams.h"
#include "core/qmexception.h"
#include "boxes/attrs/boxattr.h"
#include "engine/pfxcache.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <vector>

namespace {

using BoxAttr = EngineTest;

// A record is a size word, a flag byte and then data; flag 0x01 puts an id list, a count byte and
// its words, before the data. The second row adds up as 2 + 1 + 1 + 4 + 2 = 10, which leaves two
// ids and two data bytes.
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
        // Filled with 99 so that a refused record shows whether the output was written.
        BOXATTRREC rec{99, 0, 99, nullptr, nullptr, 99};
        EXPECT_EQ(BoxReadAttrRecord(row.bytes.data(), row.bytes.size(), &rec), row.want);
        if (row.want != 0) {
            EXPECT_EQ(rec.cbRecord, 99u) << "untouched";
            continue;
        }
        EXPECT_EQ(rec.nIds, row.nIds);
        EXPECT_EQ(rec.cbData, row.cbData);
        // The pointer leads into the row's own bytes, so those must outlive rec, and the data ends
        // exactly where the record's size says.
        EXPECT_EQ(rec.pData + rec.cbData, row.bytes.data() + rec.cbRecord);
    }
}

}  // namespace

namespace {

using BoxFill = EngineTest;

TEST_F(BoxFill, FillAndPatternByTheFlagWord)
{
    using BYTES = std::vector<BYTE>;
    struct ROW {
        const char* name;
        BYTES bytes;   // a whole attribute record without a list
        int want;
        WORD wFlags;
        // Four fill bytes, then four pattern bytes. With flag word 0x0001 the pattern half becomes
        // zero and the two trailing 9s are passed over. 0x8000 is negative as a signed word, so
        // the pattern is read as well.
        BYTES fill;
    } rows[] = {
        {"fill only", {11, 0, 0x00, 0x01, 0x00, 1, 2, 3, 4, 9, 9}, 0, 0x0001, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"a negative flag word: fill and pattern", {13, 0, 0x00, 0x00, 0x80, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 0x8000,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a pattern announced but missing", {9, 0, 0x00, 0x00, 0x80, 1, 2, 3, 4}, 1, 0x7777, BYTES(8, 0xEE)},
        {"no flag word", {4, 0, 0x00, 0x01}, 1, 0x7777, BYTES(8, 0xEE)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRREC rec{};
        ASSERT_EQ(BoxReadAttrRecord(row.bytes.data(), row.bytes.size(), &rec), 0);
        BOXRECORD box{};
        // The presets show that a refusal writes nothing: in the row with the missing pattern the
        // four fill bytes are there, yet abFill must keep its 0xEE throughout.
        box.wFillFlags = 0x7777;
        std::memset(box.abFill, 0xEE, sizeof box.abFill);
        EXPECT_EQ(BoxCopyAttrData(&box, rec), row.want);
        EXPECT_EQ(box.wFillFlags, row.wFlags);
        EXPECT_EQ(BYTES(box.abFill, box.abFill + 8), row.fill);
    }
}

class BoxCommand : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        // A box attribute style: its header (flags at 7, an empty name at 8) and nothing more.
        const BYTE data[12] = {};
        m_id = newPrefix(m_pArea, 'A', 0, 0);
        ASSERT_EQ(writePrefixData(m_pArea, m_id, 0, data, sizeof data), LONG(sizeof data));
    }
    // The counter tells whether the command ran, and the 5 shows that its result comes back
    // through BoxRunCommand.
    static int Count(BOXRECORD* /*pBox*/, void* pArg)
    {
        ++*static_cast<int*>(pArg);
        return 5;
    }
    DWORD m_id = 0;
};

TEST_F(BoxCommand, ARunMarksThePacketAndASecondRunIsRefused)
{
    BOXRECORD box{};
    box.wPacketId = WORD(m_id);
    int cRuns = 0;
    EXPECT_EQ(BoxRunCommand(&box, Count, &cRuns), 5);
    EXPECT_EQ(cRuns, 1);
    ASSERT_NE(PfxCacheGet(m_id), nullptr);
    EXPECT_NE(PfxCacheGet(m_id)->bWorkFlags & kPfxWorkBusy, 0) << "the packet is marked";
    // The mark outlives the first run, so the same box is refused now. The refusal is an exception
    // thrown before Count is reached, as the unchanged counter shows.
    try {
        (void)BoxRunCommand(&box, Count, &cRuns);
        ADD_FAILURE() << "a packet being worked on is refused";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), kBoxErrPacketBusy);
    }
    EXPECT_EQ(cRuns, 1);

    // This box names no packet, so its refusal comes from its own lock flag and not from the mark
    // left above.
    BOXRECORD locked{};
    locked.bWorkFlags = kBoxWorkLocked;
    try {
        (void)BoxRunCommand(&locked, Count, &cRuns);
        ADD_FAILURE() << "a box that cannot be changed is refused";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), kBoxErrLocked);
    }
    EXPECT_EQ(cRuns, 1);
}

}  // namespace
