// filename.cpp: packets that hold a file name, and the process-wide notify state word.
#include "platform/maker/wds/internal.h"

#include <cstring>

namespace {

int s_nNotifyState = 0;

// A file-name packet: u16 kind of the name, then its text with its terminator (8-bit for kinds
// 0 and 2, 16-bit for kind 4).
constexpr LONG kNameKindSize = 2;

bool NameKindHasPath(WORD wForm)
{
    return wForm == kQmfnAnsi || wForm == kQmfnOem || wForm == kQmfnWide;
}

}  // namespace

DWORD QmxCreatePrefixFilename(PFXAREA* pArea, const QMFNAME* pName, BYTE bType)
{
    if (pArea == nullptr || pName == nullptr || pName->pValue == nullptr || !NameKindHasPath(pName->wForm)) {
        commonerr = kWioErrBadArg;
        return 0;
    }
    LONG cbText = 0;
    if (pName->wForm == kQmfnWide) {
        const auto* pw = static_cast<const WCHAR*>(pName->pValue);
        while (pw[cbText / 2] != 0)
            cbText += 2;
        cbText += 2;
    } else {
        cbText = static_cast<LONG>(std::strlen(static_cast<const char*>(pName->pValue))) + 1;
    }
    const DWORD dwId = newPrefix(pArea, bType, 0, kNameKindSize + cbText);
    if (dwId == 0)
        return 0;
    LONG lAvail = 0;
    BYTE* p = lockPrefixData(pArea, dwId, 0, &lAvail);
    p[0] = static_cast<BYTE>(pName->wForm);
    p[1] = static_cast<BYTE>(pName->wForm >> 8);
    std::memcpy(p + kNameKindSize, pName->pValue, static_cast<size_t>(cbText));
    return dwId;
}

QMFNAME* readPrefixFilename(PFXAREA* pArea, DWORD dwId)
{
    LONG lAvail = 0;
    const BYTE* p = lockPrefixData(pArea, dwId, 0, &lAvail);
    if (p == nullptr || lAvail < kNameKindSize) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    const WORD wForm = static_cast<WORD>(p[0] | (p[1] << 8));
    const BYTE* pText = p + kNameKindSize;
    const LONG cbText = lAvail - kNameKindSize;
    if (!NameKindHasPath(wForm)) {
        commonerr = kWioErrDamaged;
        return nullptr;
    }
    // The text must end inside the packet; a name without its terminator is damage.
    if (wForm != kQmfnWide) {
        if (std::memchr(pText, 0, static_cast<size_t>(cbText)) != nullptr)
            return WioQMFNameAlloc(wForm, pText);
        commonerr = kWioErrDamaged;
        return nullptr;
    }
    for (LONG i = 0; i + 1 < cbText; i += 2) {
        if (pText[i] != 0 || pText[i + 1] != 0)
            continue;
        // Copy out first: the packet's bytes need not be aligned for 16-bit reads.
        auto* pw = static_cast<WCHAR*>(WdsAlloc(static_cast<size_t>(i + 2)));
        if (pw == nullptr)
            return nullptr;
        std::memcpy(pw, pText, static_cast<size_t>(i + 2));
        QMFNAME* pName = WioQMFNameAlloc(wForm, pw);
        WdsFree(pw);
        return pName;
    }
    commonerr = kWioErrDamaged;
    return nullptr;
}

int setPrefixNotifyState(int nState)
{
    const int nPrevious = s_nNotifyState;
    s_nNotifyState = nState;
    return nPrevious;
}
