// hidebars_test.cpp: print preview switches the view to full page without the reveal-codes
// pane and back to the view, zoom and pane it had.
#include "core/hidebars.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/seams.h"
#include "engine/seamlog.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DOCWNDINFO s_info{};
std::vector<std::string> s_sent;
bool s_fAllUser = true;

// The view and zoom commands change what the preview reads back, as the view would.
int ViewCommand(CQMToken* pToken)
{
    s_fAllUser = s_fAllUser && pToken->m_dwOrigin == kTokOriginUser;
    std::string s;
    switch (pToken->m_wNumber) {
    case kCmdViewPage: s = "ViewPage"; g_vwSeams.wViewMode = kVwModePage; break;
    case kCmdViewTwoPage: s = "ViewTwoPage"; g_vwSeams.wViewMode = kVwModeTwoPage; break;
    case kCmdViewDraft: s = "ViewDraft"; g_vwSeams.wViewMode = kVwModeDraft; break;
    case kCmdZoomToFullPage: s = "ZoomToFullPage"; s_info.fitZoom = kFitFullPage; break;
    case kCmdZoomToPageWidth: s = "ZoomToPageWidth"; s_info.fitZoom = kFitPageWidth; break;
    case kCmdZoomToMarginWidth: s = "ZoomToMarginWidth"; s_info.fitZoom = kFitMarginWidth; break;
    case kCmdDisplayZoom:
        s_info.fitZoom = kFitPercentage;
        s_info.zoomPercent = static_cast<WORD>(pToken->Param(0).GetValue());
        s = "DisplayZoom " + std::to_string(s_info.zoomPercent);
        break;
    default: s = "?"; break;
    }
    s_sent.push_back(s);
    return 0;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_info = DOCWNDINFO{};
        g_frmSeams.pCurInfo = &s_info;
        g_vwSeams = VWSEAMS{};
        g_appPreview.fOn = FALSE;
        s_sent.clear();
        s_fAllUser = true;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        g_vwSeams = VWSEAMS{};
        g_appPreview.fOn = FALSE;
        FrmPaneSeamsReset();
    }
    static int Run(std::vector<LONG> params, bool fInteger = true, DWORD* pdwResult = nullptr)
    {
        CQMToken tok(kCmdPrintPreview);
        tok.SetParamCount(static_cast<UINT>(params.size()));
        for (UINT i = 0; i < params.size(); ++i) {
            if (fInteger)
                tok.SetParamInteger(i, params[i]);
            else
                tok.SetParamMeasure(i, params[i]);
        }
        const int n = AppPrintPreviewCommand(&tok);
        if (pdwResult != nullptr) {
            EXPECT_NE(tok.m_pResult, nullptr);
            if (tok.m_pResult != nullptr) {
                const BYTE* p = tok.m_pResult;
                EXPECT_EQ(p[kTokResultKindAt], kTokResultTypeA);
                *pdwResult = p[kTokResultValueAt];
            }
        }
        return n;
    }
    static std::vector<std::string> SeamNames()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string s = c.pszName;
            if (s != "FmtChangeModeFlags" && s != "EngRequestViewUpdate" && s != "EngNoteCommandForCodes")
                v.push_back(s);
        }
        EngSeamCallsClear();
        return v;
    }
    CTokTestHandler m_h[7] = {{kCmdViewPage, ViewCommand},       {kCmdViewTwoPage, ViewCommand},
                              {kCmdViewDraft, ViewCommand},      {kCmdZoomToFullPage, ViewCommand},
                              {kCmdZoomToPageWidth, ViewCommand}, {kCmdZoomToMarginWidth, ViewCommand},
                              {kCmdDisplayZoom, ViewCommand}};
};

TEST_F(PreviewTest, TwoPagesAtAPercentageComeBackAsTheyWere)
{
    g_vwSeams.wViewMode = kVwModeTwoPage;
    s_info.fitZoom = kFitPercentage;
    s_info.zoomPercent = 75;
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(g_appPreview.fOn);
    EXPECT_EQ(s_sent, (std::vector<std::string>{"ViewPage", "ZoomToFullPage"}));
    EXPECT_EQ(SeamNames().front(), "EngStatusNotifyA");
    s_sent.clear();
    EXPECT_EQ(Run({0}), 0);
    EXPECT_FALSE(g_appPreview.fOn);
    EXPECT_EQ(s_sent, (std::vector<std::string>{"DisplayZoom 75", "ViewTwoPage"}));
    EXPECT_EQ(SeamNames().back(), "EngStatusNotifyB");
    EXPECT_EQ(g_vwSeams.wViewMode, kVwModeTwoPage);
    EXPECT_EQ(s_info.zoomPercent, 75);
    EXPECT_TRUE(s_fAllUser) << "every view token is the user's";
}

