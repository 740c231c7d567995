// nostyle_test.cpp: "no style" (the style box's None entry, QuickFormat with no style) takes a
// paragraph's style off rather than writing a code that names no style.
#include "e2etest.h"

#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "support/stylecodesintext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A heading on the first paragraph, then "no style" with the cursor in its paragraph (at its end
// or its start) or in the plain paragraph below: the heading is taken off (Undo brings it back) or
// the plain paragraph is left as it is, and the heading above stays. Before, a style on code naming
// no style went in.
struct NoStyleCase {
    const char* name;
    const char* pszTyped;   // "|" a return; the heading goes on the first paragraph
    const char* pszMove;    // where the cursor goes before "no style"
    bool fTakenOff;         // the heading's code goes
};

void PrintTo(const NoStyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoStyleInParagraph : public EndToEnd, public ::testing::WithParamInterface<NoStyleCase> {
protected:
    // The packets the style on codes of the text a reader sees name, in text order.
    static std::vector<WORD> StylesOn() { return TestStylesOnInVisibleText(Visible(g_eng.hDocCurrent)); }
};

TEST_P(NoStyleInParagraph, TakesTheParagraphsStyleOffAndWritesNoEmptyCode)
{
    const NoStyleCase& c = GetParam();
    ASSERT_EQ(Typed("Head"), 0);
    ASSERT_EQ(Command("StyleSystemOn", {68}), 0);
    const WORD wHeading = EngSystemStyleId(68);
    ASSERT_NE(wHeading, 0);
    ASSERT_EQ(Typed(c.pszTyped), 0);
    FormatDocument();
    ASSERT_EQ(StylesOn(), std::vector<WORD>{wHeading});
    ASSERT_EQ(Command(c.pszMove), 0);
    ASSERT_EQ(Command("StyleSystemOn", {0}), 0);
    FormatDocument();
    const std::vector<WORD> ids = StylesOn();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), WORD(0)), 0) << "no style code names no style";
    if (c.fTakenOff)
        EXPECT_TRUE(ids.empty()) << "the heading is taken off its paragraph";
    else
        EXPECT_EQ(ids, std::vector<WORD>{wHeading}) << "the heading above stays";
    EXPECT_NE(VisibleLetters().find(c.fTakenOff ? "Head" : "HeadBody"), std::string::npos) << "the text stays";
    if (c.fTakenOff) {
        ASSERT_EQ(Command("Undo"), 0);
        FormatDocument();
        EXPECT_EQ(StylesOn(), std::vector<WORD>{wHeading}) << "Undo brings the heading back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, NoStyleInParagraph,
    ::testing::Values(NoStyleCase{"AtTheHeadingsEnd", "", "PosDocBottom", true},
                      NoStyleCase{"AtTheHeadingsStart", "", "PosDocTop", true},
                      NoStyleCase{"InThePlainParagraphBelow", "|Body", "PosDocBottom", false}),
    [](const ::testing::TestParamInfo<NoStyleCase>& info) { return std::string(info.param.name); });

}  // namespace
