// measureseams.cpp: stand-ins of the dialog manager's measure controls in integer mode.
#include "dialogs/21/measureseams.h"

#include "dialogs/21/dlgseams.h"
#include "engine/seamlog.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <cstdlib>
#include <string>

// Runs number fields on plain windows: setup stores the allowed range on the control itself, and
// reading, testing and correcting the value all work from the window's text and that stored range.
// Setup must therefore come before any range test. Validation reports a refused value, then
// replaces it with the nearest bound.
BOOL g_fDlgSkipNextOK = FALSE;

namespace {

// The range travels with the control's window as two properties.
constexpr char kMeasureLowProp[] = "QmMeasureLow";
constexpr char kMeasureHighProp[] = "QmMeasureHigh";
// A message box's text when the value is refused.
constexpr UINT kIdsMeasureOutOfRange = 4716;

// A control that was never set up has no such property and reads as 0, which makes its range 0 to
// 0.
LONG MeasureProp(HWND hCtl, const char* pszName)
{
    return LONG(reinterpret_cast<INT_PTR>(GetPropA(hCtl, pszName)));
}

LONG MeasureClamp(HWND hCtl, LONG lValue)
{
    const LONG lLow = MeasureProp(hCtl, kMeasureLowProp);
    const LONG lHigh = MeasureProp(hCtl, kMeasureHighProp);
    return lValue < lLow ? lLow : (lValue > lHigh ? lHigh : lValue);
}

}  // namespace

void DlgSetupMeasureControl(HWND hCtl, int nUnit, LONG lLow, LONG lHigh, LONG lStep, const WORD* pwStart)
{
    EngSeamRecord("DlgSetupMeasureControl", nUnit);
    if (hCtl == nullptr)
        return;
    (void)lStep;
    (void)SetPropA(hCtl, kMeasureLowProp, reinterpret_cast<HANDLE>(INT_PTR(lLow)));
    (void)SetPropA(hCtl, kMeasureHighProp, reinterpret_cast<HANDLE>(INT_PTR(lHigh)));
    if (pwStart != nullptr) {
        // Unit -2 reads the word as signed: 0xFFFF starts at -1 there, but at 65535 for other
        // units, before clamping.
        const LONG lStart = nUnit == -2 ? LONG(SHORT(*pwStart)) : LONG(*pwStart);
        DlgMeasureSetValue(hCtl, MeasureClamp(hCtl, lStart));
    }
}

LONG DlgMeasureValue(HWND hCtl)
{
    char sz[32] = {};
    (void)GetWindowTextA(hCtl, sz, sizeof sz);
    // Parsing stops at the first non-digit, so "12.5" gives 12 and empty text gives 0.
    return LONG(std::strtol(sz, nullptr, 10));
}

BOOL DlgMeasureInRange(HWND hCtl)
{
    const LONG lValue = DlgMeasureValue(hCtl);
    return lValue == MeasureClamp(hCtl, lValue) ? TRUE : FALSE;
}

void DlgMeasureSetValue(HWND hCtl, LONG lValue)
{
    (void)SetWindowTextA(hCtl, std::to_string(lValue).c_str());
}

int DlgValidateRangeEdit(HWND hCtl, UINT uNameId, BOOL fFocus)
{
    // A null control passes as valid.
    if (hCtl == nullptr || DlgMeasureInRange(hCtl))
        return 0;
    const std::string strName = WresLoadText(kWresModuleLanguage, uNameId);
    const std::string strLow = std::to_string(MeasureProp(hCtl, kMeasureLowProp));
    const std::string strHigh = std::to_string(MeasureProp(hCtl, kMeasureHighProp));
    DLGMSGBOX box;
    DlgMsgBoxInitArgs(&box, kIdsMeasureOutOfRange, {strName.c_str(), strLow.c_str(), strHigh.c_str()}, MB_OK);
    // The box belongs to the dialog that holds the field.
    box.hWndOwner = GetParent(hCtl);
    (void)DlgMsgBoxShow(&box);
    // With a range of 1 to 10, a typed 25 becomes 10.
    DlgMeasureSetValue(hCtl, MeasureClamp(hCtl, DlgMeasureValue(hCtl)));
    // Setting an edit control's text clears its modified flag, so it is set again to keep the
    // correction counted as a change.
    SendMessageA(hCtl, EM_SETMODIFY, TRUE, 0);
    if (fFocus)
        (void)SetFocus(hCtl);
    return 1;
}
