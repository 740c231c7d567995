// contextmenu_test.cpp: the right button on the mouse tests' headless window: right clicks over a
// scripted hit list, TrackPopupMenu answering a chosen item, the menu read back as it was shown
// (which sub-menu, which items, greyed, checked), and the tokens the items send.
#include "docwnd/mousefixture.h"
#include "boxes/model/boxlist.h"
#include "support/gfxeditmode.h"

#include "buildpaths.h"

#include "boxes/seams.h"
#include "core/itemstate.h"
#include "core/folders.h"
#include "core/locale.h"
#include "core/optlibs.h"
#include "display/hitareas.h"
#include "display/lines/dsplists.h"
#include "support/dsplistbuilder.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "docwnd/balloons.h"
#include "docwnd/comments.h"
#include "docwnd/contextmenu.h"
#include "frame/ctxseams.h"
#include "frame/frmseams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/library.h"
#include "platform/win/menu.h"
#include "platform/win/process.h"
#include "sgml/seams.h"
#include "support/testhome.h"
#include "tools/ctxseams.h"
#include "support/tokhook.h"
#include "display/dspstate.h"

#include <fstream>
#include <functional>
#include <set>

namespace {

// One item of a shown menu.
struct SHOWNITEM {
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a sub-menu, so tests
    // find a separator by id 0 and a sub-menu by fPopup.
    UINT uId;
    bool fGrayed;
    bool fChecked;
    bool fPopup;
};

// A test sets g_mouseHits for what lies under the pointer and m_uChoice for the item to pick, then
// calls RightClick. The chooser runs while the menu is up, copies it into m_shown and answers
// m_uChoice, so the checks after the click read the copy and not a live menu.
class ContextMenuTest : public MouseTest {
protected:
    void SetUp() override
    {
        MouseTest::SetUp();
        PlatMenuTrackReset();
        g_prfCtxSeams = PRFCTXSEAMS{};
        // With state 0 for each command no item is greyed or checked unless a test installs its
        // own seam. TearDown sets the pointer back to null.
        g_pfnTokStateSeam = [](WORD) { return DWORD(0); };
        for (WORD w : {WORD(0x0009), WORD(0x0054)})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0}));
        // Extended commands are taken by the external handler, before the availability tests.
        m_pfnSavedExternal = TestTokenHook();
        // Tokens from 0x8000 up are recorded, lower ones are answered with -93. A test that
        // expects a lower token therefore registers its own CTokTestHandler for it, as done above
        // for 0x0009 and 0x0054.
        TestSetTokenHook([](CQMToken* pToken) { return pToken->m_wNumber >= 0x8000 ? MouseRecordToken(pToken) : -93; });
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_shown.clear();
        // The lambda captures this, so TearDown has to clear the chooser before the fixture object
        // goes away.
        PlatMenuSetChooser([this](HMENU hMenu, HWND) {
            // The mark has to be copied here because it is 0 again by the time RightClick returns.
            m_hProofMarkShown = g_vwCtx.hProofMark;
            m_shown.clear();
            // The walk is by position because separators and sub-menus have no id of their own to
            // look them up with.
            for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
                const UINT uState = GetMenuState(hMenu, UINT(i), MF_BYPOSITION);
                m_shown.push_back({GetMenuItemID(hMenu, i), (uState & MF_GRAYED) != 0, (uState & MF_CHECKED) != 0,
                                   GetSubMenu(hMenu, i) != nullptr});
            }
            return m_uChoice;
        });
    }
    // What the tests change here is global and outlives the fixture object, so each seam, hook and
    // chooser is put back; a setting left behind would change the menus of the next test.
    void TearDown() override
    {
        PlatMenuTrackReset();
        PlatMenuSetChooser({});
        TestSetTokenHook(m_pfnSavedExternal);
        WresReset();
        g_pfnTokStateSeam = nullptr;
        g_sgcSeams = SGCSEAMS{};
        g_prfCtxSeams = PRFCTXSEAMS{};
        // A shown menu stays alive until a timer destroys it. The test ends before relying on that
        // timer, so the menus are destroyed directly.
        VwDestroyLastContextMenus();
        g_vwCtx.fClickInRegion = false;
        MouseTest::TearDown();
    }
    // A release coordinate below 0 means the place of the press, so RightClick(60, 40) releases at
    // 60,40 and RightClick(60, 40, 0, 70, 40) releases 10 pixels to the right. A negative release
    // point cannot be asked for.
    void RightClick(int x, int y, UINT uKeys = 0, int xUp = -1, int yUp = -1)
    {
        SendMessageA(m_hWnd, WM_RBUTTONDOWN, uKeys | MK_RBUTTON, Pt(x, y));
        // MK_RBUTTON is left out here because the key state of a button-up message describes the
        // buttons after the release.
        SendMessageA(m_hWnd, WM_RBUTTONUP, uKeys, Pt(xUp < 0 ? x : xUp, yUp < 0 ? y : yUp));
        Pump();
    }
    bool Has(UINT uId) const
    {
        for (const SHOWNITEM& i : m_shown)
            if (i.uId == uId)
                return true;
        return false;
    }
    // Returns null when the item is not in the menu. The pointer leads into m_shown and is valid
    // only until the next menu is shown, which clears the vector.
    const SHOWNITEM* Item(UINT uId) const
    {
        for (const SHOWNITEM& i : m_shown)
            if (i.uId == uId)
                return &i;
        return nullptr;
    }

    // Cleared only when a menu is shown: after a click that opens none it still lists the menu
    // before it, so such tests look at PlatMenuTracks instead.
    std::vector<SHOWNITEM> m_shown;
    BYTE m_hProofMarkShown = 0;   // the proofing mark while the menu was shown
    // The id that the menu answers; 0 is a menu closed without a choice.
    UINT m_uChoice = 0;
    TESTTOKHOOK m_pfnSavedExternal = nullptr;
};

// Records of (key, first, second).
TOKENPARAM* Records(std::vector<std::array<LONG, 3>> rows, int* pcRecords)
{
    // Three cells per record and one spare, which also keeps the size above zero for an empty
    // list. The spare cell is not written, and the caller releases only the 3 * count cells before
    // it frees the array.
    TOKENPARAM* p = EngParamArrayAlloc(rows.size() * 3 + 1);
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < 3; ++c)
            (void)p[3 * i + c].SetInteger(rows[i][c], 0);
    *pcRecords = int(rows.size());
    // The caller owns the array. The count handed back is in records, not cells: two rows give 2
    // and fill cells 0 to 5.
    return p;
}

