// webbrowser.cpp: addresses handed to the desktop's browser.
#include "files/webbrowser.h"

#include "core/appservices.h"
#include "core/errreport.h"
#include "core/settings.h"
#include "core/tokdispatch.h"
#include "dialogs/25/hyperlinkdlgseams.h"
#include "files/dlglaunch.h"
#include "files/webaddress.h"
#include "platform/win/codepage.h"
#include "platform/win/library.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"

#include <climits>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

// Hands addresses to an opener held in a replaceable function pointer and keeps the single binding
// of the web-browse library. A launch passes its checks in order: empty text, control characters,
// the four URL schemes, then a local file, and the first that applies decides the answer. The
// library's handle in the shared binding tells whether it is loaded; loading fills the binding and
// freeing clears it. An address chosen by the user goes the other way, into the open hyperlink
// dialog's fields.
PFNWEBOPENER g_pfnWebOpener = WebOpenWithDesktop;
WEBBROWSELIB g_webBrowseLib{};

namespace {

bool HasScheme(const char* psz, const char* pszScheme)
{
    return strncasecmp(psz, pszScheme, std::char_traits<char>::length(pszScheme)) == 0;
}

bool HasControlChars(const char* psz)
{
    for (; *psz != '\0'; ++psz)
        if (static_cast<unsigned char>(*psz) < 0x20 || *psz == 0x7F)
            return true;
    return false;
}

// The absolute path of an existing regular file that nobody may execute; empty otherwise.
std::string PlainLocalFile(const char* psz)
{
    char szReal[PATH_MAX];
    // Links and relative parts are resolved first, so the type and mode tested below belong to the
    // file whose path is returned.
    if (realpath(psz, szReal) == nullptr)
        return {};
    struct stat st {};
    if (stat(szReal, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // One execute bit of the three is enough to refuse: mode 0644 passes, 0744 does not.
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return {};
    return szReal;
}

}  // namespace

void WebOpenWithDesktop(const char* pszAddress)
{
    (void)PlatOpenUrl(pszAddress);
}

int WebLaunchBrowser(const char* pszAddress)
{
    if (pszAddress == nullptr || *pszAddress == '\0')
        return 0;
    // Stands before the scheme test so that it covers URLs and file names alike.
    if (HasControlChars(pszAddress))
        return kTokBadParam;
    if (HasScheme(pszAddress, "http://") || HasScheme(pszAddress, "https://") || HasScheme(pszAddress, "mailto:")
        || HasScheme(pszAddress, "file://")) {
        g_pfnWebOpener(pszAddress);
        return 0;
    }
    const std::string path = PlainLocalFile(pszAddress);
    if (path.empty())
        return kTokBadParam;
    g_pfnWebOpener(path.c_str());
    return 0;
}

namespace {

// A bound entry point as the type the library gives it.
template <class PFN>
PFN BrowseFunction(FARPROC pfn)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void*>(pfn));
}

}  // namespace

std::string WebBrowseLibraryName()
{
    return std::string("brsweb") + g_szAppLanguage + ".dll";
}

int WebLoadBrowseLibrary()
{
    WEBBROWSELIB& lib = g_webBrowseLib;
    // A failed load leaves the handle null, so the next call tries again.
    if (lib.hModule != nullptr)
        return 1;
    lib = WEBBROWSELIB{};
    const std::string strName = WebBrowseLibraryName();
    lib.hModule = AppLoadLibraryReporting(strName.c_str(), /*fReport=*/TRUE);
    if (lib.hModule == nullptr)
        return 0;
    lib.pfnBrowseWeb = BrowseFunction<PFNBROWSEWEB>(GetProcAddress(lib.hModule, "BrowseWeb"));
    lib.pfnBrowseWebForURL = BrowseFunction<PFNBROWSEWEBFORURL>(GetProcAddress(lib.hModule, "BrowseWebForURL"));
    lib.pfnBrowseWebCancel = BrowseFunction<PFNBROWSEWEBCANCEL>(GetProcAddress(lib.hModule, "BrowseWebCancel"));
    lib.pfnBrowseWebAvailable =
        BrowseFunction<PFNBROWSEWEBAVAILABLE>(GetProcAddress(lib.hModule, "BrowseWebAvailable"));
    return 1;
}

void WebFreeBrowseLibrary()
{
    if (g_webBrowseLib.hModule != nullptr)
        (void)FreeLibrary(g_webBrowseLib.hModule);
    // Clearing the whole binding leaves no pointer into the freed library and lets a later load
    // start afresh.
    g_webBrowseLib = WEBBROWSELIB{};
}

void WebBrowseChosen(const char* pszAddress)
{
    // The bookmark box's own message that takes a 16-bit text as its new entry.
    constexpr UINT kComboAddWideString = 0x788;
    constexpr size_t kMaxChosenAddress = 300;
    const HWND hDlg = g_hHyperlinkDlg;
    if (pszAddress == nullptr || hDlg == nullptr || !IsWindow(hDlg))
        return;
    std::string strAddress(pszAddress, strnlen(pszAddress, kMaxChosenAddress));
    std::string strAnchor;
    WebSplitAnchor(strAddress, strAnchor);
    (void)SetDlgItemTextA(hDlg, kHyperlinkDlgAddressCombo, strAddress.c_str());
    const HWND hBookmarks = GetDlgItem(hDlg, kHyperlinkDlgBookmarkCombo);
    if (hBookmarks == nullptr)
        return;
    (void)SendMessageA(hBookmarks, CB_RESETCONTENT, 0, 0);
    // UTF-16 never needs more units than UTF-8 has bytes, so the byte count plus one for the
    // terminator is enough: a two-byte letter gets three units and uses two.
    std::vector<WCHAR> wAnchor(strAnchor.size() + 1, 0);
    (void)MultiByteToWideChar(CP_UTF8, 0, strAnchor.c_str(), -1, wAnchor.data(), int(wAnchor.size()));
    (void)SendMessageA(hBookmarks, kComboAddWideString, 0, reinterpret_cast<LPARAM>(wAnchor.data()));
}

int WebHyperlinkDlgLauncher(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM wParam, LPARAM /*lParam*/)
{
    return FilRunLauncherDialog<CHyperlinkDlg>(wParam);
}
