// attrselect_test.cpp: an attribute given over a selection keeps the selection as it was: the
// insertion point stays at its own end of it, whichever way the selection was made, so the
// selection still covers the text it covered (and the next command acts on all of it).
#include "e2etest.h"

#include "engine/engstate.h"
#include "display/lines/dspline.h"
#include "format/cursorx.h"

#include <string>
#include <vector>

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

namespace attrselect_e2e {

class AttrLines : public EndToEnd {
protected:
    // The right end of each drawn line's ink on the first page, in document units from the
    // page's left. With fEachAlone each line is drawn by itself, as a repaint of its band
    // draws it: it starts in the attributes its record says are in force at its start.
    std::vector<LONG> InkEnds(bool fEachAlone);
};

std::vector<LONG> AttrLines::InkEnds(bool fEachAlone)
{
    std::vector<LONG> v;
    for (const LINEINK& l : FirstPageLineInk(fEachAlone, /*fSkipGuides=*/true))
        if (l.bInk)
            v.push_back(l.right);
    return v;
}

// Bold given over a selection of two lines, made from the first line's start with Shift+Down
// and Shift+End: both lines are drawn bold at once, the last one too.
TEST_F(AttrLines, BoldOverTwoLinesShowsOnBothAtOnce)
{
    ASSERT_EQ(Typed("Shopping list|Apples and pears|Bread|"), 0);
    const std::vector<LONG> before = InkEnds(true);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    ASSERT_EQ(Command("SelectLineDown"), 0);
    ASSERT_EQ(Command("SelectLineEnd"), 0);
    ASSERT_EQ(Command("BoldKey"), 0);
    const std::vector<LONG> shown = InkEnds(true);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], before[0]);
    EXPECT_GT(shown[1], before[1]) << "the first selected line is bold";
    EXPECT_GT(shown[2], before[2]) << "the last selected line is bold";
    FormatDocument();
    EXPECT_EQ(InkEnds(true), shown) << "the screen showed what a fresh layout shows";
}

// Italic over two lines selected backwards, from the last line's end: the walk to the far end
// of the selection and back keeps the layout lists in step, so every line keeps its record (the
// lines after the selection were laid out into the records before theirs and vanished).
TEST_F(AttrLines, ItalicOverTwoLinesSelectedBackwardsKeepsEveryLine)
{
    ASSERT_EQ(Typed("Shopping list|Apples and pears|Bread|"), 0);
    const std::vector<LONG> before = InkEnds(true);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosLineEnd"), 0);
    ASSERT_EQ(Command("SelectLineUp"), 0);
    ASSERT_EQ(Command("SelectLineBegin"), 0);
    ASSERT_EQ(Command("FontItalicToggle"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    const std::vector<LONG> shown = InkEnds(true);
    ASSERT_EQ(shown.size(), 3u) << "no line lost its place";
    FormatDocument();
    EXPECT_EQ(InkEnds(true), shown) << "the screen showed what a fresh layout shows";
}

}  // namespace attrselect_e2e