// Runs the choice without a window: VwScanHits condenses the hit list into a VWCTXSCAN, and
// VwChooseSubMenu turns that and four flags into a sub-menu index and a help topic.
TEST(ContextMenuChoice, TheHitListChoosesTheSubMenuAndItsHelp)
{
    struct ROW {
        const char* name;
        std::vector<std::array<LONG, 3>> hits;
        // State that the hit list does not carry. It can decide between menus for the same hits:
        // one 0x1DD4 record gives sub-menu 3, or 8 with fRegion set, and a cell with a selection
        // gives 1, or 7 with fCellSelection set.
        bool fPreview, fRegion, fCellSelection, fLineEdited;
        int nSub;
        DWORD dwHelp;
    };
    // Several rows pin which hit wins when more than one is present. The sound clip's 0x31D4 beats
    // the comment beside it and gives 4, but in print preview the same key gives 5. Two comments
    // cancel the comment menu and fall back to 0, yet in the left margin they still change the
    // help from 537 to 540.
    const ROW rows[] = {
        {"plain text", {{0x0000, 1, 1}}, false, false, false, false, 0, 535},
        {"note area", {{0x00D7, 0, 0}}, false, false, false, false, 0, 549},
        {"drop cap", {{0x17D3, 0, 0}}, false, false, false, false, 0, 550},
        {"print preview first", {{0x31D4, 0, 0}}, true, false, false, false, 5, 543},
        {"sound clip", {{0x1DD4, 0, 0}, {0x31D4, 0, 0}}, false, false, false, false, 4, 542},
        {"one comment", {{0x1DD4, 0, 0}}, false, false, false, false, 3, 540},
        {"comment in a balloon", {{0x1DD4, 0, 0}}, false, true, false, false, 8, 541},
        {"two comments: no comment menu", {{0x1DD4, 0, 0}, {0x1DD4, 1, 0}}, false, false, false, false, 0, 535},
        {"two comments in the margin", {{0x1DD4, 0, 0}, {0x1DD4, 1, 0}, {0x00D2, 0, 0}}, false, false, false, false, 2, 540},
        {"tab set", {{0x04D3, 0, 0}}, false, false, false, false, 11, 552},
        {"table cell", {{0x0BD0, 0, 0}}, false, false, false, false, 6, 538},
        {"cell in a cell selection", {{0x0BD0, 0, 0}, {0x17D4, 0, 0}}, false, false, true, false, 7, 539},
        {"cell in a text selection", {{0x0BD0, 0, 0}, {0x17D4, 0, 0}}, false, false, false, false, 1, 534},
        {"left margin", {{0x00D2, 0, 0}}, false, false, false, false, 2, 537},
        {"left margin with a marked object", {{0x00D2, 0, 0}, {0x09D4, 0, 0}}, false, false, false, false, 2, 551},
        {"header area", {{0x00D6, 0, 0}}, false, false, false, false, 9, 536},
        {"watermark area", {{0x05D6, 0, 0}}, false, false, false, false, 9, 536},
        {"header while a line is edited", {{0x01D6, 0, 0}}, false, false, false, true, 0, 537},
        {"margin area", {{0x00D1, 0, 0}}, false, false, false, false, 0, 537},
        {"selection", {{0x17D4, 0, 0}}, false, false, false, false, 1, 534},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        int c = 0;
        TOKENPARAM* p = Records(row.hits, &c);
        VWCTXSCAN s{};
        VwScanHits(p, c, /*fWeb=*/false, &s);
        // No row expects -1 or topic 0, so a choice that leaves either output unwritten fails the
        // row.
        int nSub = -1;
        DWORD dwHelp = 0;
        VwChooseSubMenu(s, row.fPreview, row.fRegion, row.fCellSelection, row.fLineEdited, &nSub, &dwHelp);
        EXPECT_EQ(nSub, row.nSub);
        EXPECT_EQ(dwHelp, row.dwHelp);
        // The cells are released one by one before the block that holds them is freed. The checks
        // above are EXPECTs, so a failed row still gets here.
        for (int i = 0; i < 3 * c; ++i)
            p[i].Release();
        EngHeapFree(p);
    }
}

// Only the scan is tested here. fDragTarget is what makes a right click show help instead of a
// menu, as AGuidelineShowsHelpAndNoMenu checks with a real click.
TEST(ContextMenuChoice, GuidelinesAreDragTargetsUnlessACommentIsThere)
{
    struct ROW {
        const char* name;
        std::vector<std::array<LONG, 3>> hits;
        bool fDrag;
    };
    // For some keys the third number decides: 0x01D2 is a drag target with 1 and not with 0, and
    // 0x0AD0 is one with bit 0x10 and not with 0x08. 0x1AD1 is one even with 0. A comment record
    // in the list turns the answer off for the guide beside it.
    const ROW rows[] = {
        {"margin guide", {{0x00D1, 0, 1}}, true},
        {"left zone with a value", {{0x00D2, 0, 3}}, true},
        {"right zone 1", {{0x01D2, 0, 1}}, true},
        {"right zone 0", {{0x01D2, 0, 0}}, false},
        {"column guide", {{0x1AD1, 0, 0}}, true},
        {"cell border with bit 0x10", {{0x0AD0, 0, 0x10}}, true},
        {"cell border without", {{0x0AD0, 0, 0x08}}, false},
        {"guide and comment", {{0x00D1, 0, 1}, {0x1DD4, 0, 0}}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        int c = 0;
        TOKENPARAM* p = Records(row.hits, &c);
        VWCTXSCAN s{};
        VwScanHits(p, c, false, &s);
        EXPECT_EQ(s.fDragTarget, row.fDrag);
        for (int i = 0; i < 3 * c; ++i)
            p[i].Release();
        EngHeapFree(p);
    }
}

// Follows one click from end to end: hit list, sub-menu 0 with help 535, the items removed from
// it, the chosen item's token, and the state left behind for the delayed clean-up.
TEST_F(ContextMenuTest, ARightClickShowsTheTextMenuAndItsItemSendsTheCommand)
{
    g_mouseHits = {{0x0000, 1, 1}};
    m_uChoice = 30868;   // Cut
    RightClick(60, 40);
    const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].uFlags & TPM_RIGHTBUTTON, UINT(TPM_RIGHTBUTTON));
    // TrackPopupMenu takes screen coordinates, so the client point of the click is converted
    // before it is compared.
    POINT pt{60, 40};
    ClientToScreen(m_hWnd, &pt);
    EXPECT_EQ(tracks[0].x, pt.x);
    EXPECT_EQ(tracks[0].y, pt.y);
    EXPECT_EQ(g_vwCtx.nSubMenu, 0);
    EXPECT_EQ(g_vwCtx.dwHelp, 535u);
    EXPECT_TRUE(Has(30868));
    EXPECT_FALSE(Has(32180)) << "SGML items leave an ordinary document";
    EXPECT_FALSE(Has(30887)) << "no box under the pointer";
    EXPECT_FALSE(Has(30890)) << "no sub-document is edited";
    EXPECT_FALSE(Has(30889)) << "as-you-go does not allow it";
    // The token is searched for in the list instead of compared with the whole of it, so other
    // tokens sent by the click do not matter.
    const std::vector<std::string> tokens = Tokens();
    EXPECT_NE(std::find(tokens.begin(), tokens.end(), "0x8106"), tokens.end());
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnRight, 0);
    EXPECT_NE(g_vwWnd.auTimer[VwTimerIndex(kVwTimerMenuClean)], 0u) << "timer 11 destroys the menus later";
    EXPECT_NE(g_vwCtx.hLastMenu, nullptr) << "alive until the timer";
}

