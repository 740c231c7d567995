// bararea.cpp: the bar area window ("BCWindowClass"): the bars' drawing objects and spacing,
// the controls built from a bar's template, the one-row layout, painting and the commands of
// the controls on their way to the bar's procedure.
#include "frame/featbar/bararea.h"

#include "core/errreport.h"
#include "core/hints.h"
#include "dialogs/21/ctlpaintseams.h"
#include "frame/dftlist.h"
#include "frame/dockseams.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/doclayout.h"
#include "frame/featbar/barkeys.h"
#include "frame/featbar/barmenu.h"
#include "frame/featbar/bartips.h"
#include "frame/featbar/featbar.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/win/cursor.h"
#include "platform/win/dlgobj.h"
#include "platform/win/mmsystem.h"
#include "platform/win/resource.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winhelp.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>

namespace {

// The area's BARAREA record hangs on the window under this property name from WM_CREATE to
// WM_NCDESTROY. FrmBarArea reads it back, so outside that span it answers null.
constexpr char kAreaProp[] = "QMBarArea";
constexpr int kBarFatalNoTemplate = 5;        // out of resources
constexpr int kBarFontHeight = 14;
constexpr int kBarFontWeight = 400;
constexpr int kRowPadding = 12;            // the default height is the font height and this
constexpr int kGapChars = 3;               // the largest gap, in average character widths
constexpr int kLargeExtra = 6;             // a large-font control is the font height and this
constexpr UINT kNotifyPopupDone = 500;     // a pop-up control is done with the focus
constexpr UINT kNotifyPaintPicture = 1;    // the close button asks for its picture
constexpr WORD kBarHelpOnBar = 8;            // help on the shown bar
constexpr DWORD kBarHelpBase = 0x20000;
constexpr COLORREF kCloseTransparent = 0xC0C0C0;
constexpr COLORREF kQuietStaticColour = 0x606060;
constexpr UINT kMsgDropImage = 0x1402;     // the close button lets its picture go
// An id of -1 in a template, seen as 16 bits. Controls that carry it cannot be told apart by
// GetDlgItem and are found by their text instead.
constexpr WORD kNoId = 0xFFFF;

// One set of drawing objects serves the areas of all document frames. The windows borrow these
// handles and must not delete them.
BARDRAW g_barDraw;
BARSPACING g_spacing[2];                   // normal, large
// Set as the last act of FrmEnsureBarDraw, so a set that failed at the font is tried again on the
// next call.
bool g_fDrawMade = false;

LRESULT CALLBACK FrmBarAreaProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Registering a class name twice in one module fails, so an existing registration counts as
// success. The class has no background brush because WM_ERASEBKGND fills the whole area itself.
bool RegisterAreaClass()
{
    WNDCLASSA wc{};
    if (GetClassInfoA(AfxGetInstanceHandle(), kFrmBarAreaClass, &wc))
        return true;
    wc = WNDCLASSA{};
    wc.style = 0;
    wc.lpfnWndProc = FrmBarAreaProc;
    wc.cbWndExtra = kFrmBarAreaExtra;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kFrmBarAreaClass;
    return RegisterClassA(&wc) != 0;
}

// The bar font's metrics as a control's own device context gives them.
TEXTMETRICA MeasureIn(HWND hCtl)
{
    // The metrics measured when the font was made are the answer when the control gives no device
    // context, so a caller gets usable units either way.
    TEXTMETRICA tm = g_barDraw.tm;
    HDC hdc = GetDC(hCtl);
    if (hdc == nullptr)
        return tm;
    HGDIOBJ hOld = SelectObject(hdc, g_barDraw.hFont);
    (void)GetTextMetricsA(hdc, &tm);
    // The old font goes back before the context is released, so the shared font does not stay
    // selected in it.
    SelectObject(hdc, hOld);
    ReleaseDC(hCtl, hdc);
    return tm;
}

// Turns the template's dialog units into pixels, a quarter of the width unit across and an eighth
// of the text height down. With an average character width of 5 the width unit is 6, so x = 10
// becomes 60 / 4 = 15; with a text height of 14, cy = 12 becomes 168 / 8 = 21. Nothing is
// repainted here; the caller's redraw does that.
void PlaceItem(HWND hCtl, const DLGITEMINFO& item)
{
    const TEXTMETRICA tm = MeasureIn(hCtl);
    const int cxUnit = tm.tmAveCharWidth + 1;
    const int cyUnit = tm.tmHeight;
    MoveWindow(hCtl, item.x * cxUnit / 4, item.y * cyUnit / 8, item.cx * cxUnit / 4, item.cy * cyUnit / 8, FALSE);
    SendMessageA(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(g_barDraw.hFont), 0);
}

// Reads template wTemplate of hModule with the bounded reader; false when it is missing or does
// not read cleanly within its resource.
bool ReadTemplate(HINSTANCE hModule, WORD wTemplate, DLGTEMPLATEINFO& info)
{
    HRSRC hRes = FindResourceA(hModule, MAKEINTRESOURCEA(wTemplate), RT_DIALOG);
    if (hRes == nullptr)
        return false;
    HGLOBAL hData = LoadResource(hModule, hRes);
    const auto* p = static_cast<const BYTE*>(hData != nullptr ? LockResource(hData) : nullptr);
    // The resource's own size is the limit handed to the parser, so a damaged template is refused
    // rather than read past its end.
    const DWORD cb = SizeofResource(hModule, hRes);
    return p != nullptr && DlgParseTemplate(p, cb, info);
}

// Takes a snapshot of the direct children in z-order. Callers may then move or destroy the windows
// while they go through the list, which would break a walk by GW_HWNDNEXT.
std::vector<HWND> Children(HWND hParent)
{
    std::vector<HWND> v;
    for (HWND h = GetWindow(hParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        v.push_back(h);
    return v;
}

bool ClassIs(HWND hWnd, const char* pszClass)
{
    char sz[80] = "";
    GetClassNameA(hWnd, sz, sizeof sz);
    return strcasecmp(sz, pszClass) == 0;
}

// The area's own title: its first child, when that is a static.
bool IsAreaTitle(HWND hArea, HWND hCtl)
{
    const HWND hFirst = GetWindow(hArea, GW_CHILD);
    return hFirst == hCtl && (FrmClassifyBarControl(hCtl) & kBarCtlStatic) != 0;
}

// Fills the area and draws a two-pixel lower edge: in a client area 26 high, the frame colour lies
// on row 24 and the shadow colour on row 25. LineTo leaves out its end point, so rc.right as the
// end still covers the last column.
void EraseArea(HWND hWnd, HDC hdc)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, g_barDraw.hbrFace);
    HGDIOBJ hOld = SelectObject(hdc, g_barDraw.hpenFrame);
    MoveToEx(hdc, rc.left, rc.bottom - 2, nullptr);
    LineTo(hdc, rc.right, rc.bottom - 2);
    SelectObject(hdc, g_barDraw.hpenShadow);
    MoveToEx(hdc, rc.left, rc.bottom - 1, nullptr);
    LineTo(hdc, rc.right, rc.bottom - 1);
    // Restoring the first pen takes the shared pen out of the context; FrmRebuildBarColours can
    // later delete a pen only when no context holds it.
    SelectObject(hdc, hOld);
}

LRESULT StaticColour(HWND hArea, HDC hdc, HWND hCtl)
{
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(hdc, TRANSPARENT);
    if (IsWindowEnabled(hCtl)) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    } else if (IsAreaTitle(hArea, hCtl)) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        // A disabled static of a bar stays readable: enabled again without a repaint, in a dark grey.
        SendMessageA(hCtl, WM_SETREDRAW, FALSE, 0);
        EnableWindow(hCtl, TRUE);
        SendMessageA(hCtl, WM_SETREDRAW, TRUE, 0);
        ValidateRect(hCtl, nullptr);
        // The dark grey is matched to what the device can show; white stands in when the context
        // gives no match.
        const COLORREF cr = GetNearestColor(hdc, kQuietStaticColour);
        SetTextColor(hdc, cr == CLR_INVALID ? RGB(255, 255, 255) : cr);
    }
    return reinterpret_cast<LRESULT>(g_barDraw.hbrFace);
}

