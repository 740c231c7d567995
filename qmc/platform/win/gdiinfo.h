// gdiinfo.h: information contexts: device contexts that describe a device (a printer's
// resolution and page) to GetDeviceCaps and draw nothing.
#pragma once

#include "platform/win/wingdi.h"

// An information context of a device at nDpiX x nDpiY dots per inch whose page is cxPage x
// cyPage device pixels; DeleteDC frees it. Null (ERROR_INVALID_PARAMETER) for a resolution
// below 1 or a negative page.
[[nodiscard]] HDC GdiCreateInfoContext(int nDpiX, int nDpiY, int cxPage, int cyPage);

#include <vector>

// ---- Printer DCs (gdiprint.cpp) ----
// A printer DC's device units are the job's dots (the resolution given to CreateDCA); its
// pages become the pages of a PDF whose page size is the paper's in points.

// Sets the paper of the pages that StartPage begins from now on, in the job's dots (cxDots
// wide, cyDots high: a landscape page is wider than high). FALSE with ERROR_INVALID_PARAMETER
// for a size below one dot or larger than a page can be drawn, and with
// ERROR_INVALID_FUNCTION inside a page.
BOOL GdiSetPrinterPage(HDC hdc, int cxDots, int cyDots);
// Chooses how the pages that StartPage begins from now on reach the PDF: fVector TRUE draws
// them as PDF drawing (text as text with its fonts embedded, figures as filled shapes in the
// job's dots, pictures as images), FALSE as an image of the page at the job's resolution (the
// default). FALSE with ERROR_INVALID_FUNCTION inside a page.
BOOL GdiSetPrinterVector(HDC hdc, BOOL fVector);
// The PDF that a printer DC writing to memory made, once EndDoc has ended its document.
// FALSE for any other DC, or before EndDoc.
BOOL GdiGetPrinterOutput(HDC hdc, std::vector<BYTE>* pBytes);
