// inherit_test.cpp: a sub-document window that takes the focus gets the bar its outer window
// shows, or loses its own when the outer window shows none.
#include "featbarfixture.h"

#include "engine/tableflagseams.h"

namespace {

// Runs FrmInheritFeatureBar over two document frames on one stage, each record with its own bar
// list. The base fixture's m_info plays the sub-document window and reaches m_outer through
// hostFrame. Bars are shown in whichever record is current, so a test fills the outer list first,
// returns to m_info and then inherits.
class InheritTest : public FeatBarTest {
protected:
    void SetUp() override
    {
        FeatBarTest::SetUp();
        m_outer.featureBars = &m_outerBars;
        m_hOuter = m_stage.Add(&m_outer);
        ASSERT_NE(m_hOuter, nullptr);
        MoveWindow(m_hOuter, 0, 0, 640, 400, TRUE);
        m_info.hostFrame = m_hOuter;
        g_engTableFlags = ENGTABLEFLAGS{};
        g_engTableFlags.fSubdocWindow = 1;
    }
    void TearDown() override
    {
        // The outer frame leaves the stage before the base TearDown calls FrmWndExtraReset.
        m_stage.Remove(m_hOuter);
        g_engTableFlags = ENGTABLEFLAGS{};
        FeatBarTest::TearDown();
    }
    // Shows a bar in the outer window, then makes the sub-document window current again.
    void ShowInOuter(WORD wBar, DLGPROC pfn, WORD wTemplate)
    {
        FrmSetCurDocWndInfo(&m_outer);
        ASSERT_EQ(Show(wBar, pfn, wTemplate), 1);
        FrmSetCurDocWndInfo(&m_info);
    }
    HWND m_hOuter = nullptr;
    DOCWNDINFO m_outer{};
    FEATUREBARLIST m_outerBars{};
};

TEST_F(InheritTest, TheOuterWindowsBarBecomesTheFirstOfAnEmptyList)
{
    ShowInOuter(902, RecordingBarProc<2>, 0);
    m_outerBars.hFirstBar->adwData[0] = 55;
    // Drops what the outer showing logged. The exact match below then proves that inheriting sends
    // the reshow message and no WM_INITDIALOG, which the procedure would also record.
    TakeLog();
    FrmInheritFeatureBar();
    ASSERT_NE(m_bars.hFirstBar, nullptr);
    EXPECT_EQ(m_bars.hFirstBar->wBarId, 902);
    EXPECT_EQ(m_bars.hFirstBar->pfnProc, &RecordingBarProc<2>);
    EXPECT_EQ(m_bars.hFirstBar->adwData[0], 0u) << "the feature's values stay with the outer bar";
    EXPECT_EQ(ControlCount(), 2) << "built in the sub-document window's area";
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{2, kFrmBarMsgReshow}}));
    // Once listed it is not added again.
    FrmInheritFeatureBar();
    EXPECT_EQ(m_bars.hFirstBar->pOlder, nullptr);
}

TEST_F(InheritTest, ABarJoinsTheEndOfAListThatHasOne)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    ShowInOuter(902, RecordingBarProc<2>, 0);
    FrmInheritFeatureBar();
    EXPECT_EQ(FrmCurrentFeatureBarId(), 901) << "the shown bar stays";
    ASSERT_NE(m_bars.hFirstBar->pOlder, nullptr);
    EXPECT_EQ(m_bars.hFirstBar->pOlder->wBarId, 902);
    // The list is linked both ways: 901 stays first, 902 hangs behind it as pOlder, and its pNewer
    // must lead back to 901.
    EXPECT_EQ(m_bars.hFirstBar->pOlder->pNewer, m_bars.hFirstBar);
}

TEST_F(InheritTest, WhenTheOuterWindowShowsNoneTheSubWindowsBarCloses)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    TakeLog();
    // m_outerBars is still empty here, which is what makes the call close 901.
    FrmInheritFeatureBar();
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{1, WM_DESTROY}}));
}

TEST_F(InheritTest, NothingWithoutASubDocumentWindowOrWhileTheBarFlagSaysSo)
{
    ShowInOuter(902, RecordingBarProc<2>, 0);
    // Each row blocks inheriting by one condition alone: the second keeps fSubdocWindow at 1, so
    // only the bar flag can stop it. The outer window shows 902 throughout, so there is a bar to
    // take.
    struct ROW {
        const char* name;
        BYTE fSubdoc;
        WORD wBarFlags;
    } rows[] = {{"no sub-document window", 0, 0}, {"bar flag 2", 1, kEngBarsNoInherit}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_engTableFlags.fSubdocWindow = r.fSubdoc;
        g_engTableFlags.wBarFlags = r.wBarFlags;
        FrmInheritFeatureBar();
        EXPECT_EQ(m_bars.hFirstBar, nullptr);
    }
}

}  // namespace
