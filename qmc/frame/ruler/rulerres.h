// rulerres.h: what all ruler windows draw with, made once for the program: texts, brushes, pens,
// band colours, marker and tab pictures, the numbers font's row and the work record.
#pragma once

#include "platform/win/wintypes.h"
#include "platform/win/winuser.h"

// The ruler's own texts 4622 to 4640 and the button's tip.
inline constexpr UINT kRulerTextFirst = 4622;
inline constexpr int kRulerTextCount = 19;
inline constexpr UINT kRulerButtonTip = 5654;
// The two tab prefixes keep 20 characters, every other text 60.
inline constexpr int kRulerTextShort = 20;
inline constexpr int kRulerTextLong = 60;
inline constexpr int kRulerWorkRecordSize = 346;

// Picture resources of the markers and tabs.
enum : UINT {
    kBmpLeftMargin = 7355,
    kBmpRightMargin = 7356,
    kBmpColumnEdge = 7357,
    kBmpFirstLine = 7361,
    kBmpTabCentre = 7362,
    kBmpTabDecimal = 7363,
    kBmpTabLeft = 7364,
    kBmpTabRight = 7365,
    kBmpTabCentreDot = 7366,
    kBmpTabDecimalDot = 7367,
    kBmpTabLeftDot = 7368,
    kBmpTabRightDot = 7369,
    kBmpLeftIndent = 7378,
    kBmpRightIndent = 7379,
    kBmpGapSign = 7408,
    kBmpTableLeftIndent = 7420,
    kBmpTableRightIndent = 7421,
};

struct FRMRULERRES {
    char aszTexts[kRulerTextCount][kRulerTextLong];
    BOOL fTextsLoaded;
    HBRUSH hbrFace, hbrFace2, hbrHighlight, hbrHighlightText, hbrMenu, hbrMenuText;
    HBRUSH hbrWindowFrame, hbrWindowText, hbrBtnHighlight, hbrBtnShadow, hbrBtnText;
    HBRUSH hbrBand;        // solid, in crBand: the ticks and the tab pictures
    HBRUSH hbrNull;
    HBRUSH hbrShadow;      // the shaded part of the tab row left of the lowest tab
    HPEN hpenGuide;        // one pixel, dotted, black: the guide lines
    HPEN hpenFrame;        // window frame colour
    COLORREF crBand;       // the band colour
    COLORREF crBandFill;   // the fill when no grey qualifies as a band colour
    COLORREF crBandText;   // text on the band, differing from the button face
    HBITMAP hbmMarkers[17];   // indexed by FrmRulerBitmapSlot
    BYTE* pWork;           // the zeroed work record, made last
    HANDLE hWorkHeap;      // the engine heap it came from: gone with that heap
    int nTextHeight;       // the numbers font's text height
    int nRowHeight;        // the text row height
    BOOL fMade;            // everything above exists
    int cyScale;           // the margin scale's height: markers, the numbers' row, the tick base
    int cyTabRow;          // the tab row's height
};
extern FRMRULERRES g_frmRulerRes;

// Makes every shared resource once (the font set-up calls it with the text height); answers 1
// when all exist, 0 after releasing what was made when one cannot be made.
BOOL FrmRulerSetupParts(int nTextHeight);
// Deletes and makes the resources again (system colours or settings changed).
BOOL FrmRulerRebuildResources();
// Releases every shared resource.
void FrmRulerFreeResources();
// The measure that spaces the text row below the numbers.
[[nodiscard]] int FrmRulerMeasure();
// Stores the ruler's text row height.
void FrmRulerSetRowHeight(int nHeight);
// Copies text uId of the language resource library into pszOut (cchOut bytes with the
// terminator, cut when longer); FALSE, with pszOut empty, when the text cannot be loaded.
BOOL FrmRulerLoadText(UINT uId, LPSTR pszOut, int cchOut);
// A ruler text by its number (4622 to 4640), empty when it is not one.
LPCSTR FrmRulerText(UINT uId);
// The picture of a resource number, null when it is not a ruler picture or not loaded.
HBITMAP FrmRulerBitmap(UINT uId);
// A picture's size; 0 x 0 for null.
SIZE FrmBitmapSize(HBITMAP hbm);
// Raster operations of the pictures: a marker takes the brush where it is white and leaves the
// destination where it is black; a tab takes the brush where it is black.
inline constexpr DWORD kRopMaskedMarker = 0x00E20746;
inline constexpr DWORD kRopTabPicture = 0x00B8074A;
// Copies the whole picture at (x, y) with the raster operation (the table indent pictures their
// own height lower); 0 when no memory context can be made.
BOOL FrmBlitRulerBitmap(HDC hdc, HBITMAP hbm, int x, int y, DWORD dwRop);
// Draws the picture's white pixels in the system colour, its black pixels left transparent.
BOOL FrmDrawMaskedBitmap(HDC hdc, HBITMAP hbm, int x, int y, int nSysColour);
// A ruler window's paint into a memory bitmap of its client size, copied to the window at the
// end; straight into the window when no bitmap can be made.
struct FRMRULERBUFFER {
    HWND hWnd;
    HDC hdcGiven;          // the caller's context, or null: the paint context is fetched
    PAINTSTRUCT ps;
    HDC hdcWnd;
    HDC hdc;               // where to draw
    HBITMAP hbm;
    HGDIOBJ hOldBitmap;
    RECT rc;               // the client area
};
// Starts the paint, fills the client area with the button face; null when no context exists.
HDC FrmRulerBeginBuffer(HWND hWnd, HDC hdcGiven, FRMRULERBUFFER& buf);
void FrmRulerEndBuffer(FRMRULERBUFFER& buf);
// Chooses the band colour and the text colour on the band from the screen's colours.
void FrmChooseRulerColours(FRMRULERRES& res);
