// wnddc.cpp: window DCs taken from and given back to their windows.
#include "platform/afx/wnddc.h"

#include "platform/afx/except.h"
#include "platform/afx/wnd.h"

// Takes a DC from a window on construction and returns it on destruction through the saved handle;
// a failed acquisition throws, so the matching destructor never runs.
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    if (!Attach(BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    // Detached first, so the base destructor is not left holding an ended DC.
    Detach();
    EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd == nullptr ? nullptr : pWnd->m_hWnd)
{
    if (!Attach(GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC()
{
    ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd == nullptr ? nullptr : pWnd->m_hWnd)
{
    // A null handle, here as in GetDC above, means the whole screen.
    if (!Attach(GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC()
{
    ReleaseDC(m_hWnd, Detach());
}
