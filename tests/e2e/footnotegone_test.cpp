// footnotegone_test.cpp: a footnote deleted with its code leaves its page's foot: the page keeps
// no note entry for it, and nothing of the note nor of its separator is drawn there; Undo gives
// the page its note back.
#include "e2etest.h"

#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"

namespace {

class FootnoteGone : public EndToEnd {};

TEST_F(FootnoteGone, ADeletedNoteLeavesThePagesFoot)
{
    ASSERT_EQ(Typed("Words one"), 0);
    ASSERT_EQ(Command("FootnoteCreate"), 0);
    ASSERT_EQ(Typed("First note."), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->footnoteCount, 1);
    const DSPPAGE with = *pPage;
    const LONG lSepTop = with.footnoteTop;
    {
        const GUIDESOFF noGuides;
        m_pic->Draw(kVwViewPage);
        const VIEWSTATE& v = m_pic->View();
        const LONG x = v.draw.pageX + v.draw.pageLeft;
        const LONG y = v.draw.pageY + v.draw.pageTop;
        ASSERT_GT(m_pic->Ink(x + kUnitsPerPixel, y + lSepTop, x + 3000, y + LONG(with.bodyBottom)), 0)
            << "the note drawn at the page's foot";
    }

    ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    EXPECT_EQ(VisibleLetters(), "Wordsone");
    FormatDocument();
    pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->footnoteCount, 0) << "the page keeps the note that is gone";

    const GUIDESOFF noGuides;   // the margins' guide lines cross the page's foot
    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    EXPECT_EQ(m_pic->Ink(x + kUnitsPerPixel, y + lSepTop, x + 3000, y + LONG(with.bodyBottom)), 0)
        << "the note or its separator still drawn at the page's foot";

    // Undo brings the note back to its page.
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->footnoteCount, 1);
    EXPECT_EQ(pPage->footnoteTop, with.footnoteTop);
}

}  // namespace
