// panechrome.cpp: the reveal-codes split, the browse buttons, the control help, the page tip and
// the scroll-bar visibility settings of the document frames.
#include "docwnd/panechrome.h"

#include "cmdnumbers.h"
#include "core/itemstatebits.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "docwnd/balloons.h"
#include "docwnd/contextmenu.h"
#include "docwnd/uphooks.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "engine/pagefind.h"
#include "frame/docwndinfo.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wtim/wtim.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/wingdi.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>

// Turns mouse and command input on a document frame's edges into window words, hook calls and sent
// tokens. The split lives as a percentage in the split bar's window word: a drag writes it, the
// toggle reads it back, and VwSplitDragEnd must close the drag to erase the last inverted
// rectangle. The browse menu picks a row of the table below, and the step and the button tips then
// work from that row through g_iVwBrowseRow. The visibility and navigation commands store their
// setting first and touch the frames only when told to apply it.
const VWBROWSEROW g_vwBrowseRows[kVwBrowseRows] = {
    {0, {2502, 2503, 2504}, 7606, 0x0039, 0x0038},
    {5, {2517, 2518, 2519}, 7611, 0x043F, 0x0440},
    {1, {2511, 2512, 2513}, 7609, 0x036C, 0x036B},
    {3, {2505, 2506, 2507}, 7607, 0x0439, 0x043A},
    {4, {2508, 2509, 2510}, 7608, 0x043C, 0x043D},
    {7, {2523, 2524, 2525}, 7613, 0x0442, 0x0443},
    {8, {2526, 2527, 2528}, 7563, 0x0479, 0x047A},
    {9, {2529, 2530, 2531}, 7564, 0x0463, 0x0464},
    {10, {2532, 2533, 2534}, 7614, 0x0473, 0x0474},
    {11, {2535, 2536, 2537}, 7615, 0x0476, 0x0477},
    {12, {2538, 2539, 2540}, 7616, 0x047C, 0x047D},
    {13, {2541, 2542, 2543}, 7617, 0x046F, 0x0470},
    {14, {2544, 2545, 2546}, 7618, 0x0471, 0x0472},
};
int g_iVwBrowseRow = 0;
// Owned here: the choose button only displays it, so it is deleted through VwBrowseRelease and not
// by the button.
HBITMAP g_hbmVwBrowseChoose = nullptr;
VWVISIBILITY g_vwVisibility{};

namespace {

constexpr LONG kChromePageSlack = 100;        // units below a page that still count as on it
constexpr DWORD kChromeMaxSteps = 65535;
constexpr UINT kChromeStrPage = 2787;
constexpr UINT kChromeStrChapter = 2788;
constexpr UINT kChromeStrVolume = 2789;
constexpr UINT kChromeStrSecondary = 2790;

// The tracking rectangle of the split drag, inverted into the group view; empty when none.
RECT g_rcSplitTrack{};
// The window that holds the inverted rectangle. VwSplitDragEnd compares against it, so that it
// does not invert a rectangle into a window that never had one.
HWND g_hSplitTrackWnd = nullptr;

// Inverting the same rectangle twice restores the pixels, so one call draws the track and a second
// call with the same rectangle erases it. An empty rectangle, as before a drag's first move, draws
// nothing.
void ChromeInvertTrack(HWND hGroup, const RECT& rc)
{
    if (IsRectEmpty(&rc))
        return;
    HDC hdc = GetWindowDC(hGroup);
    if (hdc == nullptr)
        return;
    InvertRect(hdc, &rc);
    ReleaseDC(hGroup, hdc);
}

// A null window or a failed query gives 0, the same answer as a collapsed window, so callers need
// only one test.
LONG ChromeClientHeight(HWND hWnd)
{
    RECT rc{};
    if (hWnd == nullptr || !GetClientRect(hWnd, &rc))
        return 0;
    return rc.bottom - rc.top;
}

// The number is formatted as 16-bit text and then converted to bytes; the byte buffer leaves room
// for three bytes per character and the terminator.
std::string ChromeNumber(WORD wValue, BYTE bMethod)
{
    WCHAR16 aw[kEngNumberTextChars] = {};
    (void)EngFormatNumberStyle(wValue, bMethod, nullptr, aw, kEngNumberTextChars);
    char sz[3 * kEngNumberTextChars + 1] = {};
    (void)Q6wzToaz(sz, aw);
    return sz;
}

} // namespace

