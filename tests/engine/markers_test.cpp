// markers_test.cpp: the marker table's chains, how markers follow insertions and deletions in
// both modes, and the operations on handles that are free or out of range.
#include "engine/texttest.h"

#include "engine/markers.h"
#include "engine/textdelete.h"

#include <cstring>

namespace {

class Markers : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        MakeTextWith(Pattern(1000), 500);
    }
    static bool TableIs(const ENGMARKTABLE& want)
    {
        return std::memcmp(&g_eng.pfx.marks, &want, sizeof want) == 0;
    }
};

TEST_F(Markers, SixtyThreeSlotsFromAStackOfFreeHandles)
{
    for (BYTE h = 1; h <= 63; ++h)
        ASSERT_EQ(EngMarkSave(), h);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 63);
    const ENGMARKTABLE full = g_eng.pfx.marks;
    EXPECT_EQ(EngMarkSave(), kEngMarkNone);
    EXPECT_EQ(EngMarkSaveBefore(), kEngMarkNone);
    EXPECT_EQ(EngMarkCopy(5), kEngMarkNone);
    EXPECT_TRUE(TableIs(full));
    EXPECT_EQ(g_eng.cMarksHighest, 63);

    EngMarkFree(17);
    EngMarkFree(40);
    EXPECT_EQ(EngMarkSave(), 40);   // the slot freed last comes first
    EXPECT_EQ(EngMarkHere(), 17);
    EngMarkFree(17);
    EngMarkFree(17);                // already free: nothing
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 62);
    for (BYTE h = 1; h <= 63; ++h)
        EngMarkFree(h);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    EXPECT_EQ(g_eng.pfx.marks.bUsedHead, 0);
    EXPECT_EQ(g_eng.cMarksHighest, 63);   // the highest count stays
}

TEST_F(Markers, InsertionsAtAMarkerFollowItsGravity)
{
    struct ROW {
        const char* name;
        bool bGravity;
        bool bReserve;    // EngReserveBytes, else EngMarksShiftForInsert
        int nCompare;     // the marker against the cursor afterwards
        DWORD dwOffset;   // the marker's text offset afterwards (inserted 3 at 500)
    } rows[] = {
        {"plain, text after the cursor", false, false, 2, 500},
        {"plain, text before the cursor", false, true, 1, 500},
        {"gravity, text after the cursor", true, false, 4, 503},
        {"gravity, text before the cursor", true, true, 2, 503},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(Pattern(1000), 500);
        const BYTE h = EngMarkSave();
        if (row.bGravity) {
            EXPECT_EQ(EngMarkSetGravity(h), kEngMarkInUse | kEngMarkFollows);
        }
        EXPECT_EQ(EngMarkCompare(h), 2);
        ASSERT_EQ(row.bReserve ? EngReserveBytes(3) : EngMarksShiftForInsert(3), 0);
        EXPECT_EQ(EngMarkCompare(h), row.nCompare);
        EXPECT_EQ(EngTextLength() - EngMarkSlot(h)->dwDist, row.dwOffset);
        EngMarkFree(h);
    }
    const BYTE hBefore = EngMarkSaveBefore();
    EXPECT_EQ(EngMarkClearBefore(hBefore), kEngMarkInUse);
    EXPECT_EQ(EngMarkClearBefore(kEngMarkNone), 0);
    EXPECT_EQ(EngMarkSetGravity(kEngMarkNone), 0);
}

TEST_F(Markers, CompareKnowsOtherTextsAndNoMarker)
{
    const BYTE h = EngMarkSave();
    EngMarkSlot(h)->wTextId = 7;
    EXPECT_EQ(EngMarkCompare(h), 0);
    EXPECT_EQ(EngMarkCompare(kEngMarkNone), 2);
    EXPECT_EQ(EngMarkCompare(200), 2);
    const BYTE hFreed = EngMarkSave();
    EngTextMoveForward(10);
    EngMarkFree(hFreed);
    EXPECT_EQ(EngMarkCompare(hFreed), 2);   // stale slot data counts as no marker
    // A marker of another text does not follow edits of this one.
    const DWORD dwOther = EngMarkSlot(h)->dwDist;
    EngTextMoveBack(20);
    ASSERT_EQ(EngReserveBytes(5), 0);
    EXPECT_EQ(EngMarkSlot(h)->dwDist, dwOther);
}

TEST_F(Markers, DeletionsPullMarkersToTheCursorAndFreeNone)
{
    // Markers at 490 (12 before the cursor after the move), 498 (4 before), 505 and 520.
    EngTextMoveBack(10);
    const BYTE hFar = EngMarkSave();
    EngTextMoveForward(8);
    const BYTE hNear = EngMarkSave();
    EngTextMoveForward(7);
    const BYTE hInside = EngMarkSave();
    EngTextMoveForward(15);
    const BYTE hAfter = EngMarkSave();
    const BYTE hSuspended = EngMarkCopy(hFar);
    EngMarkSlot(hSuspended)->bFlags |= kEngMarkSuspended;
    EngTextMoveBackLong(18);   // the cursor at 502
    const BYTE cInUse = g_eng.pfx.marks.cInUse;
    auto fOffset = [](BYTE h) { return EngTextLength() - EngMarkSlot(h)->dwDist; };

    EngDeleteBytes(10);   // 502..511 go: 505 comes to the cursor
    EXPECT_EQ(fOffset(hInside), 502u);
    EXPECT_EQ(fOffset(hAfter), 510u);
    EXPECT_EQ(fOffset(hNear), 498u);

    EXPECT_EQ(EngRemoveBytesBefore(10), 10u);   // 492..501 go
    EXPECT_EQ(EngTextCursorOffset(), 492u);
    EXPECT_EQ(fOffset(hNear), 492u);             // 4 before the cursor: to the cursor
    EXPECT_EQ(fOffset(hFar), 490u);              // 12 before: keeps its place
    EXPECT_EQ(fOffset(hInside), 492u);
    EXPECT_EQ(fOffset(hAfter), 500u);
    const DWORD dwSuspended = EngMarkSlot(hSuspended)->dwDist;
    EngInsertByte('x');
    EXPECT_EQ(EngMarkSlot(hSuspended)->dwDist, dwSuspended);   // suspended: never adjusted
    EXPECT_EQ(EngRemoveBytesBefore(0), 0u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cInUse);
}

