// regaccess.cpp: the typed accessors settings groups read and write single values with, and
// lettered lists.
#include "core/regkey.h"

#include "platform/win/heap.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kStringWork = 300;   // EngRegGetString reads through a buffer of this size
constexpr int kLetters = 26;

// Reads exactly into dest (up to cb bytes) following links; true on status 0.
bool ReadInto(CSysRegKey& key, LPCSTR pszName, void* pDest, DWORD cb)
{
    DWORD cbRead = cb;
    return key.QueryValue(pszName, nullptr, nullptr, static_cast<BYTE*>(pDest), &cbRead, /*bFollowLinks=*/TRUE) ==
           ERROR_SUCCESS;
}

// The fixed-size readers: the default stands, and is written back when asked, when the read fails.
template <typename T>
BOOL ReadFixed(CSysRegKey& key, LPCSTR pszName, T tDefault, T* pDest, BOOL bWriteBack)
{
    if (ReadInto(key, pszName, pDest, sizeof(T)))
        return TRUE;
    *pDest = tDefault;
    if (!bWriteBack)
        return TRUE;
    return key.SetValue(pszName, kSysRegTypeRaw, reinterpret_cast<const BYTE*>(&tDefault), sizeof(T),
                        /*bFollowLinks=*/TRUE, /*bForce=*/FALSE) == ERROR_SUCCESS;
}

} // namespace

BOOL SysRegReadFlag(CSysRegKey& key, LPCSTR pszName, DWORD* pcbData)
{
    DWORD cb = 0;
    if (key.QueryValue(pszName, nullptr, nullptr, nullptr, &cb, /*bFollowLinks=*/TRUE) != ERROR_SUCCESS)
        return FALSE;
    if (pcbData != nullptr)
        *pcbData = cb;
    return TRUE;
}

BOOL DspRegQueryShort(CSysRegKey& key, LPCSTR pszName, SHORT nDefault, SHORT* pDest, BOOL bWriteBack)
{
    return ReadFixed<SHORT>(key, pszName, nDefault, pDest, bWriteBack);
}

BOOL SysRegReadDword(CSysRegKey& key, LPCSTR pszName, DWORD dwDefault, DWORD* pDest, BOOL bWriteBack)
{
    return ReadFixed<DWORD>(key, pszName, dwDefault, pDest, bWriteBack);
}

BOOL SysRegReadByte(CSysRegKey& key, LPCSTR pszName, BYTE bDefault, BYTE* pDest, BOOL bWriteBack)
{
    return ReadFixed<BYTE>(key, pszName, bDefault, pDest, bWriteBack);
}

WORD EngRegGetValue(CSysRegKey& key, LPCSTR pszName, const void* pDefault, void* pDest, DWORD cb, BOOL bWriteBack)
{
    DWORD cbRead = cb;
    if (key.QueryValue(pszName, nullptr, nullptr, static_cast<BYTE*>(pDest), &cbRead, /*bFollowLinks=*/TRUE) ==
        ERROR_SUCCESS)
        return static_cast<WORD>(cbRead);
    if (pDefault == nullptr) {
        if (cb > 0)
            static_cast<BYTE*>(pDest)[0] = 0;
        return static_cast<WORD>(cb);
    }
    std::memcpy(pDest, pDefault, cb);
    if (bWriteBack && key.SetValue(pszName, kSysRegTypeRaw, static_cast<const BYTE*>(pDefault), cb,
                                   /*bFollowLinks=*/TRUE, /*bForce=*/FALSE) != ERROR_SUCCESS)
        return 0;
    return static_cast<WORD>(cb);
}

BOOL EngRegGetString(CSysRegKey& key, LPCSTR pszName, LPCSTR pszDefault, LPSTR pszDest, DWORD cbDest,
                     BOOL bWriteBack)
{
    if (pszDest == nullptr || cbDest == 0)
        return FALSE;
    cbDest = std::min(cbDest, kStringWork);
    char work[kStringWork] = {};
    DWORD cb = kStringWork;
    const LONG lStatus =
        key.QueryValue(pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(work), &cb, /*bFollowLinks=*/TRUE);
    // What was read stays terminated inside the work buffer, an expanded link cut to it too.
    work[std::min<DWORD>(cb, kStringWork - 1)] = 0;
    if (lStatus == ERROR_SUCCESS && work[0] != 0) {
        const size_t cch = std::min<size_t>(std::strlen(work), cbDest - 1);
        std::memcpy(pszDest, work, cch);
        pszDest[cch] = 0;
        return TRUE;
    }
    const char* pszText = pszDefault != nullptr ? pszDefault : "";
    const size_t cch = std::min<size_t>(std::strlen(pszText), cbDest - 1);
    std::memmove(pszDest, pszText, cch);
    pszDest[cch] = 0;
    // A value too long for the work buffer is the user's: it is never overwritten.
    if (!bWriteBack || lStatus == ERROR_MORE_DATA)
        return TRUE;
    return key.SetValue(pszName, kSysRegTypeText, reinterpret_cast<const BYTE*>(pszText),
                        DWORD(std::strlen(pszText) + 1), /*bFollowLinks=*/TRUE, /*bForce=*/FALSE) == ERROR_SUCCESS;
}

BOOL SysRegWriteString(CSysRegKey& key, LPCSTR pszName, LPCSTR pszText, DWORD cchText)
{
    return key.SetValue(pszName, kSysRegTypeText, reinterpret_cast<const BYTE*>(pszText), cchText + 1,
                        /*bFollowLinks=*/TRUE, /*bForce=*/FALSE) == ERROR_SUCCESS;
}

