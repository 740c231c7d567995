// menuprocessing_test.cpp: WmtMenuProcessing: the item states a document frame answers before a
// pop-up shows (link request 0x1012), swapped items, the highlighted item and the menu loop.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Drives WmtMenuProcessing with hand-made window messages and checks what it asks of a document
// frame and what it then draws on the pop-up. Each test gets a freshly loaded menu and a window
// whose procedure logs item state requests in g_mpFrame and replies from the answers the test put
// there. Answers and swap commands must be set before InitPopup, because the requests arrive while
// that call runs. The results are read afterwards from the window-system menu, and from the
// highlight and loop queries.
constexpr UINT kMpPopupFile = 0xA601;

// What the test's document frame answers, by command, and what it was asked, in order.
struct MPFRAME {
    // A command missing here is answered with 0, which carries no state bit and leaves its item as
    // it was.
    std::map<DWORD, DWORD> answers;
    // Holds the command as it came in, before a swap rewrites the request, so a swapped item is
    // logged under its old command.
    std::vector<DWORD> asked;
    std::vector<WORD> values;
    std::vector<HMENU> menus;
    // The procedure needs the library's handle to swap items, since the request carries just the
    // window-system one.
    HQMIDMENU hMenu = nullptr;
    DWORD dwSwapFrom = 0;     // the command the frame swaps, as the page-break item is swapped
    DWORD dwSwapTo = 0;
};
// Global because a window procedure gets no test object; SetUp resets it so that no answers or log
// entries carry over.
MPFRAME g_mpFrame;

LRESULT CALLBACK MpDocFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The link message number comes from a call, so it is compared at run time. Everything else
    // takes the default path, including the messages of creating and destroying the window.
    if (uMsg != WutlLinkHelpMessage() || wParam != kWmtLinkItemState)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // The pointer leads to the caller's own record, so what is written through it below is seen by
    // the caller.
    auto* pReq = reinterpret_cast<WMTITEMSTATEREQ*>(lParam);
    g_mpFrame.asked.push_back(pReq->dwId);
    g_mpFrame.values.push_back(pReq->wValue);
    g_mpFrame.menus.push_back(pReq->hMenu);
    // With no swap set, dwSwapFrom is 0 and would match a request for command 0; the tests expect
    // no such request, as separators are not asked about.
    if (pReq->dwId == g_mpFrame.dwSwapFrom) {
        const HQMIDMENU h = g_mpFrame.hMenu;
        // The position is taken while the old item is still there. With Close at 2, the new item
        // goes in at 2 and pushes Close to 3, and the removal then closes the gap, so the item
        // count ends as it began.
        const int iPos = QmidMenuItemQuery(h, pReq->wValue, kQmidItemCommand, pReq->dwId);
        QmidMenuItemInsert(h, pReq->wValue, kQmidItemCommand | kQmidItemByPosition, UINT(iPos), g_mpFrame.dwSwapTo, 0,
                           "Swapped", nullptr);
        // Removed by command, because the old position now belongs to the new item.
        QmidMenuItemRemove(h, pReq->wValue, kQmidItemCommand, pReq->dwId);
        // Tells the caller which item to draw, and makes the lookup below use the new command's
        // answer.
        pReq->dwId = g_mpFrame.dwSwapTo;
    }
    const auto it = g_mpFrame.answers.find(pReq->dwId);
    return it != g_mpFrame.answers.end() ? LRESULT(it->second) : 0;
}

// Both window classes share MpDocFrameProc, so a request sent to a main frame would be logged as
// well. The result of RegisterClassA is not checked, since later tests register the same name
// again and can use the class already there.
HWND MpMakeWindow(const char* pszClass, DWORD dwExStyle)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = MpDocFrameProc;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
    return CreateWindowExA(dwExStyle, pszClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
}

class MenuProcessingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store has to be open before the menu can be loaded from it.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hMenu = QmidMenuLoad(0, 29954, 0, nullptr, 0);
        ASSERT_NE(m_hMenu, nullptr);
        // The reset comes before the handle is stored, as it would wipe it otherwise.
        g_mpFrame = MPFRAME{};
        g_mpFrame.hMenu = m_hMenu;
        // A document frame is an MDI child: the library asks it directly.
        m_hDocFrame = MpMakeWindow("QmidMpDocFrame", WS_EX_MDICHILD);
        ASSERT_NE(m_hDocFrame, nullptr);
        m_hFile = QmidMenuGetWindowsHMENU(m_hMenu, kMpPopupFile, 0);
    }
    void TearDown() override
    {
        DestroyWindow(m_hDocFrame);
        QmidMenuDestroy(m_hMenu, 0, 0);
        WresReset();
    }
    // Builds the message as Windows does: the pop-up in wParam, and in lParam the system menu flag
    // as the high word. The low word, the pop-up's place in its parent, is 0 in these tests.
    LRESULT InitPopup(HWND hWnd, HMENU hPopup, BOOL bSystem = FALSE)
    {
        return WmtMenuProcessing(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, bSystem),
                                 m_hMenu);
    }
    // For a command the pop-up lacks, GetMenuState returns -1, which has every flag set. A check
    // that a flag is set therefore does not prove that the item exists.
    UINT State(UINT uCommand) const { return GetMenuState(m_hFile, uCommand, MF_BYCOMMAND); }

    HQMIDMENU m_hMenu = nullptr;
    HWND m_hDocFrame = nullptr;
    HMENU m_hFile = nullptr;
};

