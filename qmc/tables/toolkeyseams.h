// toolkeyseams.h: the table tools' words that the document window's Shift and Alt keys and its
// mouse read; the active tool's value is a stand-in until the tools' mouse work is built.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/tooljoin.h"


// What the stand-ins answer; tests set them.
struct TBLTOOLKEYSEAMS {
    WORD wActive;              // the tool value in effect (Shift changes it)
};
extern TBLTOOLKEYSEAMS g_tblToolKeySeams;

// SEAM: the active tool value.
[[nodiscard]] WORD TblActiveTool();
// The table tool byte (tables/ui/xcmds.h names its bits): one tool at a time, bit 0x01 the
// formula bar's point mode.
extern BYTE g_bTblTools;
// The table tools switched on: the tool bits of the table tool byte that the tool commands switch
// (tables/ui/xcmds.*), 0 none.
[[nodiscard]] WORD TblSelectedTools();
