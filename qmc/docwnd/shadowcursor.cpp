// shadowcursor.cpp: the shadow cursor's requests, its mouse hook and fade, and its commands.
#include "docwnd/shadowcursor.h"

#include "core/regkey.h"
#include "core/displaysettings.h"
#include "core/token.h"
#include "display/shadowdraw.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "frame/apprepost.h"
#include "platform/win/cursor.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"

// Shows a shadow of the caret at the mouse position and removes it by drawing the same shape there
// again. Requests pass through VwShadowCursor: a start notes the window and caret, an arm permits
// showing, moves draw, and a stop removes the hook, timer and drawing. g_vwShadow carries the
// state between them, keeping the place last drawn apart from the place last requested.
// Suspensions are counted, and a start is refused while one is open. Two commands change the
// switch and the appearance.
VWSHADOWSTATE g_vwShadow{.dwOn = 1};

namespace {

constexpr int kShadowBadParam = -95;
constexpr int kShadowNoKey = -96;
constexpr UINT kShadowFadeMs = 1000;
constexpr DWORD kShapeGoesWithShadow = 0x04;

LRESULT CALLBACK ShadowMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
        const auto* p = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // A move over another window ends the shadow, since the flush stops it when it is active.
        if (p != nullptr && p->hwnd != g_vwShadow.hWnd)
            VwFlushPendingRedraw();
    }
    // The flush may have cleared hHook by now; Windows ignores this argument, so the chain still
    // continues.
    return CallNextHookEx(g_vwShadow.hHook, nCode, wParam, lParam);
}

BYTE XorShape(HWND hWnd, LONG x, LONG y, LONG cy)
{
    const HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return 0;
    const BYTE b = DspShadowCursorDraw(hdc, x, y, cy, g_appDisplaySettings.bShadowShape,
                                       g_appDisplaySettings.dwShadowColor);
    ReleaseDC(hWnd, hdc);
    return b;
}

void EraseDrawn(HWND hWnd)
{
    VWSHADOWSTATE& s = g_vwShadow;
    // Erasing must repeat the drawn coordinates, not the latest ones, or the old shape would stay
    // and a second one appear.
    if (s.bDrawn != 0 && hWnd != nullptr)
        XorShape(hWnd, s.xDrawn, s.yDrawn, s.cyDrawn);
    s.bDrawn = 0;
}

void MoveOrErase(HWND hWnd, LONG x, LONG y, LONG cy, int nRequest)
{
    VWSHADOWSTATE& s = g_vwShadow;
    if (nRequest == kVwShadowMove && (x != s.xLast || y != s.yLast || cy != s.cyLast))
        s.dwState &= ~kVwShadowBlink;   // the mouse moved on: the faded shadow may come back
    // A drawn shadow goes when the place changes, when the request is an erase, or when its time
    // has run out.
    const bool fMoved = x != s.xDrawn || y != s.yDrawn || cy != s.cyDrawn;
    if (s.bDrawn != 0 && (fMoved || nRequest != kVwShadowMove || (s.dwState & kVwShadowBlink) != 0))
        EraseDrawn(hWnd);
    // Nothing is drawn at the caret position noted at the start, where the shadow would only cover
    // the caret.
    if (nRequest == kVwShadowMove && (s.dwState & kVwShadowBlink) == 0 && (s.dwState & kVwShadowMayShow) != 0 &&
        (s.dwState & kVwShadowSuppressed) == 0 && s.bDrawn == 0 && (x != s.xCaret || y != s.yCaret)) {
        // Bit 0x01 allows the shadow everywhere; bit 0x02 alone allows it only while the
        // click-type state has kVwClickTypeNoCaret.
        const bool fWorks = (s.dwState & 0x01) != 0 ||
                            ((s.dwState & 0x02) != 0 && (g_vwCursor.dwClickTypeState & kVwClickTypeNoCaret) != 0);
        if (fWorks) {
            s.bDrawn = XorShape(hWnd, x, y, cy);
            s.xDrawn = x;
            s.yDrawn = y;
            s.cyDrawn = cy;
        }
    }
    // The place is kept even when nothing was drawn: the next move is compared with it, and later
    // requests without coordinates reuse it.
    s.xLast = x;
    s.yLast = y;
    s.cyLast = cy;
    // After an erase, moves draw nothing until an arm or show request sets this bit again.
    if (nRequest == kVwShadowErase)
        s.dwState &= ~kVwShadowMayShow;
    if ((s.bDrawn & 0x01) != 0) {
        // Each move that leaves the shadow drawn sets the timer again, so the fade counts from the
        // last one.
        VwSetTimer(hWnd, kVwTimerShadow, kShadowFadeMs);
        s.dwState &= ~kVwShadowBlink;
    } else {
        VwKillTimer(hWnd, kVwTimerShadow);
    }
}

}  // namespace

