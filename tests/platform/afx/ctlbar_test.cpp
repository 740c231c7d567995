// ctlbar_test.cpp: control bars take their room along the frame's edges in the order they
// lie, and the view (or the MDI client) gets the rest; hiding a bar gives its room back, now
// or at the next idle time.
#include "platform/afx/ctlbar.h"
#include "platform/afx/frame.h"
#include "platform/afx/mdi.h"
#include "platform/afx/view.h"
#include "platform/afx/winthread.h"

#include <gtest/gtest.h>

namespace {

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

CRect RectInParent(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The three bars in the order they are made: a tool bar on top (28), the bottom bar 20 and the
// left one 40 pixels across.
struct BARS {
    CToolBar top;
    CControlBar bottom;
    CControlBar left;
    bool Create(CFrameWnd* pFrame)
    {
        return top.Create(pFrame) &&
               bottom.Create(pFrame, WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR, 20) &&
               left.Create(pFrame, WS_VISIBLE | CBRS_LEFT, AFX_IDW_CONTROLBAR_FIRST + 2, 40);
    }
};

TEST(CControlBar, BarsTakeTheirEdgesAndTheViewTheRest)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr,
                               nullptr, 0, &context));
    BARS bars;
    ASSERT_TRUE(bars.Create(pFrame));
    pFrame->RecalcLayout();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    const int w = rcClient.Width();
    const int h = rcClient.Height();
    const HWND hView = ::GetDlgItem(pFrame->m_hWnd, int(AFX_IDW_PANE_FIRST));
    ASSERT_NE(hView, nullptr);

    struct ROW { const char* name; HWND hWnd; CRect rect; };
    const ROW rows[] = {
        {"the top bar spans the width", bars.top.m_hWnd, CRect(0, 0, w, 28)},
        {"the bottom bar spans the width", bars.bottom.m_hWnd, CRect(0, h - 20, w, h)},
        {"the left bar fills between them", bars.left.m_hWnd, CRect(0, 28, 40, h - 20)},
        {"the view takes the rest", hView, CRect(40, 28, w, h - 20)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RectInParent(r.hWnd), r.rect);
    }

    // A query measures without moving anything.
    CRect rcLeft;
    pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rcLeft);
    EXPECT_EQ(rcLeft, CRect(40, 28, w, h - 20));

    // Hidden at once: its room goes back to the view and the left bar.
    pFrame->ShowControlBar(&bars.bottom, FALSE, /*bDelay=*/FALSE);
    EXPECT_EQ(RectInParent(hView), CRect(40, 28, w, h));
    EXPECT_EQ(RectInParent(bars.left.m_hWnd), CRect(0, 28, 40, h));

    // Shown with a delay: nothing moves until the idle update.
    pFrame->ShowControlBar(&bars.bottom, TRUE, /*bDelay=*/TRUE);
    EXPECT_EQ(RectInParent(hView), CRect(40, 28, w, h));
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(RectInParent(hView), CRect(40, 28, w, h - 20));

    pFrame->DestroyWindow();
}

TEST(CControlBar, TheMdiClientFillsWhatTheBarsLeave)
{
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
    BARS bars;
    ASSERT_TRUE(bars.Create(pFrame));
    pFrame->RecalcLayout();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(RectInParent(pFrame->m_hWndMDIClient), CRect(40, 28, rcClient.Width(), rcClient.Height() - 20));
    // Resizing the frame lays it out again.
    pFrame->MoveWindow(0, 0, 600, 450);
    pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(RectInParent(pFrame->m_hWndMDIClient), CRect(40, 28, rcClient.Width(), rcClient.Height() - 20));
    EXPECT_EQ(RectInParent(bars.bottom.m_hWnd), CRect(0, rcClient.Height() - 20, rcClient.Width(), rcClient.Height()));
    pFrame->DestroyWindow();
}

}  // namespace
