// seams_d56.h: what the screen's background fill asks of the page picture, and what the table
// rows ask of the selection highlighting, until they land.
#pragma once

#include "platform/win/wingdi.h"

// SEAM: copies the rectangle (x, y, width, height) of the page picture from (xSrc, ySrc) into
// hdcDest with the raster operation; records its call with y and answers 0 (nothing copied: the
// page picture is not made yet).
int DspPagePictureCopy(void* pPicture, HDC hdcDest, LONG x, LONG y, LONG width, LONG height,
                       LONG xSrc, LONG ySrc, DWORD dwRop, BOOL fThroughDib);

// What the selection stand-ins answer; tests set them.
extern const void* g_dspTabularSelectionSeam;   // the tabular selection shown, or null
extern BOOL g_dspCellInRangeSeam;
// SEAM: the record of the tabular selection shown in the current view, or null when none is;
// answers g_dspTabularSelectionSeam. The selection highlighting will keep it.
[[nodiscard]] const void* DspShownTabularSelection();
// SEAM: whether page iPage is the current one and the column and offset lie within the
// selection record's ranges; records its call with the column and answers g_dspCellInRangeSeam.
[[nodiscard]] BOOL DspPositionInCellRange(const void* pRecord, DWORD iPage, UINT uColumn, DWORD dwOffset);
