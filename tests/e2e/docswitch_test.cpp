// docswitch_test.cpp: going back to a document after another one was current, or after another
// one was closed: the insertion point's place on its line is the document's own, whatever the
// other document's line left in the formatter's running state.
#include "e2etest.h"

#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "format/cursorx.h"
#include "format/editsupport.h"
#include "format/fonts/editcontext.h"
#include "graphics/editmode.h"

namespace docswitch {

class DocSwitch : public EndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(DocSwitch, TheCursorsPlaceComesBackWithItsDocument)
{
    const bool fClose = GetParam();
    ASSERT_EQ(Typed("Hello world here."), 0);
    FormatDocument();
    DOCSTATE* hFirst = g_eng.hDocCurrent;
    const LONG xFirst = FmtCursorX();
    ASSERT_GT(xFirst, 1200);
    DOCSTATE* hOther = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_EQ(Typed(fClose ? "" : "Other"), 0);
    FormatDocument();
    ASSERT_NE(FmtCursorX(), xFirst);
    if (fClose) {
        Forget(hOther);
        EngReleaseDocument(hOther);
    }
    ASSERT_NE(EngSelectDocument(hFirst), nullptr);
    EXPECT_EQ(FmtCursorX(), xFirst);
    ASSERT_EQ(TestTypeText("X"), 0);
    EXPECT_GT(FmtCursorX(), xFirst);
    EXPECT_LT(FmtCursorX(), xFirst + 240) << "one letter further";
}

INSTANTIATE_TEST_SUITE_P(AfterAnother, DocSwitch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Closed" : "Current"; });

}  // namespace docswitch

namespace docswitch_box {

// A box made in one document and left under edit (its text typed and left) belongs to that
// document: in another document no box is current, selected or under edit, and Tab and the keys
// act on the text; back in the first document its box is under edit again, with the box's
// context, and the first key typed there ends its edit and types as in any text.
class DocSwitchBox : public EndToEnd {
protected:
    static WORD EditContext()
    {
        WORD wCode = 0;
        return FmtGetEditContext(&wCode);
    }
    static std::string Letters(DOCSTATE* hDoc) { return E2EBoxState(Visible(hDoc), 0).letters; }
};

constexpr WORD kMainContext = 0;
constexpr WORD kBoxContext = 3;

TEST_F(DocSwitchBox, EachDocumentKeepsItsOwnBox)
{
    DOCSTATE* hFirst = g_eng.hDocCurrent;
    ASSERT_EQ(Typed("First"), 0);
    DOCSTATE* hSecond = Create();
    ASSERT_NE(hSecond, nullptr);
    ASSERT_EQ(Typed("Second"), 0);
    ASSERT_NE(EngSelectDocument(hFirst), nullptr);
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_EQ(Typed("Inside"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(g_eng.hDocCurrent, hFirst);
    const BOXINST* pBox = BoxCurrentInstance();
    ASSERT_NE(pBox, nullptr);
    const WORD wNumber = BoxLists().wCurrentBox;
    ASSERT_NE(wNumber, 0);
    ASSERT_EQ(AppGraphicEditMode(), kGfxEditBox);

    // The second document: nothing of the first one's box.
    ASSERT_NE(EngSelectDocument(hSecond), nullptr);
    EXPECT_EQ(BoxCurrentInstance(), nullptr);
    EXPECT_EQ(BoxLists().wCurrentBox, 0);
    EXPECT_EQ(g_eng.pEditedBox, nullptr);
    EXPECT_EQ(g_eng.bBoxSelection, 0);
    EXPECT_EQ(AppGraphicEditMode(), kGfxEditNone);
    EXPECT_EQ(EditContext(), kMainContext);
    const size_t cBefore = Visible(hSecond).size();
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("X"), 0);
    EXPECT_EQ(Letters(hSecond), "SecondX");
    EXPECT_GT(Visible(hSecond).size(), cBefore + 1) << "the Tab went into the text";
    EXPECT_EQ(BoxCurrentInstance(), nullptr);

    // Back in the first document: its box is under edit again.
    ASSERT_NE(EngSelectDocument(hFirst), nullptr);
    EXPECT_EQ(BoxCurrentInstance(), pBox);
    EXPECT_EQ(BoxLists().wCurrentBox, wNumber);
    EXPECT_NE(g_eng.pEditedBox, nullptr);
    EXPECT_EQ(AppGraphicEditMode(), kGfxEditBox);
    EXPECT_EQ(EditContext(), kBoxContext);
    ASSERT_EQ(Typed("Y"), 0);
    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "the key ended the box's edit";
    EXPECT_EQ(g_eng.pEditedBox, nullptr);
    EXPECT_EQ(BoxLists().wCurrentBox, 0);
    EXPECT_EQ(AppGraphicEditMode(), kGfxEditNone);
    EXPECT_EQ(Letters(hFirst), "FirstY");
    EXPECT_EQ(E2EBoxState(Visible(hFirst), 0).cBoxCodes, 1) << "the box stays in the text";
}

}  // namespace docswitch_box
namespace docswitch_lines {

class DocSwitchLines : public EndToEnd {};

// Back in a document after another one whose insertion point stood lower down its page, a
// paragraph ended with a return and another typed after it stand one line apart: the line the
// return opens is the document's own next line, not the other document's.
TEST_F(DocSwitchLines, AParagraphTypedAfterASwitchStandsOnTheNextLine)
{
    ASSERT_EQ(Typed("First line."), 0);
    FormatDocument();
    DOCSTATE* hFirst = g_eng.hDocCurrent;
    const LONG yFirst = CaretNow().y;
    DOCSTATE* hOther = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_EQ(Typed("a|b|c|d|e|f|g|h|Low down."), 0);
    FormatDocument();
    ASSERT_GT(CaretNow().y, yFirst + 1200) << "the other document's insertion point stands lower";
    ASSERT_NE(EngSelectDocument(hFirst), nullptr);
    EXPECT_EQ(CaretNow().y, yFirst);
    ASSERT_EQ(Typed("|Next line."), 0);
    FormatDocument();
    const LONG yNext = CaretNow().y;
    EXPECT_GT(yNext, yFirst);
    EXPECT_LT(yNext, yFirst + 400) << "one line further down";
}

}  // namespace docswitch_lines
namespace docswitch_page {

class DocSwitchPage : public EndToEnd {};

// Back in a document whose insertion point stands on its second page, after another document
// was current or was closed, the page the insertion point is counted on (the status bar's page)
// is still the second: the formatter's page record in hand is the document's own, not its first.
TEST_F(DocSwitchPage, TheInsertionPointsPageComesBackWithItsDocument)
{
    ASSERT_EQ(Typed("Before the break"), 0);
    ASSERT_EQ(Command("HardPageBreak"), 0);
    ASSERT_EQ(Typed("On the second page"), 0);
    FormatDocument();
    DOCSTATE* hFirst = g_eng.hDocCurrent;
    ASSERT_EQ(FmtPageCounter(), 1) << "the insertion point stands on the second page";
    for (const bool fClose : {false, true}) {
        SCOPED_TRACE(fClose ? "the other closed" : "the other current");
        DOCSTATE* hOther = Create();
        ASSERT_NE(hOther, nullptr);
        ASSERT_EQ(Typed("Other"), 0);
        FormatDocument();
        if (fClose) {
            Forget(hOther);
            EngReleaseDocument(hOther);
        }
        ASSERT_NE(EngSelectDocument(hFirst), nullptr);
        EXPECT_EQ(FmtPageCounter(), 1);
        ASSERT_EQ(Command("PosCharPrevious"), 0);
        EXPECT_EQ(FmtPageCounter(), 1) << "after a move along the line";
    }
}

}  // namespace docswitch_page