// The view's hit flags while the position query runs, one entry per query.
std::vector<BYTE> g_ctxHitFlagsSeen;

// Stands in for the scripted hit handler: it notes the flags first and then gives the same answer,
// so the click behaves as in the other tests. 0xFF marks a query made with no view.
TOKENPARAM* CtxRecordingHits(WORD wQuery, TOKENPARAM* pCells, int cCells, int* pnCount)
{
    g_ctxHitFlagsSeen.push_back(g_dsp.pView != nullptr ? g_dsp.pView->bHitFlags : BYTE(0xFF));
    return MouseScriptedHits(wQuery, pCells, cCells, pnCount);
}

TEST_F(ContextMenuTest, TheMenusHitListIsAskedForTheMenuAndTheFlagGoesBack)
{
    // The old handler is destroyed before the new one is built. Without the reset, make_unique
    // would construct the second handler while the first still exists, and the assignment would
    // destroy the first one last.
    m_hitHandler.reset();
    m_hitHandler = std::make_unique<CTokTestHandler>(WORD(0x4105), ENVENTRY{CtxRecordingHits, 0, 0});
    g_ctxHitFlagsSeen.clear();
    g_mouseHits = {{0x0000, 1, 1}};
    m_uChoice = 0;
    m_pView->bHitFlags = 0;
    RightClick(60, 40);
    ASSERT_FALSE(g_ctxHitFlagsSeen.empty());
    // The right press itself hit-tests as any press; the menu's own list is asked for the menu.
    EXPECT_NE(std::find(g_ctxHitFlagsSeen.begin(), g_ctxHitFlagsSeen.end(), kVwHitForMenu), g_ctxHitFlagsSeen.end());
    EXPECT_EQ(m_pView->bHitFlags, 0) << "the flag is restored after the call";
    ASSERT_EQ(PlatMenuTracks(1).size(), 1u) << "the menu was shown";
}

// In an SGML document the menu starts with a sub-menu at position 0, six of the ordinary items are
// gone and item 32183 is there with a separator in front of it.
TEST_F(ContextMenuTest, AnSgmlDocumentGetsTheElementPopupInsteadOfTheAlignmentItems)
{
    g_sgcSeams.fSgmlDocument = TRUE;
    g_mouseHits = {{0x0000, 1, 1}};
    RightClick(60, 40);
    ASSERT_FALSE(m_shown.empty());
    EXPECT_TRUE(m_shown[0].fPopup) << "the element popup at position 0";
    for (UINT u : {30884u, 30885u, 30886u, 30894u, 30872u, 30880u})
        EXPECT_FALSE(Has(u)) << u;
    EXPECT_TRUE(Has(32183));
    // Starts at 1 because the check looks at the item before; at 0 the unsigned index would wrap.
    for (size_t i = 1; i < m_shown.size(); ++i) {
        if (m_shown[i].uId == 32183) {
            EXPECT_EQ(m_shown[i - 1].uId, 0u) << "a separator before the element tree";
        }
    }
}

// Each item takes its look from a command's state: 0x8106 greys item 30868 and 0x810C checks item
// 30881. Item 30894 sends 0x801F but is greyed through 0x00A0, so the state command may differ
// from the one sent. Item 30869 shows that a state of 0 changes nothing.
TEST_F(ContextMenuTest, ItemsAreGreyedAndCheckedByTheirCommandsState)
{
    g_pfnTokStateSeam = [](WORD w) -> DWORD {
        if (w == 0x8106)
            return kTokStateUnavailable;
        if (w == 0x810C)
            return kTokStateOn;
        if (w == 0x00A0)
            return kTokStateUnavailable;   // the tab-set item follows TabSet
        return 0;
    };
    g_mouseHits = {{0x0000, 1, 1}};
    RightClick(60, 40);
    ASSERT_NE(Item(30868), nullptr);
    EXPECT_TRUE(Item(30868)->fGrayed);
    EXPECT_TRUE(Item(30881)->fChecked);
    EXPECT_TRUE(Item(30894)->fGrayed);
    EXPECT_FALSE(Item(30869)->fGrayed);
    EXPECT_FALSE(Item(30869)->fChecked);
}

TEST_F(ContextMenuTest, AGuidelineShowsHelpAndNoMenu)
{
    g_mouseHits = {{0x00D1, 0, 1}};
    RightClick(60, 40);
    EXPECT_TRUE(PlatMenuTracks(1).empty());
    // back() on an empty list is undefined, so the test stops here if no help call was made.
    ASSERT_FALSE(WhlpTestCalls().empty());
    EXPECT_EQ(WhlpTestCalls().back().dwData, 544u);
    EXPECT_EQ(WhlpTestCalls().back().dwCommand, 0x40001004u);
}

