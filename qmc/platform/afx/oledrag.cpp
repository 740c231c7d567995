// oledrag.cpp: drag and drop between the program's windows: drop-target registration, the data
// object and data source, and the drag loop that follows the mouse from DoDragDrop to the drop.
#include "platform/afx/oledrop.h"

#include "platform/afx/wnd.h"
#include "platform/com/comobj.h"
#include "platform/win/cursor.h"
#include "platform/win/clipboard.h"
#include "platform/win/globalmem.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <map>
#include <memory>

int COleDropTarget::nScrollInset = 11;
UINT COleDropTarget::nScrollDelay = 50;
UINT COleDropTarget::nScrollInterval = 50;

namespace {

// The registered targets by window. Windows are handled on the main thread only.
std::map<HWND, COleDropTarget*>& OleTargets()
{
    static std::map<HWND, COleDropTarget*> s_targets;
    return s_targets;
}

OLEDRAGIDLE g_oleDragIdle;
int g_cOleDragLoops = 0;

HGLOBAL OleCopyGlobal(HGLOBAL hSource)
{
    const SIZE_T cb = GlobalSize(hSource);
    HGLOBAL hCopy = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, cb);
    if (hCopy == nullptr)
        return nullptr;
    const void* pFrom = GlobalLock(hSource);
    void* pTo = GlobalLock(hCopy);
    if (pFrom != nullptr && pTo != nullptr && cb != 0)
        std::memcpy(pTo, pFrom, cb);
    GlobalUnlock(hCopy);
    GlobalUnlock(hSource);
    return hCopy;
}

// The key state of the drag as the messages taken so far leave it.
DWORD OleKeyState()
{
    DWORD dw = 0;
    if (GetKeyState(VK_LBUTTON) < 0)
        dw |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0)
        dw |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0)
        dw |= MK_MBUTTON;
    if (GetKeyState(VK_CONTROL) < 0)
        dw |= MK_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        dw |= MK_SHIFT;
    return dw;
}

// One drag in progress: the target under the pointer and the effect it answered last.
struct OLEDRAG {
    COleDataObject data;
    DROPEFFECT dwAllowed = 0;
    HWND hTarget = nullptr;        // the window whose target got the last enter
    DROPEFFECT dwEffect = DROPEFFECT_NONE;
};

// The registered window under a screen point: the deepest window there, or the nearest of its
// ancestors that has a target.
HWND OleTargetWindowAt(POINT ptScreen)
{
    for (HWND h = WindowFromPoint(ptScreen); h != nullptr; h = GetParent(h))
        if (COleDropTarget::FromHandle(h) != nullptr)
            return h;
    return nullptr;
}

CPoint OleClientPoint(HWND hWnd, POINT ptScreen)
{
    POINT pt = ptScreen;
    ScreenToClient(hWnd, &pt);
    return CPoint(pt.x, pt.y);
}

void OleLeave(OLEDRAG& d)
{
    const HWND hWnd = d.hTarget;
    d.hTarget = nullptr;
    d.dwEffect = DROPEFFECT_NONE;
    COleDropTarget* pTarget = COleDropTarget::FromHandle(hWnd);
    if (pTarget != nullptr)
        pTarget->OnDragLeave(CWnd::FromHandle(hWnd));
}