BOOL SysRegWriteBinary(CSysRegKey& key, LPCSTR pszName, LPCWSTR pszText, DWORD cbText)
{
    return key.SetValue(pszName, kSysRegTypeWideText, reinterpret_cast<const BYTE*>(pszText), cbText + 2,
                        /*bFollowLinks=*/TRUE, /*bForce=*/FALSE) == ERROR_SUCCESS;
}

BOOL SysRegWriteValue(CSysRegKey& key, LPCSTR pszName, DWORD dwType, const void* pData, DWORD cbData)
{
    return key.SetValue(pszName, dwType, static_cast<const BYTE*>(pData), cbData, /*bFollowLinks=*/TRUE,
                        /*bForce=*/FALSE) == ERROR_SUCCESS;
}

LONG SysRegWriteLetteredList(LPCSTR pszPath, HANDLE hHeap, const LPCSTR* ppszFirst, int nFirst,
                             const LPCSTR* ppszSecond, int nSecond)
{
    CSysRegKey key(pszPath, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return -1;
    nFirst = std::max(nFirst, 0);
    nSecond = std::max(nSecond, 0);
    // One letter per text: more than the alphabet cannot be named, so nothing is changed.
    if (nFirst + nSecond > kLetters)
        return -1;

    // The old values' names.
    DWORD cValues = 0;
    DWORD cchMaxName = 0;
    LONG lStatus = RegQueryInfoKeyA(key.GetHandle(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &cValues,
                                    &cchMaxName, nullptr, nullptr, nullptr);
    if (lStatus != ERROR_SUCCESS)
        return lStatus;
    std::vector<std::string> oldNames;
    std::vector<char> name(size_t(cchMaxName) + 1);
    for (DWORD i = 0; i < cValues; ++i) {
        DWORD cch = DWORD(name.size());
        lStatus = RegEnumValueA(key.GetHandle(), i, name.data(), &cch, nullptr, nullptr, nullptr, nullptr);
        if (lStatus != ERROR_SUCCESS)
            return lStatus;
        oldNames.emplace_back(name.data(), cch);
    }

    // The new texts are gathered in one work block before anything is deleted, so running out of
    // memory leaves the old list in place.
    const int nTexts = nFirst + nSecond;
    size_t cbWork = 0;
    for (int i = 0; i < nTexts; ++i) {
        const LPCSTR psz = i < nFirst ? ppszFirst[i] : ppszSecond[i - nFirst];
        cbWork += (psz != nullptr ? std::strlen(psz) : 0) + 1;
    }
    const HANDLE hWorkHeap = hHeap != nullptr ? hHeap : GetProcessHeap();
    auto* pWork = static_cast<char*>(HeapAlloc(hWorkHeap, 0, cbWork + 1));
    if (pWork == nullptr)
        return -1;
    std::vector<std::pair<size_t, size_t>> texts;   // offset and length in the work block
    size_t ib = 0;
    for (int i = 0; i < nTexts; ++i) {
        const LPCSTR psz = i < nFirst ? ppszFirst[i] : ppszSecond[i - nFirst];
        const size_t cch = psz != nullptr ? std::strlen(psz) : 0;
        std::memcpy(pWork + ib, psz != nullptr ? psz : "", cch);
        pWork[ib + cch] = 0;
        texts.emplace_back(ib, cch);
        ib += cch + 1;
    }

    for (const std::string& strName : oldNames)
        RegDeleteValueA(key.GetHandle(), strName.c_str());
    const char chEmpty = 0;
    RegSetValueExA(key.GetHandle(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(&chEmpty), 1);

    std::string strLetters;
    for (int i = 0; i < nTexts; ++i) {
        const char szName[2] = {char('a' + i), 0};
        key.SetValue(szName, REG_SZ, reinterpret_cast<const BYTE*>(pWork + texts[size_t(i)].first),
                     DWORD(texts[size_t(i)].second + 1), /*bFollowLinks=*/TRUE, /*bForce=*/FALSE);
        if (i < nFirst)
            strLetters += szName[0];
    }
    HeapFree(hWorkHeap, 0, pWork);
    // The default value lists the first list's letters, without a terminator.
    if (!strLetters.empty())
        RegSetValueExA(key.GetHandle(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(strLetters.data()),
                       DWORD(strLetters.size()));
    return 0;
}

BOOL SysRegReadTextAt(LPCSTR pszKeyPath, LPCSTR pszName, DWORD cbMax, BOOL bFollowLinks, std::string* pstrText)
{
    if (pszKeyPath == nullptr || pstrText == nullptr || cbMax == 0)
        return FALSE;
    // The key object creates what it opens, so an optional key is first only looked at.
    if (CSysRegKey::KeyExists(pszKeyPath, KEY_READ) != ERROR_SUCCESS)
        return FALSE;
    CSysRegKey key(pszKeyPath, KEY_READ);
    if (!key.IsOpen())
        return FALSE;
    std::vector<char> buf(cbMax + 1, '\0');
    DWORD cb = cbMax;
    if (key.QueryValue(pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(buf.data()), &cb, bFollowLinks) !=
        ERROR_SUCCESS)
        return FALSE;
    // An expanded link reports its full size even when it was cut to the buffer.
    if (cb > cbMax)
        return FALSE;
    pstrText->assign(buf.data());
    return TRUE;
}
