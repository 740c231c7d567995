// drawctx.cpp: the page drawer's input test and the visibility of a line rectangle.
#include "display/driver/drawctx.h"

#include "display/driver/drawsetup.h"
#include "display/driver/redrawflags.h"
#include "display/drawseams.h"
#include "docwnd/drawseams.h"
#include "engine/engstate.h"
#include "engine/statetest.h"
#include "platform/win/clock.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

namespace {

// Engine state flags under which mouse moves outside the remembered rectangle count as input.
constexpr DWORD kDspStateMouseA = 0x40;
constexpr DWORD kDspStateMouseB = 0x400;

bool DspMessageWaits(UINT uMsg, MSG* pMsg)
{
    return PeekMessageA(pMsg, nullptr, uMsg, uMsg, PM_NOREMOVE) != FALSE;
}

// Whether [a, a + da) and [b, b + db) overlap, as 16-bit unsigned positions.
bool DspSpansMeet(WORD a, WORD da, WORD b, WORD db)
{
    return DWORD(a) < DWORD(b) + db && DWORD(b) < DWORD(a) + da;
}

bool DspMeetsCollected(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height)
{
    DAMLIST* pRects = &pCtx->rects;
    for (DWORD i = 0; i < pRects->cRecords; ++i) {
        const auto* r = static_cast<const RECT16*>(DAMlock(pRects, i));
        if (r == nullptr)
            return false;
        if (DspSpansMeet(x, width, WORD(r->left), WORD(r->right - r->left)) &&
            DspSpansMeet(y, height, WORD(r->top), WORD(r->bottom - r->top)))
            return true;
    }
    return false;
}

}  // namespace

int DspInputPending()
{
    ENGSTATE& e = g_eng;
    if (e.inputTestHold != 0)
        return 0;
    MSG msg{};
    if (DspMessageWaits(WM_KEYDOWN, &msg))
        return 1;
    // The registered number is the same for the same name: ask once and keep it.
    if (e.charMessage == 0)
        e.charMessage = RegisterWindowMessageA(kDspCharMessageName);
    if (e.charMessage != 0 && DspMessageWaits(e.charMessage, &msg))
        return 1;
    if (EngStateTest(&e.dwStateFlags, kDspStateMouseA) && EngStateTest(&e.dwStateFlags, kDspStateMouseB) &&
        DspMessageWaits(WM_MOUSEMOVE, &msg)) {
        const RECT rc = VwRememberedMouseRect();
        if (PtInRect(&rc, msg.pt) == FALSE)
            return 1;
    }
    if (e.caretBlinking != 0) {
        const DWORD dwNow = GetTickCount();
        if (dwNow - e.caretToggleTime >= GetCaretBlinkTime()) {
            DspToggleCaret();
            e.caretToggleTime = dwNow;
        }
    }
    return 0;
}

int DspLineVisible(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height)
{
    const bool bOverlapPass = pCtx->pass == 2;
    if (bOverlapPass && (pCtx->mode & kDrawCollectedOnly) != 0)
        return DspMeetsCollected(pCtx, x, y, width, height) ? 1 : 0;
    const bool bInClip = y < pCtx->clipBottom && DWORD(y) + height > pCtx->clipTop && x < pCtx->clipRight &&
                         DWORD(x) + width > pCtx->clipLeft;
    if (!bInClip)
        return 0;
    if (bOverlapPass && !DspMeetsCollected(pCtx, x, y, width, height))
        return 0;
    return 1;
}
