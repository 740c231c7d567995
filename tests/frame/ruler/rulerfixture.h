// rulerfixture.h: what the ruler's tests share: the program's texts and pictures as the
// resource file in use, the ruler's font and resources, and a document frame with a view whose
// record is the current window's, over a formatter state of known margins and indents.
#pragma once

#include "buildpaths.h"
#include "display/viewstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/columndef.h"
#include "format/fmtstate.h"
#include "format/fonts/screenfonts.h"
#include "frame/docwndinfo.h"
#include "frame/hostdlgstage.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabrow.h"
#include "frame/seams.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/dlgsupport.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The program's texts and pictures as the resource file in use; false (with a failure) when a
// source does not parse.
inline bool RulerFixtureUseResources()
{
    RESMODULE language{kWresModuleLanguage, {}};
    RESMODULE bitmaps{0x102, {}};
    for (auto [pModule, pszFile] : {std::pair{&language, "strings.txt"}, std::pair{&bitmaps, "bitmaps.txt"}}) {
        std::ifstream in(std::string(QM_SOURCE_DIR "/res/en/") + pszFile, std::ios::binary);
        const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string strErrors;
        if (!ResParseSource(strSource, pszFile, pModule->texts, strErrors)) {
            ADD_FAILURE() << strErrors;
            return false;
        }
    }
    return WresTestUseModules({language, bitmaps}, "ruler-test.qrs");
}

// A document frame (800 x 300 pixels, a top-level window whose image the tests read) with a view
// of a Letter page in draft view at 100 %, the current window; the formatter's page has margins
// of one inch, the paragraph a left indent of 1/4 inch, a right indent of 1/2 inch and a first-
// line indent of 1/4 inch.
class RulerFixture : public ::testing::Test {
protected:
    static constexpr char kRulerFixtureFrameClass[] = "RulerFixtureFrame";
    void SetUp() override
    {
        m_savedFmt = g_fmt;
        m_savedPg = g_fmtPg;
        m_pSavedCur = g_eng.pDocCur;
        m_savedDoc = g_eng.doc;
        m_savedShown = g_engCursorShown;
        ASSERT_TRUE(RulerFixtureUseResources());
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = kRulerFixtureFrameClass;
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, kRulerFixtureFrameClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        m_hPane = CreateWindowExA(0, kRulerFixtureFrameClass, "", WS_CHILD | WS_VISIBLE, 0, 60, 800, 240, m_hFrame,
                                  nullptr, nullptr, nullptr);
        m_view = VIEWSTATE{};
        m_view.lDocWidth = 10200;
        m_view.wZoom = 100;
        m_view.wViewMode = kVwViewDraft;
        m_info = DOCWNDINFO{};
        m_info.frameWnd = m_hFrame;
        m_info.paneWnd = m_hPane;
        m_info.view = &m_view;
        m_info.rulerShown = 1;
        m_hostDlg.Show(&m_info);
        m_pSavedInfo = FrmCurDocWndInfo();
        FrmSetCurDocWndInfo(&m_info);
        g_eng.doc = DOCSTATE{};
        g_eng.pDocCur = &g_eng.doc;
        g_engCursorShown = ENGCURSORSHOWN{};
        g_fmt.settings.wMarginLeft = 1200;
        g_fmt.settings.wMarginRight = 1200;
        g_fmt.pageBodyLeft = 1200;     // the body the paragraph's limits were laid out in
        g_fmt.pageBodyRight = 9000;
        g_fmt.wParaLeft = 1500;
        g_fmt.wParaRight = 8400;
        g_fmt.settings.sFirstIndent = 300;
        g_fmt.tabStops.fill(-1);
        g_fmt.tabKinds.fill(0);
        g_fmt.tabRelative = 0;
        g_fmtPg.colCount = 0;
        EngSetZoomScale(100);
        ASSERT_EQ(DspSetupRulerFont(), 1);
    }
    void TearDown() override
    {
        if (m_hFrame != nullptr)
            DestroyWindow(m_hFrame);
        FrmSetCurDocWndInfo(m_pSavedInfo);
        DspDeleteRulerObjects();
        FrmRulerFreeResources();
        g_frmScaleMetrics = FRMSCALEMETRICS{};
        FrmTabBitmapsStale();
        FrmFreeGuidelineMarkers();
        g_fmtPg = m_savedPg;
        g_engCursorShown = m_savedShown;
        g_eng.doc = m_savedDoc;
        g_eng.pDocCur = m_pSavedCur;
        g_fmt = m_savedFmt;
        WresReset();
        UnregisterClassA(kRulerFixtureFrameClass, nullptr);
    }
    // Creates the ruler of the frame and lays it out at the frame's top; the pane below it.
    HWND MakeRuler()
    {
        EXPECT_TRUE(FrmCreateRuler(m_hFrame));
        RECT rc{};
        GetClientRect(m_hFrame, &rc);
        FrmLayoutRuler(m_hFrame, TRUE, &rc);
        return m_info.rulerFrame;
    }
    // Puts text columns in force as the formatter keeps them: a definition of absolute widths and
    // gutters over a page body from the first edge to the last (edges as left, right pairs).
    // An empty list takes the columns off again.
    static void SetTextColumns(const std::vector<LONG>& edges)
    {
        const UINT n = UINT(edges.size() / 2);
        g_fmtPg.colCount = BYTE(n);
        g_fmtPg.colType = kFmtColNewspaper;
        if (n == 0)
            return;
        g_fmt.pageBodyLeft = WORD(edges.front());
        g_fmt.pageBodyRight = WORD(edges.back());
        for (UINT i = 0; i + 1 < edges.size(); ++i) {
            BYTE* e = g_fmtPg.columnSpec + 3 * i;
            const WORD w = WORD(edges[i + 1] - edges[i]);
            e[0] = kFmtColUnitAbsolute;
            e[1] = BYTE(w);
            e[2] = BYTE(w >> 8);
        }
    }
    HWND Scale() const { return FrmRulerFrameInfo(m_info.rulerFrame)->hScale; }
    HWND TabRow() const { return FrmRulerFrameInfo(m_info.rulerFrame)->hTabRow; }
    // The frame's image after every window painted, and the x of a scale pixel in it.
    cairo_surface_t* Image()
    {
        RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        return WndGetSurface(m_hFrame);
    }
    int ScaleX(HWND hChild, int x) const
    {
        POINT pt{x, 0};
        MapWindowPoints(hChild, m_hFrame, &pt, 1);
        return pt.x;
    }
    int ScaleY(HWND hChild, int y) const
    {
        POINT pt{0, y};
        MapWindowPoints(hChild, m_hFrame, &pt, 1);
        return pt.y;
    }

    CHostDlgStage m_hostDlg;   // the record every window here finds
    HWND m_hFrame = nullptr;
    HWND m_hPane = nullptr;
    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSavedInfo = nullptr;
    FMTSTATE m_savedFmt{};
    FMTPAGESTATE m_savedPg{};
    DOCSTATE m_savedDoc{};
    DOCSTATE* m_pSavedCur = nullptr;
    ENGCURSORSHOWN m_savedShown{};
};
