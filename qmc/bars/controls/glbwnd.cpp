// glbwnd.cpp: the graphic list box's wrapper window ("PRGLB"): it makes its list object and
// the child palette grid, passes the owner's messages on to them and turns the grid's reports
// into GLBNOTIFY notifications.
#include "bars/controls/glb.h"

#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/win/wingdi.h"

#include <cstring>
#include <strings.h>

namespace {

// The grid's low style word combines one palette value with one button value. A 42-colour wrapper
// gets 0x0090 | 0x0100 = 0x0190, or 0x0490 when it has kGlbStyleShiftPress.
inline constexpr DWORD kGridStyle42 = 0x0090;
inline constexpr DWORD kGridStyle256 = 0x0010;
inline constexpr DWORD kGridStyleButton = 0x0100;
inline constexpr DWORD kGridStyleShifted = 0x0400;
inline constexpr int kPressShift = 3;

// Null before OnCreate has stored the list, for a wrapper with neither colour style, and once
// WM_DESTROY has removed the property.
CGLBList* ListOf(HWND hWnd)
{
    return reinterpret_cast<CGLBList*>(GetPropA(hWnd, kGlbListProp));
}

LRESULT OnCreate(HWND hWnd, const CREATESTRUCTA* pcs)
{
    const DWORD dwStyle = DWORD(GetWindowLongPtrA(hWnd, GWL_STYLE));
    CGLBColorList* pList = nullptr;
    // The 42-colour bit is tested first, so it wins when both are set; kGlbStyleExtra is read only
    // in that branch.
    if ((dwStyle & kGlbStyleColor42) != 0)
        pList = new CGLBColorList(kGlbPalette42, (dwStyle & kGlbStyleExtra) != 0 ? 1 : 0);
    else if ((dwStyle & kGlbStyleColor256) != 0)
        pList = new CGLBColorList(kGlbPalette256, 0);
    // Neither style: a wrapper without a list, whose messages all go to the default procedure.
    if (pList == nullptr)
        return 0;
    // Stored before the grid exists, so messages that arrive while it is being created already
    // find the list. m_hGrid is still null then, so a WM_NOTIFY from the new grid fails the
    // hwndFrom test in GlbWndProc and is dropped.
    SetPropA(hWnd, kGlbListProp, pList);
    // The name: the window's text, else the text of a static label just before it.
    char szName[256] = {};
    GetWindowTextA(hWnd, szName, sizeof szName);
    if (szName[0] == 0) {
        const HWND hPrev = GetWindow(hWnd, GW_HWNDPREV);
        char szClass[32] = {};
        if (hPrev != nullptr && GetClassNameA(hPrev, szClass, sizeof szClass) > 0 && strcasecmp(szClass, "Static") == 0)
            GetWindowTextA(hPrev, szName, sizeof szName);
    }
    QmidPaletteRegisterClass();
    // Only the high word, the general WS_ bits, is inherited; the wrapper's low bits mean
    // something else to the grid. WS_POPUP is masked out at the call because it cannot be combined
    // with WS_CHILD.
    DWORD dwGrid = (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_VISIBLE | WS_BORDER;
    dwGrid |= (dwStyle & kGlbStyleColor42) != 0 ? kGridStyle42 : kGridStyle256;
    dwGrid |= (dwStyle & kGlbStyleShiftPress) != 0 ? kGridStyleShifted : kGridStyleButton;
    const UINT uId = UINT(GetDlgCtrlID(hWnd));
    pList->m_hGrid = CreateWindowExA(0, kQmidPaletteClass, szName, dwGrid & ~WS_POPUP, 0, 0, pcs->cx, pcs->cy, hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), pcs->hInstance, nullptr);
    // These fields and m_hGrid must be set before Create, which sends the grid its cell size,
    // sections and texts.
    pList->m_hNotify = GetParent(hWnd);
    pList->m_dwId = uId;
    pList->m_wStyle = WORD(dwStyle);
    pList->Create();
    ShowWindow(hWnd, SW_HIDE);
    return 0;
}

// The grid's reports, by its code (lValue is the cell, -1 none).
LRESULT OnGridNotify(HWND hWnd, CGLBList& list, const PALETTENOTIFY& n)
{
    // The hover colour and Send exist only in the colour list. For another kind of list this is
    // null, and the reports that need them are swallowed.
    auto* pColor = dynamic_cast<CGLBColorList*>(&list);
    const int nIndex = int(n.lValue);
    switch (n.hdr.code) {
    case kPalEvHover:
    case kPalEvHoverOff:
        if (nIndex >= 0) {
            list.OnItem(hWnd, nIndex, int(n.hdr.code));
        } else if (pColor != nullptr) {
            // The pointer is over no cell: the hover colour is dropped and the owner is sent the
            // current colour again, so a preview can go back to it.
            pColor->m_rgbHover = kGlbNoHover;
            pColor->Send(hWnd, int(n.hdr.code), pColor->m_rgbCurrent, kGlbNoIndex, 0);
        }
        return 0;
    case kPalEvChoose:
        list.OnItem(hWnd, nIndex, kPalEvChoose);
        return 0;
    case kPalEvMore:
        // A negative index becomes 0, so OnExtra gets 0 or a positive flag.
        list.OnExtra(hWnd, nIndex > 0 ? nIndex : 0);
        return 0;
    case kPalEvListReach:
        list.Notify(hWnd, kPalEvListReach, nIndex);
        return 0;
    case kPalEvOpening:
        // The refill comes first, so the grid already shows the latest recent colours when the
        // owner hears of the opening.
        list.Rebuild();
        list.Notify(hWnd, kPalEvOpening, 0);
        return 0;
    case kPalEvClosed:
    case kPalEvFaceIn:
    case kPalEvFaceOut:
        if (pColor != nullptr)
            pColor->Send(hWnd, int(n.hdr.code), pColor->m_rgbCurrent, kGlbNoIndex, 0);
        return 0;
    default:
        return 0;    // 8 and the rest: nothing for the owner
    }
}

}  // namespace

