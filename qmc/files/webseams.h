// webseams.h: a document window's internet settings as the web page view's background reads
// them, until the web settings of the file layer land.
#pragma once

#include "files/websettings.h"
#include "platform/win/wintypes.h"


// SEAM: the current document window's internet settings, or null when the window has none (or
// there is no current document window). The web layer makes the object with FilInitWebSettings
// when nCreate is 1 and the window owns it; the stand-in records the call and answers the
// window record's object as it is.
[[nodiscard]] CWebDocSettings* WebGetDocInternetSettings(int nCreate);
// SEAM: loads the named image (an empty name: none) as the page's background bitmap and keeps
// its size with the background colour. The stand-in records the call (1 for a name, 0 for none)
// and keeps the name and colour.
void WebLoadBackgroundImage(CWebDocSettings* pSettings, LPCSTR pszName, COLORREF rgbBackground);
struct DOCWNDINFO;
// SEAM: resets the window's web state when its web view ends; the file layer drops the page's
// loaded background and the web form state. The stand-in records the call.
void WebResetDocState(DOCWNDINFO* pInfo);

// What the upload stand-in answers; tests set it.
extern BOOL g_fWebSeamUploading;
// SEAM: whether a web upload (publishing to a server) is in progress; the file layer will keep
// the flag while its upload runs. The stand-in answers g_fWebSeamUploading.
[[nodiscard]] BOOL WebUploadInProgress();
