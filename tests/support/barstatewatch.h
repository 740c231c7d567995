// barstatewatch.h: lets a test see each run of the bars' table-state upkeep
// (TblUpdatePropertyBarState) with its mode: a document window shows the formula bar and the
// insertion point counts as last seen in a table, so every run refreshes the formula bar, whose
// window (a recorder here) records "TblUpdateFormulaBar" with the mode. The hooks and state come back at the end.
#pragma once

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "tables/barstate.h"

class CBarStateWatch {
public:
    CBarStateWatch() : m_hooks(g_tblBarHooks), m_state(g_tblBarState)
    {
        g_tblBarHooks = TBLBARHOOKS{};
        g_tblBarHooks.pfnCurrentDocWindow = [] { return reinterpret_cast<HWND>(1); };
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
        g_tblBarState = m_state;
    }
    CBarStateWatch(const CBarStateWatch&) = delete;
    CBarStateWatch& operator=(const CBarStateWatch&) = delete;

private:
    TBLBARHOOKS m_hooks;
    TBLBARSTATE m_state;
};