// ---- The reveal-codes split ------------------------------------------------------------------

LONG VwSplitFromDrag(LONG y, LONG cyClient, LONG cyBar, LONG lWord)
{
    // A collapsed group view has no height to divide by: the split stays.
    if (cyClient <= 0)
        return lWord;
    // Within one bar height of either edge the split snaps shut. With a client height of 400 and a
    // bar of 6, y = 3 gives 0, and y = 398 gives 100.
    if (y < cyBar)
        y = 0;
    if (y > cyClient - cyBar)
        y = cyClient;
    if (y <= 0)
        return 0;
    // Adding half the divisor rounds to the nearest percent: y = 103 of 400 is (10300 + 200) / 400
    // = 26, where plain division would give 25.
    return (y * 100 + cyClient / 2) / cyClient;
}

void VwSplitDrag(HWND hSplitBar, HWND hGroup, LONG y, LONG cyBar)
{
    const LONG cyClient = ChromeClientHeight(hGroup);
    if (cyClient <= 0)
        return;
    // The old track must be erased before g_rcSplitTrack changes, since only the exact old
    // rectangle undoes the inversion.
    ChromeInvertTrack(hGroup, g_rcSplitTrack);
    const LONG lWord = VwSplitFromDrag(y, cyClient, cyBar, LONG(GetWindowWord(hSplitBar, 0)));
    SetWindowWord(hSplitBar, 0, WORD(lWord));
    RECT rcClient{};
    GetClientRect(hGroup, &rcClient);
    // The word keeps the snapped percentage, but the track follows the pointer itself, clamped so
    // that the whole bar stays inside the client area. The outer max keeps the limit at 0 when the
    // window is lower than the bar.
    LONG yTrack = std::min(std::max<LONG>(y, 0), std::max<LONG>(cyClient - cyBar, 0));
    LONG cx = rcClient.right;
    if (EngCallHook(g_wndUpHooks.pfnVBarShown, FALSE))
        cx -= GetSystemMetrics(SM_CXEDGE);
    g_rcSplitTrack = RECT{0, yTrack, cx, yTrack + cyBar};
    g_hSplitTrackWnd = hGroup;
    ChromeInvertTrack(hGroup, g_rcSplitTrack);
}

// Erases the track if it was drawn in this window. The state is cleared in either case, so the
// next drag starts with an empty rectangle and its first erase does nothing.
void VwSplitDragEnd(HWND hGroup)
{
    if (g_hSplitTrackWnd == hGroup)
        ChromeInvertTrack(hGroup, g_rcSplitTrack);
    g_rcSplitTrack = RECT{};
    g_hSplitTrackWnd = nullptr;
}

// The word measures the split from the top, while p is the percentage left below it: p = 30 stores
// 70. The frame is laid out again only when the window has no facingPages.
void VwSetSplitFromPane(HWND hSplitBar, DOCWNDINFO* pInfo, LONG p)
{
    SetWindowWord(hSplitBar, 0, WORD(100 - p));
    if (pInfo != nullptr && pInfo->facingPages == nullptr)
        EngCallHook(g_wndUpHooks.pfnRecalcDocFrame, pInfo->frameWnd);
}