void GlbRegisterClass(HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kGlbClass, &wc))
        return;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GlbWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInstance;
    // A class background may be a system colour index plus one instead of a brush handle: 16
    // selects index 15, COLOR_BTNFACE.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(16));
    wc.lpszClassName = kGlbClass;
    RegisterClassA(&wc);
}

LRESULT CALLBACK GlbWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CREATE)
        return OnCreate(hWnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    CGLBList* pList = ListOf(hWnd);
    // Messages before WM_CREATE, such as WM_NCCREATE, and after WM_DESTROY, such as WM_NCDESTROY,
    // also take this way out, so the cases below can rely on a live list.
    if (pList == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const HWND hGrid = pList->m_hGrid;
    switch (uMsg) {
    case kGlbMsgSetColorPtr:
        pList->SetColor(reinterpret_cast<const COLORREF*>(lParam));
        return 0;
    case kGlbMsgNotifyWindow:
        pList->m_hNotify = reinterpret_cast<HWND>(lParam);
        return 0;
    case kGlbMsgGetColor:
        // The cast to LONG turns a wParam of 0xFFFFFFFF into -1, which asks for the current
        // colour. The colour travels through lParam; the message itself answers 0.
        pList->GetColor(int(LONG(wParam)), reinterpret_cast<COLORREF*>(lParam));
        return 0;
    case kGlbMsgFindCurrent:
        if (lParam != 0)
            *reinterpret_cast<LONG*>(lParam) = pList->FindCurrent();
        return 0;
    case kGlbMsgFaceType:
        // The picture is loaded before the redraw because UpdateFace draws the current colour
        // under whatever face is loaded.
        pList->LoadFace(int(wParam));
        pList->UpdateFace();
        return 0;
    case kGlbMsgCurrent:
        return LRESULT(pList->GetColor(-1, nullptr));
    case kGlbMsgSetColor: {
        const COLORREF rgb = COLORREF(lParam);
        pList->SetColor(&rgb);
        return 0;
    }
    case kGlbMsgSetExtraSel:
        pList->SetExtraSelection(int(wParam));
        return 0;
    case kGlbMsgGetExtraSel:
        return pList->GetExtraSelection();
    case kGlbMsgCustomColors:
        pList->SetCustomColors(int(wParam), reinterpret_cast<const COLORREF*>(lParam));
        return 0;
    case kGlbMsgButtonState:
    case kGlbMsgGetButtonState:
    case kGlbMsgButtonMode:
        return SendMessageA(hGrid, uMsg, wParam, lParam);
    case WM_NOTIFY: {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // The sender is checked by handle, since the grid carries the same control identifier as
        // the wrapper.
        if (pHeader != nullptr && pHeader->hwndFrom == hGrid)
            return OnGridNotify(hWnd, *pList, *reinterpret_cast<const PALETTENOTIFY*>(lParam));
        return 0;
    }
    case WM_TIMER:
        // The feature preview's pause ended: report like a reach of the list.
        if (wParam == 10) {
            pList->Notify(hWnd, kGlbNotifyTimer, 0);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        SetFocus(hGrid);
        return 0;
    case WM_SETTEXT:
        // The default procedure does not run, so the new text reaches the grid while the wrapper
        // keeps the text it was created with.
        return SendMessageA(hGrid, WM_SETTEXT, wParam, lParam);
    case WM_SIZE:
        MoveWindow(hGrid, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        if ((pList->m_wStyle & kGlbStyleShiftPress) != 0)
            lParam = MAKELPARAM(WORD(GET_X_LPARAM(lParam) - kPressShift), HIWORD(lParam));
        return SendMessageA(hGrid, uMsg, wParam, lParam);
    case WM_ENABLE:
    case WM_SETFONT:
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_MOUSEMOVE:
    case WM_CTLCOLORSTATIC:
        return SendMessageA(hGrid, uMsg, wParam, lParam);
    case WM_GETFONT:
        // The font comes from the window that gets the notifications, not from the grid that
        // WM_SETFONT is passed to.
        return SendMessageA(pList->m_hNotify, WM_GETFONT, 0, 0);
    case WM_NEXTDLGCTL:
        // Posted rather than sent, so the dialog moves the focus only after the current message
        // has been handled.
        PostMessageA(GetParent(hWnd), WM_NEXTDLGCTL, wParam, lParam);
        return 0;
    case WM_PAINT:
        // The wrapper draws nothing itself, but the update region must be validated or Windows
        // would keep generating WM_PAINT.
        ValidateRect(hWnd, nullptr);
        return 0;
    case WM_NCPAINT:
        return 0;
    case WM_DESTROY:
        // The property goes before the list is deleted. Child windows are destroyed after the
        // parent's WM_DESTROY, so anything the grid still sends finds no list and goes to the
        // default procedure.
        RemovePropA(hWnd, kGlbListProp);
        delete pList;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
