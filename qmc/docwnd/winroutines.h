// winroutines.h: small routines that the window layer and its neighbours share: the device
// colour of an RGB value, the grey pattern brush, combo boxes filled from resource strings, the
// qualifying of a bare file name, the freeing of libraries, the feature preview's window class
// and the closing of the graphics tool window.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr COLORREF kVwPaletteRelative = 0x02000000;
inline constexpr char kVwPreviewClass[] = "QM_FPV_CLASS";

// The colour the current DC shows for an RGB value: black, white and, while the document is
// drawn into another program's DC (g_vw.fForeignDC), every colour come back as given;
// otherwise the nearest colour of the current DC (the memory DC while the drawing view draws
// off screen), made palette-relative when a palette is in use (g_vw.hPalette) and the nearest
// colour differs.
[[nodiscard]] COLORREF VwDeviceColour(BYTE bRed, BYTE bGreen, BYTE bBlue);
// The 50 % grey brush of an 8 x 8 bitmap of rows 0x55 and 0xAA, made once; VwFreePatternBrush
// deletes it at exit. Null when it cannot be made.
[[nodiscard]] HBRUSH VwPatternBrush();
void VwFreePatternBrush();
// PatBlt on the current DC over a document rectangle turned by the view's page angle; nothing
// for an empty rectangle.
void VwPatBltRect(LONG x, LONG y, LONG cx, LONG cy, DWORD dwRop);
// Empties the combo box and adds resource strings uFirst..uLast of the language module, each
// item's data its string number, then selects the first item.
void VwFillComboFromStrings(HWND hCombo, UINT uFirst, UINT uLast);
// Selects the first item whose data is the value; no item carrying it leaves the selection.
void VwComboSelectByData(HWND hCombo, LPARAM lValue);
// The display settings' Document page at its first show (hPage: the page window): check boxes
// 131, 133-136, 138-140, 148 and 149 from the display settings (135 after "Show Hidden Text" is
// refreshed from the current document's view flags), the shadow cursor's radio buttons 330-332
// and snap boxes 333-336 (disabled when it works in text only), colour button 338 with the colour
// turned back from its stored complement, shape picker 340, combo boxes 144 and 146 (units,
// strings 2728-2733) and 157 (browse position, 2734-2736) at their stored values; 136 hidden.
void VwFillDocumentPage(HWND hPage);
// Qualifies a bare file name in place, for a buffer of cbBuffer bytes: a null or empty path, a
// document-management path, one holding the path separator and one holding "http://" stay as
// they are; otherwise the name goes behind the document folder (nFolder 0) or the template folder
// (1), or behind the current directory when that setting is empty. A joined path that would not
// fit the buffer leaves the path unchanged.
void CmdQualifyPath(LPSTR pszPath, size_t cbBuffer, int nFolder);
// Frees a library handle above 32 that is not the program's resource module.
void VwFreeLibrary(HMODULE hLib);
// Registers the feature preview's window class (CS_SAVEBITS | CS_HREDRAW, white brush); TRUE
// when it is registered, also when it already was.
BOOL VwRegisterPreviewClass();
// The window the preview procedure met at WM_NCCREATE last, or null.
[[nodiscard]] HWND VwPreviewWindow();
// Closes the graphics tool window when it is open (GfxCloseToolWindow, through the window's
// hooks record).
void CmdCloseGraphicsToolWindow();
