// liststep_test.cpp: stepping and seeking in a record list, growing it by whole blocks.
#include "engine/enginetest.h"

#include "core/qmexception.h"
#include "engine/liststep.h"
#include "platform/win/heap.h"

namespace {

using ListStep = EngineTest;

// Steps through a small record list and checks which record is current, how many exist and where
// the returned pointers lie. EngListNext and EngListSeek share the list's current position and add
// whole blocks when the wanted record is missing; the fixture owns the list and resets it when the
// test's scope ends.
struct LISTFIXTURE {
    DAMLIST list{};
    LISTFIXTURE() { EXPECT_TRUE(DAMinit(&list, 8, 32)); }   // four records a block
    ~LISTFIXTURE() { DAMreset(&list); }
};

TEST_F(ListStep, NextGrowsByOneBlockAtTheEnd)
{
    LISTFIXTURE f;
    auto* p0 = static_cast<BYTE*>(EngListNext(&f.list));   // nothing current: record 0
    EXPECT_EQ(f.list.iCurrent, 0u);
    EXPECT_EQ(f.list.cRecords, 4u);
    p0[0] = 0x11;
    auto* p1 = static_cast<BYTE*>(EngListNext(&f.list));
    EXPECT_EQ(p1, p0 + 8);                                   // inside the locked block
    EXPECT_EQ(f.list.iCurrent, 1u);
    EngListNext(&f.list);
    EngListNext(&f.list);
    EXPECT_EQ(f.list.cRecords, 4u);
    auto* p4 = static_cast<BYTE*>(EngListNext(&f.list));   // past the end: one more block
    EXPECT_EQ(f.list.cRecords, 8u);
    EXPECT_EQ(f.list.iCurrent, 4u);
    EXPECT_EQ(p4[0], 0);                                     // new records are zeroed
    // The list has moved on to its second block, so record 0 is locked again instead of being read
    // through p0.
    EXPECT_EQ(static_cast<BYTE*>(DAMlock(&f.list, 0))[0], 0x11);
}

TEST_F(ListStep, SeekMovesInsideTheBlockAndGrowsToTheRecord)
{
    LISTFIXTURE f;
    // Record 9 lies in the third block of four, hence 12 records.
    auto* p9 = static_cast<BYTE*>(EngListSeek(&f.list, 9));
    EXPECT_EQ(f.list.cRecords, 12u);
    EXPECT_EQ(f.list.iCurrent, 9u);
    auto* p8 = static_cast<BYTE*>(EngListSeek(&f.list, 8));
    EXPECT_EQ(p8, p9 - 8);
    EXPECT_EQ(f.list.cRecords, 12u);
    EXPECT_EQ(EngListSeek(&f.list, 2), DAMlock(&f.list, 2));
    EXPECT_EQ(f.list.iCurrent, 2u);
}

TEST_F(ListStep, AListThatCannotGrowThrowsCodeOne)
{
    struct ROW {
        const char* name;
        bool seek;
    } rows[] = {{"next", false}, {"seek", true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LISTFIXTURE f;
        // Makes the block's last record current, so both the step to 4 and the seek to 6 need a
        // new block.
        EngListSeek(&f.list, 3);
        PlatHeapFailAt(nullptr, 1);
        try {
            if (row.seek)
                EngListSeek(&f.list, 6);
            else
                EngListNext(&f.list);
            ADD_FAILURE() << "no exception";
        } catch (const CQuillmarkException& e) {
            EXPECT_EQ(e.GetCode(), 1);
        }
        // Ends the refusals before the next row builds its list.
        PlatHeapFailReset();
        EXPECT_EQ(f.list.cRecords, 4u);
    }
}

}  // namespace
