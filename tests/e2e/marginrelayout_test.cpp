// marginrelayout_test.cpp: a margin given with the insertion point inside a wrapped
// paragraph goes to the paragraph's start, and the lines the insertion point returns over are laid
// out in it: each line before the insertion point's line is compared with the same text typed
// after the margin code.
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "engine/codes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marginrelayout {

constexpr const char* kParagraph =
    "The quick brown fox jumps over the lazy dog while the patient reader waits for the line to "
    "wrap at the right margin of the page, and then the text goes on for another line or two so "
    "that the paragraph holds several lines, each of them laid out between the margins in force "
    "at the start of the paragraph, whatever the insertion point did before the margin went in. "
    "A second sentence of the same paragraph makes it longer still, so that the insertion point "
    "can stand on a line in its middle as well as on its last line, with lines before it and "
    "lines after it, all of which the new margin moves and narrows or widens alike.";

struct LINEVIEW {
    DWORD textStart;
    WORD left, width, innerLeft, innerRight, marginLeft, segmentCount;
};

std::vector<LINEVIEW> Lines()
{
    std::vector<LINEVIEW> v;
    for (DWORD i = 0; i < g_eng.doc.aLists[kDspListLines].cRecords; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, i);
        if (l.heightPage <= 0 || l.width == 0)
            continue;
        v.push_back({l.textStart, l.left, l.width, l.innerLeft, l.innerRight, l.marginLeft, l.segmentCount});
    }
    return v;
}

void SendMargin(LONG lLeft)
{
    CQMToken margin(TestCommandNumber("MarginLeft"));
    FillTokenCells(margin, {{'m', lLeft}});
    ASSERT_EQ(margin.Send(), 0);
}

struct MarginCase {
    const char* name;
    LONG lLeft;      // the new left margin
    int nLineAt;     // the line of the paragraph the insertion point stands on, counted from its last
};

class MarginRelayout : public EndToEnd, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MarginRelayout, TheLinesBeforeTheInsertionPointTakeTheMargin)
{
    // The layout the paragraph gets with the margin in force from its start.
    SendMargin(GetParam().lLeft);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Typed(kParagraph), 0);
    FormatDocument();
    const std::vector<LINEVIEW> want = Lines();
    ASSERT_GE(want.size(), 5u) << "the paragraph wraps";

    // The same text typed first, the margin given from a later line of it.
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed(kParagraph), 0);
    FormatDocument();
    const std::vector<LINEVIEW> before = Lines();
    ASSERT_GE(before.size(), 4u);
    const int iLine = int(before.size()) - GetParam().nLineAt;
    ASSERT_GT(iLine, 0);
    // The insertion point goes there as a user's move does, the formatter stepping with it (a raw
    // jump would leave the layout lists at the text's end).
    const DWORD dwEnd = EngTextCursorOffset();
    CursorTo(before[size_t(iLine)].textStart + 5);
    const BYTE hTarget = EngMarkSave();
    CursorTo(dwEnd);
    EngMarkGoto(hTarget);
    EngMarkFree(hTarget);
    ASSERT_EQ(g_eng.doc.aLists[kDspListLines].iCurrent, DWORD(iLine)) << "the insertion point's line is current";
    SendMargin(GetParam().lLeft);
    if (HasFatalFailure())
        return;
    const DWORD dwCursor = EngTextCursorOffset();
    FormatDocument();
    const std::vector<LINEVIEW> got = Lines();

    size_t cBefore = 0;   // the lines that end before the insertion point
    while (cBefore + 1 < want.size() && want[cBefore + 1].textStart <= dwCursor)
        ++cBefore;
    ASSERT_GE(cBefore, 1u) << "the insertion point stands on a later line";
    ASSERT_GE(got.size(), cBefore);
    for (size_t i = 0; i < cBefore; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(got[i].textStart, want[i].textStart);
        EXPECT_EQ(got[i + 1].textStart, want[i + 1].textStart) << "the line ends where it does with the margin first";
        EXPECT_EQ(got[i].left, want[i].left);
        EXPECT_EQ(got[i].width, want[i].width);
        EXPECT_EQ(got[i].innerLeft, want[i].innerLeft);
        EXPECT_EQ(got[i].innerRight, want[i].innerRight);
        EXPECT_EQ(got[i].marginLeft, want[i].marginLeft);
        EXPECT_EQ(got[i].segmentCount, want[i].segmentCount);
    }
}

INSTANTIATE_TEST_SUITE_P(LaterLine, MarginRelayout,
                         ::testing::Values(MarginCase{"TwoInchesFromTheLastLine", 2400, 1},
                                           MarginCase{"TwoInchesFromAMiddleLine", 2400, 3},
                                           MarginCase{"QuarterInchFromTheLastLine", 300, 1}),
                         [](const ::testing::TestParamInfo<MarginCase>& i) { return std::string(i.param.name); });

// A margin given from a paragraph's first line (or a middle one) lays every line of the paragraph
// out in it, the insertion point's own line and the lines after it too: each line is compared
// with the same text typed after the margin code, by its text (the codes left out, so that the
// brackets typing puts around a code do not count) and its geometry.
struct DRAWNLINE {
    std::string text;
    WORD left, width, innerLeft, innerRight, marginLeft;
};