// The pointer is at ptScreen: leave the old window and enter a new one, or tell the same one that
// the drag is over it (after asking it to scroll).
void OleTrack(OLEDRAG& d, POINT ptScreen, DWORD dwKeys)
{
    const HWND hNow = OleTargetWindowAt(ptScreen);
    if (hNow != d.hTarget && d.hTarget != nullptr)
        OleLeave(d);
    COleDropTarget* pTarget = COleDropTarget::FromHandle(hNow);
    if (pTarget == nullptr)
        return;
    CWnd* pWnd = CWnd::FromHandle(hNow);
    const CPoint pt = OleClientPoint(hNow, ptScreen);
    DROPEFFECT dwAnswer = DROPEFFECT_NONE;
    if (hNow != d.hTarget) {
        d.hTarget = hNow;
        dwAnswer = pTarget->OnDragEnter(pWnd, &d.data, dwKeys, pt);
    } else {
        dwAnswer = pTarget->OnDragScroll(pWnd, dwKeys, pt);
        if ((dwAnswer & DROPEFFECT_SCROLL) == 0)
            dwAnswer = pTarget->OnDragOver(pWnd, &d.data, dwKeys, pt);
    }
    // The target may have been revoked or its window destroyed meanwhile.
    if (COleDropTarget::FromHandle(hNow) == nullptr) {
        d.hTarget = nullptr;
        d.dwEffect = DROPEFFECT_NONE;
        return;
    }
    d.dwEffect = OleEffectForKeys(dwKeys, d.dwAllowed, dwAnswer & ~DROPEFFECT_SCROLL);
}

// The button was released at ptScreen: a drop when the target under it takes one, with the
// effect it answered last (a window that was not entered yet is entered first).
DROPEFFECT OleFinish(OLEDRAG& d, POINT ptScreen, DWORD dwKeys)
{
    if (OleTargetWindowAt(ptScreen) != d.hTarget)
        OleTrack(d, ptScreen, dwKeys);
    if (d.hTarget == nullptr)
        return DROPEFFECT_NONE;
    if (d.dwEffect == DROPEFFECT_NONE) {
        OleLeave(d);
        return DROPEFFECT_NONE;
    }
    const HWND hWnd = d.hTarget;
    const DROPEFFECT dwEffect = d.dwEffect;
    d.hTarget = nullptr;
    COleDropTarget* pTarget = COleDropTarget::FromHandle(hWnd);
    if (pTarget == nullptr)
        return DROPEFFECT_NONE;
    return pTarget->OnDrop(CWnd::FromHandle(hWnd), &d.data, dwEffect, OleClientPoint(hWnd, ptScreen)) ? dwEffect
                                                                                                       : DROPEFFECT_NONE;
}

// The next message of the drag: from the queue, else from the idle step, else by waiting.
// FALSE when there is none to be had.
bool OleNextMessage(MSG* pMsg)
{
    while (!PeekMessageA(pMsg, nullptr, 0, 0, PM_REMOVE)) {
        if (g_oleDragIdle) {
            if (!g_oleDragIdle())
                return false;
            continue;
        }
        if (!WaitMessage())
            return false;
    }
    return true;
}

bool OleIsMouseMessage(UINT uMsg)
{
    return (uMsg >= WM_MOUSEFIRST && uMsg <= WM_MOUSELAST) || (uMsg >= WM_NCMOUSEMOVE && uMsg <= WM_NCMBUTTONDBLCLK);
}

POINT OleMessagePoint(const MSG& msg)
{
    POINT pt = msg.pt;
    return pt;
}

// A text the desktop dropped: offered as CF_TEXT (with its terminator) by a source of another
// program, and delivered as a copy to the target under the point.
BOOL OleDropDesktopText(POINT ptScreen, const std::string& strText)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, strText.size() + 1);
    if (h == nullptr)
        return FALSE;
    auto* p = static_cast<char*>(GlobalLock(h));
    if (p == nullptr) {
        GlobalFree(h);
        return FALSE;
    }
    std::memcpy(p, strText.c_str(), strText.size() + 1);
    GlobalUnlock(h);
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, h);
    return OleDeliverDrop(source, ptScreen, DROPEFFECT_COPY) != DROPEFFECT_NONE;
}

}  // namespace

// ---- COleDataObject ----

BOOL COleDataObject::IsDataAvailable(UINT uFormat) const
{
    return m_pSource != nullptr && m_pSource->IsOffered(uFormat);
}

std::vector<UINT> COleDataObject::GetFormats() const
{
    return m_pSource != nullptr ? m_pSource->Formats() : std::vector<UINT>{};
}

HGLOBAL COleDataObject::GetGlobalData(UINT uFormat)
{
    return m_pSource != nullptr ? m_pSource->RenderFor(uFormat) : nullptr;
}

