// wioname.cpp: file-name records: making, copying and freeing them, and their paths as 8-bit
// and 16-bit text.
#include "platform/maker/wio/internal.h"

#include "platform/com/comalloc.h"
#include "platform/com/comobj.h"
#include "platform/path.h"
#include "platform/win/codepage.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Makes, copies and frees name records and gives their paths as text. WioNewRecord puts a record
// and its text into one block, while an item record holds a counted reference instead;
// WioQMFNameFree gives back both. Between the functions a path travels as 8-bit text:
// WioPathFromName takes it from the text kinds, WioTextPathFromName also asks items for theirs,
// and the buffer, byte and macro forms are built on these two. A path that cannot be had or
// converted sets commonerr, but a buffer too small for it gives only 0.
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
        // Wide text is counted in bytes: "AB" takes (2 + 1) * 2 = 6.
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
    // Without text the pointer itself is carried over, so a copy of a record of some other kind
    // shares its value with the source.
    if (cbText == 0) {
        pName->pValue = const_cast<void*>(pValue);   // an item pointer, or none
        // A namespace item record holds a reference of its own, given back when it is freed,
        // so the item outlives whoever resolved it.
        if (wForm == kQmfnItem && pValue != nullptr)
            static_cast<IUnknown*>(pName->pValue)->AddRef();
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
    const size_t cch = WioWideLength(pwsz);
    for (size_t i = 0; i < cch;) {
        // A surrogate pair decodes as one code point and moves i by two units; a surrogate that
        // comes back as the code point had no partner.
        const PLATUTF16CHAR d = PlatDecodeUtf16(pwsz + i, cch - i);
        if (PlatIsSurrogate(d.cp))
            return false;
        PlatAppendUtf8(s, d.cp);
        i += d.cch;
    }
    return true;
}

