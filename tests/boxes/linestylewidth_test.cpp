// linestylewidth_test.cpp: the drawn width of a line style of one, two and three lines.
#include "boxes/linestylewidth.h"

#include "engine/linestyles.h"

#include <gtest/gtest.h>

namespace {

// Builds line styles from (width, spacing) pairs and checks what BoxLineStyleWidth measures on
// them. The width adds up the lines and the spacings between them, leaving out the last spacing
// (10 + 5 + 6 + 4 + 8 = 33), and the offset is the last line's own width; a style of fewer than
// two lines gives 0 for both.
LINESTYLEREC LswStyle(std::initializer_list<std::pair<WORD, WORD>> lines)
{
    LINESTYLEREC rec{};
    for (const auto& [w, sp] : lines) {
        LINESEGMENT s{};
        s.wWidth = w;
        s.wSpacing = sp;
        rec.segments.push_back(s);
    }
    return rec;
}

TEST(BoxLineStyleWidth, MeasuresToTheEndOfTheLastLine)
{
    struct ROW {
        const char* name;
        LINESTYLEREC style;
        WORD width, offset;
    };
    const ROW rows[] = {
        {"no lines", LswStyle({}), 0, 0},
        {"one line has no offset to give", LswStyle({{40, 10}}), 0, 0},
        {"two lines: 10 + 5 then 20", LswStyle({{10, 5}, {20, 99}}), 35, 20},
        {"three lines", LswStyle({{10, 5}, {6, 4}, {8, 0}}), 33, 8},
        {"held at 0xFFFF", LswStyle({{0xFFFF, 0xFFFF}, {3, 0}}), 0xFFFF, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting at 1 shows that the routine writes both results even when they are 0.
        WORD w = 1, off = 1;
        EXPECT_EQ(BoxLineStyleWidth(&r.style, &w, &off), r.width);
        EXPECT_EQ(w, r.width);
        EXPECT_EQ(off, r.offset);
    }
    WORD w = 1, off = 1;
    EXPECT_EQ(BoxLineStyleWidth(nullptr, &w, &off), 0);
    EXPECT_EQ(w + off, 0) << "no style";
}

}  // namespace
