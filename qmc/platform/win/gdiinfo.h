// gdiinfo.h: information contexts: device contexts that describe a device (a printer's
// resolution and page) to GetDeviceCaps and draw nothing.
#pragma once

#include "platform/win/wingdi.h"

// An information context of a device at nDpiX x nDpiY dots per inch whose page is cxPage x
// cyPage device pixels; DeleteDC frees it. Null (ERROR_INVALID_PARAMETER) for a resolution
// below 1 or a negative page.
[[nodiscard]] HDC GdiCreateInfoContext(int nDpiX, int nDpiY, int cxPage, int cyPage);
