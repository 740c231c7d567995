// textutil.cpp: small text routines of the engine.
#include "engine/textutil.h"
#include "engine/enghooks.h"

#include "core/errclasses.h"
#include "dialogs/21/sysnumtext.h"
#include "dialogs/23/colletters.h"
#include "engine/engstate.h"
#include "engine/resstring.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>

namespace {

// A missing data block still answers a block the caller can read and free.
constexpr size_t kEngEmptyBlockBytes = 4;
// EngGetIntlName's block and the characters of the name it holds.
constexpr size_t kEngIntlNameBytes = 256;
// 127 two-byte characters fill 254 of the 256 bytes, so the block keeps room for a terminator.
constexpr UINT kEngIntlNameChars = 127;

}  // namespace

// Writes the column part, then the row number counted from 1, and leaves *ppOut on the terminating
// zero so that a caller can append there. No buffer size is passed: the caller must provide enough
// room.
void EngFormatCellAddress(int nRow, int nColumn, LPWSTR16* ppOut, UINT uFlags, int nRowOffset, int nColOffset)
{
    DlgColumnLetters(nColumn, ppOut, uFlags, nColOffset);
    LPWSTR16 pwz = *ppOut;
    const bool bRowAbsolute = (uFlags & kDlgRowAbsolute) != 0;
    // An absolute row ignores nRowOffset and ends in ']'; its '[' is put here only when the column
    // is not absolute. Row 4 absolute under a relative column adds "[5]".
    long lRow = nRow;
    if (!bRowAbsolute)
        lRow += nRowOffset;
    else if ((uFlags & kDlgColAbsolute) == 0)
        *pwz++ = '[';
    // A row moved above the first one is held there: row 2 with offset -5 gives -3, raised to 0
    // and written as 1.
    pwz += SysUIntToWideText(static_cast<UINT>(std::max(lRow, 0L) + 1), pwz);
    if (bRowAbsolute)
        *pwz++ = ']';
    *pwz = 0;
    *ppOut = pwz;
}

int EngUIntToText(UINT uValue, LPSTR pszOut)
{
    return wUD2a(uValue, pszOut);
}

// Maps an item number to its string id, 0 where there is none. Above 29 only 32 and even numbers
// from 48 to 148 have a text, and each run of even numbers takes consecutive ids: 50 gives 3214,
// 148 gives 3263.
UINT EngNumberedTextId(UINT n)
{
    if (n <= 29)
        return 3183 + n;
    if (n == 32)
        return 3436;
    if (n % 2 != 0 || n > 148)
        return 0;
    if (n >= 48 && n <= 108)
        return 3213 + (n - 48) / 2;
    // Three pairs of items whose texts stand in another order than their numbers.
    switch (n) {
    case 110: return 3245;
    case 112: return 3246;
    case 114: return 3244;
    case 130: return 3255;
    case 132: return 3256;
    case 134: return 3254;
    default: break;
    }
    if (n >= 116 && n <= 128)
        return 3247 + (n - 116) / 2;
    if (n >= 136)
        return 3257 + (n - 136) / 2;
    // Reached by 30 and by the even numbers 34 to 46.
    return 0;
}

LPWSTR16 EngGetNumberedText(UINT nItem)
{
    const UINT uId = EngNumberedTextId(nItem);
    if (uId == 0)
        return nullptr;
    return EngLoadStringW(uId);
}

// The caller owns the block and frees it on the engine heap. Null means that the heap refused, not
// that the resource is missing.
LPVOID EngLoadResourceBlock(UINT uNumber)
{
    DWORD cb = 0;
    LPVOID pData = WresLoadData(kEngResourceBlockType, uNumber, &cb);
    if (pData == nullptr)
        return HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kEngEmptyBlockBytes);
    LPVOID pCopy = HeapAlloc(EngHeap(), 0, std::max<size_t>(cb, 1));
    if (pCopy != nullptr)
        std::memcpy(pCopy, pData, cb);
    WresFreeData(pData);
    return pCopy;
}

LPWSTR16 EngBracketedCodeName(UINT uCode)
{
    return EngCallHook(g_engHooks.pfnCodeNameText, nullptr, uCode, TRUE);
}

LPWSTR16 EngCopyWideString(LPCWSTR16 pwz)
{
    if (pwz == nullptr)
        return nullptr;
    const size_t cb = wwstrlen(pwz) + sizeof(WCHAR16);
    auto* pCopy = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), 0, cb));
    if (pCopy != nullptr)
        std::memcpy(pCopy, pwz, cb);
    return pCopy;
}

LPSTR EngCopyString(LPCSTR psz)
{
    if (psz == nullptr)
        return nullptr;
    const size_t cb = std::strlen(psz) + 1;
    auto* pCopy = static_cast<LPSTR>(HeapAlloc(EngHeap(), 0, cb));
    if (pCopy != nullptr)
        std::memcpy(pCopy, psz, cb);
    return pCopy;
}

// A nonzero count frees the block at once, whatever its value; with a count of 0 the block is left
// alone. Both variables are cleared either way, so a repeated call does nothing.
void EngFreeOwnedBlock(HANDLE hHeap, LPVOID* ppBlock, int* pnOwners)
{
    if (*ppBlock != nullptr && *pnOwners != 0)
        HeapFree(hHeap, 0, *ppBlock);
    *ppBlock = nullptr;
    *pnOwners = 0;
}

// Cuts the text in place and keeps its position in one static, so a new text ends any walk still
// under way. Adjacent separators give empty tokens: "a,,b" yields "a", "" and "b".
LPSTR SysStrTok(LPSTR pszText, LPCSTR pszSeparators)
{
    static LPSTR s_pszNext = nullptr;
    if (pszText != nullptr)
        s_pszNext = pszText;
    LPSTR pszToken = s_pszNext;
    if (pszToken == nullptr)
        return nullptr;
    // The separator is the first whole character of pszSeparators (one to four bytes).
    const char* pszSep = pszSeparators != nullptr ? pszSeparators : "";
    size_t cbSep = *pszSep != '\0' ? 1 : 0;
    while (cbSep > 0 && (static_cast<unsigned char>(pszSep[cbSep]) & 0xC0) == 0x80)
        ++cbSep;
    char* p = pszToken;
    while (*p != '\0' && (cbSep == 0 || std::strncmp(p, pszSep, cbSep) != 0)) {
        // Step over a whole character: a separator is only looked for where a character starts.
        ++p;
        while ((static_cast<unsigned char>(*p) & 0xC0) == 0x80)
            ++p;
    }
    if (*p == '\0') {
        s_pszNext = nullptr;   // the token ran to the end; the next call answers null
        return pszToken;
    }
    *p = '\0';
    // A separator at the very end leaves the position on the terminator, so "a," yields "a", then
    // "", then null.
    s_pszNext = p + cbSep;
    return pszToken;
}

// The caller frees the result. When no name is found the zeroed block comes back as an empty
// string; null means that memory or the helper failed.
LPWSTR16 EngGetIntlName(WORD wId)
{
    auto* pwz = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kEngIntlNameBytes));
    if (pwz == nullptr) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFatalOutOfMemory);
        return nullptr;
    }
    if (EngCallHook(g_engHooks.pfnCreateComHelper, 1) != 0) {
        HeapFree(EngHeap(), 0, pwz);
        return nullptr;
    }
    if (LPCSTR pszName = EngCallHook(g_engHooks.pfnIntlItemText, nullptr, UINT(wId), UINT(0)); pszName != nullptr)
        Q6azTowzN(pwz, pszName, kEngIntlNameChars);
    return pwz;
}
