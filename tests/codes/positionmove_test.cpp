// positionmove_test.cpp: PositionMove over a small document formatted from the top: the
// insertion point goes to the character under the point, to a line's end past it, to the end of
// the text below the last line, and a selection on is extended to the new place.
#include "posmovetest.h"

#include "commands/selection.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "engine/markers.h"
#include "format/breaks/justify.h"

#include <gtest/gtest.h>

namespace {

// Where a move starts: the end of the text (where formatting left the cursor), the top, or a
// line of page 1 reached by an earlier move.
enum START { kFromEnd, kFromTop, kFromPageOne };

TEST_F(PositionMoveTest, APointOnALinePutsTheInsertionPointBeforeTheCharacterUnderIt)
{
    // Line 2 of page 2 is "gggg" (line 6 of the text); the point lies just inside a character.
    const LONG y = YOnLine(1, 2);
    for (const START start : {kFromEnd, kFromTop, kFromPageOne}) {
        for (DWORD k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "start " << int(start) << ", character " << k);
            if (start == kFromTop) {
                ToTop();
            } else if (start == kFromPageOne) {
                ASSERT_EQ(Send({XAt(3, 2) + 1, YOnLine(0, 4)}), 0);
            }
            EXPECT_EQ(Send({XAt(6, k) + 1, y}), 0);
            EXPECT_EQ(EngTextCursorOffset(), At(6, k));
            EXPECT_EQ(FmtPageNumber(), 2u);
            EXPECT_EQ(FmtPageLineNumber(), 2u);
        }
    }
}

TEST_F(PositionMoveTest, APointPastALinesEndGoesToTheLineEndAndOneBelowTheLastLineToTheEnd)
{
    const struct {
        const char* name;
        LONG x;
        LONG y;
        DWORD dwWant;
    } rows[] = {
        {"line 4 of page 1, inside its third character", XAt(3, 2) + 1, YOnLine(0, 4), At(3, 2)},
        {"past the end of line 2 of page 2", 9000, YOnLine(1, 2), At(6, 4)},
        {"left of the first line of page 1", -50, YOnLine(0, 1), At(0, 0)},
        {"past the end of the last line", 9000, YOnLine(2, 2), At(kTextLines - 1, 4)},
        {"below the last line, at the left", 0, YOnLine(2, 2) + 20000, At(kTextLines - 1, 4)},
        {"back to line 1 of page 3", XAt(10, 1) + 1, YOnLine(2, 1), At(10, 1)},
        {"far below the last page", 300, 1000000, At(kTextLines - 1, 4)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Send({r.x, r.y}), 0);
        EXPECT_EQ(EngTextCursorOffset(), r.dwWant);
    }
    EXPECT_TRUE(EngTextCursorAtEnd()) << "the last row ends at the end of the text";
}

TEST_F(PositionMoveTest, FourCellsAreTakenAndAnyOtherCountIsRefused)
{
    ASSERT_EQ(Send({XAt(0, 1) + 1, YOnLine(0, 1)}), 0);
    ASSERT_EQ(EngTextCursorOffset(), At(0, 1));
    EXPECT_EQ(Send({}), -96);
    EXPECT_EQ(Send({100}), -96);
    EXPECT_EQ(Send({100, YOnLine(1, 1), 7}), -96);
    EXPECT_EQ(PositionMove(nullptr), -96);
    EXPECT_EQ(EngTextCursorOffset(), At(0, 1)) << "nothing moved";
    EXPECT_EQ(Send({XAt(5, 2) + 1, YOnLine(1, 1), 7, 9}), 0);
    EXPECT_EQ(EngTextCursorOffset(), At(5, 2));
}

