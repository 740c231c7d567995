// webinit.cpp: the construction of a document window's internet settings from the window record.
#include "files/websettings.h"

#include "core/regkey.h"
#include "frame/docwndinfo.h"

// Resets a document window's internet settings to their defaults, then overlays the stored show
// flag and the view mode, zoom and file format from the window record. A null record leaves those
// three at their defaults.
void FilInitWebSettings(CWebDocSettings* pSettings, const DOCWNDINFO* pInfo)
{
    if (pSettings == nullptr)
        return;
    *pSettings = CWebDocSettings{};
    if (CSysRegKey::KeyExists(kFilInternetKey, KEY_READ) == ERROR_SUCCESS) {
        CSysRegKey key(kFilInternetKey, KEY_READ);
        DWORD dwShow = 0;
        DWORD cb = sizeof dwShow;
        DWORD dwType = 0;
        // A missing value, or one of another type or size, leaves the default in place.
        if (key.IsOpen() &&
            key.QueryValue(kFilInternetShowValue, &dwType, nullptr, reinterpret_cast<BYTE*>(&dwShow), &cb, TRUE) ==
                ERROR_SUCCESS &&
            dwType == REG_DWORD && cb == sizeof dwShow)
            pSettings->m_fShow = dwShow != 0 ? TRUE : FALSE;
    }
    if (pInfo != nullptr) {
        pSettings->m_bDisplayMode = BYTE(pInfo->viewMode);
        pSettings->m_wZoomPercent = pInfo->zoomPercent;
        pSettings->m_wPageWord = pInfo->fileFormat;
    }
}
