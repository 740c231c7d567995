// undorelay_test.cpp: Undo and Redo of a paragraph setting lay the paragraph's lines out again as
// the text now says, not as they were laid out under the setting.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"

#include <string>

namespace undorelay_e2e {

class UndoRelay : public EndToEnd {
protected:
    // The left end of the ink of each line of the first page, from the page's left, in units.
    std::vector<LONG> InkLefts()
    {
        std::vector<LONG> v;
        for (const LINEINK& l : FirstPageLineInk(/*fEachAlone=*/false, /*fSkipGuides=*/false))
            v.push_back(l.bInk ? l.left - l.line.innerLeft : -1);
        return v;
    }
};

// A one-line paragraph and a wrapped one after a first line, centred or right-aligned, then
// Undo and Redo: every line's ink stands where it stood before the command and after it.
TEST_F(UndoRelay, UndoAndRedoOfAJustificationLayTheLinesOutAgain)
{
    const struct {
        const char* name;
        LONG lKind;
        const char* psz;
    } rows[] = {
        {"a centred line", 2, "One|A centred title"},
        {"a wrapped paragraph at the right", 3,
         "One|The quick brown fox jumps over the lazy dog while the farmer watches from the barn door "
         "and wonders whether the dog will ever wake up before the sun goes down."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (&r != rows) {   // the last row's text goes
            ASSERT_EQ(Command("SelectAll"), 0);
            ASSERT_EQ(Command("SelectDelete"), 0);
        }
        ASSERT_EQ(Typed(r.psz), 0);
        FormatDocument();
        const std::vector<LONG> before = InkLefts();
        ASSERT_GE(before.size(), 2u);
        ASSERT_EQ(Command("Justification", {r.lKind}), 0);
        const std::vector<LONG> moved = InkLefts();
        ASSERT_EQ(moved.size(), before.size());
        for (size_t i = 1; i < moved.size(); ++i)
            ASSERT_GT(moved[i], before[i] + 100) << "line " << i << " moved in";
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(InkLefts(), before) << "back at the left";
        ASSERT_EQ(Command("Redo"), 0);
        EXPECT_EQ(InkLefts(), moved) << "aligned again";
    }
}

}  // namespace undorelay_e2e
