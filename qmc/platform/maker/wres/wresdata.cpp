// wresdata.cpp: binary resources of the language resource library, kept as byte-pair texts.
#include "platform/maker/wres/wres.h"

#include <cstdlib>
#include <cstring>

#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif

namespace {

// The terminating zero also gives -1, which is how WresLoadData notices a text that stops in the
// middle of a pair.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

}  // namespace

LPVOID WresLoadData(UINT uType, UINT uNumber, DWORD* pcbData)
{
    *pcbData = 0;
    // Keeps out modules of ordinary texts, such as kWresModuleLanguage, which WresLoadString would
    // answer just as well.
    const bool fDataType = (uType >= kWresFirstDataType && uType <= kWresLastDataType) || uType == kWresElementNamesType ||
                           uType == kWresGifType || uType == kWresToolbarType;
    if (!fDataType) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    LPSTR pszText = WresLoadString(uType, uNumber);
    if (pszText == nullptr)
        return nullptr;   // WresLoadString set the reason
    // Two digits make a byte, so the text's length bounds the block.
    auto* pb = static_cast<BYTE*>(std::malloc(std::strlen(pszText) / 2 + 1));
    if (pb == nullptr) {
        WresFreeString(pszText);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    DWORD cb = 0;
    for (const char* p = pszText; *p != '\0';) {
        // Blanks are passed over only between pairs: "0A 1B" gives two bytes, while "0 A" fails
        // because a blank stands where the second digit belongs.
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        const int hi = HexDigit(p[0]);
        // p[1] is read only after a good first digit, so the reading gets no further than the
        // terminator.
        const int lo = hi < 0 ? -1 : HexDigit(p[1]);
        if (lo < 0) {
            // Both blocks are released, and *pcbData still holds the 0 it got at the start.
            std::free(pb);
            WresFreeString(pszText);
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        // For "1B" this is 1 << 4 | 11, or 0x1B.
        pb[cb++] = static_cast<BYTE>(hi << 4 | lo);
        p += 2;
    }
    WresFreeString(pszText);
    *pcbData = cb;
    return pb;
}

void WresFreeData(LPVOID pData)
{
    std::free(pData);
}
