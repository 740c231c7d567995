// scratchdc.h: the scratch memory contexts that bitmap cells are drawn through, made once at
// start-up, and the two-colour display flag.
#pragma once

#include "platform/win/wintypes.h"

// The largest cell the scratch bitmaps hold is one pixel less than their size each way.
inline constexpr int kAppScratchCx = 87;
inline constexpr int kAppScratchCy = 35;

// Three memory contexts compatible with the screen, each with its scratch bitmap selected (source
// and work in colour, mask monochrome), and a pattern brush of the grey stock brush's colour.
// All null until AppCreateScratchDCs made them.
struct APPSCRATCHDCS {
    HDC hdcSource;
    HDC hdcWork;
    HDC hdcMask;
    HBITMAP hbmSource;          // the scratch bitmaps, selected in their contexts
    HBITMAP hbmWork;
    HBITMAP hbmMask;
    HGDIOBJ hbmSourceOld;       // what the contexts held when they were made
    HGDIOBJ hbmWorkOld;
    HGDIOBJ hbmMaskOld;
    HBRUSH hbrGrey;             // pattern brush of an 8 x 8 bitmap filled with the grey brush
};
extern APPSCRATCHDCS g_appScratch;

// Set at start-up when the screen has two colours (GetDeviceCaps NUMCOLORS is 2).
extern BOOL g_fAppTwoColourDisplay;

// Makes the scratch contexts, bitmaps and brush once (nothing when they exist) and sets the
// two-colour display flag. FALSE when any of them cannot be made (nothing is then kept).
BOOL AppCreateScratchDCs();
// Deletes the scratch contexts, bitmaps and brush (at exit, and between tests).
void AppFreeScratchDCs();
