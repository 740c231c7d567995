// dftesttool.h: what the docking tests share: a host window that keeps a docking list as every
// host does (kFrmMsgDockingList answers it, kFrmMsgDockingListStore keeps it), and a tool whose
// sizes, minimums, state answers and message answers a test scripts and which logs the state
// codes it is told.
#pragma once

#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "platform/win/winuser.h"

#include <map>
#include <vector>

// A top-level host window of cx by cy client pixels that keeps its docking list in its user
// data; the window is destroyed (its list freed first) with the object.
class DftTestHost {
public:
    DftTestHost(int cx, int cy, DWORD dwStyle = WS_POPUP)
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "QmDftTestHost";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, wc.lpszClassName, "", dwStyle, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
    }
    ~DftTestHost()
    {
        FrmFreeDftList(hWnd);
        DestroyWindow(hWnd);
    }
    DftTestHost(const DftTestHost&) = delete;
    DftTestHost& operator=(const DftTestHost&) = delete;

    static LRESULT CALLBACK Proc(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == kFrmMsgDockingList)
            return GetWindowLongPtrA(h, GWLP_USERDATA);
        if (uMsg == kFrmMsgDockingListStore) {
            SetWindowLongPtrA(h, GWLP_USERDATA, lParam);
            return 1;
        }
        if (uMsg == WM_SIZE) {
            ++s_cSizes;
            s_wLastSizeKind = wParam;
        }
        return DefWindowProcA(h, uMsg, wParam, lParam);
    }

    HWND hWnd = nullptr;
    static inline int s_cSizes = 0;          // WM_SIZE messages any test host received
    static inline WPARAM s_wLastSizeKind = 0;
};

// A tool whose window is cx by cy to begin with. SetWidth and SetHeight size the window; the
// minimums are the test's. OnState answers from m_answers (0 for codes it has none for) and
// logs every code; PreTranslate answers m_fTakes and counts the offers.
class DftTestTool : public SimpleDfTool {
public:
    DftTestTool(DWORD dwFlags, HWND hOwner, int nSide, int cx, int cy, int cxMin = 0, int cyMin = 0)
        : SimpleDfTool(dwFlags, nullptr, hOwner, nSide, nullptr), m_cxMin(cxMin), m_cyMin(cyMin)
    {
        SetWindowPos(GetWindow(), nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ~DftTestTool() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }

    void GetMinRect(RECT* prc) override { *prc = RECT{0, 0, m_cxMin, m_cyMin}; }
    int GetMinWidth() override { return m_cxMin; }
    int GetMinHeight() override { return m_cyMin; }
    int SetWidth(int cx) override
    {
        SetWindowPos(GetWindow(), nullptr, 0, 0, cx, GetHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 1;
    }
    int SetHeight(int cy) override
    {
        SetWindowPos(GetWindow(), nullptr, 0, 0, GetWidth(), cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 1;
    }
    int OnState(int nCode) override
    {
        m_codes.push_back(nCode);
        const auto it = m_answers.find(nCode);
        return it != m_answers.end() ? it->second : kDftAnsNone;
    }
    BOOL PreTranslate(MSG* /*pMsg*/) override
    {
        ++m_cOffered;
        return m_fTakes;
    }

    int m_cxMin;
    int m_cyMin;
    std::map<int, int> m_answers;      // state code -> answer
    std::vector<int> m_codes;          // the state codes told, in order
    BOOL m_fTakes = FALSE;
    int m_cOffered = 0;
    bool* m_pDeleted = nullptr;        // set when the tool is deleted
};
