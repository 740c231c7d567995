// linequeries_test.cpp: the current line's height, the current font's extents and the return to
// the base line limits.
#include "engine/enginetest.h"

#include "format/fmtstate.h"
#include "format/state/cursor.h"
#include "format/state/linequeries.h"

#include <gtest/gtest.h>

namespace {

// Checks how line height, font extents and line limits are derived from fields written by hand
// into the shared g_fmt; no text is laid out. The state is reset on both sides of a test so that
// values set in one do not reach the next.
class LineQueries : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FmtStateReset();
    }
    void TearDown() override
    {
        FmtStateReset();
        EngineTest::TearDown();
    }
};

TEST_F(LineQueries, TheLineHeightIsTheFixedOneElseTheLargerOfExtentsAndLeast)
{
    // The fixed 500 wins over both 300 + 100 and the least 900. With no fixed height, the sum 400
    // beats 200 but gives way to 450.
    const struct {
        const char* name;
        WORD wFixed, wAscent, wDescent, wLeast;
        LONG lHeight;
    } rows[] = {
        {"a fixed height wins", 500, 300, 100, 900, 500},
        {"ascent and descent", 0, 300, 100, 200, 400},
        {"the least height", 0, 300, 100, 450, 450},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FMTSTATE& f = g_fmt;
        f.settings.wLineHeight = row.wFixed;
        f.lineAscent = row.wAscent;
        f.lineDescent = row.wDescent;
        f.minHeight = row.wLeast;
        EXPECT_EQ(FmtCurrentLineHeight(), row.lHeight);
    }
}

TEST_F(LineQueries, FontExtentsComeFromTheCurrentRecord)
{
    FMTSTATE& f = g_fmt;
    f.spaceWidth = 70;
    f.fixedWidth = 120;
    f.fontAscent = 200;
    f.fontDescent = 50;
    // Starting at -1 shows that the query really writes its results, even the 0 for the extra.
    LONG lWidth = -1, lHeight = -1, lExtra = -1;
    f.pFontCur = nullptr;
    FmtQueryFontExtent(3, &lWidth, &lHeight, &lExtra);
    EXPECT_EQ(lWidth, 360) << "no record: fixed widths";
    EXPECT_EQ(lHeight, 250);
    EXPECT_EQ(lExtra, 0);

    FMTFONTREC rec{};
    rec.lAscent = 240;
    rec.lDescent = 60;
    rec.lSpacing = 30;
    f.pFontCur = &rec;
    // With a record the width per character is spaceWidth, 3 * 70 = 210, and the height is the
    // record's own 240 + 60, not the state's 200 + 50.
    FmtQueryFontExtent(3, &lWidth, &lHeight, nullptr);
    EXPECT_EQ(lWidth, 210);
    EXPECT_EQ(lHeight, 300);
    FmtQueryFontExtent(0, nullptr, nullptr, &lExtra);
    EXPECT_EQ(lExtra, 30);
    // g_fmt outlives the local rec, so the pointer must not be left on it.
    f.pFontCur = nullptr;
}

TEST_F(LineQueries, TheBaseLimitsComeBackWithTheirExtents)
{
    FMTSTATE& f = g_fmt;
    f.wColLeft = 1200;
    f.wColRight = 9000;
    f.justifyKind = 0;
    f.hyphZoneWidth = 1000;
    // Moves the limits off the column edges first, so the restore has something to undo.
    FmtSetLineEdges(1800, 8000, 1900, 8100);
    ASSERT_EQ(f.marginChangeKind, 2);
    ASSERT_EQ(f.lineLimit, 8000);
    FmtRestoreBaseLimits();
    EXPECT_EQ(f.marginChangeKind, 0);
    EXPECT_EQ(f.wLimitLeft, 1200);
    EXPECT_EQ(f.limitLeft2, 1200);
    EXPECT_EQ(f.wLimitRight, 9000);
    EXPECT_EQ(f.limitRight2, 9000);
    EXPECT_EQ(f.lineLimit, 9000) << "the extents follow";
    // The reserve lies one hyphenation zone inside the limit: 9000 - 1000 = 8000.
    EXPECT_EQ(f.lineReserve, 8000);
    EXPECT_EQ(FmtLeftLimitShift(), 600);
}

} // namespace
