// cursorx_test.cpp: the cursor's horizontal position in its line (FmtCursorX) against the caret
// the window draws: in a centred paragraph, in a table's second cell, after a move that stepped
// without the formatter, and as the goal column of the line moves.
#include "e2etest.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/state/refresh.h"
#include "tables/tblnav.h"

#include <cstdlib>
#include <map>
#include <string>

namespace cursorx_e2e {

// The x the caret is drawn at.
LONG CaretX()
{
    LONG x = 0, y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    return x;
}

LONG CaretY()
{
    LONG x = 0, y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    return y;
}

using CursorX = EndToEnd;

// In a centred paragraph the cursor's x is where the caret is drawn, right of the running width by
// the line's offset, at every place of the line the character moves reach.
TEST_F(CursorX, InACentredLineIsTheCaretsDrawnPlace)
{
    ASSERT_EQ(Command("Justification", {2}), 0);
    ASSERT_EQ(Typed("A centred title"), 0);
    FormatDocument();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " moves left");
        FmtRefreshCaret();
        const LONG x = FmtCursorX();
        EXPECT_EQ(x, CaretX());
        EXPECT_GT(x, FmtCursorLineX() + 1000) << "the short line stands well right of its start";
        ASSERT_EQ(Command("PosCharPrevious"), 0);
    }
}

// In a table's second cell the cursor's x runs from the page's edge across the first cell: at the
// cell's start it is at or right of the cell's left edge, and the caret stands there; a centred
// cell moves both by the same offset.
TEST_F(CursorX, InTheSecondCellIsTheCaretsDrawnPlace)
{
    ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
    ASSERT_EQ(Typed("first"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_TRUE(TblInTable());
    ASSERT_EQ(TblCurrentColumn(), 1);
    FmtRefreshCaret();
    const DAMLIST& cells = g_eng.doc.aLists[kDspListCells];
    ASSERT_GE(cells.cRecords, 2u);
    const auto second = E2ERecord<DSPCELL>(kDspListCells, 1);
    ASSERT_EQ(second.column, 1);
    const LONG xStart = FmtCursorX();
    EXPECT_GE(xStart, LONG(second.left)) << "the second cell's start is right of its left edge";
    EXPECT_EQ(xStart, CaretX());

    ASSERT_EQ(Command("Justification", {2}), 0);
    ASSERT_EQ(Typed("ab"), 0);
    const BYTE hMark = EngMarkHere();
    FormatDocument();
    EngMarkReturn(hMark);
    ASSERT_EQ(TblCurrentColumn(), 1);
    FmtRefreshCaret();
    EXPECT_EQ(FmtCursorX(), CaretX());
    EXPECT_GT(FmtCursorX(), FmtCursorLineX()) << "the centred cell's text stands right of its start";
}

// After the engine steps back over a run of characters without the formatter, the cursor's x is
// that of the place it reached, as stepping there through the formatter measures it.
TEST_F(CursorX, AfterARawStepFollowsTheCursor)
{
    ASSERT_EQ(Typed("plain words"), 0);
    FormatDocument();
    ASSERT_EQ(Command("PosLineBegin"), 0);
    std::map<DWORD, LONG> xs;
    xs[EngTextCursorOffset()] = FmtCursorX();
    while (EngCodePeek() != 0 && EngCodePeek() < 0x80 && FmtCodeAdvance() != 0)
        xs[EngTextCursorOffset()] = FmtCursorX();
    ASSERT_GE(xs.size(), 6u);
    const LONG xEnd = FmtCursorX();
    ASSERT_EQ(EngSkipBackChars(), 0) << "the raw step moved over the last word";
    ASSERT_NE((g_eng.doc.bFmtFlags & kEngFmtMovedRaw), 0) << "and marked the running state stale";
    const DWORD dwHere = EngTextCursorOffset();
    ASSERT_EQ(xs.count(dwHere), 1u);
    EXPECT_LT(xs[dwHere], xEnd);
    EXPECT_EQ(FmtCursorX(), xs[dwHere]);
    EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw), 0) << "the running state is in step again";
}

