// tvxutl.cpp: the product's box name and the product pages on its web site.
#include "platform/maker/tvxutl/tvxutl.h"

#include "platform/win/shellapi.h"

#include <algorithm>
#include <cstring>

namespace {

// The value with every character outside the unreserved set written as %XX.
std::string Escape(LPCSTR psz)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char* p = psz != nullptr ? psz : ""; *p != '\0'; ++p) {
        // The unsigned byte keeps both kHex indexes within 0 to 15 for bytes above 0x7F; a signed
        // char would give a negative index.
        const unsigned char ch = static_cast<unsigned char>(*p);
        const bool bPlain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '-' || ch == '.' || ch == '_' || ch == '~';
        if (bPlain) {
            out += char(ch);
            continue;
        }
        // Works byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 character C3 A9
        // becomes "%C3%A9".
        out += '%';
        out += kHex[ch >> 4];
        out += kHex[ch & 0x0F];
    }
    return out;
}

}  // namespace

int BOXIDGetBoxName(LPSTR pszOut, int cchMax)
{
    if (pszOut == nullptr || cchMax <= 0)
        return 0;
    // One place is kept for the terminator: the name has 18 characters, so cchMax 10 copies
    // "Quillmark" and answers 9, the cut length.
    const size_t cch = std::min(std::strlen(kTvxBoxName), size_t(cchMax - 1));
    std::memcpy(pszOut, kTvxBoxName, cch);
    pszOut[cch] = '\0';
    return int(cch);
}

std::string WebProductUrl(LPCSTR pszLanguage, LPCSTR pszBoxName, LPCSTR pszProduct, LPCSTR pszTopic,
                          LPCSTR pszPlace)
{
    // Each value is escaped before it is joined, so a '/' or '&' inside one cannot start a new
    // path part or parameter.
    return std::string(kTvxProductSite) + Escape(pszProduct) + "/" + Escape(pszTopic) + "?lang=" +
           Escape(pszLanguage) + "&box=" + Escape(pszBoxName) + "&from=" + Escape(pszPlace);
}

int WEBSendProductURL(int /*nFlags*/, LPCSTR pszLanguage, int /*nReserved1*/, LPCSTR pszBoxName, LPCSTR pszProduct,
                      LPCSTR pszTopic, int /*nReserved2*/, LPCSTR pszPlace, int /*nReserved3*/, int /*nReserved4*/)
{
    // Only the product and topic form the path and are required; the other texts may be null and
    // leave their parameters empty.
    if (pszProduct == nullptr || *pszProduct == '\0' || pszTopic == nullptr || *pszTopic == '\0')
        return 1;
    return PlatOpenUrl(WebProductUrl(pszLanguage, pszBoxName, pszProduct, pszTopic, pszPlace).c_str()) ? 0 : 1;
}
