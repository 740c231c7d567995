// styleoff_test.cpp: a character style switched on at the cursor is ended by StyleOff, named or
// not, while the paragraph has it on before the cursor: its off code goes in at the cursor and the
// text typed after is outside the style; a style not on there is left alone.
#include "e2etest.h"

#include "core/token.h"
#include "engine/brackets.h"
#include "engine/deletion.h"
#include "engine/namedpackets.h"
#include "engine/textstore.h"
#include "support/stylecodesintext.h"

#include <string>
#include <vector>

namespace {

struct StyleOffCase {
    const char* name;
    const char* pszBefore;    // typed after the style is switched on, before StyleOff
    bool fNamed;              // StyleOff with the style's name, else without a name
    int cOff;                 // StyleOff sent this many times
    const char* pszText;      // the text after "c" is typed: "<" the on code, ">" the off code
};

// The present text as it reads: characters, "<" and ">" for style wId's on and off codes, "|" for
// a return; the codes kept for undo left out.
std::string Shape(WORD wId)
{
    std::string s;
    const DWORD dwHere = EngTextCursorOffset();
    int nKept = 0;
    for (EngTextMoveRawTo(0); !EngTextCursorAtEnd();) {
        const WORD w = EngCodePeek();
        BYTE bKind = 0;
        WORD wSerial = 0;
        VARCODEVIEW v{};
        if (BYTE(w) == 0xF1 && EngBracketAfter(&bKind, &wSerial))
            nKept += bKind == kEngBrOpen ? 1 : (bKind == kEngBrClose && nKept > 0 ? -1 : 0);
        else if (nKept != 0)
            ;
        else if (w >= 0x20 && w < 0x7F)
            s += char(w);
        else if (w == 0xCC)
            s += '|';
        else if ((w == kEngStyleOnCode || w == kEngStyleOffCode) && EngVarCodeAtCursor(&v) && v.nIds != 0 &&
                 WORD(v.pIds[0] | (v.pIds[1] << 8)) == wId)
            s += w == kEngStyleOnCode ? '<' : '>';
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return s;
}

void PrintTo(const StyleOffCase& c, std::ostream* os)
{
    *os << c.name;
}

class StyleOffAtCursor : public EndToEnd, public ::testing::WithParamInterface<StyleOffCase> {
protected:
    static int SendNamed(const char* pszCommand, const char16_t* pszStyle)
    {
        CQMToken t(TestCommandNumber(pszCommand));
        if (pszStyle != nullptr) {
            EXPECT_NE(t.SetParamCount(1), 0u);
            EXPECT_NE(t.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszStyle)), 0);
        }
        return t.Send();
    }
};

TEST_P(StyleOffAtCursor, EndsACharacterStyleOnBeforeTheCursor)
{
    const StyleOffCase& c = GetParam();
    CQMToken create(TestCommandNumber("StyleCreate"));
    ASSERT_NE(create.SetParamCount(2), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Em")), 0);
    ASSERT_NE(create.SetParamInteger(1, 2), 0);   // a character style
    ASSERT_EQ(create.Send(), 0);
    const WORD wEm = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Em"));
    ASSERT_NE(wEm, 0);
    ASSERT_EQ(Typed("a"), 0);
    ASSERT_EQ(SendNamed("StyleSystemOn", u"Em"), 0);
    ASSERT_EQ(Typed(c.pszBefore), 0);
    FormatDocument();
    for (int i = 0; i < c.cOff; ++i)
        ASSERT_EQ(SendNamed("StyleOff", c.fNamed ? u"Em" : nullptr), 0);
    ASSERT_EQ(Typed("c"), 0);
    EXPECT_EQ(Shape(wEm), c.pszText) << "one off code at most, however often sent, before the text typed after";
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StyleOffAtCursor,
    ::testing::Values(StyleOffCase{"Named", "b", true, 1, "a<b>c"}, StyleOffCase{"WithoutAName", "b", false, 1, "a<b>c"},
                      StyleOffCase{"SentTwice", "b", true, 2, "a<b>c"},
                      // A paragraph's style codes end with it: in the next paragraph it is not on.
                      StyleOffCase{"InTheNextParagraph", "b|", true, 1, "a<b|c"}),
    [](const ::testing::TestParamInfo<StyleOffCase>& info) { return std::string(info.param.name); });

}  // namespace