// ---- COleDropTarget ----

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    auto& targets = OleTargets();
    if (targets.count(pWnd->m_hWnd) != 0)
        return FALSE;
    // Once a window takes drops, texts from the desktop come as drags from another program.
    PlatSetTextDropHandler(OleDropDesktopText);
    Revoke();
    targets[pWnd->m_hWnd] = this;
    m_pWnd = pWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    auto& targets = OleTargets();
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second == this)
            it = targets.erase(it);
        else
            ++it;
    }
    m_pWnd = nullptr;
}

COleDropTarget* COleDropTarget::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    auto& targets = OleTargets();
    const auto it = targets.find(hWnd);
    if (it == targets.end())
        return nullptr;
    // A destroyed window keeps no target.
    if (!IsWindow(hWnd)) {
        it->second->m_pWnd = nullptr;
        targets.erase(it);
        return nullptr;
    }
    return it->second;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

// ---- COleDataSource ----

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(UINT uFormat, HGLOBAL hGlobal)
{
    for (OFFER& o : m_offers)
        if (o.uFormat == uFormat) {
            if (o.hGlobal != nullptr)
                GlobalFree(o.hGlobal);
            o.hGlobal = hGlobal;
            return;
        }
    m_offers.push_back({uFormat, hGlobal});
}

void COleDataSource::DelayRenderData(UINT uFormat)
{
    for (const OFFER& o : m_offers)
        if (o.uFormat == uFormat)
            return;
    m_offers.push_back({uFormat, nullptr});
}

void COleDataSource::Empty()
{
    for (OFFER& o : m_offers)
        if (o.hGlobal != nullptr)
            GlobalFree(o.hGlobal);
    m_offers.clear();
}

BOOL COleDataSource::IsOffered(UINT uFormat) const
{
    for (const OFFER& o : m_offers)
        if (o.uFormat == uFormat)
            return TRUE;
    return FALSE;
}

std::vector<UINT> COleDataSource::Formats() const
{
    std::vector<UINT> v;
    for (const OFFER& o : m_offers)
        v.push_back(o.uFormat);
    return v;
}

HGLOBAL COleDataSource::RenderFor(UINT uFormat)
{
    for (const OFFER& o : m_offers) {
        if (o.uFormat != uFormat)
            continue;
        if (o.hGlobal != nullptr)
            return OleCopyGlobal(o.hGlobal);
        HGLOBAL hGlobal = nullptr;
        if (!OnRenderGlobalData(uFormat, &hGlobal))
            return nullptr;
        return hGlobal;
    }
    return nullptr;
}

