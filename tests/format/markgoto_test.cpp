// markgoto_test.cpp: moving to a marker code by code (to an edge of a code that holds it, to the
// end or top for a marker beyond the text), flag 0x08, the text switch, the single-code steps
// and deletion after the cursor.
#include "engine/texttest.h"

#include "engine/codes.h"
#include "engine/markers.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "engine/textdelete.h"

namespace {

class MarkGoto : public TextTest {
protected:
    // "abc", a 14-byte variable-length code at 3..16, "de", then 3,000 characters.
    void SetUp() override
    {
        TextTest::SetUp();
        const BYTE abData[4] = {1, 2, 3, 4};
        VARCODEDEF def{kGroupFormat, 0x10, 0};
        def.pData = abData;
        def.cbData = 4;
        const BYTES code = EngVarCodeMake(def);
        m_text = {'a', 'b', 'c'};
        m_text.insert(m_text.end(), code.begin(), code.end());
        m_text.insert(m_text.end(), {'d', 'e'});
        const BYTES rest = Pattern(3000);
        m_text.insert(m_text.end(), rest.begin(), rest.end());
        MakeTextWith(m_text, 0, 2048, 8192);
    }
    // A marker whose distance says it lies at dwOffset.
    BYTE MarkAt(DWORD dwOffset)
    {
        const BYTE h = EngMarkSave();
        EngMarkSlot(h)->dwDist = DWORD(m_text.size()) - dwOffset;
        return h;
    }
    DWORD MarkOffset(BYTE h) { return DWORD(m_text.size()) - EngMarkSlot(h)->dwDist; }
    BYTES m_text;
};

TEST_F(MarkGoto, MovesToTheMarkerOrTheNearerEdgeOfItsCode)
{
    struct ROW {
        const char* name;
        DWORD dwFrom, dwMark;
        DWORD dwCursor;   // where the cursor and the marker end
    } rows[] = {
        {"forward over codes", 0, 2500, 2500},
        {"backward over codes", 2900, 1, 1},
        {"inside a code, nearer its start, coming forward", 0, 5, 3},
        {"inside a code, nearer its end, coming forward", 0, 12, 17},
        {"inside a code, tie goes to its start", 0, 10, 3},
        {"inside a code, nearer its end, coming back", 2000, 15, 17},
        {"inside a code, nearer its start, coming back", 2000, 4, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        EngTextMoveForwardLong(LONG(row.dwFrom));
        const BYTE h = MarkAt(row.dwMark);
        EngMarkGoto(h);
        EXPECT_EQ(EngTextCursorOffset(), row.dwCursor);
        EXPECT_EQ(MarkOffset(h), row.dwCursor);
        EngMarkFree(h);
    }
    EXPECT_EQ(Text(), m_text);
}

TEST_F(MarkGoto, AMarkerBeyondTheTextComesToTheTop)
{
    EngTextMoveForward(100);
    const BYTE h = EngMarkSave();
    EngMarkSlot(h)->dwDist = DWORD(m_text.size()) + 40;   // 40 bytes before the top
    EngMarkGoto(h);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(EngMarkSlot(h)->dwDist, DWORD(m_text.size()));
}

TEST_F(MarkGoto, OtherTextsFreeSlotsAndFlag8)
{
    const BYTE h = MarkAt(50);
    EngMarkSlot(h)->wTextId = 12;   // a sub-document's text: cannot be made current yet
    EngMarkGoto(h);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EngMarkGoto(kEngMarkNone);
    EngMarkGoto(0);

    const BYTE hMain = MarkAt(60);
    ENGMARK* pSlot = EngMarkSetFlag8(hMain);
    ASSERT_EQ(pSlot, EngMarkSlot(hMain));
    EXPECT_NE(pSlot->bFlags & kEngMarkReselect, 0);
    EngMarkGoto(hMain);   // the main text is re-selected and the move goes on
    EXPECT_EQ(EngTextCursorOffset(), 60u);
    EXPECT_EQ(EngMarkSetFlag8(kEngMarkNone), nullptr);
    EngMarkReturn(hMain);
    EXPECT_EQ(EngMarkSlot(hMain), nullptr);
}

TEST_F(MarkGoto, SingleCodeStepsAnswerCodeWords)
{
    EXPECT_EQ(FmtCodeAdvance(), 'a');
    EngTextMoveForward(2);
    EXPECT_EQ(FmtCodeAdvance(), 0x10D4);
    EXPECT_EQ(EngTextCursorOffset(), 17u);
    EXPECT_EQ(FmtCodeRetreat(), 0x10D4);   // the code now after the cursor
    EXPECT_EQ(EngTextCursorOffset(), 3u);
    EngTextMoveBack(3);
    g_eng.bAtEnd = 0;
    EXPECT_EQ(FmtCodeRetreat(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EngTextMoveForwardLong(LONG(m_text.size()));
    EXPECT_EQ(FmtCodeAdvance(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
}

TEST_F(MarkGoto, DeletingAfterTheCursorMovesMarkersOnlyFromBeforeAndInside)
{
    EngTextMoveForward(100);
    const BYTE hBefore = MarkAt(40);
    const BYTE hInside = MarkAt(105);
    const BYTE hAfter = MarkAt(300);
    const BYTE hPinned = MarkAt(105);
    EngMarkSlot(hPinned)->bFlags |= kEngMarkSuspended;
    const DWORD dwPinned = EngMarkSlot(hPinned)->dwDist;
    EngDeleteBytes(0x10000 + 20);   // a 16-bit count: 20
    m_text.erase(m_text.begin() + 100, m_text.begin() + 120);
    EXPECT_EQ(Text(), m_text);
    EXPECT_EQ(MarkOffset(hBefore), 40u);
    EXPECT_EQ(MarkOffset(hInside), 100u);
    EXPECT_EQ(MarkOffset(hAfter), 280u);
    EXPECT_EQ(EngMarkSlot(hPinned)->dwDist, dwPinned);
    EngTextMoveForwardLong(LONG(m_text.size()));
    EngDeleteBytes(5);   // nothing after the cursor
    EXPECT_EQ(Text(), m_text);
}

}  // namespace
