// wndfocus_test.cpp: activation, focus, capture and enabling, with their messages; the tree
// calls that go with them.
#include "wndseq.h"

namespace {

using WndFocusTest = SeqTest;

// The windows have different classes so that the log can tell them apart: entries for hA carry
// kParent, those for hB do not.
TEST_F(WndFocusTest, ActivatingAnotherWindowSendsDeactivationThenActivation)
{
    HWND hA = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass);
    HWND hB = MakeTop(WS_POPUP | WS_VISIBLE, kSeqClass);
    SeqPump();
    // The window shown last is active and has the focus, which makes hB the one to be deactivated.
    ASSERT_EQ(GetActiveWindow(), hB);
    ASSERT_EQ(GetFocus(), hB);
    SeqClear();
    EXPECT_EQ(SetActiveWindow(hA), hB);
    // The old window is told with the new one's handle, and the new one with the old one's.
    // WM_ACTIVATEAPP is absent because the activation stays within one application.
    EXPECT_TRUE(SeqIs({
        {WM_WINDOWPOSCHANGING, kProc | kParent, 0, 0, hA},   // comes to the top
        {WM_WINDOWPOSCHANGED, kProc | kParent, 0, 0, hA},
        {WM_NCACTIVATE, kProc | kWParam, FALSE, 0, hB},
        {WM_ACTIVATE, kProc | kWParam | kLParam, WA_INACTIVE, reinterpret_cast<LPARAM>(hA), hB},
        {WM_NCACTIVATE, kProc | kParent | kWParam, TRUE, 0, hA},
        {WM_ACTIVATE, kProc | kParent | kWParam | kLParam, WA_ACTIVE, reinterpret_cast<LPARAM>(hB), hA},
        // DefWindowProc's WM_ACTIVATE focuses hA.
        {WM_KILLFOCUS, kProc | kDefProc | kWParam, reinterpret_cast<WPARAM>(hA), 0, hB},
        {WM_SETFOCUS, kProc | kParent | kDefProc | kWParam, reinterpret_cast<WPARAM>(hB), 0, hA},
    }));
    EXPECT_EQ(GetFocus(), hA);
    EXPECT_EQ(GetForegroundWindow(), hA);
    // hA was made first and lay below hB; activation must also have raised it to the front of the
    // order.
    EXPECT_EQ(GetWindow(hA, GW_HWNDFIRST), hA);
}