TEST_F(ContextMenuTest, AMovedReleaseOpensNoMenuAndReleasesWithoutThePressDoNothing)
{
    g_mouseHits = {{0x0000, 1, 1}};
    // The release is too far from the press to count as a click.
    RightClick(60, 40, 0, 70, 40);   // 10 pixels past a double-click distance of 4
    EXPECT_TRUE(PlatMenuTracks(1).empty());
    // The release above has already used up the press. This one lies at the pressed point, where a
    // click would open the menu, and must still do nothing.
    SendMessageA(m_hWnd, WM_RBUTTONUP, 0, Pt(60, 40));
    Pump();
    EXPECT_TRUE(PlatMenuTracks(1).empty());
}

TEST_F(ContextMenuTest, ShiftAndCtrlStartARectangleSelection)
{
    g_mouseHits = {{0x0000, 1, 1}};
    // Control is what turns the press into a drag here: both drag flags are set, and the press
    // already sends the position and then the selection token.
    SendMessageA(m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, Pt(30, 20));
    EXPECT_EQ(g_vwMouse.buttonFlags & (kVwBtnRightDrag | kVwBtnRightDrag2), kVwBtnRightDrag | kVwBtnRightDrag2);
    // Tokens() hands over what came since its last call, which is why the comparison after the
    // release expects the release's token alone.
    std::vector<std::string> tokens = Tokens();
    ASSERT_GE(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], "0x0180 " + Cells(30, 20));
    EXPECT_EQ(tokens[1], "0x0003 32");
    SendMessageA(m_hWnd, WM_RBUTTONUP, MK_CONTROL, Pt(80, 20));
    Pump();
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0009"});
    EXPECT_TRUE(PlatMenuTracks(1).empty());
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
}

// The items are run directly, without a click, so the point of the right click is set by hand. The
// whole hit list goes out in decimal, with the record that is no comment too: 0x00DF is 223 and
// 0x1DD4 is 7636. Item 30901 adds the packed point as a last parameter.
TEST_F(ContextMenuTest, CommentItemsSendTheRightClicksHitList)
{
    g_mouseHits = {{0x00DF, 1, 0}, {0x1DD4, 7, 0}};
    g_vwCtx.dwRightClickPoint = VwPackPoint(5, 6);
    EXPECT_TRUE(VwContextMenuCommand(m_hWnd, 30898, 0));
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x81EB 223 1 0 7636 7 0"});
    EXPECT_TRUE(VwContextMenuCommand(m_hWnd, 30901, 0));
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x8099 223 1 0 7636 7 0 " + std::to_string(VwPackPoint(5, 6))});
}

// Items of different menus may share a command: 30868, 30928 and 30944 all send 0x8106. The number
// of an item alone therefore does not say what it sends.
TEST_F(ContextMenuTest, ItemsMapToTheirCommands)
{
    struct ROW {
        UINT uItem;
        std::string token;
    };
    const ROW rows[] = {
        {30864, "0x820A"}, {30868, "0x8106"}, {30928, "0x8106"}, {30944, "0x8106"},
        {30884, "0x0054"}, {30894, "0x801F"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uItem);
        EXPECT_TRUE(VwContextMenuCommand(m_hWnd, row.uItem, 0));
        EXPECT_EQ(Tokens(), std::vector<std::string>{row.token});
    }
    // Item 30887 sends the box noted in the context state as its parameter, so a command run
    // without a click needs it set first.
    g_vwCtx.wBoxUnderPointer = 4;
    EXPECT_TRUE(VwContextMenuCommand(m_hWnd, 30887, 0));
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x82A4 4"});
    EXPECT_FALSE(VwContextMenuCommand(m_hWnd, 12345, 0)) << "an unknown item";
    EXPECT_EQ(VwMenuItemCommand(30891), 0x8026) << "the retired dialog command";
    EXPECT_EQ(VwMenuItemCommand(31289), 0x86BA);
    EXPECT_EQ(VwMenuItemCommand(31331), 0x86BA);
    // A result of 0 means that the item has no separate state command. Item 30868 gives 0 and is
    // greyed by the command it sends, 0x8106; item 30894 names 0x00A0 instead.
    EXPECT_EQ(VwMenuItemStateCommand(30894), 0x00A0);
    EXPECT_EQ(VwMenuItemStateCommand(30868), 0);
}

// The menu opened by command takes its place from the caret and not from the mouse. With the caret
// at 40,30 and a line size of 20 it opens at y = 30 + 20 / 2 = 40, converted to the screen.
TEST_F(ContextMenuTest, DisplayPopupMenuOpensTheMenuAtTheCaret)
{
    g_mouseHits = {{0x0000, 1, 1}};
    g_vwWnd.hCurWnd = m_hWnd;
    SetFocus(m_hWnd);
    CreateCaret(m_hWnd, nullptr, 2, 12);
    SetCaretPos(40, 30);
    m_pView->lLineSize = 20;
    CQMToken tok(0x8559);
    EXPECT_EQ(DisplayPopupMenu(&tok), 0);
    Pump();
    const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
    ASSERT_EQ(tracks.size(), 1u);
    POINT pt{40, 40};   // half a line below the caret
    ClientToScreen(m_hWnd, &pt);
    EXPECT_EQ(tracks[0].x, pt.x);
    EXPECT_EQ(tracks[0].y, pt.y);
    DestroyCaret();
}

} // namespace

