// barfixture.h: a status box of fixed width whose answers the test sets and whose calls it
// counts, and a shown application bar on a shown parent, for the bar's tests.
#pragma once

#include "core/cleanstate.h"
#include "core/idleseams.h"
#include "core/settingreaders.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A box that shows nothing of its own: its width, kind and change answer are the test's.
class BarTestBox : public CStatusBox {
public:
    BarTestBox(int nKind, int nMode, int cx) : CStatusBox(nMode), m_nKind(nKind)
    {
        m_nFixedWidth = cx;
        m_nHeight = 16;
        m_y = 2;
    }
    int Refresh() override
    {
        ++m_cRefresh;
        if (m_nChange != 0)
            m_bNeedsFormat = TRUE;
        return m_nChange;
    }
    int Format() override
    {
        ++m_cFormat;
        m_bNeedsFormat = FALSE;
        return 1;
    }
    void Click(int /*nMouseFlag*/) override { ++m_cClick; }
    BOOL UpdateEnabled(int /*nIgnored*/) override
    {
        m_bEnabled = m_fEnableNext;
        return m_bEnabled;
    }
    int Kind() override { return m_nKind; }
    int Measure(HDC /*hdc*/) override { return m_nMeasuredWidth; }

    int m_nKind;
    int m_nChange = 0;        // what Refresh answers
    BOOL m_fEnableNext = TRUE;
    int m_cRefresh = 0;
    int m_cFormat = 0;
    int m_cClick = 0;
};

// One box of a test row: kind, mode (1 text, 0 picture), width.
struct BARTESTBOX {
    int nKind;
    int nMode;
    int cx;
};

// A shown 600 x 60 parent with the application bar made along its bottom and shown; the area's
// metrics are set to known values (border 4 across and 2 down, gaps 0 / 6 / 6).
class BarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_appBarSettings = APPBARSETTINGS{};
        g_appBarSettings.fUseDefault = 1;
        g_appIdleRequests = APPIDLEREQUESTS{};
        g_fAppStateClean = TRUE;
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmBarTestParent";
        RegisterClassA(&wc);
        m_hParent = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kParentWidth, 60, nullptr,
                                    nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        m_hBar = FrmCreateAppBarForFrame(m_hParent);
        ASSERT_NE(m_hBar, nullptr);
        ShowWindow(m_hBar, SW_SHOWNA);
        m_pArea = g_frmAppBar.pStatusArea;
        ASSERT_NE(m_pArea, nullptr);
        m_pArea->cxBorder = 4;
        m_pArea->cyBorder = 2;
        m_pArea->cxIconGap = 0;
        m_pArea->cxTextGap = 6;
        m_pArea->cxMixedGap = 6;
    }
    void TearDown() override
    {
        if (g_frmAppBar.hWnd != nullptr)
            DestroyWindow(g_frmAppBar.hWnd);
        DestroyWindow(m_hParent);
        const ATOM atomClass = g_frmAppBar.atomClass;   // the class stays registered
        g_frmAppBar = FRMAPPBAR{};
        g_frmAppBar.atomClass = atomClass;
        g_appBarSettings = APPBARSETTINGS{};
        g_appIdleRequests = APPIDLEREQUESTS{};
        g_fAppStateClean = TRUE;
    }
    // Replaces the area's boxes by test boxes and lays the area out from x 100.
    void Row(std::initializer_list<BARTESTBOX> settings)
    {
        m_pArea->Destroy();
        m_boxes.clear();
        for (const BARTESTBOX& s : settings) {
            auto* pBox = new BarTestBox(s.nKind, s.nMode, s.cx);
            m_pArea->boxes.push_back(pBox);
            m_boxes.push_back(pBox);
        }
        m_pArea->TotalWidth(nullptr);
        m_pArea->Layout(100 + GetSystemMetrics(SM_CXVSCROLL), 0, m_pArea->cxTotal, m_pArea->cy);
    }
    static constexpr int kParentWidth = 600;
    HWND m_hParent = nullptr;
    HWND m_hBar = nullptr;
    STATUSAREA* m_pArea = nullptr;
    std::vector<BarTestBox*> m_boxes;   // owned by the area
};