// Handles a command in stages: the area's own notices first, then its menu and help, then keyboard
// access to a named control, and last the bar's procedure. A stage that deals with the command
// completely returns, so the procedure never sees it. What remains after the procedure is the
// decision whether the focus goes back to the document.
LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    (void)AppHideHint();
    BARAREA* pArea = FrmBarArea(hWnd);
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    const auto hCtl = reinterpret_cast<HWND>(lParam);
    const UINT uKind = hCtl != nullptr ? FrmClassifyBarControl(hCtl) : 0;
    if (pArea == nullptr)
        return 0;
    if (wId == kFrmBarCloseButton && wCode == kNotifyPaintPicture && hCtl != nullptr) {
        DlgPaintBitmapButton(hCtl, pArea->hbmClose, kCloseTransparent);
        return 0;
    }
    if (hCtl != nullptr && wCode == kNotifyPopupDone && (uKind & (kBarCtlPopupUp | kBarCtlPopupDown)) != 0) {
        FrmBarFocusToDocument();
        return 0;
    }
    // A menu command does not end here. It goes on to the bar's procedure as well, unless a later
    // stage takes it.
    if (hCtl == nullptr && wId >= kFrmBarMenuFirst)
        (void)FrmRunBarMenuCommand(wId);
    // The help context is the base plus the bar's id, so bar 5 opens context 0x20005.
    if (hCtl == nullptr && wId == kBarHelpOnBar) {
        SetFocus(GetDlgItem(hWnd, kFrmBarCloseButton));
        (void)WhlpHelpInvoke(hWnd, HELP_CONTEXT, kBarHelpBase + FrmCurrentFeatureBarId());
        return 0;
    }
    // The menu command may have closed the bar or destroyed the area, so the record is fetched
    // again and the earlier pointer is not used past this point.
    pArea = FrmBarArea(hWnd);
    if (pArea == nullptr || pArea->pfnProc == nullptr)
        return 0;
    const bool fCombo = (uKind & kBarCtlComboBox) != 0;
    // Focus changes of a combo box switch the command filter and stop here. They therefore leave
    // fClosedUp untouched, even when they come between a close-up and the selection.
    if (fCombo && (wCode == CBN_SETFOCUS || wCode == CBN_KILLFOCUS)) {
        FrmSetBarCommandFilter(wCode == CBN_SETFOCUS);
        return 0;
    }
    // A command without a control handle comes from a menu or a key. When its id names a control
    // of the bar, the command means "go to this control": a pop-up is opened through its inner
    // button, and other controls take the focus. A combo box that is not also classed as an edit
    // falls through to the bar's procedure.
    if (hCtl == nullptr) {
        if (const HWND hNamed = GetDlgItem(hWnd, wId); hNamed != nullptr) {
            const UINT uNamed = FrmClassifyBarControl(hNamed);
            if ((uNamed & (kBarCtlPopupUp | kBarCtlPopupDown)) != 0) {
                const HWND hButton = DBMGetPopupButton(hNamed);
                SendMessageA(hNamed, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hButton)),
                             reinterpret_cast<LPARAM>(hButton));
                return 0;
            }
            if ((uNamed & kBarCtlEdit) != 0 || (uNamed & kBarCtlComboBox) == 0) {
                SetFocus(hNamed);
                return 0;
            }
        }
    }
    // fClosedUp remembers whether the previous command to get this far was a combo box closing its
    // list. A selection right after it is a final choice; one without it, as when the arrow keys
    // step through a closed list, leaves the focus in the combo box.
    const bool fAfterCloseUp = pArea->fClosedUp;
    // Stored before the procedure runs, because the procedure may destroy the area and its record
    // with it.
    pArea->fClosedUp = fCombo && wCode == CBN_CLOSEUP;
    const HWND hFocusBefore = GetFocus();
    const INT_PTR nAnswer = pArea->pfnProc(hWnd, WM_COMMAND, wParam, lParam);
    // The procedure can ask for the focus to stay by its answer, and it may also have destroyed
    // the area. In both cases nothing more is done.
    if (nAnswer == kFrmBarKeepFocus || !IsWindow(hWnd))
        return 0;
    // For a menu command, an unchanged focus means the procedure chose no new place for it. If it
    // did move the focus, for instance into an edit, that choice stands.
    const bool fFromMenu = hCtl == nullptr && GetFocus() == hFocusBefore;
    const bool fButton = (uKind & kBarCtlButton) != 0;
    const bool fChosen = fCombo && wCode == CBN_SELCHANGE && fAfterCloseUp;
    if (fFromMenu || fButton || fChosen)
        FrmBarFocusToDocument();
    return 0;
}