namespace {

// The kind of sub-document that CtxKindQuery answers. It keeps its value from test to test, so a
// test sets it before it relies on it.
LONG g_lCtxSubdocKind = 0;
TOKENPARAM* CtxKindQuery(WORD, TOKENPARAM*, int, int* pnCount)
{
    // A new one-cell array for each query, with the count set to match; the array is handed over
    // to the asker.
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetInteger(g_lCtxSubdocKind, 0);
    *pnCount = 1;
    return p;
}

// The text menu stays and gains three entries at its end: a separator and two link items. The help
// topic becomes 568 in place of the 535 of plain text.
TEST_F(ContextMenuTest, AHyperlinkAppendsItsItemsAndTakesItsHelp)
{
    g_mouseHits = {{0x0000, 1, 1}, {0x34D4, 0, 0}};
    RightClick(60, 40);
    // Guards the n - 3 below, which would wrap on a shorter menu.
    ASSERT_GE(m_shown.size(), 3u);
    const size_t n = m_shown.size();
    EXPECT_EQ(m_shown[n - 3].uId, 0u) << "a separator first";
    EXPECT_EQ(m_shown[n - 2].uId, 31328u);
    EXPECT_EQ(m_shown[n - 1].uId, 31329u);
    EXPECT_EQ(g_vwCtx.dwHelp, 568u);
}

TEST_F(ContextMenuTest, TheCloseItemFollowsTheSubDocumentBeingEdited)
{
    // Answers the 0x4190 query for the length of this test, so each row's kind reaches the menu
    // code through the same query as a real one.
    CTokTestHandler query(0x4190, ENVENTRY{CtxKindQuery, 0, 0});
    g_mouseHits = {{0x0000, 1, 1}};
    struct ROW {
        LONG lKind;
        bool fShown;
    };
    for (const ROW& row : {ROW{0, false}, ROW{1, false}, ROW{14, false}, ROW{3, true}, ROW{10, true}}) {
        SCOPED_TRACE(row.lKind);
        g_lCtxSubdocKind = row.lKind;
        RightClick(60, 40);
        EXPECT_EQ(Has(30890), row.fShown);
        if (row.lKind == 10 && Has(30890)) {
            char sz[64] = {};
            // Reading the text after the click works because the popup is kept alive until the
            // clean-up timer. Kind 10 is the one row whose item text is checked.
            GetMenuStringA(g_vwCtx.hLastPopup, 30890, sz, int(sizeof sz), MF_BYCOMMAND);
            EXPECT_STREQ(sz, "Close Box Text");
        }
    }
    // The header menu always loses it.
    g_lCtxSubdocKind = 3;
    // Kind 3 keeps the item in the text menu, as the rows above show, so its absence here comes
    // from the header menu itself.
    g_mouseHits = {{0x00D6, 0, 0}};
    RightClick(60, 40);
    EXPECT_EQ(g_vwCtx.nSubMenu, 9);
    EXPECT_FALSE(Has(30890));
}

// The hit list holds plain text only, so the comment can come only from the record stored with the
// balloon: key 0x1DD4, number 3.
TEST_F(ContextMenuTest, APressInsideTheBalloonWorksOnItsComment)
{
    const WCHAR16 awEmpty[1] = {0};
    BALLOON* p = VwCreateBalloon(m_hWnd, 50, 50, 80, 40, 0, awEmpty, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    g_vwObjBalloon.pBalloon = p;
    g_vwObjBalloon.hWnd = m_hWnd;
    (void)g_vwObjBalloon.cells[0].SetInteger(0x1DD4, 0);
    (void)g_vwObjBalloon.cells[1].SetInteger(3, 0);
    (void)g_vwObjBalloon.cells[2].SetInteger(0, 0);
    RECT rc{};
    ASSERT_EQ(VwBalloonRect(p, &rc), 1);
    g_mouseHits = {{0x0000, 1, 1}};
    m_uChoice = 30904;   // Delete
    // The middle of the balloon's rectangle is sure to lie inside it, wherever the balloon was
    // placed.
    RightClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    EXPECT_EQ(g_vwCtx.nSubMenu, 8);
    EXPECT_EQ(g_vwCtx.dwHelp, 541u);
    EXPECT_TRUE(Has(30902));
    EXPECT_FALSE(Has(30905)) << "no packet is bound to the balloon";
    const std::vector<std::string> tokens = Tokens();
    // The token carries no hit list here. Item 30898 sends the same command with the list attached
    // when the comment comes from a click in the text.
    EXPECT_NE(std::find(tokens.begin(), tokens.end(), "0x81EB"), tokens.end());
    // The balloon is held by a global that the fixture's TearDown does not clear, so the test
    // closes it itself.
    VwCloseObjectBalloon();
}

} // namespace

namespace {

// One item, two ways out: kind 1 leaves the note by a direct call, while kind 11 sends two tokens
// in a fixed order, 0x0103 before 0x85D0.
TEST_F(ContextMenuTest, TheCloseItemEndsTheSubDocumentByItsKind)
{
    CTokTestHandler query(0x4190, ENVENTRY{CtxKindQuery, 0, 0});
    // 0x0103 lies below 0x8000, where the fixture's hook answers -93, so it needs a handler of its
    // own to be recorded.
    CTokTestHandler exit(0x0103, CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0});
    g_lCtxSubdocKind = 1;
    EXPECT_TRUE(VwContextMenuCommand(m_hWnd, 30890, 0));
    EXPECT_EQ(Calls("FnoteLeaveNote"), std::vector<std::string>{"FnoteLeaveNote 1"});
    g_lCtxSubdocKind = 11;   // box text, the graphics tool window closed
    EXPECT_TRUE(VwContextMenuCommand(m_hWnd, 30890, 0));
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"0x0103", "0x85D0"}));
}

} // namespace

namespace {

// Shows the order of precedence over plain text: a sub-menu named by the proofing bridge is taken
// with its own help; with none, a floating cell gives the table menu; a hyperlink in the hit list
// keeps the text menu even in such a cell.
TEST_F(ContextMenuTest, TheProofingBridgeOrAFloatingCellTakesTheTextMenu)
{
    g_mouseHits = {{0x0000, 1, 1}};
    g_prfCtxSeams.nSubMenu = 22;
    g_prfCtxSeams.dwHelp = 600;
    RightClick(60, 40);
    EXPECT_EQ(g_vwCtx.nSubMenu, 22);
    EXPECT_EQ(g_vwCtx.dwHelp, 600u);
    EXPECT_TRUE(Has(31346));
    EXPECT_EQ(Calls("PrfMenuClosed"), std::vector<std::string>{"PrfMenuClosed 0"}) << "after the grammar menu";

    g_prfCtxSeams.nSubMenu = 0;
    // In a floating cell, as the cursor refresh before the menu finds it.
    const BYTE bSaved = g_eng.doc.bTableCursor, bSavedState = g_eng.doc.bTableState;
    // The floating-cell bit is added to the saved bytes, so the other bits of the document state
    // stay as they were. Both bytes are restored at the end because the document state is global.
    g_eng.doc.bTableState = BYTE(bSavedState | kEngTableFloatingCell);
    g_eng.doc.bTableCursor = BYTE(bSaved | kEngTableFloatingCell);
    RightClick(60, 40);
    // The same menu and topic as for a 0x0BD0 hit, although the hit list here holds plain text
    // only.
    EXPECT_EQ(g_vwCtx.nSubMenu, 6);
    EXPECT_EQ(g_vwCtx.dwHelp, 538u);
    g_mouseHits = {{0x0000, 1, 1}, {0x34D4, 0, 0}};
    RightClick(60, 40);
    EXPECT_EQ(g_vwCtx.nSubMenu, 0) << "a hyperlink keeps the text menu";
    EXPECT_EQ(g_vwCtx.dwHelp, 568u);
    g_eng.doc.bTableCursor = bSaved;
    g_eng.doc.bTableState = bSavedState;
}

} // namespace

