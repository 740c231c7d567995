// bartips.cpp: tips over feature-bar controls: the hint records, the 500 ms timer on the area,
// the shown hint and the thread mouse hook that moves it from control to control.
#include "frame/featbar/bartips.h"

#include "platform/win/rect.h"
#include "core/hints.h"
#include "core/wndhelpers.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/featbar.h"
#include "frame/featbar/prompts.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/rect.h"
#include "platform/win/cursor.h"
#include "platform/win/ids.h"
#include "platform/win/rect.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

// Shows tips for bar controls in two phases that share g_tip. A mouse move over a control starts a
// one-shot timer on the bar area; when it fires, the control under the pointer is looked up again,
// a thread mouse hook is installed and the tip is shown. From then on the hook moves the tip
// between controls without a delay, until the pointer leaves the area or a key, click or focus
// change cancels it. The tips' content comes from rows that each feature registers for its bar.
constexpr UINT kTipDelay = 500;
constexpr int kPromptMax = 256;
constexpr WORD kHintOption1 = 4;
constexpr WORD kHintOption2 = 32;
constexpr BARHINT kCloseHint{kFrmBarCloseButton, 0, kFrmHintCloseString};

struct TIPSTATE {
    HWND hTimerArea = nullptr;   // the area whose timer 4031 runs
    HHOOK hHook = nullptr;       // the mouse hook while a tip shows
    HWND hShown = nullptr;       // the control whose tip shows
    BARHINT hint{};              // its hint
};
TIPSTATE g_tip;

// The table is built on first use, so it does not depend on the initialization order of other
// files. FrmFindControlHint hands out pointers into its vectors, which hold only until the bar's
// rows are set again.
std::map<WORD, std::vector<BARHINT>>& HintTable()
{
    static std::map<WORD, std::vector<BARHINT>> s_table;
    return s_table;
}

HWND AreaOfFrame(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    if (pInfo == nullptr || pInfo->featureBarArea == nullptr || !IsWindow(pInfo->featureBarArea))
        return nullptr;
    return pInfo->featureBarArea;
}

// The hint of a control, or of its parent (the pop-up button of a pop-up control).
const BARHINT* HintOf(HWND hCtl)
{
    const WORD wBar = FrmFeatureBarIdOf(hCtl);
    if (wBar == 0)
        return nullptr;
    if (const BARHINT* p = FrmFindControlHint(wBar, hCtl))
        return p;
    return FrmFindControlHint(wBar, GetParent(hCtl));
}

// The control under the pointer that has a hint, with its hint.
HWND HintTarget(const BARHINT** ppHint)
{
    POINT pt{};
    GetCursorPos(&pt);
    HWND h = WindowFromPoint(pt);
    // WindowFromPoint passes over disabled windows and yields the area beneath them.
    // ChildWindowFromPoint does find disabled children, so a greyed control can still show its
    // tip.
    if (h != nullptr && FrmBarArea(h) != nullptr) {
        POINT ptClient = pt;
        ScreenToClient(h, &ptClient);
        const HWND hChild = ChildWindowFromPoint(h, ptClient);
        h = hChild != h ? hChild : nullptr;
    }
    if (h == nullptr)
        return nullptr;
    *ppHint = HintOf(h);
    if (*ppHint == nullptr && GetParent(h) != nullptr && FrmBarArea(GetParent(h)) == nullptr)
        h = GetParent(h);
    return *ppHint != nullptr ? h : nullptr;
}

void ShowTip(HWND hCtl, const BARHINT& hint)
{
    char szText[kPromptMax + 1] = "";
    // A hint without text returns before g_tip changes, so hShown names a control only once there
    // is text to show.
    if (!FrmHintText(hint, szText, sizeof szText))
        return;
    RECT rc{};
    GetWindowRect(hCtl, &rc);
    g_tip.hShown = hCtl;
    g_tip.hint = hint;
    (void)AppShowHint(hCtl, -1, szText, kHintOption1, kHintOption2, &rc, 0);
}

void KillTipTimer()
{
    // The area may have been destroyed since the timer was set, hence the IsWindow test; the
    // handle is forgotten either way.
    if (g_tip.hTimerArea != nullptr && IsWindow(g_tip.hTimerArea))
        KillTimer(g_tip.hTimerArea, kFrmBarTipTimer);
    g_tip.hTimerArea = nullptr;
}

LRESULT CALLBACK FrmBarTipHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The next hook runs first and its result is returned on every path, so this hook only
    // observes. The call also has to come before FrmCancelBarTip, which clears hHook.
    const LRESULT lr = CallNextHookEx(g_tip.hHook, nCode, wParam, lParam);
    const auto* pMouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    if (nCode < 0 || pMouse == nullptr || (wParam != WM_MOUSEMOVE && wParam != WM_NCMOUSEMOVE))
        return lr;
    const HWND hArea = AreaOfFrame(pMouse->hwnd);
    RECT rcArea{};
    if (hArea != nullptr)
        GetWindowRect(hArea, &rcArea);
    if (hArea == nullptr || !PtInRect(&rcArea, pMouse->pt)) {
        // Outside the area the tip and this hook end, unless a tip timer is still running.
        if (g_tip.hTimerArea == nullptr)
            (void)FrmCancelBarTip();
        return lr;
    }
    POINT pt = pMouse->pt;
    ScreenToClient(hArea, &pt);
    const HWND hCtl = ChildWindowFromPoint(hArea, pt);
    const BARHINT* pHint = hCtl != nullptr && hCtl != hArea ? HintOf(hCtl) : nullptr;
    // Over a gap or a control without a hint only the tip goes. The hook stays, so the next hinted
    // control shows its tip at once instead of after another 500 ms.
    if (pHint == nullptr) {
        (void)AppHideHint();
        g_tip.hShown = nullptr;
        return lr;
    }
    // Moves within the same control do not show the tip again.
    if (hCtl != g_tip.hShown)
        ShowTip(hCtl, *pHint);
    return lr;
}

}  // namespace