void VwShadowCursor(HWND hWnd, LONG x, LONG y, LONG cy, int nRequest)
{
    VWSHADOWSTATE& s = g_vwShadow;
    const bool fAnyFocus = (g_vwWnd.dwFlags & kVwWndShadowCaret) != 0;
    if (nRequest != kVwShadowStop && !fAnyFocus && (hWnd == nullptr || GetFocus() != hWnd))
        return;
    VIEWSTATE* pView = hWnd != nullptr ? VwWindowView(hWnd) : nullptr;
    // Without a view any request becomes a stop, so the hook and timer do not outlast the view.
    if (pView == nullptr)
        nRequest = kVwShadowStop;
    switch (nRequest) {
    case kVwShadowStart:
        if (s.cSuspend > 0 || s.dwOn == 0)
            return;
        s.hWnd = hWnd;
        // A repeated start keeps the hook it has; a second one would overwrite the only handle
        // that can remove the first.
        if (!fAnyFocus && s.hHook == nullptr)
            s.hHook = SetWindowsHookExA(WH_MOUSE, ShadowMouseHook, nullptr, GetCurrentThreadId());
        s.dwState = (s.dwState & ~kVwShadowWhere) | (g_appDisplaySettings.bShadowMode & kVwShadowWhere) |
                    kVwShadowActive;
        s.xCaret = pView->lCaretX;
        s.yCaret = pView->lCaretY;
        return;
    case kVwShadowStop: {
        if (s.hHook != nullptr)
            UnhookWindowsHookEx(s.hHook);
        s.hHook = nullptr;
        s.dwState &= ~kVwShadowActive;
        // The window is needed for the erase and the timer, so s.hWnd is cleared last.
        const HWND hShadow = s.hWnd != nullptr ? s.hWnd : hWnd;
        EraseDrawn(hShadow);
        if (hShadow != nullptr)
            VwKillTimer(hShadow, kVwTimerShadow);
        s.hWnd = nullptr;
        return;
    }
    case kVwShadowMove:
    case kVwShadowErase:
        MoveOrErase(hWnd, x, y, cy, nRequest);
        return;
    case kVwShadowArm:
        if (s.bDrawn == 0) {
            s.dwState |= kVwShadowMayShow;
            // Arming draws nothing itself; a mouse move is asked for so that a move request can
            // follow.
            if (!fAnyFocus)
                (void)AppRepostMouseMove();
        }
        return;
    case kVwShadowHide:
        if ((s.dwState & kVwShadowActive) != 0 && s.bDrawn != 0 && VwShadowColumnUnchanged()) {
            // The mark lets a later show request bring the shadow back; the erase below also takes
            // away the permission to show, which that request restores.
            s.dwState |= kVwShadowPaintHidden;
            MoveOrErase(hWnd, x, y, cy, kVwShadowErase);
        }
        return;
    case kVwShadowShow:
        if ((s.dwState & kVwShadowPaintHidden) != 0) {
            s.dwState = (s.dwState & ~kVwShadowPaintHidden) | kVwShadowMayShow;
            MoveOrErase(hWnd, s.xLast, s.yLast, s.cyLast, kVwShadowMove);
        }
        return;
    default:
        return;
    }
}

