// abbrevseams.cpp: stand-ins for the abbreviation entries' listing helpers.
// SEAM: the answers come from g_prfAbbrevSeams; the abbreviation storage will walk the store
// enumerator's items of kind 6 and read their names and extended data.
#include "tools/abbrevseams.h"

#include "engine/seamlog.h"

PRFABBREVSEAMS g_prfAbbrevSeams{};

namespace {

// The set's n-th entry (from 1), or null.
const std::pair<std::u16string, std::u16string>* AbbrevEntry(int n, int nSet)
{
    const auto it = g_prfAbbrevSeams.sets.find(nSet);
    if (it == g_prfAbbrevSeams.sets.end() || n < 1 || size_t(n) > it->second.size())
        return nullptr;
    return &it->second[size_t(n) - 1];
}

}  // namespace

// SEAM: see abbrevseams.h.
int PrfCountAbbreviations(int nSet)
{
    EngSeamRecord("PrfCountAbbreviations", nSet);
    const auto it = g_prfAbbrevSeams.sets.find(nSet);
    return it != g_prfAbbrevSeams.sets.end() ? int(it->second.size()) : 0;
}

// SEAM: see abbrevseams.h.
int PrfAbbreviationName(int n, std::u16string* pstrName, int nSet)
{
    const auto* pEntry = AbbrevEntry(n, nSet);
    if (pEntry == nullptr)
        return 0;
    *pstrName = pEntry->first;
    return n;
}

// SEAM: see abbrevseams.h.
int PrfAbbreviationText(int n, std::u16string* pstrText, int nSet)
{
    const auto* pEntry = AbbrevEntry(n, nSet);
    if (pEntry == nullptr)
        return 0;
    *pstrText = pEntry->second;
    return n;
}

// SEAM: see abbrevseams.h.
int FndDecodeZovezUderiText(const BYTE* pData, LONG cbData, WCHAR16* pwOut, int cchOut)
{
    EngSeamRecord("FndDecodeZovezUderiText", cbData);
    if (pwOut == nullptr || cchOut <= 0)
        return 0;
    int n = 0;
    for (LONG i = 0; pData != nullptr && i + 1 < cbData && n < cchOut - 1; i += 2) {
        const WCHAR16 ch = WCHAR16(pData[i] | (pData[i + 1] << 8));
        if (ch == 0)
            break;
        pwOut[n++] = ch;
    }
    pwOut[n] = 0;
    return n;
}
