// webbrowser.cpp: addresses handed to the desktop's browser.
#include "files/webbrowser.h"

#include "core/tokdispatch.h"

#include <climits>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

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
    const char* pszDisplay = getenv("DISPLAY");
    const char* pszWayland = getenv("WAYLAND_DISPLAY");
    if ((pszDisplay == nullptr || *pszDisplay == '\0') && (pszWayland == nullptr || *pszWayland == '\0'))
        return;
    char szOpener[] = "xdg-open";
    std::string address = pszAddress;
    char* argv[] = {szOpener, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, szOpener, nullptr, nullptr, argv, environ) != 0)
        return;
    // The opener hands the address on and ends; it is reaped without holding the caller up.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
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
