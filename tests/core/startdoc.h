// startdoc.h: a current document window for the tests that run start-up (the first document is
// titled and given its template only in a current document window, which the frame's stand-in
// answers from its record), and the fixed slots closed between starts.
#pragma once

#include "core/startdocs.h"
#include "dialogs/21/dlgseams.h"
#include "engine/docslots.h"
#include "frame/seams.h"
#include "support/slotclose.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/winuser.h"

#include <filesystem>
#include <system_error>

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

// Start-up makes the default templates only where there are none yet. A test that starts the
// program takes away the ones that start made, so that the next start in the same process finds
// a fresh machine again.
inline void StartTestRemoveTemplates()
{
    std::error_code ec;
    std::filesystem::remove_all(PathJoin(PlatUserDataDir(), kAppTemplateSubfolder), ec);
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
        FrmSetCurDocWndInfo(&m_info);
    }
    void Detach()
    {
        StartTestCloseSlots();
        if (FrmCurDocWndInfo() == &m_info)
            FrmSetCurDocWndInfo(nullptr);
        if (m_hWnd != nullptr && IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    DOCWNDINFO m_info{};
    HWND m_hWnd = nullptr;
};
