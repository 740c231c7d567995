// wioname.cpp: file-name records: making, copying and freeing them, and their paths as 8-bit
// and 16-bit text.
#include "platform/maker/wio/internal.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace {

size_t WioWideLength(const WCHAR* pwsz)
{
    size_t n = 0;
    while (pwsz[n] != 0)
        ++n;
    return n;
}

// The bytes of a record's text, terminator included, or 0 for a kind without text.
size_t WioTextBytes(WORD wForm, const void* pValue)
{
    if (pValue == nullptr)
        return 0;
    switch (wForm) {
    case kQmfnAnsi:
    case kQmfnOem:
        return std::strlen(static_cast<const char*>(pValue)) + 1;
    case kQmfnWide:
    case kQmfnOleObject:
    case kQmfnDdeLink:
        return (WioWideLength(static_cast<const WCHAR*>(pValue)) + 1) * sizeof(WCHAR);
    default:
        return 0;
    }
}

// One block: the record, then its text. Freed with one wfree.
QMFNAME* WioNewRecord(WORD wForm, const void* pValue, void* pAux)
{
    const size_t cbText = WioTextBytes(wForm, pValue);
    void* pBlock = wmalloc(sizeof(QMFNAME) + cbText);
    if (pBlock == nullptr)
        return nullptr;
    auto* pName = new (pBlock) QMFNAME {wForm, nullptr, pAux};
    if (cbText == 0) {
        pName->pValue = const_cast<void*>(pValue);   // an item pointer, or none
        return pName;
    }
    char* pText = static_cast<char*>(pBlock) + sizeof(QMFNAME);
    std::memcpy(pText, pValue, cbText);
    pName->pValue = pText;
    return pName;
}

// UTF-16 to UTF-8; false for a lone surrogate.
bool WioUtf16ToUtf8(const WCHAR* pwsz, std::string& s)
{
    s.clear();
    for (size_t i = 0; pwsz[i] != 0; ++i) {
        uint32_t c = pwsz[i];
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            const uint32_t lo = pwsz[i + 1];
            if (lo < 0xDC00 || lo > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

// UTF-8 to UTF-16; false for bytes that are not UTF-8 (overlong forms and surrogates included).
bool WioUtf8ToUtf16(const char* psz, std::u16string& ws)
{
    ws.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p != 0) {
        uint32_t c = *p++;
        int nMore = 0;
        uint32_t cMin = 0;
        if (c >= 0xF0 && c <= 0xF4) {
            nMore = 3;
            c &= 0x07;
            cMin = 0x10000;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nMore = 2;
            c &= 0x0F;
            cMin = 0x800;
        } else if (c >= 0xC2 && c <= 0xDF) {
            nMore = 1;
            c &= 0x1F;
            cMin = 0x80;
        } else if (c >= 0x80) {
            return false;
        }
        for (int k = 0; k < nMore; ++k) {
            if ((*p & 0xC0) != 0x80)
                return false;                // also stops at the terminator
            c = (c << 6) | (*p++ & 0x3F);
        }
        if (c < cMin || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c >= 0x10000) {
            c -= 0x10000;
            ws += static_cast<char16_t>(0xD800 + (c >> 10));
            ws += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
            continue;
        }
        ws += static_cast<char16_t>(c);
    }
    return true;
}

}  // namespace

bool WioPathFromName(const QMFNAME* pName, std::string& strPath)
{
    strPath.clear();
    if (pName == nullptr || pName->pValue == nullptr) {
        commonerr = kWioErrBadArg;
        return false;
    }
    switch (pName->wForm) {
    case kQmfnAnsi:
    case kQmfnOem:
        strPath = static_cast<const char*>(pName->pValue);
        return true;
    case kQmfnWide:
        if (WioUtf16ToUtf8(static_cast<const WCHAR*>(pName->pValue), strPath))
            return true;
        commonerr = kWioErrNotFile;
        return false;
    default:
        // Namespace items and the program's own kinds name no path of their own.
        commonerr = kWioErrBadArg;
        return false;
    }
}

QMFNAME* WioQMFNameAlloc(WORD wForm, const void* pValue)
{
    if (pValue == nullptr || (wForm != kQmfnAnsi && wForm != kQmfnItem && wForm != kQmfnOem && wForm != kQmfnWide)) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    return WioNewRecord(wForm, pValue, nullptr);
}

void WioQMFNameFree(QMFNAME* pName)
{
    wfree(pName);                            // record and text are one block
}

void wfreeQMFNAME(QMFNAME* pName)
{
    wfree(pName);
}

QMFNAME* wdupQMFNAME(const QMFNAME* pName)
{
    if (pName == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    return WioNewRecord(pName->wForm, pName->pValue, pName->pAux);
}

int WioQMFNameToAnsi(const QMFNAME* pName, char* pszBuffer, int cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    pszBuffer[0] = '\0';
    std::string strPath;
    if (!WioPathFromName(pName, strPath))
        return 0;
    if (strPath.size() + 1 > static_cast<size_t>(cbBuffer))
        return 0;
    std::memcpy(pszBuffer, strPath.c_str(), strPath.size() + 1);
    return static_cast<int>(strPath.size());
}

int WioQMFNameToWStr(const QMFNAME* pName, WCHAR* pwszBuffer, int cbBuffer)
{
    const size_t cchBuffer = cbBuffer > 0 ? static_cast<size_t>(cbBuffer) / sizeof(WCHAR) : 0;
    if (pwszBuffer == nullptr || cchBuffer == 0)
        return 0;
    pwszBuffer[0] = 0;
    std::u16string ws;
    if (pName != nullptr && pName->wForm == kQmfnWide && pName->pValue != nullptr) {
        ws = static_cast<const WCHAR*>(pName->pValue);
    } else {
        std::string strPath;
        if (!WioPathFromName(pName, strPath))
            return 0;
        if (!WioUtf8ToUtf16(strPath.c_str(), ws)) {
            commonerr = kWioErrNotFile;
            return 0;
        }
    }
    if (ws.size() + 1 > cchBuffer)
        return 0;
    std::memcpy(pwszBuffer, ws.c_str(), (ws.size() + 1) * sizeof(WCHAR));
    return static_cast<int>(ws.size());
}
