// footnotefoot_test.cpp: a footnote typed after the body's words, seen at the page's foot: the
// note stands in the body above the bottom margin, below the body's text, with the separator line
// above it; the bottom margin keeps its place (its guide at the body's bottom, not across the
// note); a note deleted leaves the foot; a note shortened gives back its room.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"

namespace {

class FootnoteFoot : public EndToEnd {
protected:
    // Two words and a footnote after them, the insertion point back after the note's code, the
    // text laid out.
    void WordsAndNote()
    {
        ASSERT_EQ(Typed("Words one"), 0);
        ASSERT_EQ(Command("FootnoteCreate"), 0);
        ASSERT_EQ(Typed("First note."), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        FormatDocument();
    }
    // The ink drawn between the page's footnote zone's top and the body's bottom, the margins'
    // guide lines (which cross it) left out.
    long FootInk(const DSPPAGE& page)
    {
        const GUIDESOFF noGuides;
        m_pic->Draw(kVwViewPage);
        const VIEWSTATE& v = m_pic->View();
        const LONG x = v.draw.pageX + v.draw.pageLeft;
        const LONG y = v.draw.pageY + v.draw.pageTop;
        return m_pic->Ink(x + kUnitsPerPixel, y + page.footnoteTop, x + 3000, y + LONG(page.bodyBottom));
    }
};

TEST_F(FootnoteFoot, TheNoteStandsAboveTheBottomMarginBelowItsSeparatorLine)
{
    ASSERT_NO_FATAL_FAILURE(WordsAndNote());

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.footnoteCount, 1);
    ASSERT_GE(page.lineCount, 1u);
    EXPECT_EQ(LONG(page.pageHeightPage) - page.bottomAreaHeight, LONG(page.bodyBottom))
        << "the strip below the footer areas is the bottom margin: it does not grow over the note";
    const auto n = E2ERecord<DSPNOTEENTRY>(kDspListNotes, page.firstFootnote);
    ASSERT_GT(n.height, 0);
    const auto last = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + page.lineCount - 1);

    m_pic->Draw(kVwViewPage);
    m_pic->Save("footnotefoot");
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    const LONG px = kUnitsPerPixel;
    const LONG lBodyBottom = y + page.bodyBottom;
    const LONG lTextBottom = y + last.topPage + last.heightPage;
    const LONG lSepTop = y + page.footnoteTop;
    const LONG lNoteTop = lSepTop + n.offset;
    ASSERT_LT(lTextBottom, lSepTop) << "the body's text ends above the separator space";

    // The note's ink lies between the separator space and the body's bottom; none below it, in
    // the bottom margin.
    const LONG lBand = x + 1500;
    EXPECT_GT(m_pic->Ink(x + px, lNoteTop, lBand, lBodyBottom), 0) << "the note drawn above the body's bottom";
    EXPECT_EQ(m_pic->Ink(x + px, lBodyBottom + 2 * px, lBand, lBodyBottom + n.height + 2 * px), 0)
        << "nothing of the note in the bottom margin";
    EXPECT_EQ(m_pic->Ink(x + px, lTextBottom + px, lBand, lSepTop - px), 0)
        << "the paper between the body's last line and the separator";
    EXPECT_GT(m_pic->Ink(x + px, y + last.topPage, lBand, lTextBottom), 0) << "the body's last line drawn";

    // The separator line: ink in the separator space over its length, above the note.
    const LONG lSepLeft = x + page.bodyLimitLeft, lSepRight = x + page.bodyLimitRight;
    ASSERT_LT(lSepLeft + 4 * px, lSepRight);
    EXPECT_GT(m_pic->Ink(lSepLeft + 2 * px, lSepTop + px, lSepRight - 2 * px, lNoteTop - px), 0)
        << "the separator line drawn above the note";
    const std::vector<long> cols = m_pic->InkColumns(lSepLeft + 2 * px, lSepTop + px, lSepRight - 2 * px, lNoteTop - px);
    long cInked = 0;
    for (long c : cols)
        cInked += c > 0 ? 1 : 0;
    EXPECT_EQ(cInked, long(cols.size())) << "the line runs unbroken over the separator's length";

    // Right of the note's text, across the note's rows, the paper: the bottom margin's guide is
    // not drawn over the note; it stands at the body's bottom.
    const LONG lRight = x + page.bodyRight - 2 * px;
    EXPECT_EQ(m_pic->Ink(lSepRight + 2 * px, lSepTop + px, lRight, lBodyBottom - px), 0)
        << "no line across the note's zone";
    EXPECT_GT(m_pic->Ink(lSepRight + 2 * px, lBodyBottom - px, lRight, lBodyBottom + px), 0)
        << "the bottom margin's guide at the body's bottom";
}

// A footnote deleted with its code leaves its page's foot: the page keeps no entry for it and
// nothing of the note nor of its separator is drawn there; Undo gives the page its note back.
TEST_F(FootnoteFoot, ADeletedNoteLeavesThePagesFoot)
{
    ASSERT_NO_FATAL_FAILURE(WordsAndNote());
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->footnoteCount, 1);
    const DSPPAGE with = *pPage;
    ASSERT_GT(FootInk(with), 0) << "the note drawn at the page's foot";

    ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    EXPECT_EQ(VisibleLetters(), "Wordsone");
    FormatDocument();
    pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->footnoteCount, 0) << "the page keeps the note that is gone";
    EXPECT_EQ(FootInk(with), 0) << "the note or its separator still drawn at the page's foot";

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->footnoteCount, 1);
    EXPECT_EQ(pPage->footnoteTop, with.footnoteTop);
}

// A note of three lines opened again and shortened to its first with Backspace: the page's note
// entry is one line deep and the note's zone starts two lines lower. Before, the entry kept the
// three lines' depth (the note's old line records past its new end were counted, and the second
// return deleted still ended a line).
TEST_F(FootnoteFoot, AShortenedNoteGivesBackItsRoom)
{
    constexpr WORD kCmdFootnoteOpen = 0x0104;
    ASSERT_EQ(Typed("Words one"), 0);
    ASSERT_EQ(Command("FootnoteCreate"), 0);
    ASSERT_EQ(Typed("First note.|Two|Three"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    FormatDocument();
    const DSPPAGE before = *PageRecord(0);
    ASSERT_EQ(before.footnoteCount, 1);
    const auto n = E2ERecord<DSPNOTEENTRY>(kDspListNotes, before.firstFootnote);
    const LONG lLine = n.height / 3;
    ASSERT_GT(lLine, 0);

    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdFootnoteOpen, {1}), 0);
    ASSERT_NE(g_eng.doc.hParent, nullptr) << "the note is open";
    ASSERT_EQ(Command("PosDocBottom"), 0);
    for (int i = 0; i < 10; ++i)   // "|Two|Three"
        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->footnoteCount, 1);
    const auto edited = E2ERecord<DSPNOTEENTRY>(kDspListNotes, pPage->firstFootnote);
    EXPECT_EQ(LONG(edited.height), lLine) << "one line deep";
    EXPECT_EQ(LONG(pPage->footnoteTop), LONG(before.footnoteTop) + 2 * lLine) << "the zone two lines lower";
}

}  // namespace