LRESULT CALLBACK FrmBarAreaProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE: {
        // The extra bytes are cleared word by word, so the shown, relayout and large words start
        // at 0.
        for (int i = 0; i + 1 < kFrmBarAreaExtra; i += 2)
            SetWindowWord(hWnd, i, 0);
        auto* pArea = new BARAREA;
        pArea->hbmClose = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFrmBarCloseBitmap));
        SetPropA(hWnd, kAreaProp, pArea);
        // An area without a bar starts at the default row height, so a layout before the first
        // FrmSetBarHeight has a value to use.
        SetWindowWord(hWnd, kFrmAreaWordHeight, static_cast<WORD>(FrmBarSpacing(false).cyDefault));
        return 0;
    }
    case WM_DESTROY: {
        (void)FrmCancelBarTip();
        // WM_DESTROY reaches the parent while its children still exist. The close button gives up
        // the picture first, since the next step deletes the bitmap it draws.
        if (const HWND hClose = GetDlgItem(hWnd, kFrmBarCloseButton))
            SendMessageA(hClose, kMsgDropImage, 0, 0);
        if (BARAREA* pArea = FrmBarArea(hWnd); pArea != nullptr && pArea->hbmClose != nullptr) {
            DeleteObject(pArea->hbmClose);
            pArea->hbmClose = nullptr;
        }
        FrmFreeFeatureBars(hWnd);
        return 0;
    }
    case WM_NCDESTROY:
        // The record lives until this last message because messages sent during the destruction
        // still look it up. Removing the property and deleting the record in one step leaves no
        // stale pointer behind.
        delete static_cast<BARAREA*>(RemovePropA(hWnd, kAreaProp));
        // Cleared only while the document's record still names this window, so a different area
        // recorded in the meantime is kept.
        if (DOCWNDINFO* pInfo = FrmGetDocWndInfo(GetParent(hWnd)); pInfo != nullptr && pInfo->featureBarArea == hWnd)
            pInfo->featureBarArea = nullptr;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // A bar with its own size handler takes over completely. Otherwise the row is laid out again
    // only when the relayout word is set; without it the controls stay where the template put
    // them.
    case WM_SIZE: {
        BARAREA* pArea = FrmBarArea(hWnd);
        if (pArea != nullptr && pArea->pfnSizeHandler != nullptr)
            return CallWindowProcA(pArea->pfnSizeHandler, hWnd, uMsg, wParam, lParam);
        if (GetWindowWord(hWnd, kFrmAreaWordRelayout) != 0)
            FrmLayoutBarControls(hWnd);
        return 0;
    }
    case WM_ERASEBKGND:
        EraseArea(hWnd, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
        // These controls get the face colour behind their text and the face brush for the rest.
        // The brush stays the property of g_barDraw.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(g_barDraw.hbrFace);
    case WM_CTLCOLORSTATIC:
        return StaticColour(hWnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEACTIVATE:
        (void)DftApplyStateOf(GetParent(hWnd), 1);
        return MA_ACTIVATE;
    case WM_MOUSEMOVE:
        FrmBarAreaMouseMove(hWnd, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // The coordinates are signed 16-bit values: 0xFFF6 is -10, and without the cast it would
        // become 65526.
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        (void)FrmCancelBarTip();
        (void)DftApplyStateOf(GetParent(hWnd), 1);
        FrmShowBarMenu(hWnd, pt);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kFrmBarTipTimer) {
            FrmBarTipTimer(hWnd);
            return 0;
        }
        break;
    case WM_COMMAND:
        return OnCommand(hWnd, wParam, lParam);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case MM_MCINOTIFY:
        break;
    default:
        // Numbers from 0xC000 up are messages registered by name at run time, which the area
        // cannot list as cases. They leave the switch for the bar's procedure, and lower ones not
        // named above get the default handling.
        if (uMsg < 0xC000)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        break;
    }
    // Drawing, measuring, other timers, scrolling, sound notices and registered messages are the
    // bar procedure's.
    if (BARAREA* pArea = FrmBarArea(hWnd); pArea != nullptr && pArea->pfnProc != nullptr)
        return pArea->pfnProc(hWnd, uMsg, wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// The test for a live window makes this usable with a handle kept from earlier. Callers must still
// expect null.
BARAREA* FrmBarArea(HWND hArea)
{
    if (hArea == nullptr || !IsWindow(hArea))
        return nullptr;
    return static_cast<BARAREA*>(GetPropA(hArea, kAreaProp));
}

BARDRAW& FrmBarDraw() { return g_barDraw; }

// Makes the drawing objects on first use. When the bar font cannot be made, the spacings keep
// their initial zeros.
const BARSPACING& FrmBarSpacing(bool fLarge)
{
    (void)FrmEnsureBarDraw();
    return g_spacing[fLarge ? 1 : 0];
}

// Makes the fonts, brushes, pens and both spacings once. Only a missing bar font is a failure; a
// missing face brush is replaced by a stock one, and a missing menu font merely rules out the
// large layout.
BOOL FrmEnsureBarDraw()
{
    if (g_fDrawMade)
        return TRUE;
    LOGFONTA lf{};
    lf.lfHeight = kBarFontHeight;
    lf.lfWeight = kBarFontWeight;
    std::strcpy(lf.lfFaceName, "Arial");
    g_barDraw.hFont = oftCreateDisplayFont(&lf, DEFAULT_CHARSET, 0, -1, &g_barDraw.tm, nullptr);
    if (g_barDraw.hFont == nullptr)
        return FALSE;
    g_barDraw.hbrFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (g_barDraw.hbrFace == nullptr)
        g_barDraw.hbrFace = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    g_barDraw.hbrWindow = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    g_barDraw.hpenFrame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    g_barDraw.hpenShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));

    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    TEXTMETRICA tmLarge{};
    HDC hdc = GetDC(nullptr);
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        g_barDraw.hLargeFont = CreateFontIndirectA(&ncm.lfMenuFont);
    // The large spacing comes from the system font while the menu font has not been measured.
    HGDIOBJ hOld = SelectObject(hdc, g_barDraw.hLargeFont != nullptr ? g_barDraw.hLargeFont
                                                                    : GetStockObject(SYSTEM_FONT));
    (void)GetTextMetricsA(hdc, &tmLarge);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    // Without a menu font the large sizes stay 0; FrmLayoutBarControls tests the font handle and
    // then falls back to the normal size.
    if (g_barDraw.hLargeFont != nullptr) {
        g_barDraw.cyLarge = tmLarge.tmHeight;
        g_barDraw.cxLarge = tmLarge.tmAveCharWidth;
    }
    // The default height comes first, then the largest gap: a text height of 14 and an average
    // width of 6 give 14 + 12 = 26 and 3 * 6 = 18.
    g_spacing[0] = BARSPACING{g_barDraw.tm.tmHeight + kRowPadding, kGapChars * g_barDraw.tm.tmAveCharWidth};
    g_spacing[1] = BARSPACING{tmLarge.tmHeight + kRowPadding, kGapChars * tmLarge.tmAveCharWidth};
    g_fDrawMade = true;
    return TRUE;
}

