// selection.h: the length of the current selection.
#pragma once

#include "platform/win/wintypes.h"

// 0 without a selection (g_eng.doc.wSelection 0); else the distance in bytes between the
// insertion-point marker and the anchor marker (0 when either is not placed in the current text).
[[nodiscard]] DWORD VwGetSelectionLength();
