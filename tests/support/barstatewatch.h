// barstatewatch.h: lets a test see each run of the bars' table-state upkeep
// (TblUpdatePropertyBarState) with its mode: a document window shows the formula bar and the
// insertion point counts as last seen in a table, so every run refreshes the formula bar, whose
// window (a recorder here) records "TblUpdateFormulaBar" with the mode. The hooks and state come back at the end.
#pragma once

#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "tables/barstate.h"

class CBarStateWatch {
public:
    CBarStateWatch()
        : m_hooks(g_tblBarHooks), m_wndHooks(g_wndUpHooks), m_state(g_tblBarState), m_pfnCurDocWnd(g_engHooks.pfnCurDocWnd)
    {
        g_tblBarHooks = TBLBARHOOKS{};
        // The frame's answers the upkeep reads through the window's record stay out of it.
        g_wndUpHooks.pfnFrmTableToolsDialogOpen = nullptr;
        g_wndUpHooks.pfnRefreshDocWindow = nullptr;
        g_wndUpHooks.pfnUpdateBarControls = nullptr;
        g_wndUpHooks.pfnFrmIndicatorsAvailable = nullptr;
        g_engHooks.pfnCurDocWnd = [] { return reinterpret_cast<HWND>(1); };
        g_tblBarHooks.pfnFirstFeatureBar = [](HWND) {
            g_tblBarState.bTableBits = kEngTableIn;
            return kTblFormulaBarId;
        };
        g_tblBarHooks.pfnShowFormulaBar = [](int nHow) { EngSeamRecord("TblUpdateFormulaBar", nHow); };
        g_tblBarState.bState = 0;
    }
    ~CBarStateWatch()
    {
        g_tblBarHooks = m_hooks;
        g_wndUpHooks = m_wndHooks;
        g_tblBarState = m_state;
        g_engHooks.pfnCurDocWnd = m_pfnCurDocWnd;
    }
    CBarStateWatch(const CBarStateWatch&) = delete;
    CBarStateWatch& operator=(const CBarStateWatch&) = delete;

private:
    TBLBARHOOKS m_hooks;
    WNDUPHOOKS m_wndHooks;
    TBLBARSTATE m_state;
    HWND (*m_pfnCurDocWnd)();
};