namespace {

// Item 30874 is gone in both clicks. Over plain text 30875 is missing too; the 0x5CD4 record
// brings it in and is kept in savedWebHit, whose second cell holds the record's first number, 4.
TEST_F(ContextMenuTest, AWebDocumentOffersItsPropertiesOnlyOverAWebObject)
{
    const BYTE bSaved = g_eng.doc.bDocMode;
    g_eng.doc.bDocMode = BYTE(bSaved | kEngDocModeWeb);
    g_mouseHits = {{0x0000, 1, 1}};
    RightClick(60, 40);
    EXPECT_FALSE(Has(30874));
    EXPECT_FALSE(Has(30875));
    g_mouseHits = {{0x0000, 1, 1}, {0x5CD4, 4, 5}};
    RightClick(60, 40);
    EXPECT_FALSE(Has(30874));
    EXPECT_TRUE(Has(30875)) << "the web item keeps the text of the properties item";
    EXPECT_TRUE(g_vwCtx.fWebHit);
    EXPECT_EQ(g_vwCtx.savedWebHit[1].GetValue(), 4);
    g_eng.doc.bDocMode = bSaved;
}

} // namespace

namespace {

TEST_F(ContextMenuTest, ARightPressEndsALeftDragAndTrimsTheClickAndTypeState)
{
    g_mouseHits = {{0x0000, 1, 1}};
    // The flag is set by hand to stand for a left button still held down; no left press is sent.
    g_vwMouse.buttonFlags = kVwBtnLeft;
    // Twenty set bits, so that what is left after the press shows exactly which ones are kept.
    g_vwCursor.dwClickTypeState = 0xFFFFF;
    SendMessageA(m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, Pt(30, 20));
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnLeft, 0) << "the left release ran first";
    EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnRight, 0);
    EXPECT_EQ(g_vwCursor.dwClickTypeState, kVwClickTypeKeep);
    // The point is stored at the press, before any release, which is why press and release are
    // sent separately here instead of through RightClick.
    EXPECT_EQ(g_vwCtx.dwRightClickPoint, VwPackPoint(30, 20));
    SendMessageA(m_hWnd, WM_RBUTTONUP, 0, Pt(30, 20));
    Pump();
    EXPECT_EQ(PlatMenuTracks(1).size(), 1u);
    g_vwCursor.dwClickTypeState = 0;
}

} // namespace

namespace {

// The external handler of a test where EditObject fails: it answers -96 for it and records the
// extended commands as the fixture's does.
int CtxEditObjectFails(CQMToken* pToken)
{
    // Tested before the range check below, because 0x0181 lies under 0x8000 and would otherwise
    // get -93 instead of the failure that the test needs. The token is still recorded, so the test
    // can see that it was tried.
    if (pToken->m_wNumber == 0x0181) {
        (void)MouseRecordToken(pToken);
        return -96;
    }
    return pToken->m_wNumber >= 0x8000 ? MouseRecordToken(pToken) : -93;
}

// The display lists of one page under the fixture's window: ten lines of 200 units from the
// top and one box (or graphics line) over the window's top-left corner, so the real hit test
// of a right release finds it. The engine's lists are put back afterwards.
class CtxBoxPage {
public:
    // Builds the page, its lines and its box, and then makes them the current lists. The object
    // has to stay alive for as long as clicks are made, since the global points into it.
    CtxBoxPage(WORD wKey, SHORT nBox)
    {
        DSPPAGE page{};
        page.pageWidth = 10000;
        page.pageHeightNormal = page.pageHeightPage = 13000;
        page.bodyBottom = 12000;
        for (WORD& w : page.areaIds)
            w = kDpAreaNone;
        // The box below names the same page id; that is what ties it to this page.
        page.pageId = 1;
        page.lineCount = 10;
        page.boxCount = 1;
        (void)m_lists.Add(kDspListPages, page);
        for (int i = 0; i < 10; ++i) {
            DSPLINE line{};
            line.topNormal = line.topPage = SHORT(200 * i);
            line.heightNormal = line.heightPage = 200;
            line.width = 10000;
            line.marginRight = 9000;
            line.markerState = kDmStyleMarker;   // the line carries objects
            (void)m_lists.Add(kDspListLines, line);
        }
        DSPBOX box{};
        box.kind = wKey;
        // The plain number of the box or line. EditObject gets it with 1 added, so number 3
        // appears as 4 in the tokens.
        box.contentRef = nBox;
        box.pageId = 1;
        box.width = 1000;
        box.height = 1000;
        (void)m_lists.Add(kDspListBoxes, box);
        // Saved and swapped last, once the lists are complete. Two such objects have to end in the
        // reverse order of their making, or the older lists would come back wrongly.
        m_pSaved = g_dsp.pDspLists;
        g_dsp.pDspLists = &m_lists.lists;
    }
    ~CtxBoxPage() { g_dsp.pDspLists = m_pSaved; }
    // A copy would put the saved pointer back a second time, and the global would still point into
    // the first object.
    CtxBoxPage(const CtxBoxPage&) = delete;
    CtxBoxPage& operator=(const CtxBoxPage&) = delete;

private:
    DspListBuilder m_lists;
    DSPLISTS* m_pSaved = nullptr;
};

// A box or a graphics line under the pointer takes the graphics menus (175, 176) instead of
// menu 168: it is placed with EditObject (its hit record: the number + 1) and selected by its
// number first, unless the line is the one being edited; a failed EditObject ends the release
// with no menu.
TEST_F(ContextMenuTest, ABoxOrLineUnderThePointerOpensTheGraphicsMenu)
{
    struct ROW {
        const char* name;
        WORD wKey;                // the box's or line's key on the page, and its number
        SHORT nNumber;
        int nEditMode;            // the graphic edit mode (1 a line is edited)
        WORD wCurrentBox;         // the number of the box or line being edited
        std::vector<std::string> tokens;
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"a box", 0x00DF, 3, 0, 0, {"0x0181 223 4 1"},
         {"GfxEndBoxEditing 0", "GfxSelectBoxByNumber 3", "GfxTrackContextMenu 175"}},
        {"the box being edited stays in editing", 0x00DF, 3, 0, 3, {"0x0181 223 4 1"},
         {"GfxSelectBoxByNumber 3", "GfxTrackContextMenu 175"}},
        {"a graphics line", 0x03DF, 2, 0, 0, {"0x0181 991 3 0"},
         {"GfxEndBoxEditing 0", "AppEndLineEditMode 0", "GfxSelectLineByNumber 2", "GfxTrackContextMenu 176"}},
        {"the line being edited", 0x03DF, 2, 1, 2, {}, {"GfxEndBoxEditing 0", "GfxTrackContextMenu 176"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew in each pass and ended with it, so the former lists are back before the next
        // row builds its own.
        const CtxBoxPage page(row.wKey, row.nNumber);
        TestSetGraphicEditMode(row.nEditMode);
        BoxLists().wCurrentBox = row.wCurrentBox;
        EngSeamCallsClear();
        RightClick(60, 40);
        EXPECT_EQ(Tokens(), row.tokens);
        std::vector<std::string> calls;
        // Only calls that begin with Gfx or AppEnd are compared, in order; rfind with position 0
        // is a test for a prefix. Other calls made by the click are left out.
        for (const std::string& c : Calls())
            if (c.rfind("Gfx", 0) == 0 || c.rfind("AppEnd", 0) == 0)
                calls.push_back(c);
        EXPECT_EQ(calls, row.calls);
        EXPECT_TRUE(PlatMenuTracks(1).empty()) << "no menu 168";
        EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnRight, 0);
    }
    g_gfxSeams = GFXSEAMS{};
    TestSetGraphicEditMode(0);
    BoxLists().wCurrentBox = 0;

    // EditObject fails: no graphics menu, and the box is not selected.
    const TESTTOKHOOK pfnSaved = TestTokenHook();
    // The fixture's hook is set aside only for this one click and is back before the checks, so
    // TearDown finds the state that it expects.
    TestSetTokenHook(CtxEditObjectFails);
    const CtxBoxPage page(0x00DF, 3);
    EngSeamCallsClear();
    RightClick(60, 40);
    TestSetTokenHook(pfnSaved);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0181 223 4 1"});
    for (const std::string& c : Calls()) {
        EXPECT_EQ(c.rfind("GfxTrackContextMenu", 0), std::string::npos) << c;
        EXPECT_EQ(c.rfind("GfxSelectBoxByNumber", 0), std::string::npos) << c;
    }
    EXPECT_TRUE(PlatMenuTracks(1).empty());
}

} // namespace

