// attrselect_test.cpp: an attribute given over a selection keeps the selection as it was: the
// insertion point stays at its own end of it, whichever way the selection was made, so the
// selection still covers the text it covered (and the next command acts on all of it).
#include "e2etest.h"

#include "engine/engstate.h"
#include "format/cursorx.h"

#include <string>

namespace attrselect_e2e {

struct AttrSelectCase {
    const char* name;
    bool bForward;
    const char* pszCommand;
    LONG lAttr;   // the attribute the command is given, -1 for none
};

class AttrSelect : public EndToEnd, public ::testing::WithParamInterface<AttrSelectCase> {};

// "Alpha " selected forwards (from the line's start) or backwards (from the next word's start),
// then an attribute command.
TEST_P(AttrSelect, TheSelectionStaysWhereItWasAndStillCoversItsText)
{
    const AttrSelectCase& r = GetParam();
    ASSERT_EQ(Typed("Alpha beta gamma delta"), 0);
    FormatDocument();
    ASSERT_EQ(Command("PosLineBegin"), 0);
    const LONG xStart = FmtCursorX();
    if (r.bForward) {
        ASSERT_EQ(Command("SelectWordNext"), 0);
    } else {
        ASSERT_EQ(Command("PosWordNext"), 0);
        ASSERT_GT(FmtCursorX(), xStart);
        ASSERT_EQ(Command("SelectWordPrevious"), 0);
        ASSERT_EQ(FmtCursorX(), xStart);
    }
    ASSERT_NE(g_eng.doc.wSelection, 0);
    const LONG xCursor = FmtCursorX();
    ASSERT_EQ(r.lAttr < 0 ? Command(r.pszCommand) : Command(r.pszCommand, {r.lAttr}), 0);
    EXPECT_NE(g_eng.doc.wSelection, 0) << "still selected";
    // The selected text's widths follow its new attribute: the insertion point stays at its end of
    // the selection, after the text when the selection was made forwards.
    if (r.bForward)
        EXPECT_GT(FmtCursorX(), xStart + (xCursor - xStart) / 2) << "the insertion point stays after the text";
    else
        EXPECT_EQ(FmtCursorX(), xCursor) << "the insertion point stays at the selection's start";
    ASSERT_EQ(Command("SelectDelete"), 0);
    EXPECT_EQ(VisibleLetters(), "betagammadelta") << "the selection still covers \"Alpha \"";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AttrSelect,
    ::testing::Values(AttrSelectCase{"ItalicKeyForwards", true, "FontItalicToggle", -1},
                      AttrSelectCase{"ItalicKeyBackwards", false, "FontItalicToggle", -1},
                      AttrSelectCase{"BoldOnForwards", true, "AttributeAppearanceOn", 12},
                      AttrSelectCase{"UnderlineToggleBackwards", false, "AttributeAppearanceToggle", 14}),
    [](const ::testing::TestParamInfo<AttrSelectCase>& i) { return std::string(i.param.name); });

}  // namespace attrselect_e2e