TEST_F(PreviewTest, LeavingRestoresEachZoomKindAndView)
{
    struct ROW { const char* name; WORD wMode; WORD wZoom; bool fTwoPageMeanwhile; std::vector<std::string> enter, leave; };
    const ROW rows[] = {
        {"page view at page width", kVwModePage, kFitPageWidth, false, {"ZoomToFullPage"},
         {"ZoomToPageWidth", "ViewPage"}},
        {"draft at margin width", kVwModeDraft, kFitMarginWidth, false, {"ViewPage", "ZoomToFullPage"},
         {"ZoomToMarginWidth", "ViewDraft"}},
        {"page view at full page", kVwModePage, kFitFullPage, false, {}, {"ZoomToFullPage", "ViewPage"}},
        {"two pages chosen meanwhile go to page view first", kVwModePage, kFitFullPage, true, {},
         {"ViewPage", "ZoomToFullPage", "ViewPage"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwSeams.wViewMode = row.wMode;
        s_info.fitZoom = row.wZoom;
        s_sent.clear();
        EXPECT_EQ(Run({1}), 0);
        EXPECT_EQ(s_sent, row.enter);
        if (row.fTwoPageMeanwhile)
            g_vwSeams.wViewMode = kVwModeTwoPage;
        s_sent.clear();
        EXPECT_EQ(Run({0}), 0);
        EXPECT_EQ(s_sent, row.leave);
    }
}

TEST_F(PreviewTest, ResultIsTheStateBeforeAndBadParametersChangeNothing)
{
    DWORD dwResult = 99;
    EXPECT_EQ(Run({0}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 0u);
    EXPECT_TRUE(s_sent.empty()) << "the wanted state is the current one";
    EXPECT_TRUE(SeamNames().empty());

    EXPECT_EQ(Run({1, 1}, true, &dwResult), -95);
    EXPECT_EQ(dwResult, 0u);
    EXPECT_EQ(Run({1}, false, &dwResult), -95) << "a measure is not an integer";
    EXPECT_FALSE(g_appPreview.fOn);
    EXPECT_TRUE(s_sent.empty());

    EXPECT_EQ(Run({1}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 0u);
    EXPECT_EQ(Run({1}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 1u);
    EXPECT_EQ(Run({}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 1u);
    EXPECT_FALSE(g_appPreview.fOn);
}

TEST_F(PreviewTest, RevealCodesPaneGoesAndComesBackAsItWasOnEntry)
{
    const HWND hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    s_info.frameWnd = hFrame;
    g_vwSeams.wViewMode = kVwModePage;
    s_info.fitZoom = kFitFullPage;
    FrmWndExtra(hFrame)->nSplitPos = 120;
    FrmWndExtra(hFrame)->cyReveal = 80;

    g_vwSeams.bRevealCodes = 1;
    Run({1});
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"EngStatusNotifyA", "RvcHideRevealCodes", "EngStatusNotifyB"}));
    g_vwSeams.bRevealCodes = 0;
    Run({0});
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"EngStatusNotifyA", "FrmCreateRevealPane", "FrmLayoutRevealSplit",
                                                     "FmtGotoSavedMark", "StyRevealCodesRefresh", "EngStatusNotifyB"}));
    const HWND hPane = FrmWndExtra(hFrame)->hRevealPane;
    ASSERT_NE(hPane, nullptr);
    EXPECT_TRUE(GetWindowLongA(hPane, GWL_STYLE) & WS_VISIBLE);
    RECT rc{};
    GetWindowRect(hPane, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 80);
    EXPECT_EQ(rc.right - rc.left, 300);

    // Not shown on entry, shown by the time it ends: hidden again.
    g_vwSeams.bRevealCodes = 0;
    Run({1});
    SeamNames();
    g_vwSeams.bRevealCodes = 1;
    Run({0});
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"EngStatusNotifyA", "RvcHideRevealCodes", "EngStatusNotifyB"}));
    DestroyWindow(hFrame);
}

}  // namespace