namespace {

// PositionMove in the proofing test: recorded, and the cursor goes 3 on (the point's place).
int CtxMoveToThePoint(CQMToken* pToken)
{
    (void)MouseRecordToken(pToken);
    (void)EngTextMoveForwardLong(3);
    // 0 reports success, unlike the -96 by which the failing handler above ends a release.
    return 0;
}

// Before the proofing bridge judges the word at a table cell (or in plain text) the point is made
// the insertion point; a flagged word keeps the former place as the proofing mark while its menu
// shows, which the menu's end or its item returns to; an unflagged word keeps no mark.
TEST_F(ContextMenuTest, TheProofingBridgeJudgesTheWordAtThePointMadeTheInsertionPoint)
{
    struct ROW {
        const char* name;
        MOUSEHIT hit;
        int nBridgeSub;           // what the bridge chooses, 0 for an unflagged word
        UINT uChoice;             // the item picked, 0 for none
        int nSub;
        bool fMarkWhileShown;
        std::string sent;         // a command the item sent, empty for none
    };
    const ROW rows[] = {
        {"a flagged word in a table cell", {0x0BD0, 0, 0}, 21, 0, 21, true, ""},
        {"an unflagged word in a table cell", {0x0BD0, 0, 0}, 0, 0, 6, false, ""},
        {"a flagged word in the text", {0x0000, 1, 1}, 22, 0, 22, true, ""},
        {"the speller from the proofing menu", {0x0000, 1, 1}, 21, 31283, 21, true, "0x8165"},
    };
    // A text "abcdef" with the cursor at 2; PositionMove moves it 3 on, as the point lies there.
    const ENGMARKTABLE savedMarks = g_eng.pfx.marks;
    TEXTBUF* const pSavedText = g_eng.pText;
    EngMarkTableInit(&g_eng.pfx.marks);
    TEXTBUF* pText = EngAllocTextBlock(8192, 2048);
    ASSERT_NE(pText, nullptr);
    EngTextBufSetCurrent(pText);
    for (char ch : std::string("abcdef"))
        EngTextPutByte(BYTE(ch));
    (void)EngTextMoveBackLong(4);
    // Six bytes leave the cursor at 6 and moving back 4 puts it at 2. The handler takes it to 5,
    // so finding it at 2 after the click shows that something moved it back.
    const CTokTestHandler move(0x0180, CMDENTRY{CtxMoveToThePoint, 0, 0, nullptr, 0});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseHits = {row.hit};
        // With 0 the bridge chooses nothing and the cell's own menu comes up, which is why the
        // unflagged row expects sub-menu 6.
        g_prfCtxSeams.nSubMenu = row.nBridgeSub;
        g_prfCtxSeams.dwHelp = 600;
        m_uChoice = row.uChoice;
        // Cleared so that a row in which no menu appears cannot pass on the value of the row
        // before.
        m_hProofMarkShown = 0;
        // Called only to drop the tokens still waiting, so that tokens[0] below is the first one
        // of this click.
        Tokens();
        RightClick(60, 40);
        EXPECT_EQ(g_vwCtx.nSubMenu, row.nSub);
        const std::vector<std::string> tokens = Tokens();
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens[0], "0x0180 " + Cells(60, 40)) << "the point is the insertion point first";
        EXPECT_EQ(m_hProofMarkShown != 0, row.fMarkWhileShown);
        EXPECT_EQ(g_vwCtx.hProofMark, 0) << "returned to and freed once the menu is done";
        if (!row.sent.empty()) {
            EXPECT_NE(std::find(tokens.begin(), tokens.end(), row.sent), tokens.end());
        }
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0) << "no marker is left behind";
        EXPECT_EQ(EngTextCursorOffset(), 2u) << "the cursor is back where it was";
    }
    EngTextBufFree(pText);
    g_eng.pText = pSavedText;
    g_eng.pfx.marks = savedMarks;
}

} // namespace