// Follows a change of the system colours. Fonts and spacings do not depend on colours and are
// kept. When nothing has been made yet there is nothing to do, as the first use reads the current
// colours anyway.
void FrmRebuildBarColours()
{
    if (!g_fDrawMade)
        return;
    const HGDIOBJ hStockGrey = GetStockObject(GRAY_BRUSH);
    // The face brush may be the stock grey, which belongs to the system, so it is told apart and
    // left alone.
    if (g_barDraw.hbrFace != nullptr && g_barDraw.hbrFace != hStockGrey)
        DeleteObject(g_barDraw.hbrFace);
    g_barDraw.hbrFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (g_barDraw.hbrFace == nullptr)
        g_barDraw.hbrFace = static_cast<HBRUSH>(hStockGrey);
    // Deletes the old object and stores its replacement in the same field, so later painting
    // through g_barDraw finds the new handle.
    auto remake = [](auto& hObject, auto hNew) {
        if (hObject != nullptr)
            DeleteObject(hObject);
        hObject = hNew;
    };
    remake(g_barDraw.hbrWindow, CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
    remake(g_barDraw.hpenFrame, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME)));
    remake(g_barDraw.hpenShadow, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    for (const DOCWNDINFO* pInfo : FrmDocWndRecords()) {
        if (pInfo != nullptr && pInfo->featureBarArea != nullptr && IsWindow(pInfo->featureBarArea))
            RedrawWindow(pInfo->featureBarArea, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// Answers the frame's area, creating it at first use or when the recorded window is gone. The
// drawing objects come before the window because WM_CREATE needs the spacing. The new area is
// hidden and has no size; showing it and laying out the document window give it its place.
HWND FrmEnsureBarArea(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->featureBarArea != nullptr && IsWindow(pInfo->featureBarArea))
        return pInfo->featureBarArea;
    if (!FrmEnsureBarDraw() || !RegisterAreaClass() || pInfo->frameWnd == nullptr)
        return nullptr;
    const HWND hArea = CreateWindowExA(0, kFrmBarAreaClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0,
                                       0, pInfo->frameWnd, reinterpret_cast<HMENU>(kFrmBarAreaId),
                                       AfxGetInstanceHandle(), nullptr);
    pInfo->featureBarArea = hArea;
    return hArea;
}

HWND FrmCurrentBarArea()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->featureBarArea == nullptr || !IsWindow(pInfo->featureBarArea))
        return nullptr;
    return pInfo->featureBarArea;
}

