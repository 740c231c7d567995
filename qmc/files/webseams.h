// webseams.h: a document window's internet settings as the web page view's background reads
// them, until the web settings of the file layer land.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// SEAM: the per-window internet settings; the file layer's object also keeps the page's colours,
// title, base address and meta tags, and the loaded bitmap. The stand-in keeps what the
// background step hands it.
class CWebDocSettings {
public:
    std::string m_strImageName;   // the background image's file name; empty while none is kept
    COLORREF m_rgbBackground = 0; // the page's background colour, given with the image
    LONG m_cxImage = 0;           // the loaded image's size, pixels; 0 while none is loaded
    LONG m_cyImage = 0;
    BYTE m_bDisplayMode = 0;      // the window's view mode kept while the web view is on
    BOOL m_fDisplayModeKept = FALSE;  // m_bDisplayMode holds a kept mode
    WORD m_wPageWord = 6;         // the format code the window goes back to from the web view
};

// SEAM: the current document window's internet settings, or null when the window has none (or
// there is no current document window). The file layer makes the object when nCreate is 1; the
// stand-in records the call and answers the window record's object as it is.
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
