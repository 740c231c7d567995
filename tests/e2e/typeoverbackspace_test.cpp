// typeoverbackspace_test.cpp: Backspace while typing over. The character it takes out leaves a
// space in its place, so the text after it stays where it stood and what is typed next goes over
// that space; inserting, Backspace closes the gap as always.
#include "e2etest.h"

#include "engine/engstate.h"

#include <string>

namespace {

class TypeoverBackspace : public EndToEnd {
protected:
    // The visible text with its soft spaces as spaces and the other codes left out.
    static std::string SpacedText();
};

std::string TypeoverBackspace::SpacedText()
{
    std::string s;
    for (BYTE b : Visible(g_eng.hDocCurrent)) {
        if (b == 0x80)
            s += ' ';
        else if (b >= 0x20 && b < 0x7F)
            s += char(b);
    }
    return s;
}

TEST_F(TypeoverBackspace, TheDeletedCharacterLeavesASpaceAndTheTextAfterItStays)
{
    struct ROW {
        const char* pszName;
        bool fTypeover;
        int cLeft;               // moves left from the end before the Backspace
        const char* pszAfter;    // the text after the Backspace
        const char* pszTyped;    // then typed
        const char* pszFinal;
    } rows[] = {
        {"typing over, inside the text", true, 2, "ab de", "X", "abXde"},
        {"typing over, at the end of the text: no space", true, 0, "abcd", "X", "abcdX"},
        {"inserting", false, 2, "abde", "X", "abXde"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_EQ(Command("SelectAll"), 0);
        ASSERT_EQ(Command("DeleteCharNext"), 0);
        ASSERT_EQ(Typed("abcde"), 0);
        for (int i = 0; i < row.cLeft; ++i)
            ASSERT_EQ(Command("PosCharPrevious"), 0);
        if (row.fTypeover) {
            ASSERT_EQ(Command("TypeoverKey"), 0);
            ASSERT_NE(g_eng.doc.bTypeover & kEngTypeoverOn, 0);
        }
        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
        EXPECT_EQ(SpacedText(), row.pszAfter);
        ASSERT_EQ(Typed(row.pszTyped), 0);
        EXPECT_EQ(SpacedText(), row.pszFinal);
        if (row.fTypeover)
            ASSERT_EQ(Command("TypeoverKey"), 0);
        ASSERT_EQ(g_eng.doc.bTypeover & kEngTypeoverOn, 0);
    }
}

}  // namespace
