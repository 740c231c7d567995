// linestepback_test.cpp: the editing layer's line step back, as code insertion walks it to a
// paragraph's start: one line a step, and the layout's current line is the cursor's line after
// each step (its record holds the cursor's line start), so the lines laid out from there on go
// into their own records.
#include "e2etest.h"

#include "commands/moves.h"
#include "display/lines/dspline.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"

#include <string>
#include <vector>

namespace linestepback {

constexpr const char* kParagraph =
    "The quick brown fox jumps over the lazy dog while the patient reader waits for the line to "
    "wrap at the right margin of the page, and then the text goes on for another line or two so "
    "that the paragraph holds several lines, each of them laid out between the margins in force "
    "at the start of the paragraph, whatever the insertion point did before it stepped back.";

struct StepCase {
    const char* name;
    const char* lead;      // typed before the paragraph ('|' a hard return)
    int iLine;             // the line the insertion point starts on; below 0 counted from the end
    DWORD dwInto;          // how far into that line
};

class LineStepBack : public EndToEnd, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LineStepBack, EachStepGoesOneLineBackWithTheLayout)
{
    const StepCase& c = GetParam();
    ASSERT_EQ(Typed(c.lead), 0);
    ASSERT_EQ(Typed(kParagraph), 0);
    FormatDocument();
    std::vector<DWORD> starts;   // the line starts as laid out
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    for (DWORD i = 0; i < lines.cRecords; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, i);
        if (l.heightPage > 0 && l.width != 0)
            starts.push_back(l.textStart);
    }
    ASSERT_GE(starts.size(), 3u) << "the paragraph wraps";
    const int iStart = c.iLine < 0 ? int(starts.size()) + c.iLine : c.iLine;
    ASSERT_GT(iStart, 0);

    // The insertion point goes there as a user's move does, the formatter stepping with it.
    const DWORD dwEnd = EngTextCursorOffset();
    CursorTo(starts[size_t(iStart)] + c.dwInto);
    const BYTE hTarget = EngMarkSave();
    CursorTo(dwEnd);
    EngMarkGoto(hTarget);
    EngMarkFree(hTarget);
    ASSERT_EQ(lines.iCurrent, DWORD(iStart));

    // The first step ends at the line's own start, each further one a line before, down to the
    // text's first line; the step at the top answers 1.
    for (int i = iStart; i >= 0; --i) {
        SCOPED_TRACE("step to line " + std::to_string(i));
        const int nTop = EdtLineStepBack();
        EXPECT_EQ(nTop, i == 0 ? 1 : 0);
        EXPECT_EQ(EngTextCursorOffset(), starts[size_t(i)]);
        EXPECT_EQ(lines.iCurrent, DWORD(i)) << "the cursor's line is the current record";
        EXPECT_EQ(g_fmt.lineRec.textStart, starts[size_t(i)]) << "the working record is that line's";
        if (HasFailure())
            return;
    }
    EXPECT_EQ(EdtLineStepBack(), 1) << "at the top the step stays";
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(lines.iCurrent, 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineStepBack,
                         ::testing::Values(StepCase{"FromTheLastLineAfterALine", "A short line.|", -1, 5},
                                           StepCase{"FromAMiddleLineAfterTwo", "One line.|Another line.|", -3, 9},
                                           StepCase{"FromTheSecondLineAtTheTop", "", 1, 4}),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

}  // namespace linestepback
