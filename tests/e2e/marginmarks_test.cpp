// marginmarks_test.cpp: a reviewer's insertion gives its line a margin mark; the review's switch
// (ReviewDocMarginMarksToggle) shows the marks, blue, in the margin the document's place names,
// beside the marked line only; with the switch off the margins stay empty.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "engine/changenotice.h"
#include "engine/codewriter.h"
#include "engine/textstore.h"

#include <string>

namespace {

constexpr LONG kMarksMargin = 1200;
constexpr LONG kMarksBand = 700;        // how far beyond the text area a mark is looked for
constexpr LONG kMarksAscent = 160;      // the letters' height above and below the baseline
constexpr LONG kMarksDescent = 40;

// The review's insertion pair of reviewer 0 (flags 1, two data bytes).
constexpr BYTE kMarksInsertBegin[] = {0xD4, 0x56, 0x0C, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x00, 0xD4};
constexpr BYTE kMarksInsertEnd[] = {0xD4, 0x57, 0x0C, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x00, 0xD4};

class MarginMarks : public EndToEnd {
protected:
    // "Plain words." then, on its own line, "Reviewed words." inside a reviewer's insertion;
    // the two lines' records, formatted, in m_plain and m_reviewed.
    void TypeReviewedLine()
    {
        SideMargins(kMarksMargin);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("Plain words.|Reviewed words."), 0);
        (void)EngInsertRawBytes(kMarksInsertEnd, sizeof(kMarksInsertEnd));
        ASSERT_EQ(Command("PosLineBeg"), 0);
        (void)EngInsertRawBytes(kMarksInsertBegin, sizeof(kMarksInsertBegin));
        EngNoteChange(kEngChangeText | kEngChangeCodes, 0, EngTextLength());
        FormatDocument();
        const DSPPAGE* pPage = PageRecord(0);
        ASSERT_NE(pPage, nullptr);
        ASSERT_GE(pPage->lineCount, 2u);
        m_plain = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
        m_reviewed = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
    }
    DSPLINE m_plain{};
    DSPLINE m_reviewed{};
    // Blue pixels beside the line whose baseline is given, outside the text area on one side.
    long SideBlue(const DSPLINE& line, LONG lBaseline, bool bRight)
    {
        const LONG lLeft = bRight ? LONG(line.areaRight) + 40 : LONG(line.areaLeft) - kMarksBand;
        const LONG lRight = bRight ? LONG(line.areaRight) + kMarksBand : LONG(line.areaLeft) - 40;
        long n = 0;
        for (LONG y = lBaseline - kMarksAscent; y < lBaseline + kMarksDescent; y += kUnitsPerPixel)
            for (LONG x = lLeft; x < lRight; x += kUnitsPerPixel) {
                const uint32_t c = m_pic->ColourAt(x, y);
                const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                n += b > 0xA0 && r < 0x60 && g < 0x60 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(MarginMarks, TheReviewedLineIsMarked)
{
    ASSERT_NO_FATAL_FAILURE(TypeReviewedLine());
    EXPECT_EQ(m_plain.markerState & kDmMarginMarker, 0) << "the plain line holds no reviewer's text";
    EXPECT_NE(m_reviewed.markerState & kDmMarginMarker, 0) << "the reviewed line";
}

TEST_F(MarginMarks, TheSwitchShowsTheMarkInTheDocumentsPlace)
{
    ASSERT_NO_FATAL_FAILURE(TypeReviewedLine());
    const DSPLINE& plain = m_plain;
    const DSPLINE& reviewed = m_reviewed;

    m_pic->Draw(kVwViewPage);
    const LONG lPlainOff = E2EBaselineOf("Plain"), lReviewedOff = E2EBaselineOf("Reviewed");
    ASSERT_GT(lPlainOff, 0);
    ASSERT_GT(lReviewedOff, lPlainOff);
    EXPECT_EQ(SideBlue(reviewed, lReviewedOff, false) + SideBlue(reviewed, lReviewedOff, true), 0)
        << "a new document shows no marks";

    ASSERT_EQ(Command("ReviewDocMarginMarksToggle"), 0);
    struct ROW {
        const char* name;
        BYTE bPlace;    // the document's place of the marks
        bool bRight;    // where the first page's mark stands
    } rows[] = {{"left margin", 0, false}, {"right margin", 2, true}, {"alternating, first page", 1, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.bMarginMarkPlace = row.bPlace;
        m_pic->Draw(kVwViewPage);
        const LONG lPlain = E2EBaselineOf("Plain"), lReviewed = E2EBaselineOf("Reviewed");
        EXPECT_GT(SideBlue(reviewed, lReviewed, row.bRight), 0) << "the mark beside the reviewed line";
        EXPECT_EQ(SideBlue(reviewed, lReviewed, !row.bRight), 0) << "nothing on the other side";
        EXPECT_EQ(SideBlue(plain, lPlain, row.bRight), 0) << "none beside the plain line";
    }

    ASSERT_EQ(Command("ReviewDocMarginMarksToggle"), 0);
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(SideBlue(reviewed, lReviewedOff, false) + SideBlue(reviewed, lReviewedOff, true), 0)
        << "switched off again";
}

}  // namespace
