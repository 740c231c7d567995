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
#include "frame/startedlist.h"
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

class ListMarginStarted : public CStartedListTest {};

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
