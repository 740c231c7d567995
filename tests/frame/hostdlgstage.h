// hostdlgstage.h: a window record that every window outside a document frame finds, for tests of
// code that acts on a document window without making a frame: the record is kept, as the
// program's modeless host dialog keeps its document's record, in the DWL_USER slot of a hidden
// dialog-class window named as that host (g_hFrmDocHostDlg) while the stage lives.
#pragma once

#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "platform/win/winuser.h"

class CHostDlgStage {
public:
    explicit CHostDlgStage(DOCWNDINFO* pInfo = nullptr) : m_hSaved(g_hFrmDocHostDlg)
    {
        WNDCLASSA wc{};
        if (!GetClassInfoA(nullptr, kClass, &wc)) {
            wc.lpfnWndProc = DefWindowProcA;
            wc.cbWndExtra = DLGWINDOWEXTRA;
            wc.lpszClassName = kClass;
            (void)RegisterClassA(&wc);
        }
        m_hHost = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_hFrmDocHostDlg = m_hHost;
        Show(pInfo);
    }
    ~CHostDlgStage()
    {
        g_hFrmDocHostDlg = m_hSaved;
        if (m_hHost != nullptr && IsWindow(m_hHost))
            DestroyWindow(m_hHost);
    }
    CHostDlgStage(const CHostDlgStage&) = delete;
    CHostDlgStage& operator=(const CHostDlgStage&) = delete;

    [[nodiscard]] bool Ok() const { return m_hHost != nullptr; }
    [[nodiscard]] HWND Host() const { return m_hHost; }
    // The record the host keeps from now on (null: none).
    void Show(DOCWNDINFO* pInfo)
    {
        if (m_hHost != nullptr)
            (void)SetWindowLongPtrA(m_hHost, DWLP_USER, reinterpret_cast<LONG_PTR>(pInfo));
    }

private:
    static constexpr const char* kClass = "QMTestHostDlg";
    HWND m_hSaved = nullptr;
    HWND m_hHost = nullptr;
};