TEST_F(MenuProcessingTest, EachCommandItemIsAskedInOrderAndDrawnFromTheAnswer)
{
    // Read from the expected rows, 0x00010000 enables, 0x00020000 greys, 0x01000000 unchecks,
    // 0x10000000 checks and 0x00100000 makes a radio item. So 0x11100000 is a radio item with both
    // check bits, and checked wins. Exit is left out on purpose to cover the answer 0.
    g_mpFrame.answers = {
        {kCmdFileNew, 0x01100000},                  // a radio item, not selected
        {kCmdFileOpenDlg, 0x11100000},              // a radio item, selected
        {kCmdClose, 0x00020000},                    // greyed
        {kCmdFileSave, 0x10010000},                 // enabled and checked
        {kCmdFileSaveAsDlg, 0x00030000},            // both bits: enabled wins
        {kCmdPrintDlg, 0x01020000},                 // greyed, unchecked
    };
    // Print starts out checked, so its unchecked row passes only if the answer really clears the
    // mark.
    CheckMenuItem(m_hFile, kCmdPrintDlg, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(InitPopup(m_hDocFrame, m_hFile), 0);
    // Separators and the Send To and recent-work pop-ups are not asked about.
    EXPECT_EQ(g_mpFrame.asked, (std::vector<DWORD>{kCmdFileNew, kCmdFileOpenDlg, kCmdClose, kCmdFileSave,
                                                   kCmdFileSaveAsDlg, kCmdPrintDlg, kCmdExitQuillmarkInterface}));
    for (WORD w : g_mpFrame.values)
        EXPECT_EQ(w, kMpPopupFile) << "the pop-up's identifier travels as the item value";
    for (HMENU h : g_mpFrame.menus)
        EXPECT_EQ(h, m_hFile) << "the record carries the window-system pop-up";
    struct ROW { const char* name; UINT uCommand; bool bGrayed; bool bChecked; bool bRadio; } rows[] = {
        {"radio, not selected", kCmdFileNew, false, false, true},
        {"radio, selected", kCmdFileOpenDlg, false, true, true},
        {"greyed", kCmdClose, true, false, false},
        {"enabled and checked", kCmdFileSave, false, true, false},
        {"enabled wins", kCmdFileSaveAsDlg, false, false, false},
        {"greyed and unchecked", kCmdPrintDlg, true, false, false},
        {"no answer: kept", kCmdExitQuillmarkInterface, false, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const UINT uState = State(r.uCommand);
        EXPECT_EQ((uState & MF_GRAYED) != 0, r.bGrayed);
        EXPECT_EQ((uState & MF_CHECKED) != 0, r.bChecked);
        // The radio mark belongs to the item's type, so it is read with MIIM_FTYPE and not from
        // the state flags. cbSize must be filled in before the call.
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoA(m_hFile, r.uCommand, FALSE, &mii));
        EXPECT_EQ((mii.fType & MFT_RADIOCHECK) != 0, r.bRadio);
    }
    // Asked again, an enabled answer brings a greyed item back.
    g_mpFrame.answers[kCmdClose] = 0x00010000;
    InitPopup(m_hDocFrame, m_hFile);
    EXPECT_EQ(State(kCmdClose) & MF_GRAYED, 0u);
}

TEST_F(MenuProcessingTest, ASwappedItemIsReadAgainAndTheWalkGoesOn)
{
    g_mpFrame.dwSwapFrom = kCmdClose;
    g_mpFrame.dwSwapTo = kCmdHardPageBreakInsert;
    // Close has no answer of its own, so grey on the new item can come only from the lookup under
    // the new command.
    g_mpFrame.answers = {{kCmdHardPageBreakInsert, 0x00020000}, {kCmdFileSave, 0x10010000}};
    const int cBefore = GetMenuItemCount(m_hFile);
    InitPopup(m_hDocFrame, m_hFile);
    EXPECT_EQ(g_mpFrame.asked, (std::vector<DWORD>{kCmdFileNew, kCmdFileOpenDlg, kCmdClose, kCmdFileSave,
                                                   kCmdFileSaveAsDlg, kCmdPrintDlg, kCmdExitQuillmarkInterface}))
        << "every item once, the swapped one under its old command";
    EXPECT_EQ(GetMenuItemCount(m_hFile), cBefore);
    EXPECT_EQ(GetMenuItemID(m_hFile, 2), UINT(kCmdHardPageBreakInsert));
    EXPECT_NE(State(kCmdHardPageBreakInsert) & MF_GRAYED, 0u) << "the answer is drawn on the new item";
    EXPECT_NE(State(kCmdFileSave) & MF_CHECKED, 0u);
}

// A window inside a document frame (its pane, a child of the pane) belongs to that frame; a child
// of a window that is no document frame belongs to none.
TEST_F(MenuProcessingTest, AWindowInsideADocumentFrameAnswersThatFrame)
{
    // The pane has the frame's class and procedure but not WS_EX_MDICHILD, so the class name alone
    // cannot make it a document frame.
    const HWND hPane = CreateWindowExA(0, "QmidMpDocFrame", "", WS_CHILD, 0, 0, 10, 10, m_hDocFrame, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hPane, nullptr);
    const HWND hInner = CreateWindowExA(0, "QmidMpDocFrame", "", WS_CHILD, 0, 0, 5, 5, hPane, nullptr, nullptr, nullptr);
    ASSERT_NE(hInner, nullptr);
    EXPECT_EQ(WmtCurrentDocumentFrame(m_hDocFrame), m_hDocFrame);
    EXPECT_EQ(WmtCurrentDocumentFrame(hPane), m_hDocFrame);
    EXPECT_EQ(WmtCurrentDocumentFrame(hInner), m_hDocFrame);
    const HWND hMain = MpMakeWindow("QmidMpMainFrame", 0);
    ASSERT_NE(hMain, nullptr);
    // Again the document frame's class, but neither this window nor its parent has the MDI child
    // style.
    const HWND hBar = CreateWindowExA(0, "QmidMpDocFrame", "", WS_CHILD, 0, 0, 10, 10, hMain, nullptr, nullptr, nullptr);
    ASSERT_NE(hBar, nullptr);
    EXPECT_EQ(WmtCurrentDocumentFrame(hBar), nullptr);
    // Takes hBar with it; the pane and its child go with m_hDocFrame in TearDown.
    DestroyWindow(hMain);
}

TEST_F(MenuProcessingTest, NoDocumentFrameOrASystemMenuLeavesTheItemsAsTheyAre)
{
    // This answer would grey Close, so an ungreyed Close shows that it was not applied.
    g_mpFrame.answers = {{kCmdClose, 0x00020000}};
    // A frame with no MDI client and no document frame of its own.
    const HWND hMain = MpMakeWindow("QmidMpMainFrame", 0);
    ASSERT_NE(hMain, nullptr);
    EXPECT_EQ(WmtCurrentDocumentFrame(hMain), nullptr);
    InitPopup(hMain, m_hFile);
    EXPECT_TRUE(g_mpFrame.asked.empty());
    EXPECT_EQ(State(kCmdClose) & MF_GRAYED, 0u);
    // The system menu flag in the high word: nothing is asked.
    InitPopup(m_hDocFrame, m_hFile, TRUE);
    EXPECT_TRUE(g_mpFrame.asked.empty());
    DestroyWindow(hMain);
}

TEST_F(MenuProcessingTest, HighlightAndMenuLoopAreKeptAndKeysChangeNothing)
{
    // The rows run in order and each builds on the state the one before left: the key row expects
    // Save still highlighted. A highlighted pop-up counts as item 0, and closing the menu (flags
    // 0xFFFF, no menu handle) clears the highlight while the loop lasts until WM_EXITMENULOOP.
    struct ROW { const char* name; UINT uMsg; WPARAM wParam; LPARAM lParam; UINT uHighlighted; BOOL bInLoop; } rows[] = {
        {"the loop starts", WM_ENTERMENULOOP, 0, 0, 0, TRUE},
        {"a command highlighted", WM_MENUSELECT, MAKEWPARAM(kCmdFileSave, MF_STRING), 1, kCmdFileSave, TRUE},
        {"a key inside the loop", WM_KEYDOWN, VK_DOWN, 0, kCmdFileSave, TRUE},
        {"a pop-up highlighted", WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), 1, 0, TRUE},
        {"another command", WM_MENUSELECT, MAKEWPARAM(kCmdClose, 0), 1, kCmdClose, TRUE},
        {"the menu closes", WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0, 0, TRUE},
        {"the loop ends", WM_EXITMENULOOP, 0, 0, 0, FALSE},
        {"a key outside the loop", WM_SYSKEYDOWN, VK_F10, 0, 0, FALSE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A 1 in the table just marks the rows that need a real menu handle; it is replaced here.
        const LPARAM lParam = r.lParam != 0 ? reinterpret_cast<LPARAM>(m_hFile) : 0;
        EXPECT_EQ(WmtMenuProcessing(m_hDocFrame, r.uMsg, r.wParam, lParam, m_hMenu), 0);
        EXPECT_EQ(WmtMenuHighlightedItem(), r.uHighlighted);
        EXPECT_EQ(WmtMenuInLoop(), r.bInLoop);
    }
    EXPECT_TRUE(g_mpFrame.asked.empty()) << "no message asks for item states";
}

}  // namespace