void VwShadowCursorRequest(int nRequest)
{
    const VWSHADOWSTATE& s = g_vwShadow;
    if (s.hWnd == nullptr)
        return;
    // A suspend is passed on as a plain erase, which leaves no mark for a show request to act on.
    VwShadowCursor(s.hWnd, s.xLast, s.yLast, s.cyLast, nRequest == kVwShadowSuspend ? kVwShadowErase : nRequest);
}

BOOL VwShadowCursorMode()
{
    return (g_vwShadow.dwState & kVwShadowActive) != 0 ? TRUE : FALSE;
}

BOOL VwShadowColumnUnchanged()
{
    const VIEWSTATE* pView = g_vwShadow.hWnd != nullptr ? VwWindowView(g_vwShadow.hWnd) : nullptr;
    if (pView == nullptr)
        return TRUE;
    return pView->lCaretX == g_vwShadow.xCaret && pView->lCaretY == g_vwShadow.yCaret ? TRUE : FALSE;
}

void VwShadowCursorStop()
{
    VwShadowCursor(g_vwShadow.hWnd, 0, 0, 0, kVwShadowStop);
}

void VwShadowCursorTimer()
{
    VWSHADOWSTATE& s = g_vwShadow;
    // Set before the move, this bit makes the unchanged position erase the shadow instead of
    // keeping it. It then stays away until the mouse reaches another place.
    s.dwState |= kVwShadowBlink;
    VwShadowCursor(s.hWnd, s.xLast, s.yLast, s.cyLast, kVwShadowMove);
}

void VwShadowCursorSuspend()
{
    VWSHADOWSTATE& s = g_vwShadow;
    // Only the first suspension has anything to stop; two suspensions need two resumes before a
    // start works again.
    if (s.cSuspend == 0 && VwShadowCursorMode())
        VwShadowCursorStop();
    ++s.cSuspend;
    g_vwCursor.fShadowSuspended = TRUE;
    g_vwCursor.dwClickTypeState &= kVwClickTypeKeep;
}

BOOL EdtShadowCursorHide()
{
    const VWSHADOWSTATE& s = g_vwShadow;
    // Read before suspending, which stops the shadow and clears bDrawn.
    const bool fShown = s.cSuspend == 0 && VwShadowCursorMode() && s.bDrawn != 0;
    VwShadowCursorSuspend();
    return fShown ? TRUE : FALSE;
}

void VwShadowCursorResume()
{
    VWSHADOWSTATE& s = g_vwShadow;
    // The count stays at zero when nothing is suspended. Resuming only permits the shadow; a new
    // start request has to activate it.
    if (s.cSuspend > 0)
        --s.cSuspend;
    g_vwCursor.fShadowSuspended = s.cSuspend > 0 ? TRUE : FALSE;
}

void VwShadowCursorShape(DWORD dwFlags)
{
    g_vwCursor.dwShapeFlags = dwFlags;
    ++g_vwCursor.cShapeNotices;
    VWSHADOWSTATE& s = g_vwShadow;
    if ((dwFlags & kShapeGoesWithShadow) != 0) {
        s.dwState &= ~kVwShadowSuppressed;
        return;
    }
    s.dwState |= kVwShadowSuppressed;
    // Calls MoveOrErase directly, so the shadow goes even when the window has lost the focus.
    if (s.bDrawn != 0 && s.hWnd != nullptr)
        MoveOrErase(s.hWnd, s.xLast, s.yLast, s.cyLast, kVwShadowErase);
}

void VwShadowCursorReset()
{
    // The hook is removed first, because the assignment below discards its handle.
    if (g_vwShadow.hHook != nullptr)
        UnhookWindowsHookEx(g_vwShadow.hHook);
    g_vwShadow = VWSHADOWSTATE{.dwOn = 1};
}

