// attachedframe.h: a test's own window that counts as a document frame: a CDocFrame object is
// attached to it (its window procedure stays the test's) and shows the test's record; the object
// lets the window go again before it is destroyed. Also a stage of such windows in an MDI client.
#pragma once

#include "frame/activedocstage.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "platform/win/winuser.h"

#include <memory>
#include <utility>
#include <vector>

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

// Windows of a test main frame's MDI client that count as document frames (each a CDocFrame
// attached to a plain child window with WS_EX_MDICHILD), so the walks over the document frames
// visit them; each shows the record it was made for. They go with the stage, their objects let
// go of them first.
class CAttachedFrameStage {
public:
    // The stage's main frame only holds the MDI client the walks go over: the program's main
    // window stays the one it was (dialogs keep their owner).
    CAttachedFrameStage() : m_hMain(g_hWndMain), m_main(nullptr) { g_hWndMain = m_hMain; }
    ~CAttachedFrameStage()
    {
        for (auto& [h, pFrame] : m_frames) {
            pFrame.reset();
            if (IsWindow(h))
                DestroyWindow(h);
        }
    }
    CAttachedFrameStage(const CAttachedFrameStage&) = delete;
    CAttachedFrameStage& operator=(const CAttachedFrameStage&) = delete;

    [[nodiscard]] bool Ok() const { return m_main.Ok(); }
    // A frame window showing pInfo (its frameWnd set to the window); null when it cannot be made.
    HWND Add(DOCWNDINFO* pInfo)
    {
        if (m_main.Main() == nullptr)
            return nullptr;
        const HWND h = CreateWindowExA(WS_EX_MDICHILD, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                       m_main.Main()->m_hWndMDIClient, nullptr, nullptr, nullptr);
        if (h == nullptr)
            return nullptr;
        pInfo->frameWnd = h;
        m_frames.emplace_back(h, std::make_unique<CAttachedDocFrame>(h, pInfo));
        return h;
    }

private:
    HWND m_hMain = nullptr;
    CActiveDocStage m_main;
    std::vector<std::pair<HWND, std::unique_ptr<CAttachedDocFrame>>> m_frames;
};