TEST_F(PositionMoveTest, WithASelectionOnTheSelectionIsExtendedToTheNewPlace)
{
    // A page selection grows by whole pages: moved forward it takes in all of the point's page,
    // up to the start of the next one.
    ASSERT_EQ(Send({XAt(1, 1) + 1, YOnLine(0, 2)}), 0);
    (void)EdtSelectOn(0, kSelPage, 0, kSelOptionsPlain);
    ASSERT_EQ(g_eng.doc.wSelection, kSelPage);
    EXPECT_EQ(Send({XAt(6, 1) + 1, YOnLine(1, 2)}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelPage) << "still on";
    EXPECT_EQ(EngTextCursorOffset(), At(10, 0)) << "past the point: the selection took all of page 2";
    EXPECT_EQ(FmtPageNumber(), 3u);
}

// The text offset of a marker; the cursor stays.
DWORD MarkAt(BYTE h)
{
    const DWORD dwHere = EngTextCursorOffset();
    EngMarkSeek(h);
    const DWORD dw = EngTextCursorOffset();
    EngTextMoveRawTo(dwHere);
    return dw;
}

TEST_F(PositionMoveTest, TheExtendingMoveKeepsTheSelectionsFarEnd)
{
    enum END { kNew, kAnchor, kCursor };
    struct ROW {
        const char* name;
        WORD wCommand;
        DWORD iLine;          // the point's line (of page 1), character 1
        END first, last;      // the selection's ends afterwards
    } rows[] = {
        {"extending before the first end keeps the last", 0x01EF, 0, kNew, kCursor},
        {"extending after the last end keeps the first", 0x01EF, 4, kAnchor, kNew},
        {"the plain move keeps the anchor", 0x0180, 0, kNew, kAnchor},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ToTop();
        g_eng.doc.wSelection = 0;
        // A character selection from line 2 (the anchor) to line 3.
        ASSERT_EQ(Send({XAt(2, 1) + 1, YOnLine(0, 3)}), 0);
        (void)EdtSelectOn(0, kSelChar, 0, kSelOptionsPlain);
        ASSERT_EQ(Send({XAt(3, 2) + 1, YOnLine(0, 4)}), 0);
        const DWORD dwAnchor = MarkAt(g_eng.doc.hSelAnchor);
        const DWORD dwCursor = EngTextCursorOffset();
        ASSERT_LT(dwAnchor, dwCursor);
        CQMToken tok(row.wCommand);
        ASSERT_NE(tok.SetParamCount(2), 0);
        (void)tok.SetParamInteger(0, XAt(row.iLine, 1) + 1);
        (void)tok.SetParamInteger(1, YOnLine(0, row.iLine + 1));
        EXPECT_EQ(PositionMove(&tok), 0);
        const DWORD dwNew = At(row.iLine, 1);
        EXPECT_EQ(EngTextCursorOffset(), dwNew);
        const DWORD ends[] = {dwNew, dwAnchor, dwCursor};
        EXPECT_EQ(MarkAt(EdtGetSelectionStartMark()), ends[row.first]);
        EXPECT_EQ(MarkAt(EdtGetSelectionEndMark()), ends[row.last]);
    }
    g_eng.doc.wSelection = 0;
}

// A line drawn moved by its alignment (a centred line's offset in its segment record): a point
// over one of its characters puts the insertion point before that character, not past the end
// of the line's unmoved text.
TEST_F(PositionMoveTest, APointOnAnAlignedLineMeasuresFromWhereItIsDrawn)
{
    constexpr LONG kOffset = 3000;
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(List(kDspListLines), 6));
    ASSERT_NE(pLine->kindFlags & kDlHasSegments, 0) << "every laid-out line claims its segment record";
    const DWORD iSegment = FmtSegmentsBeforeLine(6, nullptr);
    auto* pSeg = static_cast<DSPSEGMENT*>(DAMlock(List(kDspListSegments), iSegment));
    ASSERT_NE(pSeg, nullptr);
    pSeg->justification = 2;
    pSeg->endExtra = kOffset;
    const LONG y = YOnLine(1, 2);
    for (DWORD k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "character " << k);
        ToTop();
        EXPECT_EQ(Send({XAt(6, k) + kOffset + 1, y}), 0);
        EXPECT_EQ(EngTextCursorOffset(), At(6, k));
    }
}

}  // namespace
