// linestate_test.cpp: the LINESTATE movers: the kind-flag rule in both directions, and the
// continued-area correction that keeps the forward and backward walks inverse.
#include "display/lines/lineadvance.h"
#include "engine/linestatestep.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Ten apart and starting at 100, the words stay distinct, and a step of one neither wraps below
// zero nor turns one word into its neighbour. Word 3 holds 130 and word 5 holds 150, for example.
LINESTATE Counting()
{
    LINESTATE s{};
    for (UINT i = 0; i < kLsWords; ++i)
        s.word[i] = 100 + 10 * i;
    return s;
}

DSPLINE LineOf(WORD kindFlags, DWORD iPage = 0, WORD cSegments = 0)
{
    DSPLINE l{};
    l.kindFlags = kindFlags;
    l.page = iPage;
    l.segmentCount = cSegments;
    return l;
}

// The words that differ between a and b.
std::set<UINT> Changed(const LINESTATE& a, const LINESTATE& b)
{
    std::set<UINT> s;
    for (UINT i = 0; i < kLsWords; ++i) {
        if (a.word[i] != b.word[i])
            s.insert(i);
    }
    return s;
}

TEST(LineStateStep, KindFlagsMoveTheirWordsBothWays)
{
    struct ROW { const char* name; WORD flags; std::set<UINT> words; };
    // In these rows the row bit 0x0800 counts beside the cell bit 0x0200, and the table bit 0x0080
    // beside both: 0x0A80 moves three words, 0x0280 just the cell. The column-set bit 0x0020
    // likewise needs the text-area bit 0x0008.
    const ROW rows[] = {
        {"cell end", 0x0200, {kLsCell}},
        {"row end", 0x0A00, {kLsCell, kLsRow}},
        {"table end", 0x0A80, {kLsTable, kLsCell, kLsRow}},
        {"table bit without the row end", 0x0280, {kLsCell}},
        {"text area end", 0x0008, {kLsTextArea}},
        {"column set end", 0x0028, {kLsTextArea, kLsColSet}},
        {"attribute count", 0x0001, {kLsLineAttr}},
        {"line-numbering setting", 0x8000, {kLsLineNumDef}},
        {"table bit alone", 0x0080, {}},
        {"row bit alone", 0x0800, {}},
        {"column-set bit alone", 0x0020, {}},
        {"structure bits that do not count", 0x1016, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DSPLINE line = LineOf(r.flags);
        for (int d : {+1, -1}) {
            SCOPED_TRACE(d);
            const LINESTATE before = Counting();
            LINESTATE s = before;
            EXPECT_EQ(EngLineStateStep(&s, &line, d), &line);
            EXPECT_EQ(Changed(before, s), r.words);
            // For d = -1 the cast gives 0xFFFFFFFF, and the unsigned sum wraps to one less: 130
            // becomes 129.
            for (UINT w : r.words)
                EXPECT_EQ(s.word[w], before.word[w] + static_cast<DWORD>(d));
        }
    }
}

TEST(LineStateStep, SegmentsAddForwardsAndComeOffBackwards)
{
    const DSPLINE line = LineOf(0x4000 | 0x0200, 0, 7);
    LINESTATE s = Counting();
    EngLineStateStep(&s, &line, +1);
    // The line's own count is added, 150 + 7 = 157, while the cell end in the same flags adds one,
    // 130 + 1 = 131.
    EXPECT_EQ(s.word[kLsSegment], 157u);
    EXPECT_EQ(s.word[kLsCell], 131u);
    EngLineStateStep(&s, &line, -1);
    EXPECT_EQ(Changed(s, Counting()), std::set<UINT>{}) << "a step back undoes the step";

    // Without the segment bit the count is not read.
    const DSPLINE plain = LineOf(0, 0, 7);
    // The step back above left s at its starting values, so 150 here means that the 7 was ignored.
    EngLineStateStep(&s, &plain, +1);
    EXPECT_EQ(s.word[kLsSegment], 150u);
}

TEST(LineStateStep, ContinuedAreaLineOfAnEarlierPageKeepsTheTextArea)
{
    struct ROW { const char* name; WORD flags; DWORD linePage; DWORD walkPage; int dArea; int dColSet; };
    // 0x300A and 0x200A differ in 0x1000 alone; without it an earlier page no longer holds the
    // area back. In the second row the column-set bit is present too, yet neither word moves.
    const ROW rows[] = {
        {"earlier page: the area is not this page's", 0x300A, 2, 3, 0, 0},
        {"earlier page with the column-set end", 0x302A, 2, 3, 0, 0},
        {"same page: the ordinary step", 0x300A, 3, 3, 1, 0},
        {"same page with the column-set end", 0x302A, 3, 3, 1, 1},
        {"one bit missing: the ordinary step", 0x200A, 2, 3, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DSPLINE line = LineOf(r.flags, r.linePage);
        const LINESTATE before = Counting();
        LINESTATE s = before;
        EXPECT_EQ(VwLineStateAdvance(&s, &line, r.walkPage), &line);
        EXPECT_EQ(s.word[kLsTextArea], before.word[kLsTextArea] + static_cast<DWORD>(r.dArea));
        EXPECT_EQ(s.word[kLsColSet], before.word[kLsColSet] + static_cast<DWORD>(r.dColSet));
        // The retreat needs the same walk page as the advance. With another one it could take off
        // an area that the advance had not added.
        EXPECT_EQ(EngLineStateRetreat(&s, &line, r.walkPage), &line);
        EXPECT_EQ(Changed(before, s), std::set<UINT>{}) << "the retreat undoes the advance";
    }
}

}  // namespace