const BARHINT* FrmFindControlHint(WORD wBarId, HWND hCtl)
{
    if (hCtl == nullptr || !IsWindowVisible(hCtl))
        return nullptr;
    const int nId = GetDlgCtrlID(hCtl);
    if (nId == -1 || static_cast<WORD>(nId) == 0xFFFF)
        return nullptr;
    // Tested before the table, so the close button has its tip even on a bar that registered no
    // rows.
    if (nId == kFrmBarCloseButton)
        return &kCloseHint;
    const auto it = HintTable().find(wBarId);
    if (it == HintTable().end())
        return nullptr;
    for (const BARHINT& h : it->second)
        if (h.wControl == nId)
            return &h;
    return nullptr;
}

void FrmSetBarHints(WORD wBarId, const BARHINT* pRows, int cRows)
{
    auto& rows = HintTable()[wBarId];
    // A count of zero or less leaves the bar with an empty list.
    rows.assign(pRows, pRows + (cRows > 0 ? cRows : 0));
}

bool FrmHintText(const BARHINT& hint, char* pszText, int cchText)
{
    if (cchText <= 0)
        return false;
    pszText[0] = 0;
    if (hint.wCommand != 0)
        return FrmGetPromptText(hint.wCommand, pszText, std::min(cchText, kPromptMax + 1)) != 0;
    // cchText counts the terminator, so at most cchText - 1 characters are copied; strncpy adds no
    // terminator when it cuts the text, so the last byte is set by hand.
    const std::string str = WresLoadText(kWresModuleLanguage, hint.wString);
    std::strncpy(pszText, str.c_str(), static_cast<size_t>(cchText) - 1);
    pszText[cchText - 1] = 0;
    return !str.empty();
}

void FrmBarTipTracker(HWND hCtl, UINT uMsg, WPARAM wParam)
{
    switch (uMsg) {
    case WM_SETFOCUS:
        (void)FrmCancelBarTip();
        (void)BarSetTipsAllowed(FALSE);
        return;
    case WM_KILLFOCUS:
        (void)BarSetTipsAllowed(TRUE);
        return;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
        (void)FrmCancelBarTip();
        // FrmCancelBarTip leaves the timer alone, so it is killed here too; otherwise a tip could
        // appear just after a key or click.
        KillTipTimer();
        return;
    case WM_MOUSEMOVE: {
        // While a tip shows, the hook follows the pointer and no timer is needed.
        if (g_tip.hShown != nullptr)
            return;
        if (!BarTipsAllowed() || (wParam & (MK_LBUTTON | MK_RBUTTON)) != 0) {
            (void)FrmCancelBarTip();
            return;
        }
        // A running timer is not restarted, so the delay counts from the first move and not from
        // the last.
        if (g_tip.hTimerArea != nullptr)
            return;
        const HWND hArea = AreaOfFrame(hCtl);
        if (hArea != nullptr && SetTimer(hArea, kFrmBarTipTimer, kTipDelay, nullptr) != 0)
            g_tip.hTimerArea = hArea;
        return;
    }
    default:
        return;
    }
}

void FrmBarAreaMouseMove(HWND hArea, WPARAM wParam, LPARAM lParam)
{
    // The casts through SHORT keep negative coordinates: 0xFFFF becomes -1, not 65535.
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const HWND hChild = ChildWindowFromPoint(hArea, pt);
    if (hChild != nullptr && hChild != hArea && HintOf(hChild) != nullptr)
        FrmBarTipTracker(hChild, WM_MOUSEMOVE, wParam);
}

void FrmBarTipTimer(HWND hArea)
{
    // SetTimer repeats until killed, so killing it first makes the delay fire once.
    KillTimer(hArea, kFrmBarTipTimer);
    if (g_tip.hTimerArea != hArea)
        return;
    g_tip.hTimerArea = nullptr;
    const BARHINT* pHint = nullptr;
    const HWND hCtl = HintTarget(&pHint);
    if (hCtl == nullptr || pHint == nullptr)
        return;
    if (g_tip.hHook == nullptr)
        g_tip.hHook = SetWindowsHookExA(WH_MOUSE, FrmBarTipHook, nullptr, GetCurrentThreadId());
    // Without the hook nothing would take the tip down as the pointer leaves, so none is shown.
    if (g_tip.hHook == nullptr)
        return;
    ShowTip(hCtl, *pHint);
}

HWND FrmCancelBarTip()
{
    const HWND hShown = g_tip.hShown;
    // Both are tested because the hook can outlive the tip: over a gap hShown is null while hHook
    // is still set.
    if (hShown == nullptr && g_tip.hHook == nullptr)
        return nullptr;
    (void)AppHideHint();
    if (g_tip.hHook != nullptr)
        UnhookWindowsHookEx(g_tip.hHook);
    g_tip.hHook = nullptr;
    g_tip.hShown = nullptr;
    g_tip.hint = BARHINT{};
    return hShown;
}

HWND FrmEndBarTracking() { return FrmCancelBarTip(); }

BOOL FrmTipPending()
{
    return g_tip.hTimerArea != nullptr || g_tip.hHook != nullptr ? TRUE : FALSE;
}

void FrmEndPendingTip()
{
    KillTipTimer();
    (void)FrmCancelBarTip();
}
