// measuretext.h: the text of a length in one of the six display units, as dialogs, readouts and
// status boxes show it.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// Writes the length lValue (1/1200 inch) in the display unit nUnit: 0 inches with the inch mark,
// 1 inches with "i" (3 decimals each), 2 "cm" (2 decimals), 3 "mm" (1), 4 points "p" (1), 5
// document units "w" (1), rounded half away from zero, trailing zeros cut (and the separator with
// them), the unit's letters right after the number. The separator is the locale's decimal point.
// A unit outside 0 to 5 counts as 0. Writes at most cchOut bytes with the terminator (nothing when
// cchOut is 0); a text that does not fit is cut.
void DlgFormatMeasure(LONG lValue, char* pszOut, size_t cchOut, int nUnit);
