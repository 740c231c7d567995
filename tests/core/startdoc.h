// startdoc.h: a current document window for the tests that run start-up (the first document is
// titled and given its template only in a current document window, which the frame's stand-in
// answers from its record), and the fixed slots closed between starts.
#pragma once

#include "dialogs/21/dlgseams.h"
#include "engine/docslots.h"
#include "frame/seams.h"
#include "support/slotclose.h"
#include "platform/win/winuser.h"

// What the file layer does with the fixed slots when the program ends: their files, stores and
// areas go and the slots count as never opened, so that the next start opens its templates
// afresh (in the next test's home). The untitled numbers are given back too.
inline void StartTestCloseSlots()
{
    for (int nSlot = 0; nSlot <= kEngSlotLastFixed; ++nSlot) {
        TestCloseSlot(nSlot);
        EngDocSlotTable()[nSlot].dwOpenMode = kEngSlotNeverOpened;
    }
    for (int n = 1; n <= 9; ++n)
        SysFreeSlotNumber(n);
}

class CStartDocWnd {
public:
    CStartDocWnd() = default;
    ~CStartDocWnd() { Detach(); }
    CStartDocWnd(const CStartDocWnd&) = delete;
    CStartDocWnd& operator=(const CStartDocWnd&) = delete;

    // Makes a hidden window the frame's current document window.
    void Attach()
    {
        if (m_hWnd == nullptr)
            m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        m_info.frameWnd = m_hWnd;
        g_frmSeams.pCurInfo = &m_info;
    }
    void Detach()
    {
        StartTestCloseSlots();
        if (g_frmSeams.pCurInfo == &m_info)
            g_frmSeams.pCurInfo = nullptr;
        if (m_hWnd != nullptr && IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    DOCWNDINFO m_info{};
    HWND m_hWnd = nullptr;
};
