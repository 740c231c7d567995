// docnumbers_test.cpp: the two tables of untitled numbers: first free number first, nine at
// most, and each free clearing only its own table's entry.
#include "files/docnumbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test starts and ends with both tables empty, whatever ran before.
class DocNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        for (int n = 1; n <= kFilDocNumbers; ++n) {
            FilFreeUntitledNumber(n, kFilNumberDocument);
            FilFreeUntitledNumber(n, kFilNumberTemplate);
        }
    }
};

TEST_F(DocNumbersTest, EachTableHandsOutOneToNineThenZero)
{
    struct ROW {
        const char* name;
        int (*pfnAlloc)();
        bool (*pfnTaken)(int);
        bool (*pfnOtherTaken)(int);
    } rows[] = {
        {"documents", SysAllocSlotNumber, FilDocNumberTaken, FilTemplateNumberTaken},
        {"templates", FilAllocTemplateNumber, FilTemplateNumberTaken, FilDocNumberTaken},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (int n = 1; n <= kFilDocNumbers; ++n) {
            EXPECT_EQ(r.pfnAlloc(), n);
            EXPECT_TRUE(r.pfnTaken(n));
            EXPECT_FALSE(r.pfnOtherTaken(n)) << "the other table is untouched";
        }
        EXPECT_EQ(r.pfnAlloc(), 0) << "all nine taken";
        EXPECT_FALSE(r.pfnTaken(0));
        EXPECT_FALSE(r.pfnTaken(10));
        TearDown();
    }
}

TEST_F(DocNumbersTest, AFreedNumberIsTheNextOneHandedOut)
{
    for (int n = 1; n <= 4; ++n)
        ASSERT_EQ(SysAllocSlotNumber(), n);
    FilFreeDocumentNumber(3);
    SysFreeSlotNumber(2);
    EXPECT_EQ(SysAllocSlotNumber(), 2);
    EXPECT_EQ(SysAllocSlotNumber(), 3);
    EXPECT_EQ(SysAllocSlotNumber(), 5);
    // Numbers outside 1 to 9 change nothing.
    FilFreeDocumentNumber(0);
    FilFreeDocumentNumber(10);
    FilFreeUntitledNumber(-1, kFilNumberDocument);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(FilDocNumberTaken(n)) << n;
}

// A document window and a template window may hold the same number, one from each table; the
// free names the table, so each window gives back only its own entry.
TEST_F(DocNumbersTest, TheUntitledFreeClearsOnlyTheTableItNames)
{
    struct ROW {
        const char* name;
        int nTable;
        bool bDocumentAfter;
        bool bTemplateAfter;
    } rows[] = {
        {"the document window's number", kFilNumberDocument, false, true},
        {"the template window's number", kFilNumberTemplate, true, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(SysAllocSlotNumber(), 1);
        ASSERT_EQ(FilAllocTemplateNumber(), 1);
        FilFreeUntitledNumber(1, r.nTable);
        EXPECT_EQ(FilDocNumberTaken(1), r.bDocumentAfter);
        EXPECT_EQ(FilTemplateNumberTaken(1), r.bTemplateAfter);
        TearDown();
    }
}

}   // namespace
