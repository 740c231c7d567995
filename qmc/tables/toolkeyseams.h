// toolkeyseams.h: the table tools' words that the document window's Shift and Alt keys read,
// until the table tools are built.
#pragma once

#include "platform/win/wintypes.h"

// The join tool.
inline constexpr WORD kTblToolJoin = 2;

// What the stand-ins answer; tests set them.
struct TBLTOOLKEYSEAMS {
    WORD wActive;              // the tool value in effect (Shift changes it)
    WORD wSelected;            // the table tools selected, 0 none
};
extern TBLTOOLKEYSEAMS g_tblToolKeySeams;

// SEAM: the active tool value.
[[nodiscard]] WORD TblActiveTool();
// SEAM: the selected table tools.
[[nodiscard]] WORD TblSelectedTools();
