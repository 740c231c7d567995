// textaccess_test.cpp: a pointer to text before the cursor, in the window and in the front
// list, and exchanging two markers.
#include "engine/texttest.h"

#include "engine/textaccess.h"
#include "engine/markers.h"

namespace {

// Checks reads of text before the cursor and the exchange of marker positions. Both tests build a
// patterned text with a set cursor, then use the pointer lookup or the marker calls on it.
class TextAccess : public TextTest {};

TEST_F(TextAccess, PointersReachTextBeforeTheCursor)
{
    const BYTES text = Pattern(12000);
    MakeTextWith(text, 11000);
    // The front list holds offsets 0 to 4095 in two records, which the rows below rely on. From
    // 4095 the 2048 readable bytes run on past its end.
    ASSERT_EQ(m_pText->front.cRecords, 2u);
    struct ROW {
        const char* name;
        DWORD dwOffset;
        DWORD cbValid;   // bytes readable from the answer
    } rows[] = {
        {"in the window", 9000, 2000},
        {"in the front list", 100, 2048},
        {"the last front byte", 4095, 2048},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTE* p = EngTextPointerAt(row.dwOffset);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(BYTES(p, p + row.cbValid), BYTES(text.begin() + row.dwOffset, text.begin() + row.dwOffset + row.cbValid));
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(EngTextCursorOffset(), 11000u);
    }
    // The offset must be below the cursor; the cursor's own offset already gives null.
    EXPECT_EQ(EngTextPointerAt(11000), nullptr);
    EXPECT_EQ(EngTextPointerAt(50000), nullptr);
}

TEST_F(TextAccess, SwapExchangesTwoMarkersInUse)
{
    MakeTextWith(Pattern(100), 10);
    const BYTE hFirst = EngMarkSave();
    EngTextMoveForward(50);
    const BYTE hSecond = EngMarkSaveBefore();
    EngMarkSwap(hFirst, hSecond);
    // The answers have changed places: hFirst now stands for the spot saved after the move and
    // hSecond for the one saved at 10.
    EXPECT_EQ(EngMarkCompare(hFirst), 2);
    EXPECT_EQ(EngMarkSlot(hFirst)->bFlags, kEngMarkInUse | kEngMarkFollows);
    EXPECT_EQ(EngMarkCompare(hSecond), 1);
    EngMarkFree(hSecond);
    EngMarkSwap(hFirst, hSecond);   // one is free: nothing
    EXPECT_EQ(EngMarkCompare(hFirst), 2);
    EngMarkSwap(hFirst, kEngMarkNone);
    EXPECT_EQ(EngMarkCompare(hFirst), 2);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 1);
}

}  // namespace
