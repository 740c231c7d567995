// measureseams.h: the dialog manager's measure controls as the dialogs use them, until the
// control itself is built: a range-checked number in an edit control, and the validator that
// refuses a value out of its range.
#pragma once

#include "platform/win/wintypes.h"

// Set by a field validator that refused a value (typically during the focus change that pressing
// OK causes); the dialog's next OK only clears it and does nothing else. Cancel clears it.
extern BOOL g_fDlgSkipNextOK;

// SEAM: the measure control keeps its unit, range and step itself and shows lengths in the
// user's display unit with a spin button; this stand-in serves integer mode (unit 0) over a plain
// edit control, keeping the range with the window. Sets the range and shows *pwStart clamped
// into it (as signed when nUnit is -2, else unsigned).
void DlgSetupMeasureControl(HWND hCtl, int nUnit, LONG lLow, LONG lHigh, LONG lStep, const WORD* pwStart);
// The control's value as typed (0 for no digits), and whether it lies in the range set up.
[[nodiscard]] LONG DlgMeasureValue(HWND hCtl);
[[nodiscard]] BOOL DlgMeasureInRange(HWND hCtl);
// Writes a value into the control as it stands.
void DlgMeasureSetValue(HWND hCtl, LONG lValue);
// When the control's value lies outside its range: shows message 4716 (the field's name from
// string uNameId, the minimum and the maximum), clamps the value, gives the control the focus
// back (when fFocus) and answers 1. Answers 0 for a valid value.
int DlgValidateRangeEdit(HWND hCtl, UINT uNameId, BOOL fFocus);