BOOL COleDataSource::OnRenderGlobalData(UINT, HGLOBAL*) { return FALSE; }

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT dwEffects)
{
    OLEDRAG d;
    d.data.Attach(this);
    d.dwAllowed = dwEffects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // The button held now is the one whose release drops.
    const bool fRight = GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) < 0;
    const UINT uRelease = fRight ? WM_RBUTTONUP : WM_LBUTTONUP;
    const UINT uNcRelease = fRight ? WM_NCRBUTTONUP : WM_NCLBUTTONUP;
    // A drag begun without a button held has nothing to follow: it ends at once, dropping nothing.
    if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0) {
        d.data.Release();
        return DROPEFFECT_NONE;
    }
    ++g_cOleDragLoops;
    POINT pt{};
    GetCursorPos(&pt);
    OleTrack(d, pt, OleKeyState());
    // While the pointer rests, the target is still told of the drag now and then, so that it can
    // scroll at the window's edge.
    const UINT_PTR idTimer = SetTimer(nullptr, 0, COleDropTarget::nScrollInterval, nullptr);
    DROPEFFECT dwResult = DROPEFFECT_NONE;
    MSG msg{};
    for (;;) {
        if (!OleNextMessage(&msg)) {
            if (d.hTarget != nullptr)
                OleLeave(d);
            break;
        }
        if (msg.message == WM_QUIT) {
            // The quit is the application's: put it back for the outer loop.
            if (d.hTarget != nullptr)
                OleLeave(d);
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == uRelease || msg.message == uNcRelease) {
            dwResult = OleFinish(d, OleMessagePoint(msg), OleKeyState());
            break;
        }
        if (OleIsMouseMessage(msg.message)) {
            OleTrack(d, OleMessagePoint(msg), OleKeyState());
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == idTimer) {
            GetCursorPos(&pt);
            if (d.hTarget != nullptr)
                OleTrack(d, pt, OleKeyState());
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYUP ||
            msg.message == WM_SYSKEYUP) {
            if (msg.wParam == VK_ESCAPE && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
                if (d.hTarget != nullptr)
                    OleLeave(d);
                break;
            }
            // Ctrl and Shift change the effect at once.
            GetCursorPos(&pt);
            if (d.hTarget != nullptr)
                OleTrack(d, pt, OleKeyState());
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (idTimer != 0)
        KillTimer(nullptr, idTimer);
    --g_cOleDragLoops;
    d.data.Release();
    return dwResult;
}

DROPEFFECT OleDeliverDrop(COleDataSource& source, POINT ptScreen, DROPEFFECT dwAllowed)
{
    OLEDRAG d;
    d.data.Attach(&source);
    d.dwAllowed = dwAllowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    const DWORD dwKeys = OleKeyState() & (MK_CONTROL | MK_SHIFT);
    OleTrack(d, ptScreen, dwKeys);
    const DROPEFFECT dwResult = OleFinish(d, ptScreen, dwKeys);
    d.data.Release();
    return dwResult;
}

DROPEFFECT OleEffectForKeys(DWORD dwKeyState, DROPEFFECT dwAllowed, DROPEFFECT dwAnswer)
{
    const DROPEFFECT dw = dwAllowed & dwAnswer;
    const bool fCtrl = (dwKeyState & MK_CONTROL) != 0;
    const bool fShift = (dwKeyState & MK_SHIFT) != 0;
    if (fCtrl && fShift)
        return dw & DROPEFFECT_LINK;
    if (fCtrl)
        return dw & DROPEFFECT_COPY;
    if (fShift)
        return dw & DROPEFFECT_MOVE;
    if ((dw & DROPEFFECT_MOVE) != 0)
        return DROPEFFECT_MOVE;
    if ((dw & DROPEFFECT_COPY) != 0)
        return DROPEFFECT_COPY;
    return dw & DROPEFFECT_LINK;
}

void OleSetDragIdleHook(OLEDRAGIDLE fn) { g_oleDragIdle = std::move(fn); }

BOOL OleDragLoopRunning() { return g_cOleDragLoops > 0; }

// ---- Component drop targets ----

namespace {

// The data of a drag as a component reads it: each format the source offers, handed out as a
// new global block. It serves one drag; once the drag has left or dropped it answers nothing.
class COleDataObjectIface final : public CComObjectOf<IDataObject, IID_IDataObject> {
public:
    explicit COleDataObjectIface(COleDataObject* pData) : m_pData(pData) {}
    void Detach() { m_pData = nullptr; }

    HRESULT GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        if (pFormat == nullptr || pMedium == nullptr)
            return E_INVALIDARG;
        *pMedium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
        if ((pFormat->tymed & TYMED_HGLOBAL) == 0)
            return DV_E_TYMED;
        HGLOBAL h = m_pData != nullptr ? m_pData->GetGlobalData(pFormat->cfFormat) : nullptr;
        if (h == nullptr)
            return DV_E_FORMATETC;
        *pMedium = STGMEDIUM{TYMED_HGLOBAL, h, nullptr};
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* pFormat) override
    {
        if (pFormat == nullptr)
            return E_INVALIDARG;
        return m_pData != nullptr && m_pData->IsDataAvailable(pFormat->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(void**) override { return E_NOTIMPL; }

private:
    COleDataObject* m_pData;
};

constexpr DWORD kOleOffered = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

// The registration of a component's target: a framework target that passes each drag event on.
class COleInterfaceTarget final : public COleDropTarget {
public:
    explicit COleInterfaceTarget(IDropTarget* pTarget) : m_pTarget(pTarget) { m_pTarget->AddRef(); }
    ~COleInterfaceTarget() override
    {
        Revoke();
        ForgetData();
        m_pTarget->Release();
    }
    COleInterfaceTarget(const COleInterfaceTarget&) = delete;
    COleInterfaceTarget& operator=(const COleInterfaceTarget&) = delete;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        ForgetData();
        m_pData = new COleDataObjectIface(pDataObject);
        DWORD dwEffect = kOleOffered;
        if (FAILED(m_pTarget->DragEnter(m_pData, dwKeyState, ScreenPoint(pWnd, point), &dwEffect)))
            return DROPEFFECT_NONE;
        return dwEffect;
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject*, DWORD dwKeyState, CPoint point) override
    {
        DWORD dwEffect = kOleOffered;
        if (FAILED(m_pTarget->DragOver(dwKeyState, ScreenPoint(pWnd, point), &dwEffect)))
            return DROPEFFECT_NONE;
        return dwEffect;
    }
    void OnDragLeave(CWnd*) override
    {
        (void)m_pTarget->DragLeave();
        ForgetData();
    }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override
    {
        if (m_pData == nullptr)
            m_pData = new COleDataObjectIface(pDataObject);
        DWORD dwEffect = dropEffect;
        const HRESULT hr = m_pTarget->Drop(m_pData, OleKeyState(), ScreenPoint(pWnd, point), &dwEffect);
        ForgetData();
        return SUCCEEDED(hr) && dwEffect != DROPEFFECT_NONE;
    }

    [[nodiscard]] IDropTarget* Target() const { return m_pTarget; }

private:
    static POINTL ScreenPoint(CWnd* pWnd, CPoint point)
    {
        POINT pt{point.x, point.y};
        if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
            ClientToScreen(pWnd->m_hWnd, &pt);
        return POINTL{pt.x, pt.y};
    }
    // The drag's data object goes when the drag does; a component that kept it finds it empty.
    void ForgetData()
    {
        if (m_pData == nullptr)
            return;
        m_pData->Detach();
        m_pData->Release();
        m_pData = nullptr;
    }

    IDropTarget* m_pTarget;
    COleDataObjectIface* m_pData = nullptr;
};

std::map<HWND, std::unique_ptr<COleInterfaceTarget>>& OleInterfaceTargets()
{
    // A registration left at the process's end revokes itself from the framework's table as the
    // statics go: that table is made first, so that it goes after this one.
    (void)OleTargets();
    static std::map<HWND, std::unique_ptr<COleInterfaceTarget>> s_targets;
    return s_targets;
}

// Drops the registrations whose window went without revoking them.
void OleForgetLostInterfaceTargets()
{
    auto& targets = OleInterfaceTargets();
    for (auto it = targets.begin(); it != targets.end();) {
        if (COleDropTarget::FromHandle(it->first) != it->second.get())
            it = targets.erase(it);
        else
            ++it;
    }
}

}  // namespace

HRESULT RegisterDragDrop(HWND hWnd, IDropTarget* pDropTarget)
{
    if (pDropTarget == nullptr)
        return E_INVALIDARG;
    if (hWnd == nullptr || !IsWindow(hWnd))
        return DRAGDROP_E_INVALIDHWND;
    OleForgetLostInterfaceTargets();
    if (COleDropTarget::FromHandle(hWnd) != nullptr)
        return DRAGDROP_E_ALREADYREGISTERED;
    auto pTarget = std::make_unique<COleInterfaceTarget>(pDropTarget);
    if (!pTarget->Register(CWnd::FromHandle(hWnd)))
        return DRAGDROP_E_INVALIDHWND;
    // The window may be no framework window: its wrapper is a temporary one, not kept.
    pTarget->m_pWnd = nullptr;
    OleInterfaceTargets()[hWnd] = std::move(pTarget);
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hWnd)
{
    auto& targets = OleInterfaceTargets();
    const auto it = targets.find(hWnd);
    if (it == targets.end())
        return DRAGDROP_E_NOTREGISTERED;
    targets.erase(it);
    return S_OK;
}
