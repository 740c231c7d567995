// Formatting far enough to reach a display line.
#include "engine/steptest.h"

#include "docwnd/docservices.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

namespace {

using FormatThroughTest = StepTest;

TEST_F(FormatThroughTest, FormatsUpToTheIndexOrTheEndOfTheText)
{
    const auto parts = {Ch("a"), B(0xCF), Ch("b"), B(0xCF), Ch("c"), B(0xCF), Ch("d"), B(0xCF), Ch("e")};
    Make(parts, 0);
    g_eng.bLineWalkStop = 1;     // every line end stops the walk and is counted
    g_eng.bLineWalkHook = 1;
    g_fmt.cLines = 0;
    // Kept to check that formatting leaves the current view pointer as it was.
    VIEWSTATE* pView = g_dsp.pView;
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(VwFormatThrough(1), 1u);
    // The call returns the index asked for, 1, although the count has already moved beyond it.
    EXPECT_GT(g_fmt.cLines, 1u) << "formatted past the index";
    EXPECT_EQ(g_dsp.pView, pView);

    const DWORD dwLast = VwFormatThrough(1000);
    EXPECT_LT(dwLast, 1000u) << "an index beyond the document gives the last formatted line";
    EXPECT_EQ(dwLast, g_fmt.cLines);
    EXPECT_EQ(VwFormatThrough(1000), dwLast) << "nothing more to format";
}

}  // namespace
