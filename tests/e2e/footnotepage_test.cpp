// footnotepage_test.cpp: footnotes made with the footnote command in typed text: each placed at the
// foot of its page below the separator space, the body kept clear of them, and the note's text
// drawn there in page view.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"
#include "engine/textstore.h"
#include "format/pageareas.h"

#include <string>
#include <vector>

namespace {

constexpr LONG kFootnotePageBand = 1500;   // the band of a line's first words, from the body's left

struct FootnotePageCase {
    const char* name;
    int cNotes;   // footnotes made in the first paragraph, each after its own words
};

class FootnotePage : public EndToEnd, public ::testing::WithParamInterface<FootnotePageCase> {};
class FootnotePageLong : public EndToEnd {};

// A body paragraph with footnotes made in it, each with its text typed in the note, and a last
// paragraph, the document formatted: the page holds one entry a note, in their order, stacked
// from the separator space down to the body's bottom; the body's lines stand from its top and end
// above the zone; drawn, each note's text has ink in its place at the foot, each body line in its
// band, and the paper between them and below the notes none.
TEST_P(FootnotePage, NotesStandAtThePagesFootBelowTheBody)
{
    const FootnotePageCase& c = GetParam();
    for (int i = 0; i < c.cNotes; ++i) {
        ASSERT_EQ(Typed("Body words with a note"), 0);
        ASSERT_EQ(Command("FootnoteCreate"), 0);
        ASSERT_EQ(Typed(i == 0 ? "Noted." : "Again."), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed(i + 1 == c.cNotes ? " and more.|" : " and more. "), 0);
    }
    ASSERT_EQ(Typed("Last paragraph."), 0);
    FormatDocument();
    // A second pass over the laid-out pages meets the notes again: it finds their entries.
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.footnoteCount, WORD(c.cNotes)) << "one entry a note on the page";
    EXPECT_GT(page.separatorHeight, 0);
    EXPECT_LT(LONG(page.bodyLimitLeft), LONG(page.bodyLimitRight)) << "the separator has a length";
    LONG lNext = page.separatorHeight;
    WORD wPrevNote = 0;
    for (WORD i = 0; i < page.footnoteCount; ++i) {
        SCOPED_TRACE(i);
        const auto n = E2ERecord<DSPNOTEENTRY>(kDspListNotes, DWORD(page.firstFootnote) + i);
        EXPECT_NE(n.noteNumber, 0) << "the entry names its note's text";
        EXPECT_NE(n.noteNumber, wPrevNote) << "each note once";
        EXPECT_EQ(LONG(n.height), FmtAreaTextHeight(n.noteNumber)) << "as tall as its laid-out text";
        EXPECT_GT(n.height, 0);
        EXPECT_EQ(LONG(n.offset), lNext + n.spaceAbove) << "stacked below the one before";
        lNext = LONG(n.offset) + n.height;
        wPrevNote = n.noteNumber;
    }
    EXPECT_EQ(LONG(page.footnoteTop) + lNext, LONG(page.bodyBottom)) << "the zone ends at the body's bottom";
    ASSERT_GE(page.lineCount, 2u) << "the notes' paragraph and the last one";
    LONG lLineTop = page.bodyOffset;
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        EXPECT_EQ(LONG(line.topPage), lLineTop) << "line " << i << " below the one before, from the body's top";
        EXPECT_LE(LONG(line.topPage) + line.heightPage, LONG(page.footnoteTop)) << "line " << i << " above the notes";
        lLineTop = LONG(line.topPage) + line.heightPage;
    }

    EXPECT_EQ(LONG(page.bottomAreaTop), LONG(page.footnoteTop) + page.separatorHeight)
        << "the page's bottom strip starts below the separator space";

    m_pic->Draw(kVwViewPage);
    m_pic->Save(std::string("footnotepage-") + c.name);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    // The band of the lines' first words, from the page's left: left of the guides page view
    // draws at the body's edges; rows a pixel inside each note, clear of the guides across.
    const LONG lLeft = x + kUnitsPerPixel, lRight = x + kFootnotePageBand;
    for (WORD i = 0; i < page.footnoteCount; ++i) {
        SCOPED_TRACE(i);
        const auto n = E2ERecord<DSPNOTEENTRY>(kDspListNotes, DWORD(page.firstFootnote) + i);
        const LONG lTop = y + page.footnoteTop + n.offset;
        EXPECT_GT(m_pic->Ink(lLeft, lTop + kUnitsPerPixel, lRight, lTop + n.height - kUnitsPerPixel), 0)
            << "the note's text drawn in its place at the foot";
    }
    // Every body line drawn in its band.
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        EXPECT_GT(m_pic->Ink(lLeft, y + line.topPage + kUnitsPerPixel, lRight, y + line.topPage + line.heightPage), 0)
            << "body line " << i << " drawn";
    }
    // Between the body's last line and the separator space nothing is drawn.
    const auto last = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + page.lineCount - 1);
    const LONG lTextBottom = y + last.topPage + last.heightPage;
    EXPECT_EQ(m_pic->Ink(lLeft, lTextBottom + kUnitsPerPixel, lRight, y + page.footnoteTop - kUnitsPerPixel), 0)
        << "the paper between the text and the notes";
    EXPECT_GT(m_pic->Ink(lLeft, lTextBottom - last.heightPage, lRight, lTextBottom), 0) << "the body's last line drawn";
    // Below the last note, down to the page's bottom edge, the paper.
    EXPECT_EQ(m_pic->Ink(lLeft, y + LONG(page.bodyBottom) + kUnitsPerPixel, lRight,
                         y + LONG(page.pageHeightPage) - 2 * kUnitsPerPixel),
              0)
        << "nothing drawn below the notes";
}

