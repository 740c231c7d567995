// webaddress.cpp: the address test and the published files' extension table.
#include "files/webaddress.h"

#include <cstring>
#include <strings.h>

namespace {

// Classifies text as an internet address or a local file by ordered textual tests, and does the
// string work around paths, extensions and file URLs. The extension table serves both directions:
// the address tests look up a name's kind in it, and WebSetExtension turns a kind back into an
// extension. The code works on the text alone and does not touch the disk or network, so the
// answers are guesses from spelling, and one text can pass both address tests.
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
    // Scanning from the end makes the first dot met the last one, and a separator met earlier ends
    // the search: "a.b/c" has no extension. Only a dot at the very start of the whole text is
    // refused, so "x/.htm" still answers ".htm".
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
    // Must come before the colon loop, which would take the leading "::" for an address.
    if (std::strstr(pszText, "::ODMA") != nullptr)
        return 0;
    int nDots = 0;
    for (const char* p = pszText; *p != 0; ++p) {
        // A colon at index 1 is passed over as a drive letter's, so "C:\a.txt" goes on to the
        // later tests while "host:80" is an address.
        if (*p == ':' && p - pszText != 1)
            return 1;
        if (*p == '.')
            ++nDots;
    }
    if (nDots > 1)
        return 1;
    return WebKindFromExtension(pszText) != 0 ? 1 : 0;
}

int WebIsFileAddress(const char* pszText)
{
    if (pszText == nullptr)
        return 0;
    if (strncasecmp(pszText, "file://", 7) == 0)
        return 1;
    // The first colon decides alone: "C:\x" has it at index 1 and gives 1, "news:x" at index 4
    // gives 0.
    if (const char* pColon = std::strchr(pszText, ':'); pColon != nullptr)
        return pColon - pszText == 1 ? 1 : 0;   // a drive letter's colon
    if (std::strstr(pszText, "//") != nullptr || WebCountDots(pszText) > 1)
        return 0;
    return WebKindFromExtension(pszText) != 0 ? 1 : 0;
}

int WebIsFtpOrHttp(const char* pszText)
{
    if (pszText == nullptr)
        return 0;
    return strncasecmp(pszText, "ftp://", 6) == 0 || strncasecmp(pszText, "http://", 7) == 0 ? 1 : 0;
}

int WebCountDots(const char* pszText)
{
    int nDots = 0;
    for (const char* p = pszText; p != nullptr && *p != 0; ++p)
        nDots += *p == '.' ? 1 : 0;
    return nDots;
}

void WebSplitAnchor(std::string& strAddress, std::string& strAnchor)
{
    strAnchor.clear();
    // Text not taken for an address keeps its '#', which is a legal character in file names.
    if (WebIsAddress(strAddress.c_str()) == 0)
        return;
    const size_t iHash = strAddress.find('#');
    if (iHash == std::string::npos)
        return;
    strAnchor = strAddress.substr(iHash + 1);
    strAddress.resize(iHash);
}

std::string WebFileUrl(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return std::string(path);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string strUrl = "file://";
    for (const char ch : path) {
        // Unsigned, because a negative char would pass the control-character test and index kHex
        // out of range; bytes from 0x80 up are copied unescaped.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F || ch == ' ' || ch == '#' || ch == '?' || ch == '%') {
            strUrl += '%';
            strUrl += kHex[b >> 4];
            strUrl += kHex[b & 0x0F];
            continue;
        }
        strUrl += ch;
    }
    return strUrl;
}

WEBPATHPARTS WebSplitPath(std::string_view path)
{
    WEBPATHPARTS parts;
    const size_t iSlash = path.rfind('/');
    const size_t iName = iSlash == std::string_view::npos ? 0 : iSlash + 1;
    parts.strFolder = std::string(path.substr(0, iName));
    parts.strName = std::string(path.substr(iName));
    // A dot that begins the name starts a hidden file's name, not an extension.
    constexpr size_t kMaxExtensionWithDot = 5;
    // The length counts the dot: "page.html" gives 9 - 4 = 5 and is split, "notes.backup" gives 12
    // - 5 = 7 and stays whole.
    const size_t iDot = parts.strName.rfind('.');
    if (iDot == std::string::npos || iDot == 0 || parts.strName.size() - iDot > kMaxExtensionWithDot)
        return parts;
    parts.strExtension = parts.strName.substr(iDot + 1);
    parts.strName.resize(iDot);
    return parts;
}

void WebSetExtension(std::string& strName, int nKind, bool fCut)
{
    if (nKind == 0)
        return;
    if (fCut)
        if (const char* pDot = WebFindExtension(strName.c_str()); pDot != nullptr)
            strName.resize(size_t(pDot - strName.c_str()));
    // The first row of a kind wins, so kind 1 appends "htm", never "html". A kind missing from the
    // table appends nothing, though fCut has already removed the old extension.
    for (const WEBEXTENSION& e : kWebExtensions) {
        if (e.nKind != nKind)
            continue;
        strName += '.';
        strName += e.pszExtension;
        return;
    }
}

void WebMakeAbsoluteFolder(std::string& strFolder, std::string_view reference)
{
    // An empty folder becomes "/" here and so counts as absolute, leaving the reference unused.
    if (strFolder.empty() || strFolder.back() != '/')
        strFolder += '/';
    if (strFolder.front() == '/')
        return;
    strFolder = WebSplitPath(reference).strFolder + strFolder;
}

std::string WebStripInternetPrefix(std::string_view name)
{
    constexpr size_t cchPrefix = sizeof(kWebInternetPrefix) - 1;
    // The size test comes first because a string_view need not end in a null for strncasecmp to
    // stop at.
    if (name.size() >= cchPrefix && strncasecmp(name.data(), kWebInternetPrefix, cchPrefix) == 0)
        return std::string(name.substr(cchPrefix));
    return std::string(name);
}