// Builds the controls in the template's order, which becomes the z-order and so the left-to-right
// order of the row. A template that cannot be read is reported as fatal and leaves the area as it
// was.
BOOL FrmBuildFeatureBarControls(HWND hArea, HINSTANCE hModule, WORD wTemplate)
{
    DLGTEMPLATEINFO info;
    if (!FrmEnsureBarDraw() || !ReadTemplate(hModule, wTemplate, info)) {
        (void)AppErrorSetFatal(kBarFatalNoTemplate);
        return FALSE;
    }
    SendMessageA(hArea, WM_SETREDRAW, FALSE, 0);
    // The template's height is in eighths of the text height: 16 units with a text height of 14
    // give 28 pixels.
    FrmSetBarHeight(hArea, info.cy * g_barDraw.tm.tmHeight / 8);
    for (const DLGITEMINFO& item : info.items) {
        DWORD dwStyle = item.style | WS_CHILD;
        DWORD dwExStyle = 0;
        // This combo class gets a sunken edge from the extended style, so the plain border is
        // taken away to avoid drawing both.
        if (strcasecmp(item.strClass.c_str(), "QMcombo100") == 0) {
            dwExStyle = WS_EX_CLIENTEDGE;
            dwStyle &= ~WS_BORDER;
        }
        // The position and size here are still raw dialog units. They are corrected by PlaceItem,
        // which needs the finished window to measure the font in its context.
        const HWND hCtl = CreateWindowExA(dwExStyle, item.strClass.c_str(), item.strText.c_str(), dwStyle, item.x,
                                          item.y, item.cx, item.cy, hArea,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                                          AfxGetInstanceHandle(), nullptr);
        if (hCtl == nullptr)
            continue;   // a class nobody registered: the row goes on without it
        PlaceItem(hCtl, item);
    }
    SendMessageA(hArea, WM_SETREDRAW, TRUE, 0);
    return TRUE;
}

