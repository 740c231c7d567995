// dochook.cpp: the hook on document windows: a window left saves its panel state, a window
// activated selects (or opens) its panel document, a window destroyed closes it. The map keeps
// each hooked window's previous procedure.
#include "frame/assistant/dochook.h"

#include "engine/engstate.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "platform/win/winuser.h"

#include <map>
#include <memory>

namespace {

struct HOOKENTRY {
    WNDPROC pfnPrev;
    BOOL fRemove;      // subclassed again by someone else: unhook at the next message
};
using HOOKMAP = std::map<HWND, HOOKENTRY>;
std::unique_ptr<HOOKMAP> s_pMap;

void DropDeadWindows()
{
    if (!s_pMap)
        return;
    for (auto it = s_pMap->begin(); it != s_pMap->end();)
        it = IsWindow(it->first) ? std::next(it) : s_pMap->erase(it);
}

// Whether another document window holds the same panel document (an embedded document shares
// its outer window's).
bool PanelDocShared(const DOCWNDINFO* pInfo)
{
    for (const DOCWNDINFO* p : FrmDocWndRecords())
        if (p != pInfo && p->assistantDoc == pInfo->assistantDoc)
            return true;
    return false;
}

void DeleteMapWhenDone()
{
    if (s_pMap && s_pMap->empty() && FrmAssistantManager() == nullptr)
        s_pMap.reset();
}

}  // namespace

void FrmHookDocWindow(HWND hWnd, BOOL fAdd, BOOL fDestroying)
{
    DropDeadWindows();
    if (fAdd) {
        if (!s_pMap)
            s_pMap = std::make_unique<HOOKMAP>();
        if (auto it = s_pMap->find(hWnd); it != s_pMap->end()) {
            it->second.fRemove = FALSE;
            return;
        }
        if (!IsWindow(hWnd))
            return;
        const auto pfnPrev = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrmVantelDocWindowProc)));
        (*s_pMap)[hWnd] = HOOKENTRY{pfnPrev, FALSE};
        return;
    }
    if (!s_pMap)
        return;
    auto it = s_pMap->find(hWnd);
    if (it == s_pMap->end())
        return;
    const bool fStillOurs = IsWindow(hWnd) && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC))
                                                  == &FrmVantelDocWindowProc;
    if (fDestroying || fStillOurs) {
        if (IsWindow(hWnd))
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.pfnPrev));
        s_pMap->erase(it);
        DeleteMapWhenDone();
        return;
    }
    it->second.fRemove = TRUE;
}

void FrmUnhookAllDocWindows()
{
    if (!s_pMap)
        return;
    std::vector<HWND> windows;
    for (const auto& [hWnd, entry] : *s_pMap)
        windows.push_back(hWnd);
    for (HWND hWnd : windows)
        FrmHookDocWindow(hWnd, FALSE, FALSE);
    DropDeadWindows();
    DeleteMapWhenDone();
}

BOOL FrmDocWindowHooked(HWND hWnd)
{
    return s_pMap && s_pMap->count(hWnd) != 0 && !s_pMap->at(hWnd).fRemove;
}

LRESULT CALLBACK FrmVantelDocWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!s_pMap)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto it = s_pMap->find(hWnd);
    if (it == s_pMap->end())
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const WNDPROC pfnPrev = it->second.pfnPrev;
    if (it->second.fRemove) {
        FrmHookDocWindow(hWnd, FALSE, uMsg == WM_NCDESTROY);
        return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
    }
    CVantelManager* pManager = FrmAssistantManager();
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (uMsg == WM_DESTROY) {
        if (pManager != nullptr && pInfo != nullptr && pInfo->assistantDoc != 0) {
            pManager->SaveState();
            // A panel document shared with an outer window stays open for that window.
            if (ISysAssistServer* pServer = pManager->component.pServer; pServer != nullptr && !PanelDocShared(pInfo)) {
                const BOOL fWasOn = pManager->MacroGuard(TRUE);
                pServer->CloseDocument(pInfo->assistantDoc);
                if (!fWasOn)
                    pManager->MacroGuard(FALSE);
            }
            if (pManager->currentDoc == pInfo->assistantDoc)
                pManager->currentDoc = 0;
            pInfo->assistantDoc = 0;
        }
        // The hook goes with the window.
        FrmHookDocWindow(hWnd, FALSE, TRUE);
        return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
    }
    if (uMsg == WM_NCDESTROY) {
        FrmHookDocWindow(hWnd, FALSE, TRUE);
        return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
    }
    if (uMsg != WM_MDIACTIVATE || pManager == nullptr)
        return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
    const auto hLeaving = reinterpret_cast<HWND>(wParam);
    const auto hActivated = reinterpret_cast<HWND>(lParam);
    const bool fDeactivated = hLeaving == hWnd && hActivated != hWnd;
    if (fDeactivated && g_eng.hDocCurrent != nullptr && pInfo != nullptr && pInfo->assistantDoc != 0)
        pManager->SaveState();
    const LRESULT lr = CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
    // The hook spreads to the window activated and stays on the window left: a window closed
    // while another is active must still close its panel document.
    if (fDeactivated) {
        if (hActivated != nullptr && FrmAssistantManager() != nullptr)
            FrmHookDocWindow(hActivated, TRUE, FALSE);
    } else if (g_eng.hDocCurrent != nullptr && FrmAssistantManager() != nullptr) {
        FrmAssistantManager()->ActivateDocument(FALSE);
    }
    return lr;
}
