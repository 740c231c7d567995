// webbrowser.cpp: addresses handed to the desktop's browser.
#include "files/webbrowser.h"

#include "core/tokdispatch.h"
#include "platform/win/shellapi.h"

#include <climits>
#include <string>
#include <strings.h>
#include <sys/stat.h>

PFNWEBOPENER g_pfnWebOpener = WebOpenWithDesktop;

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
    if (realpath(psz, szReal) == nullptr)
        return {};
    struct stat st {};
    if (stat(szReal, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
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