// Searches all children once, starting at hFrom and wrapping round: with five children and a start
// at index 3 the order is 3, 4, 0, 1, 2. Controls with the same text are therefore matched in turn
// as the caller moves hFrom on. A start that is not a child means the first one; null when nothing
// matches.
HWND FrmFindUnnamedControl(HWND hParent, HWND hFrom, const char* pszTitle)
{
    const std::vector<HWND> children = Children(hParent);
    auto itFrom = std::find(children.begin(), children.end(), hFrom);
    if (itFrom == children.end())
        itFrom = children.begin();
    const size_t iFrom = static_cast<size_t>(itFrom - children.begin());
    for (size_t k = 0; k < children.size(); ++k) {
        const HWND h = children[(iFrom + k) % children.size()];
        if (static_cast<WORD>(GetDlgCtrlID(h)) != kNoId)
            continue;
        char sz[256] = "";
        GetWindowTextA(h, sz, sizeof sz);
        if (std::strcmp(sz, pszTitle != nullptr ? pszTitle : "") == 0)
            return h;
    }
    return nullptr;
}

// Puts the existing controls back to their template places without creating any. The template's
// items are matched to windows by id, or by text for those without one.
BOOL FrmRelayoutFeatureBar(HWND hDlg, HINSTANCE hModule, WORD wTemplate)
{
    DLGTEMPLATEINFO info;
    if (!FrmEnsureBarDraw() || !ReadTemplate(hModule, wTemplate, info)) {
        (void)AppErrorSetFatal(kBarFatalNoTemplate);
        return FALSE;
    }
    HWND hChild = GetWindow(hDlg, GW_CHILD);
    for (const DLGITEMINFO& item : info.items) {
        if (hChild == nullptr)
            break;
        const HWND hCtl = item.id == kNoId ? FrmFindUnnamedControl(hDlg, hChild, item.strText.c_str())
                                           : GetDlgItem(hDlg, item.id);
        // A control missing from the window is passed over, and the search start stays where it
        // was for the next item.
        if (hCtl == nullptr)
            continue;
        PlaceItem(hCtl, item);
        // The next unnamed search begins after this control. When it was the last child, the loop
        // ends even if the template has more items.
        hChild = GetWindow(hCtl, GW_HWNDNEXT);
    }
    return TRUE;
}

