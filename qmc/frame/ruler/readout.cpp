// readout.cpp: the application bar's readout of a ruler drag: the caption right-aligned before a
// value field as wide as the unit's template, at the right end of the bar.
#include "frame/ruler/readout.h"

#include <cstring>

#include "bars/linkseams.h"
#include "bars/notifyseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulerres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wingdi.h"
#include "platform/win/sysinfo.h"

namespace {

// The readout, one for the program.
struct READOUTSTATE {
    HDC hdc = nullptr;                  // the bar's context while a readout shows
    POINT ptSaved{};                    // the bar's drawing position before the readout
    BARPAINTPROC pfnPrevious = nullptr; // the bar's callback before the readout
    int nUnit = kRulerUnitCount;        // 6: none
    int nKind = kRulerReadNone;
    LONG lValue = 0, lSecond = 0;
    BYTE fRelativeTabs = 0;             // the tab captions take the relative prefix
    RECT rcCaption{}, rcValue{};
};
READOUTSTATE s_readout;

// The caption text of a readout kind, or null for none.
UINT ReadoutCaptionId(int nKind)
{
    static constexpr UINT kTabs[8] = {4635, 4636, 4629, 4630, 4633, 4634, 4631, 4632};
    switch (nKind) {
    case kRulerReadLeftMargin: return 4624;
    case kRulerReadLeftEdge: return 4623;
    case kRulerReadRightEdge: return 4627;
    case kRulerReadRightCell: return 4628;
    case kRulerReadFirstIndent: return 4638;
    case kRulerReadLeftIndent: return 4639;
    case kRulerReadRightIndent: return 4640;
    case kRulerReadTableEdge: return 4637;
    default:
        if (nKind >= kRulerReadTabFirst && nKind < kRulerReadTabFirst + 8)
            return kTabs[nKind - kRulerReadTabFirst];
        return 0;
    }
}

void ReadoutDrawValue()
{
    READOUTSTATE& r = s_readout;
    if (r.hdc == nullptr)
        return;
    FillRect(r.hdc, &r.rcValue, GetSysColorBrush(COLOR_BTNFACE));
    char sz[kRulerMeasureMax] = "";
    FrmFormatRulerMeasure(r.lValue, sz, sizeof sz, r.nUnit);
    RECT rc = r.rcValue;
    SetBkMode(r.hdc, TRANSPARENT);
    DrawTextA(r.hdc, sz, -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

// Lays the readout out on the bar: the caption right-aligned just left of the value field at the
// bar's right end, then the value.
void ReadoutLayout(HWND hBar, HDC hdc)
{
    READOUTSTATE& r = s_readout;
    if (hdc == nullptr || hBar == nullptr)
        return;
    SendMessageA(hBar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    RECT rcClient{};
    GetClientRect(hBar, &rcClient);
    const char* pszTemplate = FrmRulerReadoutTemplate(r.nUnit);
    SIZE szField{};
    GetTextExtentPoint32A(hdc, pszTemplate, static_cast<int>(std::strlen(pszTemplate)), &szField);
    r.rcValue = rcClient;
    r.rcValue.left = rcClient.right - szField.cx;
    r.rcCaption = rcClient;
    r.rcCaption.right = r.rcValue.left;
    char szCaption[2 * kRulerTextLong] = "";
    if (r.nKind >= kRulerReadTabFirst && r.nKind < kRulerReadNone)
        std::strncat(szCaption, FrmRulerText(r.fRelativeTabs != 0 ? 4626 : 4622), kRulerTextLong - 1);
    if (const UINT uId = ReadoutCaptionId(r.nKind); uId != 0)
        std::strncat(szCaption, FrmRulerText(uId), kRulerTextLong - 1);
    SetBkMode(hdc, TRANSPARENT);
    DrawTextA(hdc, szCaption, -1, &r.rcCaption, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    ReadoutDrawValue();
}

// The bar's paint callback while a readout shows.
void ReadoutOnBarPaint(HWND hWnd, HDC hdc, const RECT* /*prcPaint*/, const RECT* /*prcClient*/)
{
    ReadoutLayout(hWnd, hdc);
}

}  // namespace

void FrmReadoutBegin(HWND hRuler, int nKind, LONG lValue, LONG lSecond)
{
    READOUTSTATE& r = s_readout;
    r.nKind = nKind;
    r.lValue = lValue;
    r.lSecond = lSecond;
    if (nKind == kRulerReadNone)
        return;
    if (r.hdc == nullptr) {
        r.hdc = BarGetDC();
        if (r.hdc == nullptr)
            return;
        GetCurrentPositionEx(r.hdc, &r.ptSaved);
        const FRMRULERFRAME* pFrame = FrmRulerFrameInfo(hRuler);
        r.nUnit = FrmRulerScaleInfo(pFrame->hScale)->nUnit;
        r.pfnPrevious = BarSetNotifyCallback(ReadoutOnBarPaint, FALSE);
    }
    if (r.nUnit == kRulerUnitCount) {
        FrmReadoutEnd();
        return;
    }
    ReadoutLayout(BarAppBarWindow(), r.hdc);
}

void FrmReadoutSetValues(LONG lValue, LONG lSecond)
{
    s_readout.lValue = lValue;
    s_readout.lSecond = lSecond;
    ReadoutDrawValue();
}

void FrmReadoutEnd()
{
    READOUTSTATE& r = s_readout;
    if (r.hdc != nullptr) {
        MoveToEx(r.hdc, r.ptSaved.x, r.ptSaved.y, nullptr);
        BarReleaseDC(r.hdc);
        (void)BarSetNotifyCallback(r.pfnPrevious, TRUE);
    }
    r = READOUTSTATE{};
}

void FrmReadoutSetKind(int nKind) { s_readout.nKind = nKind; }

void FrmReadoutClearKind() { s_readout.nKind = kRulerReadNone; }
