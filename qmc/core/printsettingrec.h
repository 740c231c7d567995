// printsettingrec.h: the "Print" settings' record (g_appPrintSettings): the redline method and
// character, the relative font sizes and the reformat flag, which start-up's settings reader
// fills and the commands' setting writers and the print code read.
#pragma once

#include "platform/win/wintypes.h"

// "Print": the redline method and character, the six relative font sizes (percent of the base
// size, kept within 1 to 999) and the reformat flag; nothing is written back.
inline constexpr int kAppPrintSizes = 6;
struct APPPRINTSETTINGS {
    WORD wRedlineMethod;
    WORD wRedlineCharacter = '|';
    WORD awSizes[kAppPrintSizes] = {60, 80, 120, 150, 200, 60};   // Fine to Super/Subscript
    DWORD fReformatForPrinter = 1;
};
extern APPPRINTSETTINGS g_appPrintSettings;
