// measureseams.h: stand-in for the dialogs' formatting of a measure in a display unit.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// The display units of a measure: the inch mark, i, cm, mm, p, w.
inline constexpr int kDlgUnitCount = 6;
// The suffix of a unit ("\"", "i", "cm", "mm", "p", "w"); the inch mark for a unit out of range.
[[nodiscard]] const char* DlgUnitSuffix(int nUnit);

// SEAM: lValue (1/1200 inch) in display unit nUnit with its suffix: two decimals for inches and
// centimetres, one for millimetres and points, whole 1200ths ("1.00\"", "2.54cm", "72.0p",
// "1200w"). The dialog routines will format by the user's locale and the unit's precision
// setting.
[[nodiscard]] std::string DlgFormatMeasure(LONG lValue, int nUnit);
