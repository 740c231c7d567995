// attachedframe.h: a test's own window that counts as a document frame: a CDocFrame object is
// attached to it (its window procedure stays the test's) and shows the test's record; the object
// lets the window go again before it is destroyed.
#pragma once

#include "frame/docframe.h"
#include "frame/docwndinfo.h"

class CAttachedDocFrame {
public:
    CAttachedDocFrame(HWND hWnd, DOCWNDINFO* pInfo)
    {
        m_frame.Attach(hWnd);
        m_frame.m_pWndInfo = pInfo;
    }
    ~CAttachedDocFrame()
    {
        m_frame.m_pWndInfo = nullptr;
        (void)m_frame.Detach();
    }
    CAttachedDocFrame(const CAttachedDocFrame&) = delete;
    CAttachedDocFrame& operator=(const CAttachedDocFrame&) = delete;

private:
    CDocFrame m_frame;
};