// A selection started after a raw step anchors where the cursor stands: one SelectCharNext makes
// a selection whose ends have different x.
TEST_F(CursorX, ASelectionAfterARawStepIsNotEmpty)
{
    ASSERT_EQ(Typed("plain words"), 0);
    ASSERT_EQ(EngSkipBackChars(), 0);
    const LONG xAnchor = FmtCursorX();
    ASSERT_EQ(Command("SelectCharNext"), 0);
    EXPECT_NE(g_eng.doc.wSelection, 0);
    EXPECT_EQ(g_eng.doc.selAnchor.x, xAnchor);
    EXPECT_GT(FmtCursorX(), g_eng.doc.selAnchor.x);
}

// Down and Up in a centred paragraph keep the caret's drawn column: from the middle of a long
// line down to a short one and back, the caret comes back to where it stood, and on the short
// line it stands within the line's drawn text.
TEST_F(CursorX, UpAndDownKeepTheDrawnColumnInACentredParagraph)
{
    ASSERT_EQ(Command("Justification", {2}), 0);
    ASSERT_EQ(Typed("A much longer first line of centred text|short|"), 0);
    FormatDocument();
    ASSERT_EQ(Command("PosDocTop"), 0);
    // To the middle of the first line.
    for (int i = 0; i < 21; ++i)
        ASSERT_EQ(Command("PosCharNext"), 0);
    FmtRefreshCaret();
    const LONG xMiddle = CaretX();
    const LONG yFirst = CaretY();
    ASSERT_EQ(FmtCursorX(), xMiddle);

    ASSERT_EQ(Command("PosLineDown"), 0);
    FmtRefreshCaret();
    ASSERT_GT(CaretY(), yFirst) << "on the second line";
    // "short" centred: its characters stand around the middle the long line's middle is at.
    EXPECT_EQ(FmtCursorX(), CaretX());
    EXPECT_LT(std::abs(CaretX() - xMiddle), 600) << "the column nearest the one left";

    ASSERT_EQ(Command("PosLineUp"), 0);
    FmtRefreshCaret();
    EXPECT_EQ(CaretY(), yFirst);
    EXPECT_EQ(CaretX(), xMiddle) << "back on the long line at the goal column";
}

// After a character typed inside a line the cursor's x is after that character, where stepping
// there from the line's start through the formatter puts it, not at the line's start.
TEST_F(CursorX, AfterAnEditInsideALineStandsAfterTheTypedCharacter)
{
    ASSERT_EQ(Typed("hello world"), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Command("PosCharPrevious"), 0);
    ASSERT_EQ(Typed("X"), 0);
    const DWORD dwHere = EngTextCursorOffset();
    const LONG x = FmtCursorX();
    FmtRefreshCaret();
    EXPECT_EQ(x, CaretX());
    const BYTE hMark = EngMarkHere();
    (void)EngBackToLineStart();
    const LONG xStart = FmtCursorX();
    while (EngTextCursorOffset() < dwHere)
        ASSERT_NE(FmtCodeAdvance(), 0);
    EXPECT_EQ(x, FmtCursorX());
    EXPECT_GT(x, xStart);
    EngMarkReturn(hMark);
}

// Down and Up inside a table's second cell keep the column within that cell: the goal column is
// the cell's x on the page, so the move stays in the cell's lines and comes back to its place.
TEST_F(CursorX, UpAndDownKeepTheColumnInTheSecondCell)
{
    const char* kLong = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
    ASSERT_EQ(Typed(kLong), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed(kLong), 0);
    ASSERT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Command("PosTableCellTop"), 0);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Command("PosCharNext"), 0);
    FmtRefreshCaret();
    const LONG xPlace = CaretX();
    const LONG yFirst = CaretY();
    ASSERT_EQ(FmtCursorX(), xPlace);
    const auto second = E2ERecord<DSPCELL>(kDspListCells, 1);
    ASSERT_GT(xPlace, LONG(second.left));

    ASSERT_EQ(Command("PosLineDown"), 0);
    FmtRefreshCaret();
    ASSERT_EQ(TblCurrentColumn(), 1) << "the move stays in the cell";
    EXPECT_GT(CaretY(), yFirst);
    EXPECT_EQ(FmtCursorX(), CaretX());
    EXPECT_LT(std::abs(CaretX() - xPlace), 600) << "the column nearest the one left";

    ASSERT_EQ(Command("PosLineUp"), 0);
    FmtRefreshCaret();
    EXPECT_EQ(TblCurrentColumn(), 1);
    EXPECT_EQ(CaretY(), yFirst);
    EXPECT_EQ(CaretX(), xPlace) << "back at the goal column";
}

}  // namespace cursorx_e2e