void VwToggleRevealSplit(HWND hSplitBar, HWND hGroup, DOCWNDINFO* pInfo, VIEWSTATE* pView, BOOL fFromMenu)
{
    const LONG cyClient = ChromeClientHeight(hGroup);
    // Integer division can round a tiny split down to 0: a word of 1 in a client height of 50
    // gives 0 and counts as closed. A height of 0 also takes the closed branch.
    const LONG ySplit = LONG(GetWindowWord(hSplitBar, 0)) * cyClient / 100;
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (ySplit > 0 && ySplit < cyClient) {
        if (pInfo != nullptr)
            pInfo->showCodes = 1;
        if (pView != nullptr)
            pView->bShowCodes = 1;
        // The pane hook is called only where the caller's origin calls for it: opening calls it
        // when the request did not come from the menu, closing when it did.
        if (!fFromMenu)
            EngCallHook(g_wndUpHooks.pfnShowRevealPane, hFrame, TRUE);
        EngCallHook(g_wndUpHooks.pfnRecalcDocFrame, hFrame);
    } else {
        // A split at either edge is replaced by the default one, so the word does not stay at 0 or
        // 100 after the codes are switched off.
        SetWindowWord(hSplitBar, 0, WORD(100 - kVwRevealPaneDefault));
        if (pInfo != nullptr)
            pInfo->showCodes = 0;
        if (pView != nullptr)
            pView->bShowCodes = 0;
        if (fFromMenu)
            EngCallHook(g_wndUpHooks.pfnShowRevealPane, hFrame, FALSE);
    }
    EngCallHook(g_wndUpHooks.pfnRefreshAppBarItem, 54);
}

// ---- Browse buttons -----------------------------------------------------------------------

int VwBrowseStep(BOOL fNext)
{
    const VWBROWSEROW& row = g_vwBrowseRows[g_iVwBrowseRow];
    // The selection is switched off before the move command is sent; the result of that token does
    // not stop the step.
    if (g_eng.hDocCurrent != nullptr && g_eng.doc.wSelection != 0) {
        CQMToken off(kCmdSelectOff);
        (void)off.Send();
    }
    // The other kinds leave box and line editing before they move; these four keep the current
    // editing state.
    if (row.nKind != 2 && row.nKind != 8 && row.nKind != 10 && row.nKind != 11) {
        (void)EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
        EngCallHook(g_wndUpHooks.pfnEndLineEditMode);
    }
    // A step between tables keeps the table position: read before the move, put back into the
    // table selection state once the move succeeded.
    DWORD dwTablePos = 0;
    // The kind is tested first, so the position is queried only for the table row. A failed query
    // leaves fTablePos false, and nothing is restored later.
    const bool fTablePos = row.nKind == kVwBrowseKindTable && EngCallHook(g_wndUpHooks.pfnTblPositionQuery, FALSE, &dwTablePos) != FALSE;
    CQMToken tok(fNext ? row.wNext : row.wPrevious);
    const int nResult = tok.Send();
    if (fTablePos && nResult == 0)
        EngCallHook(g_wndUpHooks.pfnTblPositionRestore, dwTablePos);
    return nResult;
}

