// wnddc.h: the device contexts of a window. Each takes its DC from the window when made and
// gives it back when it goes: CPaintDC through BeginPaint and EndPaint (inside WM_PAINT only),
// CClientDC over the client area and CWindowDC over the whole window through GetDC/ReleaseDC.
#pragma once

#include "platform/afx/dc.h"
#include "platform/win/winuser.h"

class CWnd;

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
