// langtables.cpp: resource data and the language tables of start-up.
#include "core/langtables.h"

#include "core/app.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/startup.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "platform/win/resource.h"
#include "tables/langtables.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool s_fLoaded;   // the tables were loaded this run

// Reads the records of the number types from the resource's bytes, stopping at its end.
class CNumTypeReader {
public:
    CNumTypeReader(const BYTE* p, DWORD cb) : m_p(p), m_cb(cb) {}
    bool Byte(BYTE* pb)
    {
        if (m_i >= m_cb)
            return false;
        *pb = m_p[m_i++];
        return true;
    }
    bool Word(WORD* pw)
    {
        BYTE lo = 0;
        BYTE hi = 0;
        if (m_cb - m_i < 2 || !Byte(&lo) || !Byte(&hi))
            return false;
        *pw = static_cast<WORD>(lo | (hi << 8));
        return true;
    }
    // A zero-terminated text of 16-bit characters; false when its end is past the resource's.
    bool Text(TBLTEXT* pstr)
    {
        TBLTEXT str;
        for (;;) {
            WORD w = 0;
            if (!Word(&w))
                return false;
            if (w == 0)
                break;
            str.push_back(w);
        }
        *pstr = std::move(str);
        return true;
    }

private:
    const BYTE* m_p;
    DWORD m_cb;
    DWORD m_i = 0;
};

// One number type; false when the record does not end inside the resource.
bool ReadNumType(CNumTypeReader& r, TBLNUMTYPE* pType)
{
    TBLNUMTYPE t{};
    if (!r.Word(&t.wFormat) || !r.Byte(&t.bExtra))
        return false;
    if ((t.wFormat & kTblNumTypeMoreBytes) != 0)
        for (BYTE& b : t.abMore)
            if (!r.Byte(&b))
                return false;
    if (!r.Text(&t.strName))
        return false;
    if ((t.wFormat & kTblNumTypeSecondText) != 0 && !r.Text(&t.strSecond))
        return false;
    if ((t.wFormat & kTblNumTypeThirdText) != 0 && !r.Text(&t.strThird))
        return false;
    *pType = std::move(t);
    return true;
}

// A resource text as engine characters.
TBLTEXT EngineText(const std::string& str)
{
    std::vector<WCHAR16> aw(str.size() + 1);
    const UINT cch = Q6azTowz(aw.data(), str.c_str());
    return TBLTEXT(aw.data(), cch);
}

// A currency's string: four lines, then the character that gives its byte.
TBLCURRENCY SplitCurrency(const std::string& str)
{
    TBLCURRENCY c{};
    size_t iStart = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t iEnd = str.find('\n', iStart);
        if (iEnd == std::string::npos) {
            c.astrTexts[i] = EngineText(str.substr(iStart));
            return c;
        }
        c.astrTexts[i] = EngineText(str.substr(iStart, iEnd - iStart));
        iStart = iEnd + 1;
    }
    // The last character may stand for a byte above 0x7F: its code point is the byte.
    const std::string strTail = str.substr(iStart);
    if (!strTail.empty()) {
        const unsigned char c0 = static_cast<unsigned char>(strTail[0]);
        if (c0 < 0x80)
            c.bFormat = c0;
        else if (strTail.size() >= 2 && (c0 & 0xE0) == 0xC0)
            c.bFormat = static_cast<BYTE>(((c0 & 0x1F) << 6) | (static_cast<unsigned char>(strTail[1]) & 0x3F));
    }
    return c;
}

}   // namespace

int AppLoadResourceData(HMODULE hModule, UINT uId, LPCSTR pszType, void** ppData, DWORD* pcb, BOOL fCopy)
{
    HRSRC hInfo = FindResourceA(hModule, MAKEINTRESOURCEA(uId), pszType);
    HGLOBAL hData = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
    const void* pResource = hData != nullptr ? LockResource(hData) : nullptr;
    if (pResource == nullptr) {
        AppErrorSetFatal(kFatalNoText);
        return 0;
    }
    const DWORD cbResource = SizeofResource(hModule, hInfo);
    if (!fCopy) {
        *ppData = const_cast<void*>(pResource);
        *pcb = cbResource;
        return 1;
    }
    DWORD cbBlock = *pcb != 0 ? *pcb : cbResource;
    if (*ppData == nullptr) {
        *ppData = HeapAlloc(AppHeap(), 0, std::max<DWORD>(cbBlock, 1));
        if (*ppData == nullptr) {
            AppErrorSetFatal(kFatalNoMessage);
            return 0;
        }
    }
    const DWORD cbCopy = std::min(cbBlock, cbResource);
    std::memcpy(*ppData, pResource, cbCopy);
    *pcb = cbCopy;
    return 1;
}

BOOL AppLoadLanguageTables()
{
    if (s_fLoaded)
        return TRUE;
    // The number types, as far as the resource holds whole records.
    for (TBLNUMTYPE& t : g_tblNumTypes)
        t = TBLNUMTYPE{};
    void* pData = nullptr;
    DWORD cb = 0;
    if (AppLoadResourceData(nullptr, kAppNumTypesResource, RT_RCDATA, &pData, &cb, FALSE)) {
        CNumTypeReader reader(static_cast<const BYTE*>(pData), cb);
        for (TBLNUMTYPE& t : g_tblNumTypes)
            if (!ReadNumType(reader, &t))
                break;
    }
    // The currencies, the default one with two digits and its symbol first.
    for (int i = 0; i < kTblCurrencies; ++i)
        g_tblCurrencies[i] = SplitCurrency(WresLoadText(kWresModuleLanguage, kIdsFirstCurrency + i));
    g_tblCurrencies[0].bFormat = kTblCurrencyDefaultByte;
    // The date formats.
    g_strTblDefaultDate = EngineText(WresLoadText(kWresModuleLanguage, kIdsDefaultDateFormat));
    if (g_pTblDateRows == nullptr) {
        void* pRows = HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(WCHAR16) * kTblDateRows * kTblDateRowChars);
        if (pRows == nullptr) {
            AppErrorSetFatal(kFatalOutOfMemory);
            return FALSE;
        }
        g_pTblDateRows = static_cast<WCHAR16(*)[kTblDateRowChars]>(pRows);
    }
    s_fLoaded = true;
    return TRUE;
}

void AppFreeLanguageTables()
{
    if (g_pTblDateRows != nullptr)
        HeapFree(AppHeap(), 0, g_pTblDateRows);
    g_pTblDateRows = nullptr;
    s_fLoaded = false;
}