// Returns the chosen row's index, or -1 when the menu cannot be loaded or is dismissed; the
// current row then stays as it was.
int VwBrowseChoose(HWND hOwner, POINT ptScreen, HWND hChooseButton)
{
    HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kVwBrowseMenu));
    if (hMenu == nullptr)
        return -1;
    HMENU hPopup = GetSubMenu(hMenu, 0);
    int iChosen = -1;
    // The rows' bitmaps serve the menu while it is tracked and go with it.
    HBITMAP ahbm[kVwBrowseRows] = {};
    if (hPopup != nullptr) {
        for (int i = 0; i < kVwBrowseRows; ++i) {
            const VWBROWSEROW& row = g_vwBrowseRows[i];
            ahbm[i] = LoadBitmapA(nullptr, MAKEINTRESOURCEA(row.uBitmap));
            if (ahbm[i] != nullptr)
                (void)SetMenuItemBitmaps(hPopup, kVwBrowseFirstItem + UINT(i), MF_BYCOMMAND, ahbm[i], ahbm[i]);
            // An item is greyed only when both directions are unavailable. At the end of a
            // document, for instance, a row whose previous command still works must remain
            // selectable.
            const bool fOff = (EngCallHook(g_wndUpHooks.pfnQueryCommandState, DWORD(0), row.wPrevious) & kTokStateUnavailable) != 0 &&
                              (EngCallHook(g_wndUpHooks.pfnQueryCommandState, DWORD(0), row.wNext) & kTokStateUnavailable) != 0;
            (void)EnableMenuItem(hPopup, kVwBrowseFirstItem + UINT(i),
                                 MF_BYCOMMAND | (fOff ? MF_DISABLED | MF_GRAYED : MF_ENABLED));
        }
        const UINT uChosen = UINT(TrackPopupMenu(hPopup, TPM_RETURNCMD | TPM_LEFTALIGN, ptScreen.x, ptScreen.y, 0,
                                                 hOwner, nullptr));
        // With TPM_RETURNCMD the call returns the item's number, or 0 on dismissal. Items are
        // numbered in table order, so the number less kVwBrowseFirstItem is the row.
        if (uChosen >= kVwBrowseFirstItem && uChosen < kVwBrowseFirstItem + UINT(kVwBrowseRows)) {
            iChosen = int(uChosen - kVwBrowseFirstItem);
            g_iVwBrowseRow = iChosen;
        }
    }
    (void)DestroyMenu(hMenu);
    // Destroying a menu does not delete bitmaps set on its items, so they are deleted here, once
    // the menu no longer uses them. The button below therefore loads its own copy.
    for (HBITMAP hbm : ahbm)
        if (hbm != nullptr)
            DeleteObject(hbm);
    if (iChosen >= 0 && hChooseButton != nullptr) {
        // The choose button shows the chosen row's bitmap from now on.
        HBITMAP hbm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(g_vwBrowseRows[iChosen].uBitmap));
        if (hbm != nullptr) {
            VwBrowseRelease();
            g_hbmVwBrowseChoose = hbm;
            SendMessageA(hChooseButton, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(hbm));
            InvalidateRect(hChooseButton, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        }
    }
    return iChosen;
}

// May be called repeatedly: the handle is cleared after deletion, so a second call deletes
// nothing.
void VwBrowseRelease()
{
    if (g_hbmVwBrowseChoose != nullptr)
        DeleteObject(g_hbmVwBrowseChoose);
    g_hbmVwBrowseChoose = nullptr;
}

// Buttons 0 to 2 index the current row's three tips. Any other index gives 0, which
// VwBrowseHoverStart takes as no tip to show.
UINT VwBrowseTipText(int iButton)
{
    if (iButton < 0 || iButton > 2)
        return 0;
    return g_vwBrowseRows[g_iVwBrowseRow].auTips[iButton];
}

void VwBrowseHoverStart(HWND hButton, int iButton)
{
    VWPROMPT prompt{};
    prompt.nString = int(VwBrowseTipText(iButton));
    if (prompt.nString == 0 || !GetWindowRect(hButton, &prompt.rcItem))
        return;
    prompt.wOption1 = WORD(prompt.rcItem.left);
    prompt.wOption2 = WORD(prompt.rcItem.bottom);
    (void)VwShowPrompt(hButton, &prompt, 0, 0);
    (void)WtimSetTimer(hButton, kVwBrowseTipTimer, kVwBrowseTipMs);
}

// Keeps the tip while the pointer is over the button. If the pointer has left, or either position
// cannot be read, the timer is stopped and the prompt removed.
void VwBrowseHoverCheck(HWND hButton)
{
    POINT pt{};
    RECT rc{};
    if (GetCursorPos(&pt) && GetWindowRect(hButton, &rc) && PtInRect(&rc, pt))
        return;
    (void)WtimKillTimer(hButton, kVwBrowseTipTimer);
    (void)VwShowPrompt(hButton, nullptr, kVwPromptRemove, 0);
}

DWORD VwControlHelpQuery(UINT uText, DWORD* pdwAnswerFlags)
{
    *pdwAnswerFlags = 32;
    return uText;
}

// ---- Control help ----------------------------------------------------------------------------

