// starteddropcap_test.cpp: in the started program's document window, a paragraph typed with the
// keys and given the feature bar's drop cap shows its first letter large, a letter whose outline
// inks rows down over several lines where body text leaves blank rows between its lines; Ctrl+Z
// takes the cap away again. Read from the pane's own pixels.
#include "e2e/startedpane.h"
#include "e2e/dropcapshown.h"
#include "support/namedcommands.h"

#include "platform/win/caret.h"
#include "platform/win/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What the pane shows, caret hidden: its first text column (the rows and columns inked across
// most of the pane, the page's edges and guides, passed over) and the longest run of inked rows
// in a strip of columns from there.
// The strip's width in pixels: about a letter of the body text at the window's zoom, so that a
// large letter's outline inks a row of it all the way down.
constexpr int kStrip = 12;

struct PANECAP {
    int xText = -1;
    int cTallest = 0;
};

PANECAP PaneCap(HWND hPane)
{
    RECT rc{};
    GetClientRect(hPane, &rc);
    const int cx = rc.right, cy = rc.bottom;
    std::vector<bool> ink(size_t(cx) * size_t(cy));
    HideCaret(hPane);
    HDC hdc = GetDC(hPane);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = GetPixel(hdc, x, y);
            // Dark ink only: the paper, the window's grey around the page and light guides are not.
            ink[size_t(y) * cx + x] = GetRValue(c) < 0x90 && GetGValue(c) < 0x90 && GetBValue(c) < 0x90;
        }
    ReleaseDC(hPane, hdc);
    ShowCaret(hPane);
    // Rows inked across most of the pane are the page's edges and guides, not text.
    std::vector<bool> rowIsGuide(static_cast<size_t>(cy));
    for (int y = 0; y < cy; ++y) {
        int n = 0;
        for (int x = 0; x < cx; ++x)
            n += ink[size_t(y) * cx + x] ? 1 : 0;
        rowIsGuide[size_t(y)] = n > cx / 2;
        if (rowIsGuide[size_t(y)])
            for (int x = 0; x < cx; ++x)
                ink[size_t(y) * cx + x] = false;
    }
    PANECAP p;
    for (int x = 0; x < cx && p.xText < 0; ++x) {
        int n = 0;
        for (int y = 0; y < cy; ++y)
            n += ink[size_t(y) * cx + x] ? 1 : 0;
        if (n > 0 && n < cy / 2)
            p.xText = x;
    }
    if (p.xText < 0)
        return p;
    int cRun = 0;
    for (int y = 0; y < cy; ++y) {
        bool fAny = false;
        for (int x = p.xText; x < std::min(cx, p.xText + kStrip); ++x)
            fAny = fAny || ink[size_t(y) * cx + x];
        cRun = fAny ? cRun + 1 : 0;
        p.cTallest = std::max(p.cTallest, cRun);
    }
    return p;
}

class StartedDropCap : public StartedPane {
protected:
    HWND Pane() const
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr ? pInfo->paneWnd : nullptr;
    }
    PANECAP Shown()
    {
        Idle();
        const HWND hPane = Pane();
        InvalidateRect(hPane, nullptr, TRUE);
        UpdateWindow(hPane);
        return PaneCap(hPane);
    }
};

TEST_F(StartedDropCap, TheFeatureBarsCapShowsLargeInTheWindowAndCtrlZTakesItAway)
{
    const GUIDESOFF noGuides;   // the page's own ink only: no margin guide beside the letters
    ASSERT_NE(Pane(), nullptr);
    ASSERT_TRUE(StartedAppType(dropcapshown::kParagraph));
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    const PANECAP plain = Shown();
    SCOPED_TRACE("plain: text from " + std::to_string(plain.xText) + ", tallest " + std::to_string(plain.cTallest));
    ASSERT_GE(plain.xText, 0) << "the text is drawn";
    ASSERT_GT(plain.cTallest, 0);

    ASSERT_EQ(TestSendCommand("DropCapControlBar"), 0);
    const PANECAP cap = Shown();
    SCOPED_TRACE("with the cap: text from " + std::to_string(cap.xText) + ", tallest " + std::to_string(cap.cTallest));
    EXPECT_NEAR(cap.xText, plain.xText, 3) << "the cap stands at the margin";
    EXPECT_GT(cap.cTallest, 3 * plain.cTallest) << "its letter reaches down over several lines";

    StartedAppCtrlPress('Z');
    const PANECAP undone = Shown();
    SCOPED_TRACE("undone: tallest " + std::to_string(undone.cTallest));
    EXPECT_EQ(undone.cTallest, plain.cTallest) << "the paragraph shows plain again";
}

}  // namespace
