// wutldib.h: a bitmap file read into memory as a packed device-independent bitmap.
#pragma once

#include "platform/win/wingdi.h"

// Reads the BMP file at pszPath (told by its bytes, whatever its name) into one block: a 40-byte
// header, the colour table, the rows bottom-up. biBitCount is the file's depth (16 bits are read
// as 24) and biClrUsed the entries of its colour table (0 for true colour). NULL when the file
// cannot be read or is not a whole bitmap. The block goes back through WutlFreeDib.
[[nodiscard]] BITMAPINFOHEADER* WutlReadDib(LPCSTR pszPath);
// Frees a block of WutlReadDib; NULL is allowed.
void WutlFreeDib(BITMAPINFOHEADER* pDib);