TEST_F(Markers, FrozenSidesKeepAMarkerAheadOfAForwardRewrite)
{
    // The filter takes "ab" from after the cursor and puts "AB" back before it; the marker lay
    // between b and c.
    struct ROW {
        const char* name;
        bool bFrozen;
        DWORD dwOffset;   // where the marker ends up
    } rows[] = {
        {"normal mode: ends before the rewritten byte", false, 1},
        {"frozen sides: stays after it", true, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngMarkTableInit(&g_eng.pfx.marks);
        MakeTextWith({'a', 'b', 'c', 'd'}, 2);
        const BYTE h = EngMarkSave();
        EngTextMoveBack(2);
        if (row.bFrozen) {
            EXPECT_EQ(EngMarkFreezeSides(), 4u);
            EXPECT_NE(EngMarkSlot(h)->bFlags & kEngMarkFollowsFrozen, 0);
        }
        for (int i = 0; i < 2; ++i) {
            const BYTE b = EngTextGetByte();
            EngPutCodeByte(BYTE(b - 0x20));
        }
        EngMarkThawSides();
        EXPECT_EQ(g_eng.pfx.marks.bMode & kEngMarkModeFrozen, 0);
        EXPECT_EQ(Text(), (BYTES{'A', 'B', 'c', 'd'}));
        EXPECT_EQ(EngTextLength() - EngMarkSlot(h)->dwDist, row.dwOffset);
    }
    // A marker before the cursor has its frozen bit cleared.
    MakeTextWith({'a', 'b', 'c', 'd'}, 3);
    const BYTE hEarlier = EngMarkCopy(1);
    EngMarkSlot(hEarlier)->bFlags |= kEngMarkFollowsFrozen;
    EngMarkFreezeSides();
    EXPECT_EQ(EngMarkSlot(hEarlier)->bFlags & kEngMarkFollowsFrozen, 0);
}

TEST_F(Markers, FreedHandlesAndNoMarkerChangeNothing)
{
    const BYTE h = EngMarkSave();
    EngTextMoveForward(100);
    const BYTE hKeep = EngMarkSave();
    EngMarkFree(h);
    const ENGMARKTABLE before = g_eng.pfx.marks;
    const DWORD dwCursor = EngTextCursorOffset();
    struct ROW {
        const char* name;
        BYTE h;
    } rows[] = {{"freed", h}, {"no marker", kEngMarkNone}, {"out of range", 99}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngMarkReturn(row.h);
        EngMarkSeek(row.h);
        EngMarkSeekFree(row.h);
        EngMarkUpdate(row.h);
        EngMarkSetFlag40(row.h);
        EXPECT_EQ(EngMarkCopy(row.h), kEngMarkNone);
        EXPECT_EQ(EngMarkSlot(row.h), nullptr);
        EXPECT_EQ(EngTextCursorOffset(), dwCursor);
        EXPECT_TRUE(TableIs(before));
    }
    (void)hKeep;
}

TEST_F(Markers, SeekCopyUpdateAndFlags)
{
    const BYTE h = EngMarkSave();   // at 500
    EngTextMoveForward(250);
    EngMarkSeek(h);
    EXPECT_EQ(EngTextCursorOffset(), 500u);
    EngTextMoveBackLong(300);
    EngMarkSeek(h);
    EXPECT_EQ(EngTextCursorOffset(), 500u);

    EngMarkSetFlag40(h);
    const BYTE hCopy = EngMarkCopy(h);
    ASSERT_NE(hCopy, kEngMarkNone);
    EXPECT_EQ(EngMarkSlot(hCopy)->bFlags, kEngMarkInUse | kEngMarkFound);
    EXPECT_EQ(EngMarkSlot(hCopy)->dwDist, EngMarkSlot(h)->dwDist);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 2);

    EngTextMoveForward(40);
    EngMarkUpdate(hCopy);
    EXPECT_EQ(EngMarkCompare(hCopy), 2);
    EngMarkSeekFree(h);
    EXPECT_EQ(EngTextCursorOffset(), 500u);
    EXPECT_EQ(EngMarkSlot(h), nullptr);

    // A marker of a text that cannot be made current is not moved to.
    EngMarkSlot(hCopy)->wTextId = 3;
    EngMarkSeek(hCopy);
    EXPECT_EQ(EngTextCursorOffset(), 500u);
}

}  // namespace
