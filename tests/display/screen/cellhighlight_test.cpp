// Tests of the turned cell text's highlight corners: text turned up and down by a right angle,
// and the block's far corner at 180 degrees.
#include "display/screen/cellhighlight.h"

#include "display/lines/dsptables.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnedCellCorners, TheBlockLeansOnTheCellsEdgesByItsAngle)
{
    // A cell 1000 wide and 3000 high whose text block is 400 high; the selection starts 100 along
    // the text and 200 across it (the second line), 300 long and 200 high.
    const struct {
        const char* name;
        WORD angle;
        POINT pts[4];
    } rows[] = {
        {"turned up: from the bottom-left corner upwards, lines to the right", 900,
         {{1200, 2900}, {1200, 2600}, {1400, 2600}, {1400, 2900}}},
        {"turned down: from the top, lines to the left", 2700, {{1200, 100}, {1200, 400}, {1000, 400}, {1000, 100}}},
        {"upside down: from the far corner leftwards", 1800, {{1900, 200}, {1600, 200}, {1600, 0}, {1900, 0}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPCELL cell{};
        cell.left = 1000;
        cell.right = 2000;
        cell.topNormal = 0;
        cell.bottomNormal = 3000;
        cell.skewFlags = kDceRotated;
        cell.rotationAngle = r.angle;
        POINT pts[4]{};
        DspTurnedCellCorners(cell, 400, false, 1100, 200, 300, 200, pts);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pts[i].x, r.pts[i].x) << i;
            EXPECT_EQ(pts[i].y, r.pts[i].y) << i;
        }
    }
}

}  // namespace