namespace {

int g_nCtxHelpFeature = 0;   // what the feature library answers for the help feature
int CtxHelpFeatureQuery(int /*nMode*/, int nFeature, int /*nValue1*/, int /*nValue2*/)
{
    // Any feature other than help is answered with 0, so nothing else appears to be installed
    // because of this test.
    return nFeature == kSysFeatureHelp ? g_nCtxHelpFeature : 0;
}

// Item 30873 shows the help topic of the sub-menu shown, only when the feature library says the
// help is there (2).
TEST_F(ContextMenuTest, TheHelpItemShowsTheSubMenusTopicWhenHelpIsPresent)
{
    const std::string strProgram = TestHome() + "/ctxhelp/";
    ASSERT_TRUE(SysMakeFolderTree(strProgram));
    // The file holds only a word of text. What answers the queries is the component registered
    // below under the same name.
    std::ofstream(strProgram + "amfeatEN.dll") << "marker\n";
    PlatSetProgramPathForTest((strProgram + "quillmark").c_str());
    SysResetSuiteLanguageForTest();
    // Unloads the library first, so that the click does not go on using one loaded by an earlier
    // test.
    SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
    ASSERT_TRUE(PlatRegisterComponent(
        "amfeatEN.dll",
        {{kSysFeatureCallbackEntry, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&CtxHelpFeatureQuery))}}));

    g_mouseHits = {{0x0BD0, 0, 0}};   // the table menu: help 538
    m_uChoice = 30873;
    // The same click with both answers: the sub-menu's topic is 538 each time, and only the answer
    // of the feature library decides whether help is called.
    for (const int nAnswer : {kSysFeaturePresent, 0}) {
        SCOPED_TRACE(nAnswer);
        g_nCtxHelpFeature = nAnswer;
        EngSeamCallsClear();
        WhlpTestClear();
        RightClick(60, 40);
        EXPECT_EQ(g_vwCtx.dwHelp, 538u);
        std::vector<std::string> calls;
        for (const WHLPCALL& c : WhlpTestCalls())
            calls.push_back("WhlpHelpInvoke topic " + std::to_string(c.dwData));
        if (nAnswer == kSysFeaturePresent) {
            EXPECT_EQ(calls, std::vector<std::string>{"WhlpHelpInvoke topic 538"});
        } else {
            EXPECT_TRUE(calls.empty()) << "no help library, no topic";
        }
    }

    // The library is unloaded while its component is still registered. Then the usual component is
    // registered again and the program path and language go back for later tests.
    SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
    PlatUnregisterComponent("amfeatEN.dll");
    SysRegisterFeatureComponent();
    PlatSetProgramPathForTest(nullptr);
    SysResetSuiteLanguageForTest();
}

} // namespace

namespace {

int g_cCtxIconPaints = 0;
WNDPROC g_pfnCtxIconProc = nullptr;
LRESULT CALLBACK CtxCountingIconProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The paint is only counted here. The message goes on to the icon's own procedure, which has
    // to handle it, since a window left invalid would be sent WM_PAINT again.
    if (uMsg == WM_PAINT)
        ++g_cCtxIconPaints;
    return CallWindowProcA(g_pfnCtxIconProc, hWnd, uMsg, wParam, lParam);
}

// The strip's icons repaint at once, every one of them; its chosen icon is the comment the
// convert item selects again, and an icon of another object converts nothing.
TEST_F(ContextMenuTest, TheStripRepaintsItsIconsAndItsChosenCommentConverts)
{
    // 0x01ED is below 0x8000 and would be refused by the fixture's hook, so it gets a recording
    // handler.
    const CTokTestHandler convert(0x01ED, CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0});
    // Two objects under one click give a strip of two icons in the order of the records: icon 0 is
    // the comment, icon 1 the other object.
    g_mouseHits = {{0x1DD4, 1, 2}, {0x09D4, 3, 4}};
    PlatClockDrive(300000);
    Down(50, 50);
    Up(50, 50);
    ASSERT_EQ(VwIconStripCount(), 2);
    for (WORD i = 0; i < VwIconStripCount(); ++i) {
        const HWND hIcon = VwIconStripArray()[i].hWnd;
        ASSERT_TRUE(IsWindow(hIcon));
        // One variable holds the former procedure for both icons, so the counting relies on their
        // sharing the same window procedure.
        g_pfnCtxIconProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hIcon, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CtxCountingIconProc)));
        // Drops any paint still pending from the strip's creation, so that the count covers only
        // what VwIconStripPaint causes.
        ValidateRect(hIcon, nullptr);
    }
    g_cCtxIconPaints = 0;
    VwIconStripPaint();
    EXPECT_EQ(g_cCtxIconPaints, 2) << "one paint per icon, before the call returns";

    struct ROW {
        const char* name;
        WORD iChosen;
        std::vector<std::string> tokens;
    };
    // Icon 0 sends its own record first, 0x1DD4 as 7636 with 1 and 2, and then the convert token.
    // Index 2 equals the number of icons and so lies past the last one, which stands for none
    // chosen.
    const ROW rows[] = {
        {"the comment's icon", 0, {"0x0181 7636 1 2", "0x01ED"}},
        {"another object's icon", 1, {}},
        {"no icon chosen", 2, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwMouse.iStripChosen = row.iChosen;
        Tokens();
        // The item counts as handled even when nothing is converted; only the tokens tell the rows
        // apart.
        EXPECT_TRUE(VwContextMenuCommand(m_hWnd, 30903, 0));
        EXPECT_EQ(Tokens(), row.tokens);
    }
    VwIconStripClose();
}

} // namespace
