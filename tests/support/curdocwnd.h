// curdocwnd.h: a test's window made the current document window the way activation makes one:
// a window record naming the window becomes the current record (FrmSetCurDocWndInfo), so every
// reader of the current window (FrmCurDocWnd, FrmCurDocWndInfo) finds it. The record before is
// given back when the scope ends, unless another record was made current meanwhile.
#pragma once

#include "frame/docwndinfo.h"
#include "frame/seams.h"

class TestCurrentDocWnd {
public:
    explicit TestCurrentDocWnd(HWND hFrame = nullptr) : m_pSaved(FrmCurDocWndInfo()) { Set(hFrame); }
    ~TestCurrentDocWnd()
    {
        const DOCWNDINFO* pNow = FrmCurDocWndInfo();
        if (pNow == &m_info || (pNow == nullptr && m_fCleared))
            FrmSetCurDocWndInfo(m_pSaved);
    }
    TestCurrentDocWnd(const TestCurrentDocWnd&) = delete;
    TestCurrentDocWnd& operator=(const TestCurrentDocWnd&) = delete;

    // Makes hFrame the current document window (null: no current window).
    void Set(HWND hFrame)
    {
        m_info.frameWnd = hFrame;
        m_fCleared = hFrame == nullptr;
        FrmSetCurDocWndInfo(hFrame != nullptr ? &m_info : nullptr);
    }
    DOCWNDINFO& Info() { return m_info; }

private:
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSaved;
    bool m_fCleared = false;
};
