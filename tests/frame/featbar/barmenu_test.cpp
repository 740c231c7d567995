// barmenu_test.cpp: the bar menu's items for the bars a window has open, and choosing them.
#include "featbarfixture.h"

#include "frame/featbar/barmenu.h"
#include "platform/win/dlgobj.h"
#include "platform/win/menu.h"
#include "platform/win/resource.h"

#include <algorithm>

namespace {

// Adds a popup menu of the test's own to the bar fixture, so the tests that update and choose
// items need no resource file. The base SetUp runs before the menu is made and the base TearDown
// after it is destroyed.
class BarMenuTest : public FeatBarTest {
protected:
    void SetUp() override
    {
        FeatBarTest::SetUp();
        m_hMenu = CreatePopupMenu();
        // The items start enabled and unchecked, so a grey or checked bit read later was set by
        // FrmUpdateBarMenu.
        for (UINT uItem = 4774; uItem <= 4787; ++uItem)
            AppendMenuA(m_hMenu, MF_STRING, uItem, "item");
    }
    void TearDown() override
    {
        DestroyMenu(m_hMenu);
        FeatBarTest::TearDown();
    }
    // Only the grey and checked bits are kept, so an EXPECT_EQ on one of them also proves that the
    // other is clear. For an item that is not in the menu GetMenuState returns -1, which leaves
    // both bits set and matches none of the values the tests expect.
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

    // The second bar takes the place of the first without closing it. That is why item 4783 loses
    // its check below but is not greyed.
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
    // The first command hides bar 270 (procedure 2) and reshows the delay codes (procedure 1); the
    // second does the reverse. No WM_INITDIALOG appears, because both bars were already open.
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{2, kFrmBarMsgHide}, {1, kFrmBarMsgReshow}, {1, kFrmBarMsgHide},
                                                {2, kFrmBarMsgReshow}}));
    // An item whose bar is not open and that has no command does nothing.
    EXPECT_EQ(FrmRunBarMenuCommand(4784), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 270);
}

TEST_F(BarMenuTest, ARightClickOnABarControlOpensTheBarMenuAtThePointer)
{
    ASSERT_EQ(Show(kFrmBarDelayCodes, RecordingBarProc<1>, 902), 1);
    // The menu comes from the program's resources.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    PlatMenuTrackReset();
    UINT uDelayState = 0;
    UINT uEditingState = 0;
    // The chooser runs while the menu is being tracked, so it reads the items as a user would see
    // them. The states go into locals because the checks come after the message has returned.
    PlatMenuSetChooser([&](HMENU hMenu, HWND) {
        uDelayState = GetMenuState(hMenu, 4783, MF_BYCOMMAND);
        uEditingState = GetMenuState(hMenu, kFrmBarMenuEditing, MF_BYCOMMAND);
        return 0u;
    });
    // The click goes to a button inside the bar, not to the area, so its point 3, 4 is in the
    // button's own client coordinates.
    const HWND hButton = GetDlgItem(Area(), 21);
    SendMessageA(hButton, WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
    const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].hWndOwner, Area());
    POINT pt{3, 4};
    // The menu is expected at the screen position of that point. Taking 3, 4 as area coordinates
    // would miss it by the button's offset in the row.
    ClientToScreen(hButton, &pt);
    EXPECT_EQ(tracks[0].x, pt.x);
    EXPECT_EQ(tracks[0].y, pt.y);
    EXPECT_EQ(uDelayState & (MF_CHECKED | MF_GRAYED), UINT(MF_CHECKED)) << "the menu was updated first";
    // Only the delay-codes bar is open, so the item for the editing bars has to be grey.
    EXPECT_NE(uEditingState & MF_GRAYED, 0u);
    PlatMenuTrackReset();
}

TEST_F(BarMenuTest, AMenuCommandOnTheAreaRunsAsABarMenuCommandAndThenReachesTheBar)
{
    ASSERT_EQ(Show(kFrmBarDelayCodes, RecordingBarProc<1>, 902), 1);
    ASSERT_EQ(Show(270, RecordingBarProc<2>, 903), 1);
    // Opening the two bars left entries behind; both records are emptied so that what is read
    // below comes from the one command.
    TakeLog();
    BarCommands().clear();
    // A zero lParam and a zero notification code are what Windows sends for a menu choice, as
    // opposed to a notification from a control.
    SendMessageA(Area(), WM_COMMAND, 4783, 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), kFrmBarDelayCodes);
    // The switch happens before the command is passed on. Bar 270 was shown when the message
    // arrived, yet the delay-codes bar is current when the command has been heard, and it is heard
    // once.
    ASSERT_EQ(BarCommands().size(), 1u) << "the bar now shown hears the command";
    EXPECT_EQ(BarCommands()[0], WPARAM(4783));
}

}  // namespace

namespace {

// The program's own resources hold what the bars load: menu 205 with an item for every bar,
// the close button's picture and the delay-codes bar's template.
TEST(FeatBarResources, TheProgramsResourcesHoldTheBarsMenuPictureAndTemplate)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HINSTANCE hRes = reinterpret_cast<HINSTANCE>(0x400000);
    HMENU hMenu = LoadMenuA(hRes, MAKEINTRESOURCEA(kFrmBarMenu));
    ASSERT_NE(hMenu, nullptr);
    // The items are in the first popup of the loaded menu; the outer menu only holds it.
    // Destroying the outer menu further down destroys this popup too, so it needs no call of its
    // own.
    const HMENU hSub = GetSubMenu(hMenu, 0);
    ASSERT_NE(hSub, nullptr);
    // GetMenuState answers -1 for a command id it cannot find, so each pass proves that the item
    // exists, whatever its state.
    for (UINT uItem : {4774u, 4775u, 4776u, 4777u, 4778u, 4779u, 4780u, 4782u, 4783u, 4784u, 4785u, 4787u}) {
        SCOPED_TRACE(uItem);
        EXPECT_NE(GetMenuState(hSub, uItem, MF_BYCOMMAND), UINT(-1));
    }
    DestroyMenu(hMenu);
    const HBITMAP hbm = LoadBitmapA(hRes, MAKEINTRESOURCEA(kFrmBarCloseBitmap));
    ASSERT_NE(hbm, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObjectA(hbm, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 8);
    DeleteObject(hbm);
    // The delay-codes bar: its buttons 60 to 64 and the close button.
    HRSRC hTemplate = FindResourceA(hRes, MAKEINTRESOURCEA(201), RT_DIALOG);
    ASSERT_NE(hTemplate, nullptr);
    DLGTEMPLATEINFO info;
    // The parser gets the resource's size along with its bytes, so it can tell where the template
    // ends.
    ASSERT_TRUE(DlgParseTemplate(static_cast<const BYTE*>(LockResource(LoadResource(hRes, hTemplate))),
                                 SizeofResource(hRes, hTemplate), info));
    std::vector<int> ids;
    // The ids are collected first and then searched, so the check depends neither on the
    // template's order nor on there being no other controls.
    for (const DLGITEMINFO& item : info.items)
        ids.push_back(item.id);
    for (int nId : {60, 61, 62, 63, 64, 200})
        EXPECT_NE(std::find(ids.begin(), ids.end(), nId), ids.end()) << nId;
    WresReset();
}

}  // namespace
