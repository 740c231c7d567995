// centredcaret_test.cpp: on a line centred by a centre code, typed in the started program, the
// caret stands where the text is drawn: after the last character typed, and before the first
// one at the line's start. (The caret stood where the text would have been without its centring,
// half the text's width to the right.)
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class CentredCaret : public StartedPane {
protected:
    HWND Pane() const
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr ? pInfo->paneWnd : nullptr;
    }
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    POINT Caret()
    {
        Idle();
        UpdateWindow(Pane());
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    // The left and right ends of what typing drew in the caret's row band, 12 pixels high: the
    // pixels unlike the pane before (its page frame and guides left out).
    std::pair<int, int> InkAt(POINT ptCaret, const std::vector<COLORREF>& before)
    {
        RECT rc{};
        GetClientRect(Pane(), &rc);
        const std::vector<COLORREF> px = E2EPanePixels(Pane());
        if (px.size() != before.size())
            return {rc.right, -1};
        int xLeft = rc.right, xRight = -1;
        for (int y = std::max<int>(0, ptCaret.y); y < std::min<int>(rc.bottom, ptCaret.y + 12); ++y) {
            for (int x = 0; x < rc.right; ++x) {
                const size_t i = size_t(y) * size_t(rc.right) + size_t(x);
                const COLORREF c = px[i];
                if (c != before[i] && GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) {
                    xLeft = std::min(xLeft, x);
                    xRight = std::max(xRight, x);
                }
            }
        }
        return {xLeft, xRight};
    }
};

TEST_F(CentredCaret, TheCaretStandsWhereTheCentredTextIsDrawn)
{
    ASSERT_NE(Pane(), nullptr);
    CQMToken centre(kCmdCenter);
    (void)centre.Send();
    Idle();
    (void)Caret();
    const std::vector<COLORREF> before = E2EPanePixels(Pane());
    InputTypeText("Hello world");
    Idle();
    if (std::getenv("QM_NEXTLINE") != nullptr) {
        Press(VK_RETURN);
        InputTypeText("next");
        Idle();
        Press(VK_UP);
        Press(VK_END);
    }
    const POINT ptEnd = Caret();
    const auto ink = InkAt(ptEnd, before);
    ASSERT_GE(ink.second, 0) << "the text is drawn in the caret's row";
    EXPECT_LE(std::abs(ptEnd.x - ink.second), 3) << "after the last character: caret " << ptEnd.x << ", ink "
                                                 << ink.first << " to " << ink.second;
    fprintf(stderr, "DBG HOME\n");
    Press(VK_HOME);
    const POINT ptStart = Caret();
    fprintf(stderr, "DBG REPAINT\n");
    (void)E2EPaneRepainted(Pane(), false);
    const auto inkAfter = InkAt(ptEnd, before);
    fprintf(stderr, "ink after home+repaint %d %d (was %d %d)\n", inkAfter.first, inkAfter.second, ink.first, ink.second);
    EXPECT_LE(std::abs(ptStart.x - ink.first), 3) << "before the first character: caret " << ptStart.x
                                                  << ", ink from " << ink.first;
}

}  // namespace
