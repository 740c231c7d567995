// viewwindow_test.cpp: letting go of a view's window destroys its document window, and the
// enumerators' child-window walk stops where the enumerator says.
#include "frame/viewwindow.h"

#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "frame/enumerators.h"
#include "platform/win/mdi.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"
#include "support/seamcalls.h"

namespace {

// Drives two window helpers with real windows. The first test builds a frame, an MDI client, a
// document window and a pane, hands the pane's view to the release call and checks which windows
// are left and which font the view's device context holds. The second sends an enumerator object
// through EnumChildWindows as the LPARAM, and the object's answer decides whether the walk goes
// on.
class ViewWindow : public EngineTest {};

LRESULT CALLBACK ReleaseChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // An MDI child has to end in DefMDIChildProc, since DefWindowProc does not do the MDI part of
    // activating, sizing and closing.
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(ViewWindow, ReleasingAViewWindowDestroysItsDocumentWindow)
{
    ASSERT_TRUE(MdiRegisterClientClass());
    HWND hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    CLIENTCREATESTRUCT ccs{nullptr, 100};
    HWND hClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, hFrame,
                                   nullptr, nullptr, &ccs);
    ASSERT_NE(hClient, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReleaseChildProc;
    wc.lpszClassName = "QmReleaseChild";
    RegisterClassA(&wc);
    HWND hDoc = CreateMDIWindowA("QmReleaseChild", "doc", WS_VISIBLE, 0, 0, 200, 100, hClient, nullptr, 0);
    ASSERT_NE(hDoc, nullptr);
    // The pane is a child of the document window, so destroying hDoc must take it along.
    HWND hPane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hDoc, nullptr, nullptr, nullptr);

    VIEWSTATE view{};
    view.hWnd = hPane;
    DibDc dc(4, 4);
    HFONT hFont = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // Gives the release a font to undo: with the system font back in the DC, the DeleteObject
    // below frees a font no DC holds.
    SelectObject(dc.hdc, hFont);
    view.hdc = dc.hdc;
    VwReleaseViewWindow(&view);
    EXPECT_FALSE(IsWindow(hDoc)) << "the document window is gone";
    EXPECT_FALSE(IsWindow(hPane));
    EXPECT_TRUE(IsWindow(hClient));
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(SeamCallNames().empty());
    DeleteObject(hFont);

    // A view whose window is no document window's: nothing is destroyed.
    VIEWSTATE loose{};
    loose.hWnd = hFrame;
    VwReleaseViewWindow(&loose);
    EXPECT_TRUE(IsWindow(hFrame));
    DestroyWindow(hFrame);
    UnregisterClassA("QmReleaseChild", nullptr);
}

// Counts the windows it is handed and ends the walk at the limit.
class CCountingEnumerator : public CWindowEnumerator {
public:
    explicit CCountingEnumerator(int nLimit) : m_nLimit(nLimit) {}
    // Counts before comparing, so with limit 2 the answers are 1 < 2, TRUE, then 2 < 2, FALSE.
    BOOL OnWindow(HWND) override { return ++m_nSeen < m_nLimit ? TRUE : FALSE; }
    int m_nSeen = 0;
    int m_nLimit;
};

TEST(FrmEnumChildProc, HandsEachWindowToTheEnumeratorUntilItStops)
{
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 3; ++i)
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hParent, nullptr, nullptr, nullptr);
    CCountingEnumerator all(100);
    EnumChildWindows(hParent, FrmEnumChildProc, reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(all.m_nSeen, 3);
    CCountingEnumerator two(2);
    EnumChildWindows(hParent, FrmEnumChildProc, reinterpret_cast<LPARAM>(&two));
    EXPECT_EQ(two.m_nSeen, 2) << "the second answer ends the walk";
    // Without an enumerator the walk must end.
    EXPECT_FALSE(FrmEnumChildProc(hParent, 0));
    DestroyWindow(hParent);
}

}  // namespace
