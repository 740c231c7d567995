// propbarscope.h: what a test of the property bar's notifications puts in place of the running
// program for its life: the window standing in for the main frame (which the bars and palettes
// notify), a current document and its window's information at 100 per cent.
#pragma once

#include "core/app.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

class PropBarDocScope {
public:
    explicit PropBarDocScope(HWND hWndMain) : m_hWasMain(g_hWndMain), m_hWasDoc(g_eng.hDocCurrent)
    {
        g_hWndMain = hWndMain;
        g_eng.hDocCurrent = &m_doc;
        m_info.zoomPercent = 100;
        FrmSetCurDocWndInfo(&m_info);
    }
    ~PropBarDocScope()
    {
        g_hWndMain = m_hWasMain;
        FrmSetCurDocWndInfo(nullptr);
        g_eng.hDocCurrent = m_hWasDoc;
    }
    PropBarDocScope(const PropBarDocScope&) = delete;
    PropBarDocScope& operator=(const PropBarDocScope&) = delete;

private:
    HWND m_hWasMain;
    DOCSTATE* m_hWasDoc;
    DOCSTATE m_doc{};
    DOCWNDINFO m_info{};
};