// Lays the controls out in one row from left to right in z-order, keeping their widths and
// centring each vertically. The large word applies only while the menu font exists; otherwise it
// is cleared, so later calls agree.
void FrmLayoutBarControls(HWND hArea)
{
    bool fLarge = GetWindowWord(hArea, kFrmAreaWordLarge) != 0;
    if (fLarge && g_barDraw.hLargeFont == nullptr) {
        SetWindowWord(hArea, kFrmAreaWordLarge, 0);
        fLarge = false;
    }
    RECT rcArea{};
    GetClientRect(hArea, &rcArea);
    const std::vector<HWND> controls = Children(hArea);
    if (controls.empty())
        return;
    int cxSum = 0;
    for (HWND h : controls) {
        RECT rc{};
        GetWindowRect(h, &rc);
        cxSum += rc.right - rc.left;
    }
    const int cxFree = rcArea.right - cxSum;
    const int nCount = static_cast<int>(controls.size());
    // The free width is shared among the gaps, one more than there are controls, up to the largest
    // gap. With 120 pixels free and five controls that is 120 / 6 = 20, cut to 18 when that is the
    // limit; the rest stays empty at the right. With no free width the gaps are 0 and the row may
    // run past the edge.
    const int cxGap = cxFree <= 0 ? 0 : std::min(cxFree / (nCount + 1), FrmBarSpacing(fLarge).cxMaxGap);
    int x = cxGap;
    for (HWND h : controls) {
        RECT rc{};
        GetWindowRect(h, &rc);
        const int cx = rc.right - rc.left;
        int cy = rc.bottom - rc.top;
        // Large type goes to buttons, statics and pop-ups only. Edits and combo boxes keep their
        // font and height.
        if (fLarge && (FrmClassifyBarControl(h) & (kBarCtlButton | kBarCtlStatic | kBarCtlPopupUp | kBarCtlPopupDown))) {
            SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(g_barDraw.hLargeFont), 0);
            cy = g_barDraw.cyLarge + kLargeExtra;
        }
        // In an area 26 high a control of 20 starts at (26 - 20) / 2 = 3. One taller than the area
        // starts at 0, so its top stays visible.
        const int y = cy > rcArea.bottom ? 0 : (rcArea.bottom - cy) / 2;
        MoveWindow(h, x, y, cx, cy, FALSE);
        x += cx + cxGap;
    }
    RedrawWindow(hArea, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void FrmClearBarArea(HWND hArea)
{
    if (hArea == nullptr || !IsWindow(hArea))
        return;
    // The subclassing is undone while the controls still exist; afterwards there would be no
    // window left to restore.
    FrmUnsubclassBarControls(hArea);
    for (HWND h : Children(hArea))
        DestroyWindow(h);
    // The relayout word belonged to the bar just removed. Left set, it would make WM_SIZE
    // rearrange the next bar's controls too.
    SetWindowWord(hArea, kFrmAreaWordRelayout, 0);
}

void FrmSetBarAreaShown(HWND hArea, BOOL fShow)
{
    // The word records the wanted state. It can differ from IsWindowVisible, which also answers
    // FALSE while a parent window is hidden.
    SetWindowWord(hArea, kFrmAreaWordShown, fShow ? 1 : 0);
    ShowWindow(hArea, fShow ? SW_SHOWNA : SW_HIDE);
}

void FrmShowBarArea(HWND hArea, BOOL fShow)
{
    if (hArea == nullptr || !IsWindow(hArea))
        return;
    const bool fWas = GetWindowWord(hArea, kFrmAreaWordShown) != 0;
    FrmSetBarAreaShown(hArea, fShow);
    // The document window is laid out again only on a real change, so repeated calls with the same
    // state cost no layout.
    if (fWas != (fShow != FALSE))
        (void)FrmLayoutDocWindow(GetParent(hArea));
}

// The height is stored, as 16 bits, even while the area is hidden; showing it later triggers the
// layout that needs it. A shown area is laid out and redrawn at once.
void FrmSetBarHeight(HWND hArea, int cy)
{
    SetWindowWord(hArea, kFrmAreaWordHeight, static_cast<WORD>(cy));
    if (GetWindowWord(hArea, kFrmAreaWordShown) == 0)
        return;
    (void)FrmLayoutDocWindow(GetParent(hArea));
    RedrawWindow(hArea, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void FrmSetBarAreaRedraw(BOOL fOn)
{
    const HWND hArea = FrmCurrentBarArea();
    if (hArea == nullptr)
        return;
    SendMessageA(hArea, WM_SETREDRAW, fOn, 0);
    // Changes made while drawing was off left nothing on the screen, so the whole area is marked
    // for repainting.
    if (fOn)
        InvalidateRect(hArea, nullptr, TRUE);
}

void FrmUpdateBarAreaVisibility()
{
    const HWND hArea = FrmCurrentBarArea();
    if (hArea == nullptr)
        return;
    const bool fHasBar = FrmCurrentFeatureBarId() != 0;
    // The area shows when the current document has a bar and the bars are not being kept hidden;
    // both are asked afresh on each call.
    FrmShowBarArea(hArea, fHasBar && !FrmBarsStayHidden());
}

void FrmBarFocusToDocument()
{
    FrmRestoreDocFocus();
}
