// listmargin_test.cpp: a list item typed in the started program with QuickBullets on ("1." and
// Tab) is drawn in the window inside the page's left margin, on a page that stands right of the
// window's edge: the number at the margin where a plain paragraph starts, the item's text right
// of it and clear of it, and the caret after the text.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "frame/windowimage.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"
#include "support/liststate.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace listmargin_started {

// The ink of one band of text rows in the pane: its rows and the columns that hold ink, in the
// main window's image.
struct LMBAND {
    LONG top = 0, bottom = 0;
    std::vector<LONG> columns;
};

// The bands of text in rc of the image: rows with ink that is not a guide or a page edge. A
// column inked in the reference row yRef (below the text, where only the guides and the page's
// edges are drawn) is left out, and so is a row inked over half its width (a horizontal guide).
std::vector<LMBAND> LmTextBands(const std::vector<uint32_t>& img, int cx, const RECT& rc, LONG yRef)
{
    auto ink = [&](LONG x, LONG y) { return WndImageIsInk(img[size_t(y) * size_t(cx) + size_t(x)]); };
    std::vector<LMBAND> bands;
    bool fOpen = false;
    for (LONG y = rc.top; y < yRef; ++y) {
        std::vector<LONG> cols;
        for (LONG x = rc.left; x < rc.right; ++x)
            if (ink(x, y) && !ink(x, yRef))
                cols.push_back(x);
        if (cols.empty() || LONG(cols.size()) * 2 > rc.right - rc.left) {
            fOpen = false;
            continue;
        }
        if (!fOpen)
            bands.push_back(LMBAND{y, y, {}});
        fOpen = true;
        LMBAND& b = bands.back();
        b.bottom = y;
        for (const LONG x : cols)
            if (std::find(b.columns.begin(), b.columns.end(), x) == b.columns.end())
                b.columns.push_back(x);
    }
    for (LMBAND& b : bands)
        std::sort(b.columns.begin(), b.columns.end());
    return bands;
}

// The runs of adjacent inked columns closer than nGap to each other: the words of a band.
std::vector<std::pair<LONG, LONG>> LmClusters(const std::vector<LONG>& cols, LONG nGap)
{
    std::vector<std::pair<LONG, LONG>> v;
    for (const LONG x : cols) {
        if (v.empty() || x - v.back().second > nGap)
            v.emplace_back(x, x);
        else
            v.back().second = x;
    }
    return v;
}

class ListMarginStarted : public CStartedAppRestartTest {
protected:
    void SetUp() override
    {
        CStartedAppRestartTest::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
    }
    void TearDown() override
    {
        m_app.reset();
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        TestResetListState();
        CStartedAppRestartTest::TearDown();
    }
    // A fresh start with its blank document's pane shown and holding the focus, QuickBullets on.
    void Start()
    {
        StartShown();
        if (HasFatalFailure())
            return;
        g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
        TestResetListState();
    }

    // Types str as the keyboard does: '\t' presses Tab, '\n' Enter.
    static void Type(const std::string& str)
    {
        std::string run;
        auto flush = [&run] {
            if (!run.empty())
                InputTypeText(run.c_str());
            run.clear();
        };
        for (const char c : str) {
            if (c == '\t' || c == '\n') {
                flush();
                InputKeyPress(c == '\t' ? VK_TAB : VK_RETURN);
                StartedAppPumpKeys();
            } else {
                run += c;
            }
        }
        flush();
        StartedAppPumpKeys();
    }
    BYTE m_bAutoFlags2 = 0;
};

struct LMROW {
    const char* pszName;
    LONG lMargin;          // the left margin set first, document units
    const char* pszItem;   // typed after the plain paragraph
};

// A plain paragraph first shows where the margin stands in the window; the item typed on the
// next line starts its number there, and its text stands right of the number with a
// gap between them, the caret after the text.
TEST_F(ListMarginStarted, ATypedItemStandsInsideTheMarginWithItsMarkerBeforeItsText)
{
    const LMROW rows[] = {
        {"an inch", 1200, "1.\tFirst"},
        {"an inch and a half", 1800, "1.\tFirst"},
    };
    for (const LMROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Start();
        if (HasFatalFailure())
            return;
        CQMToken margin(TestCommandNumber("MarginLeft"));
        (void)margin.SetParamCount(1);
        (void)margin.SetParamMeasure(0, row.lMargin);
        ASSERT_EQ(margin.Send(), 0);
        Type(std::string("Plain\n") + row.pszItem);
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        POINT ptCaret{};
        ASSERT_TRUE(GetCaretPos(&ptCaret));
        HideCaret(pInfo->paneWnd);   // the text's ink alone
        RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        const std::vector<uint32_t> img = WndMainImage();
        const int cx = WndMainImageWidth();
        RECT rcPane{};
        GetClientRect(pInfo->paneWnd, &rcPane);
        const RECT rc = WndClientInMainImage(pInfo->paneWnd, rcPane);
        ASSERT_GT(rc.bottom - rc.top, 200);
        const std::vector<LMBAND> bands = LmTextBands(img, cx, rc, rc.bottom - 20);
        ASSERT_GE(bands.size(), 2u) << "the plain paragraph and the item are drawn";
        ASSERT_FALSE(bands[0].columns.empty());
        const LONG xMargin = bands[0].columns.front();
        EXPECT_GT(xMargin, rc.left + 40) << "the margin stands right of the page's edge";
        const std::vector<std::pair<LONG, LONG>> words = LmClusters(bands[1].columns, 6);
        ASSERT_GE(words.size(), 2u) << "the marker and the text apart";
        EXPECT_GE(words.front().first, xMargin - 1) << "the marker at the margin, not left of it";
        EXPECT_LE(words.front().first, xMargin + 4) << "the marker at the margin";
        EXPECT_GT(words[1].first, words.front().second + 10) << "the text right of the marker, clear of it";
        const LONG xCaret = WndClientInMainImage(pInfo->paneWnd, RECT{ptCaret.x, ptCaret.y, ptCaret.x, ptCaret.y}).left;
        EXPECT_GE(xCaret, words.back().second - 1) << "the caret after the text";
        EXPECT_LE(xCaret, words.back().second + 6) << "the caret right after the text";
    }
}

}  // namespace listmargin_started