DWORD VwControlContextHelp(UINT uControl, POINT ptScreen)
{
    const HWND hOwner = g_vwWnd.hCurWnd;
    // These two controls open their help topic at once, without a menu.
    if (uControl == 4296 || uControl == 4196) {
        const DWORD dwTopic = uControl == 4296 ? 513 : 545;
        (void)WhlpHelpInvoke(hOwner, kVwHelpTopicFlags, dwTopic);
        return dwTopic;
    }
    DWORD dwTopic = 547;
    if (uControl == 4198 || uControl == 4201)
        dwTopic = 519;
    else if (uControl == 4199 || uControl == 4202)
        dwTopic = 572;
    else if (uControl == 4200 || uControl == 4203)
        dwTopic = 520;
    // The topic is stored before the menu is tracked: without TPM_RETURNCMD the choice reaches the
    // owner as a command message, which does not carry the topic.
    g_vwCtx.dwHelp = dwTopic;
    HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kVwContextMenu));
    if (hMenu == nullptr)
        return dwTopic;
    if (HMENU hPopup = GetSubMenu(hMenu, kVwSubControlHelp); hPopup != nullptr && hOwner != nullptr) {
        (void)SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        (void)TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hOwner, nullptr);
    }
    (void)DestroyMenu(hMenu);
    return dwTopic;
}

// The point arrives in the control's client coordinates and is converted for the menu, which needs
// screen coordinates. The control's dialog number selects the topic; a null or destroyed window
// gives 0.
DWORD CmdBarContextMenu(HWND hControl, POINT pt)
{
    if (hControl == nullptr || !IsWindow(hControl))
        return 0;
    ClientToScreen(hControl, &pt);
    return VwControlContextHelp(static_cast<UINT>(GetDlgCtrlID(hControl)), pt);
}

// ---- Page tip -----------------------------------------------------------------------------------

std::string VwPageTipText(const WORD awNumbers[4], const BYTE abMethods[4])
{
    // The four slots are page, secondary page, chapter and volume. The page is always listed; the
    // secondary page only when its value differs from the page, chapter and volume only when they
    // are not 1. Values 5, 5, 2, 1 thus give two lines: page 5 and chapter 2.
    std::string s = WresLoadText(kWresModuleLanguage, kChromeStrPage) + ": " + ChromeNumber(awNumbers[0], abMethods[0]);
    if (awNumbers[1] != awNumbers[0])
        s += "\n" + WresLoadText(kWresModuleLanguage, kChromeStrSecondary) + ": " + ChromeNumber(awNumbers[1], abMethods[1]);
    if (awNumbers[2] != 1)
        s += "\n" + WresLoadText(kWresModuleLanguage, kChromeStrChapter) + ": " + ChromeNumber(awNumbers[2], abMethods[2]);
    if (awNumbers[3] != 1)
        s += "\n" + WresLoadText(kWresModuleLanguage, kChromeStrVolume) + ": " + ChromeNumber(awNumbers[3], abMethods[3]);
    return s;
}

