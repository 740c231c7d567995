// pagenumbers_test.cpp: small documents formatted from the top over three pages with number
// codes on the second page: the numbers and numbering methods the codes set, step and change
// reach the page records the page numbers are printed from, and the pages after them count on.
#include "pagetest.h"

#include "engine/numbering.h"
#include "engine/textstore.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/interp/outline.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using NUMS = std::array<WORD, 3>;   // one number of each of the three pages

class PageNumbers : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        EngNumStateReset();
    }
    static const DSPPAGE* PageAt(DWORD i)
    {
        return static_cast<const DSPPAGE*>(EngListRecord(List(kDspListPages), i));
    }
    // Slot iSlot (0 page, 1 secondary page, 2 chapter, 3 volume) of the first three pages.
    static NUMS Numbers(UINT iSlot)
    {
        NUMS n{};
        for (DWORD i = 0; i < 3; ++i) {
            const DSPPAGE* p = PageAt(i);
            n[i] = p != nullptr ? p->numbers[iSlot] : 0xFFFF;
        }
        return n;
    }
    static NUMS Styles(UINT iSlot)
    {
        NUMS n{};
        for (DWORD i = 0; i < 3; ++i) {
            const DSPPAGE* p = PageAt(i);
            n[i] = p != nullptr ? p->numberStyles[iSlot] : 0xFFFF;
        }
        return n;
    }
    // A number set of kind bKind: one value for level 0.
    static BYTES Cat(std::initializer_list<BYTES> parts)
    {
        BYTES v;
        for (const BYTES& b : parts)
            v.insert(v.end(), b.begin(), b.end());
        return v;
    }
    static BYTES Set(BYTE bKind, WORD wValue) { return V(0xD8, bKind, 0, {1, 0, BYTE(wValue), BYTE(wValue >> 8)}); }
};

// Lines a to o, five a page; the codes stand before line g, the second line of page 2.
TEST_F(PageNumbers, NumberCodesReachThePageTheyStandOnAndThePagesAfter)
{
    struct Row {
        const char* name;
        BYTES codes;
        UINT iSlot;
        NUMS numbers;
        NUMS styles;
    };
    const Row rows[] = {
        {"no codes: pages count from 1", {}, 0, {1, 2, 3}, {0, 0, 0}},
        {"the page number set to 10", Set(2, 10), 0, {1, 10, 11}, {0, 0, 0}},
        {"the page number incremented", V(0xDB, 2, 0, {0}), 0, {1, 3, 4}, {0, 0, 0}},
        {"the page number decremented", V(0xDC, 2, 0, {0}), 0, {1, 1, 2}, {0, 0, 0}},
        {"the secondary page number set to 40", Set(3, 40), 1, {1, 40, 41}, {0, 0, 0}},
        {"the chapter set to 7 stays on the next page", Set(4, 7), 2, {1, 7, 7}, {0, 0, 0}},
        {"roman page numbers from page 2 on", V(0xD9, 2, 0, {0, kEngNumRomanLower}), 0, {1, 2, 3},
         {kEngNumDigits, kEngNumRomanLower, kEngNumRomanLower}},
        {"upper-case letters for the volume", V(0xD9, 5, 0, {0, kEngNumUpper}), 3, {1, 1, 1},
         {kEngNumDigits, kEngNumUpper, kEngNumUpper}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(Lines('o', 'g', r.codes), 0);
        FormatToEnd();
        EXPECT_EQ(Numbers(r.iSlot), r.numbers);
        EXPECT_EQ(Styles(r.iSlot), r.styles);
    }
}

// The odd-page bit follows the number a code gives the page, not the page's place.
TEST_F(PageNumbers, APageNumberedEvenIsALeftPage)
{
    MakeTextWith(Lines('o', 'g', Set(2, 10)), 0);
    FormatToEnd();
    EXPECT_EQ(PageAt(1)->pageFlags2 & kDp2OddPage, 0);
    EXPECT_NE(PageAt(2)->pageFlags2 & kDp2OddPage, 0);
}

// Formatting the text a second time from the top gives the same numbers: the codes are neither
// taken for redundant nor counted twice.
TEST_F(PageNumbers, FormattingAgainGivesTheSameNumbers)
{
    MakeTextWith(Lines('o', 'g', Cat({Set(2, 10), V(0xDB, 2, 0, {0}), V(0xD9, 2, 0, {0, kEngNumRomanUpper})})), 0);
    FormatToEnd();
    const BYTES first = Text();
    const NUMS numbers = Numbers(0);
    ASSERT_EQ(numbers, (NUMS{1, 11, 12}));
    // Back to the top over every code, then forward again.
    // Stepping back over a page end, the number in force is the page's before as its end left it.
    WORD* pw = nullptr;
    ASSERT_EQ(EngNumberRecord(2, &pw), 0);
    std::vector<WORD> atPageEnds;
    DWORD iPage = List(kDspListPages)->iCurrent;
    for (int i = 0; i < 4000 && EngTextCursorOffset() != 0; ++i) {
        FmtCodeRetreat();
        if (List(kDspListPages)->iCurrent != iPage) {
            iPage = List(kDspListPages)->iCurrent;
            atPageEnds.push_back(pw[1]);
        }
    }
    ASSERT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(atPageEnds, (std::vector<WORD>{11, 1}));
    EXPECT_EQ(pw[1], 1) << "at the top the page number in force is the first page's";
    FormatToEnd();
    EXPECT_EQ(Text(), first) << "no code was taken out";
    EXPECT_EQ(Numbers(0), numbers);
    EXPECT_EQ(Styles(0), (NUMS{kEngNumDigits, kEngNumRomanUpper, kEngNumRomanUpper}));
}

}  // namespace
