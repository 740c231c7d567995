// webseams.cpp: a document window's internet settings, and stand-ins of the web view's state.
#include "files/webseams.h"

#include "commands/apphooks.h"
#include "display/screen/screenctx.h"
#include "files/apphooks.h"
#include "files/createdfiles.h"
#include "files/webaddress.h"
#include "frame/docwndinfo.h"

#include <new>

namespace {

// The out-of-memory error of an object that cannot be made.
constexpr int kWebSettingsErrClass = 4;
constexpr int kWebSettingsErrNoMemory = 256;

}  // namespace

// The settings are made lazily and hang on the window's record, so later calls for the same window
// get the same object, which the window owns until WebFreeDocInternetSettings.
CWebDocSettings* WebGetDocInternetSettings(int nCreate)
{
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (pInfo == nullptr)
        return nullptr;
    // Only the exact value 1 creates; another non-zero nCreate acts like 0 and answers whatever
    // the window has, perhaps null.
    if (pInfo->internetSettings == nullptr && nCreate == 1) {
        auto* pSettings = new (std::nothrow) CWebDocSettings;
        if (pSettings == nullptr) {
            if (g_filAppHooks.pfnReportError != nullptr)
                g_filAppHooks.pfnReportError(kWebSettingsErrClass, kWebSettingsErrNoMemory, 0, nullptr);
            return nullptr;
        }
        // Filled before it is attached, so the window's record never points at settings still
        // holding bare defaults.
        FilInitWebSettings(pSettings, pInfo);
        pInfo->internetSettings = pSettings;
    }
    return pInfo->internetSettings;
}

void WebFreeDocInternetSettings(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->internetSettings == nullptr)
        return;
    // The settings hold the list as a raw pointer and have no destructor that deletes it, so it
    // must go first, while the pointer can still be read.
    delete pInfo->internetSettings->createdFiles;
    delete pInfo->internetSettings;
    pInfo->internetSettings = nullptr;
}

void WebLoadBackgroundImage(CWebDocSettings* pSettings, LPCSTR pszName, COLORREF rgbBackground)
{
    if (pSettings == nullptr)
        return;
    // The display tiles the bitmap it is handed; the settings keep owning it.
    if (pSettings->Load(pszName, rgbBackground) != 0) {
        g_dspScreenSettings.hPageBackground = pSettings->m_hBitmap;
        // Handle and flag change together, here and below: a failed load clears both, so the
        // display drops the previous page's bitmap.
        g_dspScreenSettings.fPageBackground = TRUE;
    } else if (g_dspScreenSettings.hPageBackground != nullptr) {
        g_dspScreenSettings.hPageBackground = nullptr;
        g_dspScreenSettings.fPageBackground = FALSE;
    }
}

BOOL WebGetDocBaseFolder(std::string* pstrOut)
{
    // Cleared before the checks, so each FALSE return leaves an empty text and not the caller's
    // old one.
    pstrOut->clear();
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (pInfo == nullptr || pInfo->fileName.IsEmpty())
        return FALSE;
    const std::string strFolder = WebSplitPath(static_cast<LPCTSTR>(pInfo->fileName)).strFolder;
    if (strFolder.empty())
        return FALSE;
    *pstrOut = WebFileUrl(strFolder);
    return TRUE;
}