// UTF-8 to UTF-16; false for bytes that are not UTF-8 (overlong forms and surrogates included).
bool WioUtf8ToUtf16(const char* psz, std::u16string& ws)
{
    ws.clear();
    const size_t cb = std::strlen(psz);
    for (size_t i = 0; i < cb;) {
        const PLATUTF8CHAR d = PlatDecodeUtf8(psz + i, cb - i);
        if (!d.bOk)
            return false;
        // Two units are enough for any code point: U+1F600 becomes D83D DE00.
        WCHAR units[2];
        ws.append(units, PlatEncodeUtf16(d.cp, units));
        i += d.cb;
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
        // Both 8-bit kinds hand over their bytes as they are; whether these are valid UTF-8 shows
        // only when they are widened.
        strPath = static_cast<const char*>(pName->pValue);
        return true;
    case kQmfnWide:
        // On failure strPath keeps what was converted before the lone surrogate, so callers must
        // go by the result and not by the string.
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

bool WioTextPathFromName(const QMFNAME* pName, std::string& strPath)
{
    // Null records and records without a value go on to WioPathFromName too, which refuses them
    // and sets commonerr.
    if (pName == nullptr || pName->wForm != kQmfnItem || pName->pValue == nullptr)
        return WioPathFromName(pName, strPath);
    // A name the file dialog or a typed namespace path gave: its item tells the file's path.
    strPath = WioItemPath(static_cast<IMoniker*>(pName->pValue));
    if (strPath.empty()) {
        commonerr = kWioErrBadArg;
        return false;
    }
    return true;
}

QMFNAME* WioQMFNameAlloc(WORD wForm, const void* pValue)
{
    // OLE object and DDE link records cannot be made here, though wdupQMFNAME copies them with
    // their text.
    if (pValue == nullptr || (wForm != kQmfnAnsi && wForm != kQmfnItem && wForm != kQmfnOem && wForm != kQmfnWide)) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    return WioNewRecord(wForm, pValue, nullptr);
}

void WioQMFNameFree(QMFNAME* pName)
{
    // The reference has to go back first, because the item pointer is read from the block that
    // wfree gives up.
    if (pName != nullptr && pName->wForm == kQmfnItem && pName->pValue != nullptr)
        static_cast<IUnknown*>(pName->pValue)->Release();
    wfree(pName);                            // record and text are one block
}

void wfreeQMFNAME(QMFNAME* pName)
{
    WioQMFNameFree(pName);
}

QMFNAME* wdupQMFNAME(const QMFNAME* pName)
{
    // The copy gets its own text, or its own reference to the item, so either record can be freed
    // first. pAux is copied as a bare pointer and shared.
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
    if (!WioTextPathFromName(pName, strPath))
        return 0;
    // A path that does not fit is refused, not cut: 260 bytes take at most 259 and the terminator.
    // The buffer then holds the empty string set above.
    if (strPath.size() + 1 > static_cast<size_t>(cbBuffer))
        return 0;
    std::memcpy(pszBuffer, strPath.c_str(), strPath.size() + 1);
    return static_cast<int>(strPath.size());
}

int WioQMFNameToWStr(const QMFNAME* pName, WCHAR* pwszBuffer, int cbBuffer)
{
    // The size comes in bytes but the result counts units: 11 bytes give 5 units, room for 4 and
    // the terminator.
    const size_t cchBuffer = cbBuffer > 0 ? static_cast<size_t>(cbBuffer) / sizeof(WCHAR) : 0;
    if (pwszBuffer == nullptr || cchBuffer == 0)
        return 0;
    pwszBuffer[0] = 0;
    std::u16string ws;
    // A wide name is copied without passing through UTF-8, so one with a lone surrogate succeeds
    // here while WioQMFNameToAnsi refuses it.
    if (pName != nullptr && pName->wForm == kQmfnWide && pName->pValue != nullptr) {
        ws = static_cast<const WCHAR*>(pName->pValue);
    } else {
        std::string strPath;
        if (!WioTextPathFromName(pName, strPath))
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

DWORD SizeofQMFNAME(const QMFNAME* pName)
{
    std::string strPath;
    if (pName == nullptr || !WioPathFromName(pName, strPath))
        return 0;
    // Must stay in step with QMFNAMEToByte: a two-byte kind, the path and its terminator, so
    // "a.qmc" takes 2 + 5 + 1 = 8. Item records give 0, as WioPathFromName refuses them.
    return DWORD(sizeof(WORD) + strPath.size() + 1);
}

DWORD QMFNAMEToByte(const QMFNAME* pName, BYTE* pOut, DWORD cbOut)
{
    std::string strPath;
    if (pName == nullptr || pOut == nullptr || !WioPathFromName(pName, strPath))
        return 0;
    const DWORD cb = DWORD(sizeof(WORD) + strPath.size() + 1);
    if (cb > cbOut)
        return 0;
    // The kind goes out low byte first on any host. The text behind it is 8-bit even when the kind
    // says wide.
    pOut[0] = BYTE(pName->wForm);
    pOut[1] = BYTE(pName->wForm >> 8);
    std::memcpy(pOut + sizeof(WORD), strPath.c_str(), strPath.size() + 1);
    return cb;
}

QMFNAME* MacroNameToQMFNAME(LPCWSTR pwszName)
{
    if (pwszName == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    return WioNewRecord(kQmfnWide, pwszName, nullptr);
}

LPWSTR QMFNAMEToMacroName(const QMFNAME* pName)
{
    if (pName == nullptr || pName->pValue == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    std::u16string ws;
    if (pName->wForm == kQmfnItem) {
        // An item is named by its display name, the virtual path a macro can resolve again.
        LPOLESTR psz = nullptr;
        auto* pItem = static_cast<IMoniker*>(pName->pValue);
        if (FAILED(pItem->GetDisplayName(nullptr, nullptr, &psz)) || psz == nullptr) {
            commonerr = kWioErrBadArg;
            return nullptr;
        }
        // The display name comes from the COM task allocator, so it is copied and handed back
        // here; the caller gets a wmalloc block like the other kinds.
        ws = psz;
        CoTaskMemFree(psz);
    } else if (pName->wForm == kQmfnOleObject || pName->wForm == kQmfnDdeLink) {
        ws = static_cast<const WCHAR*>(pName->pValue);
    } else {
        std::string strPath;
        // For a wide name this call serves only as a check: a lone surrogate fails here, and the
        // result is then taken from the record's own text.
        if (!WioPathFromName(pName, strPath))
            return nullptr;
        if (pName->wForm == kQmfnWide)
            ws = static_cast<const WCHAR*>(pName->pValue);
        else if (!WioUtf8ToUtf16(strPath.c_str(), ws)) {
            commonerr = kWioErrNotFile;
            return nullptr;
        }
    }
    auto* pwsz = static_cast<LPWSTR>(wmalloc((ws.size() + 1) * sizeof(WCHAR)));
    if (pwsz == nullptr)
        return nullptr;
    std::memcpy(pwsz, ws.c_str(), (ws.size() + 1) * sizeof(WCHAR));
    return pwsz;
}

WCHAR* trunc(const QMFNAME* pName)
{
    std::string strPath;
    if (pName == nullptr || !WioPathFromName(pName, strPath))
        return nullptr;
    std::u16string ws;
    if (!WioUtf8ToUtf16(PathFileName(strPath).c_str(), ws)) {
        commonerr = kWioErrNotFile;
        return nullptr;
    }
    // The bare file name is a wmalloc block of its own, independent of the record, and the caller
    // has to free it.
    auto* pText = static_cast<WCHAR*>(wmalloc((ws.size() + 1) * sizeof(WCHAR)));
    if (pText == nullptr)
        return nullptr;
    std::memcpy(pText, ws.c_str(), (ws.size() + 1) * sizeof(WCHAR));
    return pText;
}
