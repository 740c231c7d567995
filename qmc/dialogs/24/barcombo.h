// barcombo.h: the property bar's font face, size and style combo boxes filled when their list opens.
#pragma once

#include "platform/win/wintypes.h"

struct BARNOTIFY;
struct BARINFO;

// The answer for an inert control.
inline constexpr LRESULT kDlgComboInert = -3;
// The sizes the size box offers, in points.
inline constexpr int kDlgComboSizes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 48, 56, 64, 72};

// A combo box's list is about to drop. The face box is filled with the device's faces, the
// recent faces first, and the face at the cursor selected; the size box with the sizes above
// (once) and the size at the cursor selected when it is one of them; the style box with the
// styles of DlgFillStyleCombo, the style in force selected. kDlgComboInert for an inert control,
// else 1.
LRESULT DlgBarComboOpen(const BARNOTIFY* pNotify, BARINFO* pBar);
