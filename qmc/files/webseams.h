// webseams.h: a document window's internet settings, and what the web view asks of the web
// layer (its background image and state) until that layer lands.
#pragma once

#include "files/websettings.h"
#include "platform/win/wintypes.h"

#include <string>


// The current document window's internet settings. With nCreate 1 a window without them gets
// them (FilInitWebSettings; out of memory records error class 4, code 256 and answers null);
// with 0 a window without them answers null. Null without a current document window.
[[nodiscard]] CWebDocSettings* WebGetDocInternetSettings(int nCreate);
struct DOCWNDINFO;
// Frees the window's internet settings with the last publish run's list (its temporary files
// go with it); the window keeps none afterwards.
void WebFreeDocInternetSettings(DOCWNDINFO* pInfo);
// SEAM: loads the named image (an empty name: none) as the page's background bitmap and keeps
// its size with the background colour. The stand-in records the call (1 for a name, 0 for none)
// and keeps the name and colour.
void WebLoadBackgroundImage(CWebDocSettings* pSettings, LPCSTR pszName, COLORREF rgbBackground);
// Resets the current document window's web state when its web view ends: the page's loaded
// background is dropped and the window's applets are removed.
void WebResetDocState(DOCWNDINFO* pInfo);
// The current document's base address: the folder of its window's file as a "file:" address.
// FALSE, and an empty text, for a window without a file.
BOOL WebGetDocBaseFolder(std::string* pstrOut);

