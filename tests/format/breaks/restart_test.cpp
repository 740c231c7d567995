// restart_test.cpp: the restart of formatting after a setting change: the pending run emptied,
// the line limits recomputed, the line begun again from its start, the redraw asked for, and the
// SGML element tree brought up to date only when nothing holds it.
#include "display/dspstate.h"
#include "linetest.h"

#include "display/viewstate.h"
#include "support/seamcalls.h"
#include "format/breaks/breakutil.h"
#include "sgml/seams.h"

#include <string>

namespace {

// Checks what FmtRestartAfterSetting leaves behind in the shared formatter, display and engine
// globals. Each test lays out a short text with Make, plants state that the restart has to replace
// or obey, calls it, then reads the globals or the log of seam calls. Because those globals
// outlive a test, the fixture puts back the ones set here before the base teardown runs.
class Restart : public LineTest {
protected:
    void TearDown() override
    {
        g_sgcSeams = SGCSEAMS{};
        // The view is a local of the test body and is already gone here, so the pointer must not
        // outlive it.
        g_dsp.pView = nullptr;
        g_dsp.drawingDocument = nullptr;
        g_eng.redraw.flags = 0;
        LineTest::TearDown();
    }
    static int Count(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }
};

TEST_F(Restart, TheLineStartsAgainUnderTheNewLimits)
{
    Make({Ch("ab"), B(0xCC), Ch("cde")}, 5);
    FMTSTATE& f = g_fmt;
    f.settings.wMarginLeft = 1200;
    f.settings.wMarginRight = 1200;
    f.settings.sMarginAdjustLeft = 600;
    // Stale values that differ from the expected 1800 (margin 1200 plus adjustment 600), so a
    // limit left uncomputed shows up.
    f.wColLeft = 7;
    f.wLimitLeft = 7;
    f.lineWidth = 555;
    g_dsp.runLen = 3;
    g_dsp.runWidthCount = 1;
    g_dsp.runWidths[0] = 90;
    FmtRestartAfterSetting();
    EXPECT_EQ(Cursor(), 3u) << "back after the hard return";
    EXPECT_EQ(f.wColLeft, 1800);
    EXPECT_EQ(f.wLimitLeft, 1800);
    EXPECT_EQ(f.lineWidth, 1800) << "the line is measured again from its start, at the left limit";
    EXPECT_NE(f.fmtMode & kFmtModeSeekEnd, 0);
    EXPECT_EQ(g_dsp.runLen, 0);
    EXPECT_EQ(g_dsp.runWidthCount, 0);
    EXPECT_EQ(g_dsp.runWidths[0], 0);
    EXPECT_EQ(g_eng.redraw.flags, 0) << "no view, no redraw";

    VIEWSTATE view{};
    g_dsp.pView = &view;
    Make({Ch("ab")}, 1);
    FmtRestartAfterSetting();
    EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0) << "the document's view redraws";
}

TEST_F(Restart, TheElementTreeFollowsUnlessSomethingHoldsIt)
{
    struct Row {
        const char* name;
        BOOL fSgml, fTree, fLocked;
        bool fDrawing;
        int cUpdates;
    };
    // Each row after the first changes one condition of the first, so a missing update has a
    // single cause.
    const Row rows[] = {
        {"an SGML document with its tree shown", TRUE, TRUE, FALSE, false, 1},
        {"no SGML document", FALSE, TRUE, FALSE, false, 0},
        {"no tree shown", TRUE, FALSE, FALSE, false, 0},
        {"while a drawing runs", TRUE, TRUE, FALSE, true, 0},
        {"while the SGML layer holds its view", TRUE, TRUE, TRUE, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 1);
        g_sgcSeams.fSgmlDocument = r.fSgml;
        g_sgcSeams.fTreeShown = r.fTree;
        g_sgcSeams.fViewLocked = r.fLocked;
        g_dsp.drawingDocument = r.fDrawing ? &g_eng.doc : nullptr;
        // Cleared after Make, so that only calls made by the restart are counted for this row.
        EngSeamCallsClear();
        FmtRestartAfterSetting();
        EXPECT_EQ(Count("SgmTreeUpdate"), r.cUpdates);
    }
}

}  // namespace
