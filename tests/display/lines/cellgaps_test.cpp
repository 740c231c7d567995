// cellgaps_test.cpp: the gap of a cell side's line style: a style of several lines gives its
// outermost line and the spacing inside it; one line or none gives nothing; the side bits pick
// the style.
#include "display/lines/cellgaps.h"

#include "engine/linestyles.h"
#include "support/linestylepackets.h"

#include <gtest/gtest.h>

namespace {

// Each pair is one line's width and the spacing that follows it, listed from the outermost line
// inwards.
LINESTYLEREC Style(std::initializer_list<std::pair<WORD, WORD>> lines)
{
    return LineStylePackets::Lines(lines);
}

TEST(DspSideLineGap, AStyleOfSeveralLinesGivesItsOutermostLineAndTheGapInsideIt)
{
    const LINESTYLEREC two = Style({{30, 20}, {10, 0}});
    const LINESTYLEREC three = Style({{12, 8}, {40, 8}, {12, 0}});
    const LINESTYLEREC one = Style({{30, 0}});
    const LINESTYLEREC none = Style({});
    // The expected offset is the first line's width plus its spacing, 30 + 20 = 50 and 12 + 8 =
    // 20. The width is that of the first line alone, so the 40 in the middle of three lines has no
    // effect.
    const struct {
        const char* name;
        const LINESTYLEREC* style;
        bool answer;
        WORD offset, width;
    } rows[] = {
        {"two lines", &two, true, 50, 30},
        {"three lines", &three, true, 20, 12},
        {"one line", &one, false, 0, 0},
        {"no lines", &none, false, 0, 0},
        {"no style", nullptr, false, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting both from 99 shows that a call answering false still writes 0 to them.
        WORD wOffset = 99;
        WORD wWidth = 99;
        EXPECT_EQ(DspSideLineGap(r.style, &wOffset, &wWidth), r.answer);
        EXPECT_EQ(wOffset, r.offset);
        EXPECT_EQ(wWidth, r.width);
    }
}

TEST(DspSideLineGap, TheSideBitPicksTheSidesStyle)
{
    const LINESTYLEREC a = Style({{30, 20}, {10, 0}});
    const LINESTYLEREC b = Style({{12, 8}, {40, 0}});
    // The array runs left, right, top, bottom; the right side has no style.
    const LINESTYLEREC* const sides[4] = {&a, nullptr, &b, &a};
    // The side has to be exactly one known bit: 0x10 names no side and left with top names two,
    // and both give no gap.
    const struct {
        UINT side;
        bool answer;
        WORD offset;
    } rows[] = {
        {kDspCellSideLeft, true, 50}, {kDspCellSideRight, false, 0}, {kDspCellSideTop, true, 20},
        {kDspCellSideBottom, true, 50}, {0x10, false, 0}, {kDspCellSideLeft | kDspCellSideTop, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.side);
        WORD wOffset = 99;
        WORD wWidth = 99;
        EXPECT_EQ(DspBorderSideLineGap(r.side, &wOffset, &wWidth, sides), r.answer);
        EXPECT_EQ(wOffset, r.offset);
    }
}

}  // namespace