int VwShadowCursorShowCommand(CQMToken* pToken)
{
    VWSHADOWSTATE& s = g_vwShadow;
    // The result is the switch as it was before the command. Without a parameter the command
    // toggles: from 1 it answers 1 and switches off.
    pToken->SetResult(kTokResultTypeA, static_cast<LONG>(s.dwOn));
    if (!pToken->CheckParam(0, 'I', FALSE))
        return kShadowBadParam;
    const bool fOn = pToken->HasParam(0) ? pToken->ParamValue(0) != 0 : s.dwOn == 0;
    if (fOn) {
        s.dwOn = 1;
        VwShadowCursorResume();
    } else {
        s.dwOn = 0;
        VwShadowCursorSuspend();
    }
    CSysRegKey key(kVwShadowKey);
    // The switch has already changed for this session when the key cannot be opened; only the
    // stored value is missing.
    if (!key.IsOpen())
        return kShadowNoKey;
    const DWORD dw = s.dwOn;
    key.SetValue(kVwShadowValue, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof dw, FALSE, FALSE);
    return 0;
}

int VwShadowCursorOptionsCommand(CQMToken* pToken)
{
    enum { kState, kSnap, kShape, kRed, kGreen, kBlue };
    // Every parameter is checked before the first setting is written, so a refused command changes
    // nothing.
    for (UINT i : {kState, kSnap, kShape})
        if (!pToken->CheckParam(i, 'I', FALSE))
            return kShadowBadParam;
    for (UINT i : {kRed, kGreen, kBlue})
        if (!pToken->CheckParam(i, 'C', FALSE))
            return kShadowBadParam;
    const bool fSnap = pToken->HasParam(kSnap) != FALSE;
    const LONG lSnap = fSnap ? pToken->ParamValue(kSnap) : 0;
    if (fSnap && lSnap != 0 && lSnap != 1 && lSnap != 2 && lSnap != 4 && lSnap != 8)
        return kShadowBadParam;
    const bool fShape = pToken->HasParam(kShape) != FALSE;
    const LONG lShape = fShape ? pToken->ParamValue(kShape) : 0;
    if (fShape && (lShape < 0 || lShape >= kDspShadowShapes))
        return kShadowBadParam;
    const int cColours = (pToken->HasParam(kRed) ? 1 : 0) + (pToken->HasParam(kGreen) ? 1 : 0) +
                         (pToken->HasParam(kBlue) ? 1 : 0);
    // A colour needs all three parts or none.
    if (cColours != 0 && cColours != 3)
        return kShadowBadParam;
    const bool fState = pToken->HasParam(kState) != FALSE;
    const LONG lState = fState ? pToken->ParamValue(kState) : 0;
    if (fState && (lState < 0 || lState > 2))
        return kShadowBadParam;
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    if (fState) {
        d.bShadowActiveIn = static_cast<BYTE>(lState);
        // The mode holds the state plus one, as bits: 0 gives 1, 1 gives 2, and 2 gives 3, which
        // sets both.
        d.bShadowMode = static_cast<BYTE>(lState + 1);
    }
    if (fSnap)
        d.bShadowSnap = static_cast<BYTE>(lSnap);
    if (fShape)
        d.bShadowShape = static_cast<BYTE>(lShape);
    if (cColours == 3) {
        // Each part is stored as its complement, red in the low byte: 255, 0, 0 becomes 0, 255,
        // 255, or 0xFFFF00.
        const auto part = [pToken](UINT i) { return static_cast<DWORD>(255 - (pToken->ParamValue(i) & 0xFF)); };
        d.dwShadowColor = part(kRed) + part(kGreen) * 256 + part(kBlue) * 65536;
    }
    g_vwShadow.fSettingsChanged = TRUE;
    return 0;
}