// A note of several lines typed in the middle of a paragraph, then the paragraph typed on: the
// body keeps its own lines (leaving the note once wrote the note's last line record over the
// body's current line, and the body's first line vanished from the page), the note's lines stand
// one below the other, its entry holds them all, and both texts are drawn, the note's at the foot.
TEST_F(FootnotePageLong, ANoteOfSeveralLinesLeavesTheBodysLinesTheirOwn)
{
    ASSERT_EQ(Typed("Body words with a note"), 0);
    ASSERT_EQ(Command("FootnoteCreate"), 0);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(Typed("A long note of words that goes on over several lines of the page. "), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed(" and more.|Last paragraph."), 0);
    FormatDocument();
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.footnoteCount, 1);
    const auto n = E2ERecord<DSPNOTEENTRY>(kDspListNotes, page.firstFootnote);
    ASSERT_GE(page.lineCount, 2u);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    EXPECT_GT(LONG(n.height), 2 * LONG(first.heightPage)) << "the note's entry holds its several lines";
    EXPECT_EQ(first.textStart, 0u) << "the body's first line starts the body's text";
    EXPECT_EQ(LONG(first.topPage), LONG(page.bodyOffset)) << "at the body's top";
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        EXPECT_LE(LONG(line.topPage) + line.heightPage, LONG(page.footnoteTop)) << "line " << i << " above the notes";
        EXPECT_LT(line.textStart, EngTextLength()) << "line " << i << " in the body's text";
    }

    // The note's own lines, each below the one before from its first (a new note's first line
    // once stood where its parent's line stood, and the next line opened on top of it).
    const std::vector<DSPLINE> noteLines = E2EParkedLines(n.noteNumber);
    ASSERT_GE(noteLines.size(), 3u) << "the note wraps over several lines";
    for (size_t i = 1; i < noteLines.size(); ++i) {
        EXPECT_EQ(LONG(noteLines[i].topPage), LONG(noteLines[i - 1].topPage) + noteLines[i - 1].heightPage)
            << "note line " << i << " below the one before";
        EXPECT_GT(noteLines[i].textStart, noteLines[i - 1].textStart) << "note line " << i << " goes on in the text";
    }

    m_pic->Draw(kVwViewPage);
    m_pic->Save("footnotepage-long");
    const std::string& text = m_pic->Text();
    EXPECT_NE(text.find("Body words with a note1 and more."), std::string::npos) << "the reference's number after its word\n"
                                                                                 << text;
    EXPECT_NE(text.find("Last paragraph."), std::string::npos) << text;
    EXPECT_NE(text.find("1 A long note of words"), std::string::npos) << "the note starts with its number\n" << text;
    // Every line of the note drawn in its own row of the zone.
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG lZoneTop = v.draw.pageY + v.draw.pageTop + page.footnoteTop + n.offset;
    for (size_t i = 0; i < noteLines.size(); ++i) {
        const LONG lTop = lZoneTop + noteLines[i].topPage - noteLines[0].topPage;
        EXPECT_GT(m_pic->Ink(x + kUnitsPerPixel, lTop + kUnitsPerPixel, x + kFootnotePageBand, lTop + noteLines[i].heightPage), 0)
            << "note line " << i << " drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Notes, FootnotePage,
                         ::testing::Values(FootnotePageCase{"One", 1}, FootnotePageCase{"Two", 2}),
                         [](const ::testing::TestParamInfo<FootnotePageCase>& i) { return std::string(i.param.name); });

}  // namespace