// Searches from the page found last time, so repeated queries close together take few steps.
// Returns null when no page holds the point; the record belongs to the page list, not to the
// caller.
const DSPPAGE* VwPageAtPosition(LONG x, LONG y, BOOL fPageView)
{
    static DWORD s_iLast = 0;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    // The pages of the layout: the records past the text's last page are left from a longer one.
    const DWORD iLastPage = EngLastPageIndex(pPages);
    if (iLastPage == kEngNoPage)
        return nullptr;
    const DWORD cPages = iLastPage + 1;
    // The layout may have become shorter since the last call, so a remembered index past its end
    // restarts at the first page.
    if (s_iLast >= cPages)
        s_iLast = 0;
    // A page's top and height in the measure of the view asked about.
    const auto top = [fPageView](const DSPPAGE& p) { return LONG(fPageView ? p.absTopPage : p.absTopNormal); };
    const auto height = [fPageView](const DSPPAGE& p) { return LONG(fPageView ? p.pageHeightPage : p.pageHeightNormal); };
    const auto* pLast = static_cast<const DSPPAGE*>(DAMlock(pPages, s_iLast));
    if (pLast == nullptr)
        return nullptr;
    // The direction is fixed once from the starting page's top. A point below that top walks
    // towards the last page, starting with this page itself; a point above it walks back to page
    // 0.
    const bool fForward = y >= top(*pLast);
    DWORD i = s_iLast;
    for (DWORD nStep = 0; nStep < kChromeMaxSteps; ++nStep) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (p == nullptr)
            return nullptr;
        // Both ends are inclusive. A page with top 1000 and height 900 accepts y from 1000 to
        // 2000, so a point just below the page still finds it.
        const bool fInY = top(*p) <= y && y <= top(*p) + height(*p) + kChromePageSlack;
        // The horizontal position counts only in page view; otherwise x is ignored.
        const bool fInX = !fPageView || (0 <= x && x <= LONG(p->pageWidth));
        if (fInY && fInX) {
            // Only a hit moves the remembered start; a failed search leaves it in place.
            s_iLast = i;
            return p;
        }
        if (fForward ? i + 1 >= cPages : i == 0)
            return nullptr;
        i = fForward ? i + 1 : i - 1;
    }
    return nullptr;
}

// ---- Visibility -------------------------------------------------------------------------------

void CmdSetVisibilityState(BOOL fApply, DWORD dwHorzBar, DWORD dwBrowse)
{
    g_vwVisibility.dwHorzBar = dwHorzBar;
    g_vwVisibility.dwBrowse = dwBrowse;
    // Without fApply the values are only remembered and no window changes.
    if (!fApply)
        return;
    for (HWND hFrame : EngCallHook(g_wndUpHooks.pfnDocFrameWindows, std::vector<HWND>{})) {
        const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hFrame);
        if (pInfo == nullptr)
            continue;
        // The bar appears only if it wants to be shown and the setting allows it. SW_SHOWNA shows
        // it without taking the activation from the current window.
        if (pInfo->hBar != nullptr)
            ShowWindow(pInfo->hBar, EngCallHook(g_wndUpHooks.pfnBarWantsShow, FALSE, pInfo->hBar) && dwHorzBar != 0 ? SW_SHOWNA : SW_HIDE);
        EngCallHook(g_wndUpHooks.pfnRecalcDocFrame, hFrame);
    }
}

// State 1 shows the lower three buttons, and only with the scroll bar; state 2 shows all five, and
// any other state the upper two, both regardless of the bar. Null handles are skipped.
void VwShowBrowseButtons(const HWND ahButtons[5], int nState, BOOL fBarShown)
{
    // Two upper buttons, then the previous, choose (the middle one) and next buttons.
    bool afShow[5] = {};
    if (nState == 1) {
        afShow[2] = afShow[3] = afShow[4] = fBarShown != FALSE;
    } else if (nState == 2) {
        for (bool& f : afShow)
            f = true;
    } else {
        afShow[0] = afShow[1] = true;
    }
    for (int i = 0; i < 5; ++i)
        if (ahButtons[i] != nullptr)
            ShowWindow(ahButtons[i], afShow[i] ? SW_SHOWNA : SW_HIDE);
}

void CmdSetNavigationState(BOOL fApply, int nState)
{
    g_vwVisibility.nNavigation = nState;
    if (!fApply)
        return;
    for (HWND hFrame : EngCallHook(g_wndUpHooks.pfnDocFrameWindows, std::vector<HWND>{})) {
        HWND ahButtons[5] = {};
        // A frame that yields no buttons is passed over and not laid out again.
        if (!EngCallHook(g_wndUpHooks.pfnVBarButtons, FALSE, hFrame, ahButtons))
            continue;
        VwShowBrowseButtons(ahButtons, nState, EngCallHook(g_wndUpHooks.pfnVBarShown, FALSE));
        EngCallHook(g_wndUpHooks.pfnRecalcDocFrame, hFrame);
    }
}
