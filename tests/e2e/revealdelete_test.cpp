// revealdelete_test.cpp: a paired attribute code deleted with the codes shown goes with its
// partner, whether Delete stands before it or Backspace after it, and the text between them loses
// the attribute; Undo brings the pair back.
#include "e2etest.h"

#include "bars/propbar/droplists.h"
#include "codes/revealpane.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/textstore.h"

#include <string>

namespace revealdelete_e2e {

constexpr BYTE kAttrOn = 0xF2;
constexpr BYTE kAttrOff = 0xF3;
constexpr BYTE kBold = 12;

// The visible text (the runs kept for undo left out), each bold code as "[B" or "B]" and every
// other code as "#".
std::string Shown()
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    std::string s;
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial)) {
            nKept += bKind == kEngBrOpen ? 1 : bKind == kEngBrClose ? -1 : 0;
        } else if (nKept == 0) {
            const WORD w = EngCodePeek();
            const BYTE bLead = BYTE(w & 0xFF);
            if ((bLead == kAttrOn || bLead == kAttrOff) && ((w >> 8) & 0x3F) == kBold)
                s += bLead == kAttrOn ? "[B" : "B]";
            else if (w > 0x20 && w < 0x7F)
                s += char(w);
            else
                s += '#';
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return s;
}

// The offset of the first visible code that the test accepts; the text's length when there is
// none.
template <class Test>
DWORD OffsetOf(Test test)
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    DWORD dwFound = EngTextLength();
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial)) {
            nKept += bKind == kEngBrOpen ? 1 : bKind == kEngBrClose ? -1 : 0;
        } else if (nKept == 0 && test(EngCodePeek())) {
            dwFound = EngTextCursorOffset();
            break;
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return dwFound;
}
// The bold code with that lead byte, on or off.
DWORD OffsetOfBold(BYTE bLead)
{
    return OffsetOf([bLead](WORD w) { return BYTE(w & 0xFF) == bLead && ((w >> 8) & 0x3F) == kBold; });
}

// Whether bold is marked on the property bar's attribute list with the cursor at dwOffset: the
// attribute the formatter finds in force there.
bool BoldAt(DWORD dwOffset)
{
    if (RvcMoveCursorTo(dwOffset) != 1)
        return false;
    BOOL afMarks[18] = {};
    BarAttributeMarks(afMarks);
    return afMarks[1] != FALSE;   // entry 1: bold
}

// How the code is deleted: from where the cursor is put, with which command.
struct DeleteCase {
    const char* name;
    BYTE bLead;          // the bold code the cursor is put at: its start or its end
    bool fAfter;         // the cursor goes just after the code instead of before it
    const char* pszCommand;
    WORD wNumber;        // sent by number when there is no name
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

// "a", bold on, "bold", bold off, "c", typed as the keys do it with the codes shown as the
// reveal-codes pane shows them.
class RevealDelete : public EndToEnd, public ::testing::WithParamInterface<DeleteCase> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_NE(g_eng.pView, nullptr);
        g_eng.pView->bShowCodes = 1;
        ASSERT_EQ(Typed("a"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Typed("bold"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Typed("c"), 0);
        ASSERT_EQ(Shown(), "a[BboldB]c");
    }
    // The offset of the 'l' of "bold".
    static DWORD InsideBold() { return OffsetOf([](WORD w) { return w == 'l'; }); }
};

TEST_P(RevealDelete, OneBoldCodeDeletedTakesItsPartnerAndUndoBringsBothBack)
{
    const DeleteCase& c = GetParam();
    ASSERT_TRUE(BoldAt(InsideBold())) << "bold before";
    DWORD dwAt = OffsetOfBold(c.bLead);
    ASSERT_LT(dwAt, EngTextLength());
    if (c.fAfter)
        dwAt += 3;   // an attribute code's three bytes
    ASSERT_EQ(RvcMoveCursorTo(dwAt), 1);
    if (c.pszCommand != nullptr)
        ASSERT_EQ(Command(c.pszCommand), 0);
    else
        ASSERT_EQ(TestSendCommandNumber(c.wNumber), 0);
    EXPECT_EQ(Shown(), "aboldc") << "both bold codes went, the text stays";
    EXPECT_FALSE(BoldAt(InsideBold())) << "the text between them is no longer bold";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Shown(), "a[BboldB]c") << "Undo brings the pair back";
    EXPECT_TRUE(BoldAt(InsideBold())) << "bold again";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealDelete,
    ::testing::Values(DeleteCase{"DeleteOnTheStartCode", kAttrOn, false, "DeleteCharNext", 0},
                      DeleteCase{"BackspaceAfterTheStartCode", kAttrOn, true, "DeleteCharPrevious", 0},
                      DeleteCase{"DeleteOnTheEndCode", kAttrOff, false, "DeleteCharNext", 0},
                      DeleteCase{"BackspaceAfterTheEndCode", kAttrOff, true, "DeleteCharPrevious", 0},
                      // What a code dragged out of the pane sends, the cursor before the code.
                      DeleteCase{"DroppedOutsideThePane", kAttrOn, false, nullptr, 0x0044}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace revealdelete_e2e
