// cellhighlight_test.cpp: highlighted text in a table cell as the started program's window shows
// it: every line of a highlighted run that wraps in its cell is drawn highlighted, in page view
// and in draft view, and the run keeps its highlight code when the text is laid out again.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"
#include "cmdnumbers.h"
#include "frame/startedapp.h"
#include "platform/win/input.h"
#include "platform/win/wingdi.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The highlight-on code's first and last byte.
constexpr BYTE kHighlightOn = 0xFB;

// The bands of pixel rows that hold text in a pane (rows with many dark pixels, less the rows of
// rules drawn across much of the pane), and for each whether it holds the highlighter's yellow.
std::vector<std::pair<int, bool>> TextBands(HWND hPane)
{
    const std::vector<COLORREF> px = E2EPanePixels(hPane);
    RECT rc{};
    GetClientRect(hPane, &rc);
    const int cx = rc.right, cy = rc.bottom;
    std::vector<std::pair<int, bool>> bands;
    bool fIn = false;
    for (int y = 0; y < cy; ++y) {
        int cDark = 0, cYellow = 0, cRun = 0, cLongest = 0;
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = px[size_t(y) * size_t(cx) + size_t(x)];
            const bool fDark = GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60;
            cDark += fDark ? 1 : 0;
            cRun = fDark ? cRun + 1 : 0;
            cLongest = std::max(cLongest, cRun);
            cYellow += GetRValue(c) > 0xD0 && GetGValue(c) > 0xD0 && GetBValue(c) < 0x80 ? 1 : 0;
        }
        // Letters put many dark pixels in a row; the table's side rules only one each.
        const bool fText = cDark > 12 && cLongest < cx / 8;
        if (fText && !fIn)
            bands.push_back({y, false});
        if (fText && cYellow > 0)
            bands.back().second = true;
        fIn = fText;
    }
    return bands;
}

class CellHighlight : public StartedPane {
protected:
    // The view a test chose is kept for the program's next start: page view again.
    void TearDown() override
    {
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdViewPage, 0);
        Idle();
        StartedPane::TearDown();
    }
};

// The highlight-on code of a run highlighted in a cell, and the run's lines: drawn highlighted
// as the command leaves them, and still so once draft view lays the text out again from its top
// (which met the on code with the highlight of the old place still open and deleted it).
TEST_F(CellHighlight, AHighlightedRunInACellKeepsItsHighlightInEveryView)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {2, 1}), 0);
    Idle();
    // A run that wraps in the narrow cell, all of it selected and highlighted.
    const char* pszRun = "Highlighted words typed into the first cell wrap onto its next line";
    InputTypeText(pszRun);
    Idle();
    for (const char* p = pszRun; *p != 0; ++p)
        if (*p == ' ')
            SelectWord(VK_LEFT);
    SelectWord(VK_LEFT);
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdHighlightToggle, 0);   // Tools > Highlight
    Idle();
    const auto onCodes = [] {
        const std::vector<BYTE> raw = StartedAppRawText();
        return std::count(raw.begin(), raw.end(), BYTE(kHighlightOn)) / 2;
    };
    ASSERT_EQ(onCodes(), 1) << "the run's highlight-on code";
    for (const bool fDraft : {false, true}) {
        SCOPED_TRACE(fDraft ? "draft view" : "page view");
        if (fDraft) {
            SendMessageA(g_hWndMain, WM_COMMAND, kCmdViewDraft, 0);   // View > Draft
            Idle();
            EXPECT_EQ(onCodes(), 1) << "the run lost its highlight-on code";
            InvalidateRect(Pane(), nullptr, TRUE);
            UpdateWindow(Pane());
        }
        const std::vector<std::pair<int, bool>> bands = TextBands(Pane());
        ASSERT_GE(bands.size(), 2u) << "the run wraps in its cell";
        for (const auto& [y, fYellow] : bands)
            EXPECT_TRUE(fYellow) << "the line at row " << y << " is drawn plain";
    }
}

// A line of a cell that starts inside a highlighted run, typed on: the line drawn again alone
// for the typing starts with the run's highlight, as a repaint of the window draws it (the
// highlight of the line before is not carried into a line drawn alone).
TEST_F(CellHighlight, ALineTypedOnInsideAHighlightedRunIsDrawnHighlighted)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {2, 1}), 0);
    Idle();
    const char* pszRun = "Highlighted words typed into the first cell wrap onto its next line and go on to a third line";
    InputTypeText(pszRun);
    Idle();
    for (const char* p = pszRun; *p != 0; ++p)
        if (*p == ' ')
            SelectWord(VK_LEFT);
    SelectWord(VK_LEFT);
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdHighlightToggle, 0);   // Tools > Highlight
    Idle();
    // Typing at the end of the cell's last line, after the run.
    for (const UINT uVk : {UINT(VK_DOWN), UINT(VK_DOWN), UINT(VK_END)})
        InputKeyPress(uVk);
    Idle();
    InputTypeText(" more");
    Idle();
    for (const bool fRepaint : {false, true}) {
        SCOPED_TRACE(fRepaint ? "repainted" : "as typed");
        if (fRepaint) {
            InvalidateRect(Pane(), nullptr, TRUE);
            UpdateWindow(Pane());
        }
        const std::vector<std::pair<int, bool>> bands = TextBands(Pane());
        ASSERT_GE(bands.size(), 3u) << "the run wraps onto three lines";
        for (const auto& [y, fYellow] : bands)
            EXPECT_TRUE(fYellow) << "the line at row " << y << " is drawn plain";
    }
}

} // namespace
