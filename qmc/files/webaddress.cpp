// webaddress.cpp: the address test and the published files' extension table.
#include "files/webaddress.h"

#include <cstring>
#include <strings.h>

namespace {

struct WEBEXTENSION {
    const char* pszExtension;
    int nKind;
};
constexpr WEBEXTENSION kWebExtensions[] = {
    {"htm", 1}, {"html", 1}, {"gif", 2}, {"jpg", 3}, {"wav", 4}, {"mid", 5}, {"bk!", 6},
};

// Tested in this order, as prefixes without regard to case.
constexpr const char* kWebSchemes[] = {
    "ftp://", "file://", "gopher://", "http://", "mailto:", "news:", "telnet:", "wais:",
};

}  // namespace

const char* WebFindExtension(const char* pszName)
{
    if (pszName == nullptr)
        return nullptr;
    for (const char* p = pszName + std::strlen(pszName); p > pszName;) {
        --p;
        if (*p == '/' || *p == '\\')
            return nullptr;
        if (*p == '.')
            return p == pszName ? nullptr : p;
    }
    return nullptr;
}

int WebKindFromExtension(const char* pszName)
{
    const char* pDot = WebFindExtension(pszName);
    if (pDot == nullptr)
        return 0;
    for (const WEBEXTENSION& e : kWebExtensions)
        if (strcasecmp(pDot + 1, e.pszExtension) == 0)
            return e.nKind;
    return 0;
}

int WebIsAddress(const char* pszText)
{
    if (pszText == nullptr)
        return 0;
    for (const char* pszScheme : kWebSchemes)
        if (strncasecmp(pszText, pszScheme, std::strlen(pszScheme)) == 0)
            return 1;
    if (std::strstr(pszText, "//") != nullptr)   // "://" contains it
        return 1;
    if (std::strstr(pszText, "::ODMA") != nullptr)
        return 0;
    int nDots = 0;
    for (const char* p = pszText; *p != 0; ++p) {
        if (*p == ':' && p - pszText != 1)
            return 1;
        if (*p == '.')
            ++nDots;
    }
    if (nDots > 1)
        return 1;
    return WebKindFromExtension(pszText) != 0 ? 1 : 0;
}
