// barmenu_test.cpp: the bar menu's items for the bars a window has open, and choosing them.
#include "featbarfixture.h"

#include "frame/featbar/barmenu.h"
#include "platform/win/menu.h"

namespace {

class BarMenuTest : public FeatBarTest {
protected:
    void SetUp() override
    {
        FeatBarTest::SetUp();
        m_hMenu = CreatePopupMenu();
        for (UINT uItem = 4774; uItem <= 4787; ++uItem)
            AppendMenuA(m_hMenu, MF_STRING, uItem, "item");
    }
    void TearDown() override
    {
        DestroyMenu(m_hMenu);
        FeatBarTest::TearDown();
    }
    UINT State(UINT uItem) const { return GetMenuState(m_hMenu, uItem, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED); }
    HMENU m_hMenu = nullptr;
};

TEST_F(BarMenuTest, ItemsFollowTheOpenBarsAndTheShownOneIsChecked)
{
    ASSERT_EQ(Show(kFrmBarDelayCodes, RecordingBarProc<1>, 902), 1);
    FrmUpdateBarMenu(m_hMenu);
    EXPECT_EQ(State(4783), UINT(MF_CHECKED)) << "the shown bar: enabled and checked";
    EXPECT_EQ(State(4774), UINT(MF_GRAYED)) << "bar 280 is not open";
    EXPECT_EQ(State(4784), UINT(MF_GRAYED)) << "bar 309 is not open";
    EXPECT_EQ(State(4782), UINT(MF_GRAYED)) << "none of the editing bars is open";

    ASSERT_EQ(Show(270, RecordingBarProc<2>, 903), 1);
    FrmUpdateBarMenu(m_hMenu);
    EXPECT_EQ(State(4782), UINT(MF_CHECKED)) << "an editing bar is shown";
    EXPECT_EQ(State(4783), 0u) << "open, not shown";

    // Choosing an item of an open bar switches to it; the editing item to the first one open.
    TakeLog();
    EXPECT_EQ(FrmRunBarMenuCommand(4783), 1);
    EXPECT_EQ(FrmCurrentFeatureBarId(), kFrmBarDelayCodes);
    EXPECT_EQ(FrmRunBarMenuCommand(kFrmBarMenuEditing), 1);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 270);
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{2, kFrmBarMsgHide}, {1, kFrmBarMsgReshow}, {1, kFrmBarMsgHide},
                                                {2, kFrmBarMsgReshow}}));
    // An item whose bar is not open and that has no command does nothing.
    EXPECT_EQ(FrmRunBarMenuCommand(4784), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 270);
}

TEST_F(BarMenuTest, AMenuCommandOnTheAreaRunsAsABarMenuCommandAndThenReachesTheBar)
{
    ASSERT_EQ(Show(kFrmBarDelayCodes, RecordingBarProc<1>, 902), 1);
    ASSERT_EQ(Show(270, RecordingBarProc<2>, 903), 1);
    TakeLog();
    BarCommands().clear();
    SendMessageA(Area(), WM_COMMAND, 4783, 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), kFrmBarDelayCodes);
    ASSERT_EQ(BarCommands().size(), 1u) << "the bar now shown hears the command";
    EXPECT_EQ(BarCommands()[0], WPARAM(4783));
}

}  // namespace
