// displaysettings.h: the "Display" and "Color Printing Palette" settings record, which start-up's
// readers fill (core/settingreaders.h), and the screen's metrics start-up measures: the page
// display, the window and the commands read them.
#pragma once

#include "platform/win/wintypes.h"

// "Color Printing Palette" and "Display".
inline constexpr int kAppSymbolCount = 9;
struct APPDISPLAYSETTINGS {
    WORD wColorDisplayModel;
    WORD wDefaultView = 1;           // 2: two pages
    DWORD fTableGridlines;
    DWORD fTableFormulaIndicators = 1;
    DWORD fGraphics = 1;
    DWORD fWindowsSystemColors = 1;
    DWORD fShowMarginIcons = 1;
    DWORD fShowHiddenText;
    DWORD fRealVizidar = 1;
    DWORD dwDragLimit = 8000000;
    DWORD fQuickSpots = 1;
    BYTE bShadowActiveIn = 1;        // 0 text, 1 white space, 2 both
    BYTE bShadowMode;                // kAppShadowIn* bits made from bShadowActiveIn
    DWORD dwShadowColor = 0x3F3F3F;
    BYTE bShadowSnap = 2;
    BYTE bShadowShape;
    DWORD fVerticalScrollBar = 1;
    WORD wHorizontalScrollBar = 1;
    WORD wStatusBarDisplay;
    WORD wMergeCodes = 1;
    WORD wZoomType;
    WORD wZoomPercent = 100;
    DWORD fShowSymbols;
    DWORD afSymbols[kAppSymbolCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};   // "Space" to "Flush Right"
    DWORD dwGuidelineFlags = 0x1F;   // kAppGuide* bits
    WORD wBrowseByPage;
    DWORD fSuppressFacingPages;      // the two-page default view is not applied to opened files
};
enum : BYTE {
    kAppShadowInText = 0x1,
    kAppShadowInSpace = 0x2,
};
enum : DWORD {
    kAppGuideTable = 0x01,
    kAppGuideMargin = 0x02,
    kAppGuideColumn = 0x04,
    kAppGuideHeaderFooter = 0x08,
    kAppGuideDrag = 0x10,
};
// The guideline values under "Display", one per bit, in the order the Guidelines command takes
// its parameters.
struct APPGUIDEVALUE {
    const char* pszName;
    DWORD dwBit;
};
inline constexpr APPGUIDEVALUE kAppGuideValues[] = {{"Show Table Guidelines", kAppGuideTable},
                                                    {"Show Margin Guidelines", kAppGuideMargin},
                                                    {"Show Column Guidelines", kAppGuideColumn},
                                                    {"Show Header/Footer Guidelines", kAppGuideHeaderFooter},
                                                    {"Enable Guidelines Drag", kAppGuideDrag}};
extern APPDISPLAYSETTINGS g_appDisplaySettings;

// The display's metrics that drawing reads (set by AppInitDisplay).
struct APPDISPLAYMETRICS {
    int nPpiX;                 // device pixels per inch
    int nPpiY;
    int nUnitsPerPixelX;       // document units (1/1200 inch) per pixel: (ppi / 2 + 1200) / ppi
    int nUnitsPerPixelY;
    int nSixthInch;            // a sixth of the vertical pixels per inch
    int nThirdInch;            // twice that
    HBRUSH hbrWindow;          // the window background
};
extern APPDISPLAYMETRICS g_appDisplayMetrics;
