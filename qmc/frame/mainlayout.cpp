// mainlayout.cpp: the interface font, the saved main-window placement, the menu library's user
// items and the Window list's item states.
#include "frame/mainlayout.h"

#include "frame/menurouter.h"
#include "bars/propbar/propbar.h"
#include "core/app.h"
#include "core/settingreaders.h"
#include "core/wndhelpers.h"
#include "frame/appbar/appbar.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/inplaceseams.h"
#include "platform/afx/doc.h"
#include "platform/afx/view.h"
#include "platform/afx/frame.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// The interface font now selected, and its metrics.
struct MLINTERFACEFONT {
    HFONT hFont = nullptr;
    LONG cyHeight = 0;
    LONG cxAverage = 0;
};
MLINTERFACEFONT s_mlFont;

// The default interface font: the shared font of the bars' texts.
HFONT MlDefaultFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void MlReadMetrics(HFONT hFont)
{
    const HDC hdc = GetDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    s_mlFont.cyHeight = tm.tmHeight;
    s_mlFont.cxAverage = tm.tmAveCharWidth;
}

// The interface LOGFONT with its height moved by nSteps of kFrmFontStep away from zero (larger)
// or toward it (smaller); the height's sign (cell or character height) is kept.
HFONT MlMakeSizedFont(int nSteps)
{
    LOGFONTA lf{};
    if (GetObjectA(MlDefaultFont(), sizeof lf, &lf) == 0)
        return nullptr;
    const LONG lDelta = kFrmFontStep * nSteps;
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - lDelta : lf.lfHeight + lDelta;
    return CreateFontIndirectA(&lf);
}

}  // namespace

int g_nFrmInterfaceFontKind = kFrmFontDefault;

int FrmInterfaceFontChoice()
{
    return g_nFrmInterfaceFontKind;
}

HFONT FrmInterfaceFont()
{
    return s_mlFont.hFont;
}

LRESULT FrmSetInterfaceFont(int nKind, BOOL fNotify)
{
    if (s_mlFont.hFont != nullptr && s_mlFont.hFont != MlDefaultFont())
        DeleteObject(s_mlFont.hFont);
    s_mlFont.hFont = nullptr;
    switch (LOWORD(nKind)) {
    case kFrmFontDefault: s_mlFont.hFont = MlDefaultFont(); break;
    case kFrmFontLarger: s_mlFont.hFont = MlMakeSizedFont(1); break;
    case kFrmFontSmaller: s_mlFont.hFont = MlMakeSizedFont(-1); break;
    default: break;
    }
    if (s_mlFont.hFont != nullptr)
        MlReadMetrics(s_mlFont.hFont);
    if (!fNotify)
        return s_mlFont.cxAverage;

    // The application bar takes the font and the height it needs.
    FRMAPPBAR& bar = g_frmAppBar;
    if (s_mlFont.hFont != nullptr)
        bar.cyBar = AppBarHeightForFont(s_mlFont.hFont, nullptr, nullptr);
    if (!bar.fOwnFont && s_mlFont.hFont != nullptr) {
        bar.hFont = s_mlFont.hFont;
        if (bar.pPane != nullptr)
            bar.pPane->hFont = s_mlFont.hFont;
    }
    if (FrmDocWndInPlace() != 0 || g_hWndMain == nullptr || !IsWindow(g_hWndMain))
        return 0;
    RECT rcClient{};
    GetClientRect(g_hWndMain, &rcClient);
    if (bar.hWnd != nullptr) {
        RECT rcBar{};
        FrmAppBarRect(&rcClient, bar.cyBar, &rcBar);
        MoveWindow(bar.hWnd, rcBar.left, rcBar.top, rcBar.right - rcBar.left, rcBar.bottom - rcBar.top, TRUE);
    }
    return SendMessageA(g_hWndMain, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(rcClient.right - rcClient.left, rcClient.bottom - rcClient.top));
}

void FrmRememberMainPlacement()
{
    const HWND hFrame = g_hWndMain;
    if (AppBusyFlag() || hFrame == nullptr || !IsWindow(hFrame) || !IsWindowVisible(hFrame) ||
        FrmDocWndInPlace() != 0 || IsIconic(hFrame))
        return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(hFrame, &wp))
        return;
    const RECT& rc = wp.rcNormalPosition;
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    // A window restored off the screen would come back where it cannot be seen.
    if (rc.left >= cxScreen || rc.top >= GetSystemMetrics(SM_CYSCREEN))
        return;
    g_appFrameSave.alPos[0] = rc.left;
    g_appFrameSave.alPos[1] = rc.top;
    g_appFrameSave.alPos[2] = rc.right - rc.left;
    g_appFrameSave.alPos[3] = rc.bottom - rc.top;
    g_appFrameSave.alPos[4] = IsZoomed(hFrame) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    g_appFrameSave.alPos[5] = cxScreen;
    g_appFrameSave.fChanged = TRUE;
}

int FrmRunUserButton(UINT uId, UINT uSource)
{
    const DWORD dwTable = uSource == kFrmUserButtonFromKeys ? kQmidUserTableKeys : kQmidUserTableMenus;
    // An item the user placed on a menu or keyboard runs as it does from a bar.
    const int nNumber = QmidUserItemRegistered(WORD(uId)) ? int(BarRunUserItem(0, WORD(uId)))
                                                           : QmidUserThetaInvoke(dwTable, WORD(uId));
    if (nNumber <= 0 || nNumber > 0xFFFF)
        return 0;
    return CmdSendMenuCommand(WORD(nNumber));
}

void FrmForwardInPlaceLayout()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->inPlace == 0)
        return;
    auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(pInfo->frameWnd));
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    CDocument* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDoc != nullptr)
        ObjForwardInPlaceLayout(pDoc);
}
