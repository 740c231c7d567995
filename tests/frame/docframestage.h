// docframestage.h: document frames for tests of the walks over them, without starting the
// application: a main frame of the test's own whose MDI client holds real document frames, each
// showing a window record the test fills (the record the frame made for itself is put back
// before the frame goes, so the frame frees only what it made).
#pragma once

#include "frame/activedocstage.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/seams.h"

#include <utility>
#include <vector>

class CDocFrameStage {
public:
    CDocFrameStage() : m_main(nullptr) {}
    ~CDocFrameStage()
    {
        // The test's records may be gone already (declared after the stage): every frame takes
        // its own record back before any frame goes, so the activations the removals cause read
        // only records the frames made.
        for (const auto& [h, pMade] : m_frames)
            PutOwnRecordBack(h, pMade);
        // The last made goes first, so the client's activation order stays simple.
        for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
            Remove(it->first);
    }
    CDocFrameStage(const CDocFrameStage&) = delete;
    CDocFrameStage& operator=(const CDocFrameStage&) = delete;

    [[nodiscard]] bool Ok() const { return m_main.Ok(); }
    [[nodiscard]] HWND Client() const { return m_main.Main() != nullptr ? m_main.Main()->m_hWndMDIClient : nullptr; }

    // A document frame with the caption whose record is pInfo (its frameWnd set to the frame);
    // frames are walked in the order they are made. Null when it cannot be made.
    HWND Add(DOCWNDINFO* pInfo, const char* pszCaption = "")
    {
        if (m_main.Main() == nullptr)
            return nullptr;
        auto* pFrame = new CDocFrame();
        if (!pFrame->Create(nullptr, pszCaption, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200},
                            m_main.Main(), nullptr))
            return nullptr;
        const HWND hFrame = pFrame->m_hWnd;
        m_frames.emplace_back(hFrame, pFrame->m_pWndInfo);
        pInfo->frameWnd = hFrame;
        pFrame->m_pWndInfo = pInfo;
        // Its own caption: the frame's creation may have worded one.
        SetWindowTextA(hFrame, pszCaption);
        return hFrame;
    }
    // Takes frame hFrame away (its own record back in place first).
    void Remove(HWND hFrame)
    {
        for (auto& [h, pMade] : m_frames) {
            if (h != hFrame || h == nullptr)
                continue;
            PutOwnRecordBack(h, pMade);
            if (FrmCurDocWnd() == h)
                FrmSetCurDocWndInfo(nullptr);
            if (IsWindow(h))
                SendMessageA(GetParent(h), WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
            h = nullptr;
        }
    }

private:
    // Frame h shows the record it made again (the test's record is compared by its address only:
    // it may be out of scope).
    static void PutOwnRecordBack(HWND h, DOCWNDINFO* pMade)
    {
        if (h == nullptr)
            return;
        if (auto* pFrame = dynamic_cast<CDocFrame*>(CWnd::FromHandlePermanent(h)); pFrame != nullptr) {
            if (pFrame->m_pWndInfo != pMade && FrmCurDocWndInfo() == pFrame->m_pWndInfo)
                FrmSetCurDocWndInfo(pMade);
            pFrame->m_pWndInfo = pMade;
        }
    }

    CActiveDocStage m_main;
    std::vector<std::pair<HWND, DOCWNDINFO*>> m_frames;   // each frame with the record it made
};