std::vector<DRAWNLINE> DrawnLines(const std::vector<BYTE>& all)
{
    std::vector<DRAWNLINE> v;
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    for (DWORD i = 0; i < lines.cRecords; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, i);
        if (l.heightPage <= 0 || l.width == 0)
            continue;
        const DWORD dwEnd = i + 1 < lines.cRecords ? E2ERecord<DSPLINE>(kDspListLines, i + 1).textStart : DWORD(all.size());
        std::string s;
        for (DWORD j = l.textStart; j < std::min<DWORD>(dwEnd, DWORD(all.size())); ++j) {
            const BYTE b = all[j];
            if (b >= 0xD0 && b <= 0xEF && j + 3 < all.size()) {
                j += std::max<DWORD>(DWORD(all[j + 2] | (all[j + 3] << 8)), 1) - 1;
                continue;
            }
            if (b == kCodeSoftSpace)
                s.push_back(' ');
            else if (b >= 0x20 && b < 0x7F)
                s.push_back(char(b));
        }
        v.push_back({s, l.left, l.width, l.innerLeft, l.innerRight, l.marginLeft});
    }
    return v;
}

struct FromLineCase {
    const char* name;
    const char* lead;   // typed before the paragraph ('|' a hard return)
    LONG lLeft;
    DWORD dwInto;       // how far into the paragraph the insertion point stands
};

// The two layouts compared: the margin typed first, and the margin given inside the text.
class MarginInParagraph : public EndToEnd, public ::testing::WithParamInterface<FromLineCase> {
protected:
    // The lines of lead and text typed after the margin code, laid out.
    void TypedAfterTheMargin(const FromLineCase& c, const std::string& text, std::vector<DRAWNLINE>* pLines)
    {
        ASSERT_EQ(Typed(c.lead), 0);
        SendMargin(c.lLeft);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed(text.c_str()), 0);
        FormatDocument();
        *pLines = DrawnLines(AllText());
    }
    // Lead and text typed in a new document and laid out, then the margin given with the
    // insertion point dwInto past the text's start, where it goes as a user's move does (the
    // formatter stepping with it).
    void MarginGivenInside(const FromLineCase& c, const std::string& text)
    {
        ASSERT_NE(Create(), nullptr);
        ASSERT_EQ(Typed(c.lead), 0);
        const DWORD dwStart = EngTextCursorOffset();
        ASSERT_EQ(Typed(text.c_str()), 0);
        FormatDocument();
        CursorTo(dwStart + c.dwInto);
        const BYTE hTarget = EngMarkSave();
        CursorTo(EngTextLength());
        EngMarkGoto(hTarget);
        EngMarkFree(hTarget);
        SendMargin(c.lLeft);
    }
};

class MarginFromALine : public MarginInParagraph {};

TEST_P(MarginFromALine, EveryLineOfTheParagraphTakesTheMargin)
{
    std::vector<DRAWNLINE> want;
    TypedAfterTheMargin(GetParam(), kParagraph, &want);
    if (HasFatalFailure())
        return;
    ASSERT_GE(want.size(), 5u) << "the paragraph wraps";
    MarginGivenInside(GetParam(), kParagraph);
    if (HasFatalFailure())
        return;
    FormatDocument();
    const std::vector<DRAWNLINE> got = DrawnLines(AllText());

    EXPECT_EQ(got.size(), want.size());
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].left, want[i].left);
        EXPECT_EQ(got[i].width, want[i].width);
        EXPECT_EQ(got[i].innerLeft, want[i].innerLeft);
        EXPECT_EQ(got[i].innerRight, want[i].innerRight);
        EXPECT_EQ(got[i].marginLeft, want[i].marginLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstOrMiddleLine, MarginFromALine,
                         ::testing::Values(FromLineCase{"FirstLineAtTheTop", "", 2400, 12},
                                           FromLineCase{"FirstLineAfterALine", "A short line.|", 2400, 7},
                                           FromLineCase{"FirstLineQuarterInch", "A short line.|", 300, 3},
                                           FromLineCase{"MiddleLineAfterALine", "A short line.|", 2400, 300}),
                         [](const ::testing::TestParamInfo<FromLineCase>& i) { return std::string(i.param.name); });

// As the command returns, before any further formatting (the display lays out only the lines of
// its redraw range): every line of the paragraph, those after the insertion point's line too,
// already stands in the margin in its record, as the margin typed first lays it out. The
// paragraph is followed by another, so that each of its lines has its end.
class MarginLaidOutAtOnce : public MarginInParagraph {};

TEST_P(MarginLaidOutAtOnce, TheParagraphsLinesAreLaidOutWhenTheCommandReturns)
{
    const std::string text = std::string(kParagraph) + "|A closing line.";
    std::vector<DRAWNLINE> want;
    TypedAfterTheMargin(GetParam(), text, &want);
    if (HasFatalFailure())
        return;
    ASSERT_GE(want.size(), 6u) << "the paragraph wraps";
    MarginGivenInside(GetParam(), text);
    if (HasFatalFailure())
        return;
    const std::vector<DRAWNLINE> got = DrawnLines(AllText());

    // The paragraph's lines: all but the first line and the closing one.
    ASSERT_GE(got.size(), want.size() - 1);
    for (size_t i = 1; i + 1 < want.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].innerLeft, want[i].innerLeft);
        EXPECT_EQ(got[i].innerRight, want[i].innerRight);
        EXPECT_EQ(got[i].marginLeft, want[i].marginLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstOrMiddleLine, MarginLaidOutAtOnce,
                         ::testing::Values(FromLineCase{"FromTheFirstLine", "A short line.|", 2400, 7},
                                           FromLineCase{"FromAMiddleLine", "A short line.|", 2400, 300},
                                           FromLineCase{"QuarterInchFromAMiddleLine", "A short line.|", 300, 200}),
                         [](const ::testing::TestParamInfo<FromLineCase>& i) { return std::string(i.param.name); });

}  // namespace marginrelayout
