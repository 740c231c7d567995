// palettes.h: the contents of the property bar's drop-down palettes: the picture grids, the
// labelled lists and the builders that fill a palette from the document's state.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wres/respicture.h"
#include "platform/win/wintypes.h"

#include <vector>

struct BARINFO;
struct BARNOTIFY;

// The transparent colour of the palettes' pictures, and the more-button's usual text.
inline constexpr COLORREF kBarPaletteTransparent = 0xC0C0C0;
inline constexpr UINT kBarTextMore = 5499;

// Face pictures of palette buttons are their commands' own pictures, the ones the buttons show.
[[nodiscard]] constexpr UINT BarFacePicture(WORD wCommand)
{
    return kResButtonPictureBase - wCommand;
}

// One row of the picture-grid palettes: a single picture cut into columns x rows cells.
struct BARGRIDPALETTE {
    WORD wFirst, wLast;          // the commands the row covers
    WORD wPicture;
    BYTE cxCell, cyCell;
    BYTE cColumns, cRows;
    WORD wFace;                  // 0 none, kBarFaceOwn the button's own, else a bitmap number
    WORD wMore;                  // more-button text, 0 none
    BYTE nMode;                  // drawing mode sent after the grid, 0 none
    bool fFaceFirst;             // the face goes before everything else
};
inline constexpr WORD kBarFaceOwn = 1;
// The row of a command, or null.
[[nodiscard]] const BARGRIDPALETTE* BarGridPaletteOf(WORD wCommand);

// Whether the palette button's face is a toggle: pressed in it starts something (underlining,
// zoom dragging, a list, drawing a shape), pressed out it ends or turns it back.
[[nodiscard]] bool BarPaletteFaceToggles(WORD wCommand);

// Fills the palette window of the notification's control (BARN_PALETTECREATE) by its command:
// 1 when it built the palette itself, 0 when a builder built it or the command has no palette.
LRESULT BarFillPalette(const BARNOTIFY* pNotify, BARINFO* pBar);

// The builders; with fFirst they also send the transparent colour and the face picture.
void BarFillZoomPalette(HWND hPalette, BOOL fFirst);
void BarFillColumnsPalette(HWND hPalette, BOOL fFirst);
void BarFillSpacingPalette(HWND hPalette, BOOL fFirst);
void BarFillJustifyPalette(HWND hPalette, BOOL fFirst, WORD wCommand);
void BarFillDropCapPalette(HWND hPalette, BOOL fFirst, WORD wCommand);
void BarFillTabTypePalette(HWND hPalette, BOOL fFirst);
// On a link: edit (outside a table) and delete; elsewhere: create; always the link options.
void BarFillHypertextPalette(HWND hPalette, BOOL fFirst);
// The page-number palette: the bar texts of the five number displays (each at most
// kBarPageNumberTextMax characters; a display without one gets no entry), their commands as
// item data; with fFirst also the transparent colour and the face of PageNumberingDlg.
inline constexpr int kBarPageNumberTextMax = 50;
void BarFillPageNumberPalette(HWND hPalette, BOOL fFirst);
void BarFillBookmarkPalette(HWND hPalette, BOOL fFirst);
void BarFillCharactersPalette(HWND hPalette, BOOL fFirst, WORD wCommand);
// The stored return (fReturn) or mailing addresses of the envelope settings, at most ten, each
// cut at its first line, tab or paragraph code and to kBarAddressChars characters, with its
// terminator; addresses of one character or less are left out.
inline constexpr size_t kBarAddressChars = 255;
[[nodiscard]] std::vector<std::vector<WCHAR16>> BarReadEnvelopeAddresses(BOOL fReturn);
void BarFillEnvelopeAddressPalette(HWND hPalette, BOOL fFirst, WORD wCommand);
// The envelope-size palette: the printer's forms (at most 31) as "name  short x long" in the
// display unit, then the page setup; the form numbers go into g_barEnvelopeForms.
void BarFillEnvelopeSizePalette(HWND hPalette, BOOL fFirst);
// Always sets the face of the current choice (0 to 7); adds the eight entries only with fEntries.
void BarFillUnderlinePalette(HWND hPalette, int nChoice, BOOL fEntries);
// The rotation palette's entries (also after its more-button).
void BarFillRotatePalette(HWND hPalette);

// Remembered between openings.
extern int g_barRotatePosition;       // -2 initially
extern int g_barRotateCustomAngle;    // whole degrees; above 360 or -23: none
inline constexpr int kBarRotateAngleUnset = -23;
extern int g_barUnderlinePosition;
// The recently used characters of the characters palette.
inline constexpr int kBarRecentChars = 16;
extern WORD g_barRecentChars[kBarRecentChars];

// A character chosen in a characters palette or dialog (the document window's registered
// character message): it goes to the front of every shown bar's recent-characters palette, and
// the first such palette's entries become the recent characters.
void BarAddTypedCharacter(WORD wChar);

// The decimal text of a 16.16 spacing (whole part, the separator, two decimals without
// trailing zeros): 1.25 is "1.25", 3.0 is "3".
void BarFormatFixedDecimal(DWORD dwFixed, char chSeparator, char* pszOut, size_t cchOut);

// Cell iCell of a query's answer, read as a whole number; false when the query answers fewer
// cells (the value is then left as it was).
[[nodiscard]] bool BarQueryCell(WORD wQuery, int iCell, LONG* plValue);
