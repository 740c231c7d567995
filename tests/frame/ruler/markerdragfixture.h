// markerdragfixture.h: a ruler whose marker list the test lays out (page margins with indents, two
// text columns, or a table of three columns), with the tokens the drags send recorded as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "docwnd/guidestate.h"
#include "engine/tokenparam.h"
#include "format/breaks/tblstate.h"
#include "frame/dragtip.h"
#include "frame/ruler/dragcommit.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulerfixture.h"
#include "platform/win/input.h"
#include "support/tokhook.h"
#include "tables/dragseams.h"

// A token as text: its number in hex, then each cell as its type letter and value; cells sent
// while display interrupts were held are marked with a leading '!'.
inline std::string MarkerDragTokText(WORD wNumber, std::initializer_list<std::pair<char, LONG>> cells, bool fHeld = true)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%s%04X", fHeld ? "!" : "", wNumber);
    std::string s = sz;
    for (const auto& [c, l] : cells)
        s += " " + std::string(1, c) + std::to_string(l);
    return s;
}

inline std::vector<std::string> g_markerDragSent;
inline int MarkerDragRecordToken(CQMToken* pToken)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%s%04X", g_dsp.inputTestHold != 0 ? "!" : "", pToken->m_wNumber);
    std::string s = sz;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        const TOKENPARAM& cell = pToken->m_pParams[i];
        // A real cell is written as the 16.16 value it was given.
        const char cType = static_cast<char>(cell.dwType & 0xFF);
        const LONG lValue = cType == 'J' ? LONG(pToken->GetParamFixed(i)) : LONG(cell.GetValue());
        s += " " + std::string(1, cType) + std::to_string(lValue);
    }
    g_markerDragSent.push_back(s);
    return 0;
}

// The drag tip's text, and a measurement as the tip shows it.
inline std::string MarkerDragTipText()
{
    char sz[256] = "";
    FrmDragTipText(sz, sizeof sz);
    return sz;
}
inline std::string MarkerDragMeasure(LONG l)
{
    char sz[kRulerMeasureMax] = "";
    FrmFormatRulerMeasure(l, sz, sizeof sz, FrmRulerWindowUnit(nullptr));
    return sz;
}

// Page margins at 1200 and 9000 with a left indent at 1500, a first-line indent at 1800 and a right
// indent at 8400; two text columns 1200-4800 and 5400-9000; a table 1200 | 3600 | 6000 | 8400 whose
// middle column (3600-6000) keeps its width.
class MarkerDragFixture : public RulerFixture {
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        m_savedTbl = g_fmtTbl;
        m_hRuler = MakeRuler();
        ASSERT_NE(m_hRuler, nullptr);
        m_hScale = Scale();
        InputResetKeyboard();
        g_frmRulerDrag = FRMRULERDRAG{};
        g_tblDragSeams = TBLDRAGSEAMS{};
        g_vwGuideState = VWGUIDESTATE{};
        g_markerDragSent.clear();
        TestSetTokenHook(MarkerDragRecordToken);
    }
    void TearDown() override
    {
        FrmDragFreeRecords();
        FrmDestroyDragTip();
        g_frmRulerDrag = FRMRULERDRAG{};
        TestSetTokenHook(nullptr);
        InputResetKeyboard();
        MarkerDragPump();
        g_tblDragSeams = TBLDRAGSEAMS{};
        g_vwGuideState = VWGUIDESTATE{};
        g_fmtTbl = m_savedTbl;
        RulerFixture::TearDown();
    }
    static void MarkerDragPump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Holds (or lets go of) a key as the messages taken report it.
    void Key(UINT uVk, bool fDown)
    {
        SetFocus(m_hScale);
        if (fDown)
            InputKeyDown(uVk);
        else
            InputKeyUp(uVk);
        MarkerDragPump();
    }
    void Markers(std::initializer_list<RULERMARKER> markers)
    {
        FrmFreeRulerMarkers(m_hScale);
        for (const RULERMARKER& m : markers)
            ASSERT_TRUE(FrmInsertRulerMarker(m.nKind, m.lPos, m.wFlags));
    }
    void PageMarkers()
    {
        Markers({{kRulerKindLeftEdge, 1200, nullptr, nullptr, kRulerMarkCurrentLeft},
                 {kRulerKindLeftIndent, 1500, nullptr, nullptr, 0},
                 {kRulerKindFirstIndent, 1800, nullptr, nullptr, 0},
                 {kRulerKindRightIndent, 8400, nullptr, nullptr, 0},
                 {kRulerKindRightEdge, 9000, nullptr, nullptr, kRulerMarkCurrentRight}});
    }
    void ColumnMarkers()
    {
        Markers({{kRulerKindLeftEdge, 1200, nullptr, nullptr, kRulerMarkColumnEdge | kRulerMarkCurrentLeft},
                 {kRulerKindLeftIndent, 1200, nullptr, nullptr, 0},
                 {kRulerKindFirstIndent, 1200, nullptr, nullptr, 0},
                 {kRulerKindRightIndent, 4800, nullptr, nullptr, 0},
                 {kRulerKindRightEdge, 4800, nullptr, nullptr, kRulerMarkColumnEdge | kRulerMarkCurrentRight},
                 {kRulerKindLeftEdge, 5400, nullptr, nullptr, kRulerMarkColumnEdge},
                 {kRulerKindRightEdge, 9000, nullptr, nullptr, kRulerMarkColumnEdge}});
    }
    void TableMarkers()
    {
        g_eng.doc.bTableState |= kEngTableIn;
        g_fmt.iCellColumn = 0;
        for (size_t i = 0; i < 3; ++i)
            g_fmtTbl.columnDefs[i].width = 2400;
        Markers({{kRulerKindLeftEdge, 1200, nullptr, nullptr, kRulerMarkTableEdge},
                 {kRulerKindColumnBoundary, 3600, nullptr, nullptr, kRulerMarkFixedWidth},
                 {kRulerKindColumnBoundary, 6000, nullptr, nullptr, 0},
                 {kRulerKindRightEdge, 8400, nullptr, nullptr, kRulerMarkTableEdge}});
    }
    // The marker of the kind at the position on the ruler's list.
    static RULERMARKER* At(int nKind, LONG lPos)
    {
        for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
            if (p->nKind == nKind && p->lPos == lPos)
                return p;
        ADD_FAILURE() << "no marker of kind " << nKind << " at " << lPos;
        return nullptr;
    }
    // Moves the drag to a document position (a multiple of the pixel size and of the grid).
    void MoveTo(LONG lPos) { FrmDragOnMouseMove(m_hScale, FrmUnitsToPixelsX(lPos), 5, FALSE); }
    void EndAt(LONG lPos, BOOL fSendUnchanged = FALSE)
    {
        FrmEndMarkerDrag(m_hScale, FrmUnitsToPixelsX(lPos), 5, FALSE, fSendUnchanged);
    }
    // The records' positions in creation order.
    static std::vector<LONG> Positions()
    {
        std::vector<LONG> v;
        for (const RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext)
            v.push_back(r->lPos);
        return v;
    }

    HWND m_hRuler = nullptr;
    HWND m_hScale = nullptr;
    FMTTABLESTATE m_savedTbl{};
};
