// starteddropcap_test.cpp: in the started program's document window, a paragraph typed with the
// keys and given the feature bar's drop cap shows its first letter large, a letter whose outline
// inks rows down over several lines where body text leaves blank rows between its lines; Ctrl+Z
// takes the cap away again. Read from the pane's own pixels. The window shows the cap as a repaint
// of the document laid out to its end shows it, at once, with every line the cap reaches down
// over starting right of it.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"
#include "e2e/dropcapshown.h"
#include "support/namedcommands.h"

#include "platform/win/caret.h"
#include "platform/win/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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

size_t PixelsUnlike(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    size_t n = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

// The first page's laid-out lines, in their order.
std::vector<DSPLINE> FirstPageLines()
{
    std::vector<DSPLINE> v;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], 0));
    if (pPage == nullptr)
        return v;
    for (DWORD i = pPage->firstLine; i - pPage->firstLine < pPage->lineCount; ++i)
        v.push_back(E2ERecord<DSPLINE>(kDspListLines, i));
    return v;
}

class StartedDropCap : public StartedPane {
protected:
    PANECAP Shown()
    {
        Idle();
        const HWND hPane = Pane();
        InvalidateRect(hPane, nullptr, TRUE);
        UpdateWindow(hPane);
        return PaneCap(hPane);
    }
    // The pane as the command's own display update and the idle jobs left it, the window's
    // pending paints done as the message loop does them.
    std::vector<COLORREF> AsLeft()
    {
        Idle();
        UpdateWindow(Pane());
        return E2EPanePixels(Pane());
    }
    // The pane painted whole afresh (the document laid out anew first when asked).
    std::vector<COLORREF> Repainted(bool fFormatFirst) { return E2EPaneRepainted(Pane(), fFormatFirst); }
};

// Paragraphs typed in the default document, the cap put on them at their start.
struct CAPCASE {
    const char* pszName;
    const char* pszText;
    size_t cLines;   // the lines the paragraph lays out to, with the cap
};

const CAPCASE kCapCases[] = {
    // The cap's three lines are all the paragraph has: its last line, closed with the text's end,
    // stands beside the cap.
    {"ThreeLines",
     "Three lines of plain words run on here, line after line, so that the drop cap at its start has lines "
     "enough to stand beside: the first three of them wrap to its right, and the fourth and later lines go back "
     "to the left margin, where the text starts.",
     3},
    // More lines than the cap spans: the ones below it go back to the margin.
    {"LongerParagraph", dropcapshown::kParagraph, 5},
};

void PrintTo(const CAPCASE& c, std::ostream* os)
{
    *os << c.pszName;
}

class StartedDropCapLines : public StartedDropCap, public ::testing::WithParamInterface<CAPCASE> {};

TEST_P(StartedDropCapLines, TheCapsLinesStandBesideItAtOnceAsARepaintOfTheWholeLayoutShowsThem)
{
    const GUIDESOFF noGuides;
    ASSERT_NE(Pane(), nullptr);
    ASSERT_TRUE(StartedAppType(GetParam().pszText));
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    (void)AsLeft();
    const std::vector<DSPLINE> plain = FirstPageLines();
    ASSERT_GE(plain.size(), 3u);
    const LONG lMargin = plain[0].firstX;
    const LONG lPitch = LONG(plain[1].topPage) - plain[0].topPage;
    ASSERT_GT(lPitch, 0);

    ASSERT_EQ(TestSendCommand("DropCapControlBar"), 0);
    const std::vector<COLORREF> shown = AsLeft();

    const std::vector<DSPLINE> lines = FirstPageLines();
    EXPECT_EQ(PixelsUnlike(shown, Repainted(false)), 0u) << "the screen shows what a repaint shows";
    EXPECT_EQ(PixelsUnlike(shown, Repainted(true)), 0u) << "the screen shows the layout the text gives";

    // The layout the window was drawn from: the cap's own line starts at the margin, its record
    // reaching down to the cap's bottom; each line whose top stands above that bottom starts
    // right of the cap, the lines below it at the margin again.
    ASSERT_EQ(lines.size(), GetParam().cLines);
    EXPECT_EQ(lines[0].firstX, lMargin);
    const LONG lCapBottom = LONG(lines[0].topPage) + lines[0].heightPage + lines[0].underhang;
    EXPECT_GE(lCapBottom - lines[0].topPage, 3 * lPitch - 1) << "the cap reaches down over three lines";
    size_t cBeside = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].topPage - lines[i - 1].topPage, lPitch);
        if (lines[i].topPage < lCapBottom) {
            ++cBeside;
            EXPECT_GT(LONG(lines[i].firstX), lMargin + lPitch) << "beside the cap";
            EXPECT_EQ(lines[i].firstX, lines[1].firstX);
        } else {
            EXPECT_EQ(LONG(lines[i].firstX), lMargin) << "below the cap";
        }
    }
    EXPECT_EQ(cBeside, 2u);
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, StartedDropCapLines, ::testing::ValuesIn(kCapCases),
                         [](const ::testing::TestParamInfo<CAPCASE>& info) { return std::string(info.param.pszName); });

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
