// selection_test.cpp: the end of a movement selection level and the two ends of a selection in
// document order, on a small text with markers.
#include "core/appservices.h"

#include "engine/codetext.h"
#include "engine/markers.h"
#include "support/seamcalls.h"
#include "engine/texttest.h"

#include <string>
#include <vector>

namespace {

// Runs two selection routines on a ten-digit text held in the shared engine state. A row puts the
// cursor at known offsets, plants markers there, sets the selection fields and makes one call,
// then compares the handles, the cursor and the counts left behind. The rows share one document,
// so a row sets afresh the fields it depends on, and markers still in the test's hands are freed
// before the next row. The document is made current after the text is built and is withdrawn
// before the base fixture is torn down.
class SelectionTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        MakeTextWith(Ch("0123456789"), 2);
        g_eng.pDocCur = &g_eng.doc;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.pDocCur = nullptr;
        TextTest::TearDown();
    }
};

TEST_F(SelectionTest, OneLevelEndsAndTheLastReturnsTidiesAndLowersTheRefreshCount)
{
    struct ROW {
        const char* name;
        BYTE bMoveFlags, cDepth;
        bool bMark;
        BYTE fEndPending, fOpenedRefresh;
        WORD wSelection;
        BYTE cDepthAfter;
        bool bReturned;
        bool bEnded;               // the selection was ended
        BYTE cRefreshAfter;
    } rows[] = {
        {"held open: nothing", 0x02, 1, true, 1, 1, 1, 1, false, false, 1},
        {"an inner level only lowers the depth", 0, 2, true, 1, 1, 1, 1, false, false, 1},
        {"the last level", 0, 1, true, 1, 1, 1, 0, true, true, 0},
        {"no selection: no housekeeping", 0, 1, true, 1, 1, 0, 0, true, false, 0},
        {"no end pending", 0, 1, true, 0, 1, 1, 0, true, false, 0},
        {"a count it did not open stays", 0, 1, true, 1, 0, 1, 0, true, true, 1},
        {"depth 0 and no place", 0, 0, false, 1, 0, 1, 0, false, true, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Moving back by the current offset reaches 0 wherever the last row ended. The marker then
        // goes at 2 and the cursor stops at 2 + 5 = 7, so the final offset tells a return from no
        // return.
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        EngTextMoveForward(2);
        const BYTE hMark = row.bMark ? EngMarkHere() : kEngMarkNone;
        EngTextMoveForward(5);
        EngSeamCallsClear();
        g_eng.selBracket = {row.bMoveFlags, row.cDepth, hMark, row.fEndPending, row.fOpenedRefresh};
        g_eng.doc.wSelection = row.wSelection;
        // The count starts at 1, so a level that opened the refresh leaves 0 and one that did not
        // leaves 1.
        g_eng.cRefreshHold = 1;
        AppEndModalState();
        EXPECT_EQ(g_eng.selBracket.cDepth, row.cDepthAfter);
        EXPECT_EQ(EngTextCursorOffset(), row.bReturned ? 2u : 7u);
        if (row.bEnded) {
            EXPECT_EQ(g_eng.doc.wSelection, 0) << "the end of the selection clears its kind";
        } else {
            EXPECT_EQ(g_eng.doc.wSelection, row.wSelection);
        }
        EXPECT_EQ(g_eng.cRefreshHold, row.cRefreshAfter);
        // After a return the routine has given up the marker. Otherwise a real marker still
        // belongs to the test, which must free it.
        if (row.bReturned || !row.bMark) {
            EXPECT_EQ(g_eng.selBracket.hReturnMark, kEngMarkNone) << "the place is forgotten";
            EXPECT_EQ(g_eng.selBracket.fEndPending, 0);
        } else {
            EngMarkFree(hMark);
        }
    }
}

TEST_F(SelectionTest, TheEndsComeInDocumentOrder)
{
    struct ROW {
        const char* name;
        DWORD dwCursorAt, dwAnchorAt;
        bool bCursorLater;
    } rows[] = {
        {"cursor after the anchor", 8, 3, true},
        {"cursor before the anchor", 1, 9, false},
        {"both at one place: the cursor counts as later", 4, 4, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        EngTextMoveForward(row.dwCursorAt);
        const BYTE hCursor = EngMarkHere();
        // The cursor stands at the first marker now, so it goes back to 0 before the anchor's
        // offset is counted.
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        EngTextMoveForward(row.dwAnchorAt);
        const BYTE hAnchor = EngMarkHere();
        g_eng.doc.hSavedInsertMark = hCursor;
        g_eng.doc.hSelAnchor = hAnchor;
        g_eng.doc.wSelection = 1;
        BYTE bLater = 0xEE;
        BYTE bEarlier = 0xEE;
        EXPECT_EQ(AppSelectionEndsOrdered(&bLater, &bEarlier), &bEarlier);
        EXPECT_EQ(bLater, row.bCursorLater ? hCursor : hAnchor);
        EXPECT_EQ(bEarlier, row.bCursorLater ? hAnchor : hCursor);
        EngMarkFree(hCursor);
        EngMarkFree(hAnchor);
    }
    // The marker fields still hold the last row's freed handles, so the selection kind alone must
    // stop the routine from using them. It still returns its second argument.
    g_eng.doc.wSelection = 0;
    BYTE bLater = 0xEE;
    BYTE bEarlier = 0xEE;
    EXPECT_EQ(AppSelectionEndsOrdered(&bLater, &bEarlier), &bEarlier);
    EXPECT_EQ(bLater, 0xEE) << "nothing written without a selection";
    EXPECT_EQ(bEarlier, 0xEE);
}

} // namespace
