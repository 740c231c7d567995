// webseams.cpp: a document window's internet settings, and stand-ins of the web view's state.
#include "files/webseams.h"

#include "engine/seamlog.h"
#include "files/apphooks.h"
#include "files/createdfiles.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

#include <new>

namespace {

// The out-of-memory error of an object that cannot be made.
constexpr int kWebSettingsErrClass = 4;
constexpr int kWebSettingsErrNoMemory = 256;

}  // namespace

CWebDocSettings* WebGetDocInternetSettings(int nCreate)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->internetSettings == nullptr && nCreate == 1) {
        auto* pSettings = new (std::nothrow) CWebDocSettings;
        if (pSettings == nullptr) {
            if (g_filAppHooks.pfnReportError != nullptr)
                g_filAppHooks.pfnReportError(kWebSettingsErrClass, kWebSettingsErrNoMemory, 0, nullptr);
            return nullptr;
        }
        FilInitWebSettings(pSettings, pInfo);
        pInfo->internetSettings = pSettings;
    }
    return pInfo->internetSettings;
}

void WebFreeDocInternetSettings(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->internetSettings == nullptr)
        return;
    delete pInfo->internetSettings->createdFiles;
    delete pInfo->internetSettings;
    pInfo->internetSettings = nullptr;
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

