// webseams.cpp: stand-ins of a document window's internet settings.
#include "files/webseams.h"

#include "engine/seamlog.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

// SEAM: see webseams.h.
CWebDocSettings* WebGetDocInternetSettings(int nCreate)
{
    EngSeamRecord("WebGetDocInternetSettings", nCreate);
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->internetSettings : nullptr;
}

// SEAM: see webseams.h.
void WebResetDocState(DOCWNDINFO* /*pInfo*/)
{
    EngSeamRecord("WebResetDocState");
}

// SEAM: see webseams.h.
void WebLoadBackgroundImage(CWebDocSettings* pSettings, LPCSTR pszName, COLORREF rgbBackground)
{
    const bool bNamed = pszName != nullptr && pszName[0] != '\0';
    EngSeamRecord("WebLoadBackgroundImage", bNamed ? 1 : 0);
    if (pSettings == nullptr)
        return;
    pSettings->m_strImageName = bNamed ? pszName : "";
    pSettings->m_rgbBackground = rgbBackground;
}

BOOL g_fWebSeamUploading = FALSE;

BOOL WebUploadInProgress()
{
    return g_fWebSeamUploading;
}