TEST_F(WndFocusTest, FirstActivationTellsTheApplicationFirst)
{
    // Created hidden, so nothing is active yet and the showing below is the first activation.
    HWND h = MakeTop(WS_POPUP, kSeqParentClass);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    ShowWindow(h, SW_SHOW);
    EXPECT_TRUE(SeqIs({
        {WM_SHOWWINDOW, kProc | kParent | kWParam, TRUE},
        {WM_WINDOWPOSCHANGING, kProc | kParent},
        {WM_WINDOWPOSCHANGED, kProc | kParent},
        {WM_ACTIVATEAPP, kProc | kParent | kWParam, TRUE},
        {WM_NCACTIVATE, kProc | kParent | kWParam, TRUE},
        {WM_ACTIVATE, kProc | kParent | kWParam, WA_ACTIVE},
        {WM_SETFOCUS, kProc | kParent | kDefProc},
    }));
    // Hiding the only window leaves nothing active, and the application hears it.
    ShowWindow(h, SW_HIDE);
    // WM_ACTIVATEAPP comes last of the activation messages here, whereas it came first when the
    // window was shown. The focus loss is logged without kDefProc, unlike the gain above.
    EXPECT_TRUE(SeqIs({
        {WM_SHOWWINDOW, kProc | kParent | kWParam, FALSE},
        {WM_WINDOWPOSCHANGING, kProc | kParent},
        {WM_WINDOWPOSCHANGED, kProc | kParent},
        {WM_NCACTIVATE, kProc | kParent | kWParam, FALSE},
        {WM_ACTIVATE, kProc | kParent | kWParam, WA_INACTIVE},
        {WM_ACTIVATEAPP, kProc | kParent | kWParam, FALSE},
        {WM_KILLFOCUS, kProc | kParent},
    }));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WndFocusTest, FocusMovesBetweenChildrenAndLeavesDisabledOnes)
{
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND hA = MakeChild(hTop, 1);
    HWND hB = MakeChild(hTop, 2);
    SeqPump();
    SetFocus(hA);
    SeqClear();
    // SetFocus answers the window that had the focus before.
    EXPECT_EQ(SetFocus(hB), hA);
    EXPECT_TRUE(SeqIs({{WM_KILLFOCUS, kProc | kWParam, reinterpret_cast<WPARAM>(hB), 0, hA},
                       {WM_SETFOCUS, kProc | kWParam, reinterpret_cast<WPARAM>(hA), 0, hB}}));
    EXPECT_EQ(SetFocus(hB), hB);
    // This relies on the SeqIs above having emptied the log, since no SeqClear stands between
    // them.
    EXPECT_TRUE(SeqIs({})) << "focusing the focus window again sends nothing";
    // EnableWindow answers whether the window was disabled before the call, not whether the call
    // worked: FALSE here because hB was enabled.
    EXPECT_FALSE(EnableWindow(hB, FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(hB));
    // hB loses the focus before it hears WM_ENABLE, so it gets WM_KILLFOCUS while it still counts
    // itself enabled.
    EXPECT_TRUE(SeqIs({{WM_CANCELMODE, kProc}, {WM_KILLFOCUS, kProc}, {WM_ENABLE, kProc | kWParam, FALSE}}));
    // TRUE, because hB was disabled until now; the same call repeated on the next line finds it
    // enabled and answers FALSE.
    EXPECT_TRUE(EnableWindow(hB, TRUE));
    EXPECT_TRUE(EnableWindow(hB, TRUE) == FALSE);
    // Disabling the parent for a while leaves the focus with its child.
    SetFocus(hA);
    // Unlike disabling the focus window itself, this sends the focus nowhere: hA keeps it both
    // while its parent is disabled and afterwards.
    EXPECT_FALSE(EnableWindow(hTop, FALSE));
    EXPECT_EQ(GetFocus(), hA);
    EXPECT_TRUE(EnableWindow(hTop, TRUE));
    EXPECT_EQ(GetFocus(), hA);
    // Destroying the focus child hands the focus to its parent.
    SetFocus(hA);
    DestroyWindow(hA);
    EXPECT_EQ(GetFocus(), hTop);
}

TEST_F(WndFocusTest, CaptureChangesAreAnnounced)
{
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND hA = MakeChild(hTop, 1);
    HWND hB = MakeChild(hTop, 2);
    SeqClear();
    // No window held the capture, so the answer is null and no message is sent.
    EXPECT_EQ(SetCapture(hA), nullptr);
    EXPECT_EQ(SetCapture(hB), hA);
    // Only the window that loses the capture is told, and lParam names the new holder. The single
    // entry covers both SetCapture calls.
    EXPECT_TRUE(SeqIs({{WM_CAPTURECHANGED, kProc | kLParam, 0, reinterpret_cast<LPARAM>(hB), hA}}));
    EXPECT_EQ(GetCapture(), hB);
    // The holder is destroyed without releasing the capture first, which must not leave a dead
    // handle behind.
    DestroyWindow(hB);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WndFocusTest, TreeRelationsParentsOwnersAndFinding)
{
    HWND hOwner = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND hChild = MakeChild(hOwner, 4);
    HWND hGrand = MakeChild(hChild, 5);
    // The owner given is a child window on purpose; the checks below show that hOwner is used in
    // its place.
    HWND hPopup = CreateWindowExA(0, kSeqClass, "popup", WS_POPUP, 0, 0, 10, 10, hChild, nullptr, nullptr, nullptr);
    ASSERT_NE(hPopup, nullptr);
    EXPECT_EQ(GetParent(hGrand), hChild);
    EXPECT_EQ(GetParent(hPopup), hOwner) << "a pop-up's owner is the top-level window of the window given";
    EXPECT_EQ(GetWindow(hPopup, GW_OWNER), hOwner);
    // GetParent gives null for a top-level window without an owner, while GA_PARENT below gives
    // the desktop for the same window.
    EXPECT_EQ(GetParent(hOwner), nullptr);
    EXPECT_EQ(GetAncestor(hGrand, GA_ROOT), hOwner);
    EXPECT_EQ(GetAncestor(hPopup, GA_ROOTOWNER), hOwner);
    EXPECT_EQ(GetAncestor(hOwner, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(hOwner, hGrand));
    // Owned is not the same as child: hPopup has hOwner as its owner but lies outside its child
    // tree.
    EXPECT_FALSE(IsChild(hOwner, hPopup));
    EXPECT_EQ(GetDlgItem(hChild, 5), hGrand);
    EXPECT_EQ(GetDlgItem(hOwner, 5), nullptr) << "GetDlgItem looks at direct children only";
    EXPECT_EQ(FindWindowExA(hChild, nullptr, kSeqClass, nullptr), hGrand);

    std::vector<HWND> seen;
    // The walk goes down through all levels, a child before its own children, so hGrand follows
    // hChild. The list is passed through the LPARAM because a callback without captures is needed.
    EnumChildWindows(
        hOwner,
        [](HWND h, LPARAM l) {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{hChild, hGrand}));

    // Moving a child under another parent; a window cannot become its own descendant.
    EXPECT_EQ(SetParent(hGrand, hOwner), hChild);
    EXPECT_EQ(GetParent(hGrand), hOwner);
    // hGrand now lies under hOwner, so this move would close a loop; null is the refusal.
    EXPECT_EQ(SetParent(hOwner, hGrand), nullptr);
    // Owned windows go when their owner goes.
    DestroyWindow(hOwner);
    EXPECT_FALSE(IsWindow(hPopup));
}

}  // namespace
