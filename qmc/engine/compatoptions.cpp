// compatoptions.cpp: the compatibility options and their packet 127.
#include "engine/compatoptions.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/bitsets.h"
#include "engine/docslots.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

#include <array>

namespace {

constexpr DWORD kOptionMask = (1u << kSysCompatBits) - 1;

// The four preset sets as option words; the empty word when they cannot be built.
std::array<DWORD, kSysCompatSets> PresetWords()
{
    std::array<DWORD, kSysCompatSets> a{};
    SYSBITSET sets[kSysCompatSets] = {};
    if (SysCompatibilityDefaults(sets) == 0)
        return a;
    for (int i = 0; i < kSysCompatSets; ++i)
        a[size_t(i)] = sets[i].pdw != nullptr ? sets[i].pdw[0] & kOptionMask : 0;
    SysBitSetArrayFree(sets);
    return a;
}

// Whether parameter i names an option or, for i = 1, an allowed mode. Modes 321 to 324 and -1
// are modes of parameter 1 only.
bool ParamAllowed(UINT i, LONG v)
{
    if (i == 1 && (v == kEngCompatAllOptions || (v >= kEngCompatQMDEFAULT && v <= kEngCompatWORD97)))
        return true;
    return v >= 0 && v < LONG(kSysCompatBits);
}

// The walk's first pass: every parameter it would read is an integer naming an option or mode.
bool ParamsValid(const CQMToken& tok)
{
    for (UINT i = 1; i < tok.m_cParams && tok.HasParam(i); ++i) {
        if (!tok.CheckParam(i, 'I', TRUE))
            return false;
        const LONG v = tok.ParamValue(i);
        if (!ParamAllowed(i, v))
            return false;
        if (i == 1 && v == kEngCompatWORD97)
            return true;   // the walk ends here
    }
    return true;
}

// The options of the default template's packet 127, or preset set 0 when it has none; false
// when its packet cannot be read (which counts as a difference).
bool TemplateOptions(DWORD dwPreset0, DWORD* pdw)
{
    *pdw = dwPreset0;
    PFXAREA* pTemplate = EngDocSlotTable()[kEngSlotDefault].pArea;
    const DWORD dwId = pTemplate != nullptr ? getPrefix(pTemplate, kEngCompatPacketType, 0) : 0;
    if (dwId == 0)
        return true;
    BYTE ab[kEngCompatPacketBytes] = {};
    if (readPrefixData(pTemplate, dwId, 0, ab, kEngCompatPacketBytes) != kEngCompatPacketBytes)
        return false;
    *pdw = WdsGetU32(ab) & kOptionMask;
    return true;
}

}  // namespace

int EngSetCompatibilityOptions(CQMToken* pToken, int refresh)
{
    const std::array<DWORD, kSysCompatSets> presets = PresetWords();
    if (!ParamsValid(*pToken))
        return kTokBadParam;
    DWORD& dwOptions = g_eng.doc.dwCompatOptions;
    DWORD dwBaseline = dwOptions;
    const LONG lValue = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    for (UINT i = 1; i < pToken->m_cParams && pToken->HasParam(i); ++i) {
        const LONG v = pToken->ParamValue(i);
        if (i == 1 && v == kEngCompatWORD97) {
            dwBaseline = presets[3];
            break;
        }
        if (i == 1 && v >= kEngCompatQMDEFAULT && v <= kEngCompatWORD67) {
            dwOptions = presets[size_t(v - kEngCompatQMDEFAULT)];
            continue;
        }
        if (i == 1 && v == kEngCompatAllOptions) {
            dwOptions = lValue != 0 ? kOptionMask : 0;
            (void)pToken->SetParamInteger(0, lValue != 0 ? 1 : 0);
            continue;
        }
        dwOptions = lValue != 0 ? dwOptions | (1u << v) : dwOptions & ~(1u << v);
    }

    if (dwOptions != dwBaseline) {
        for (int n = 0; n < int(kSysCompatBits); ++n) {
            if (((dwOptions ^ dwBaseline) >> n & 1) != 0 && g_engHooks.pfnApplyCompatibilityOption != nullptr)
                (void)g_engHooks.pfnApplyCompatibilityOption(int(dwOptions >> n & 1), n);
        }
    }

    DWORD dwTemplate = 0;
    const bool fMatches = TemplateOptions(presets[0], &dwTemplate) && dwTemplate == dwOptions;
    PFXAREA* pArea = g_eng.pfx.pArea;
    DWORD dwId = pArea != nullptr ? getPrefix(pArea, kEngCompatPacketType, 0) : 0;
    if (dwId == 0 && fMatches)
        return 0;
    if (dwId == 0) {
        dwId = pArea != nullptr ? newPrefix(pArea, kEngCompatPacketType, kEngCompatPacketFlags, kEngCompatPacketBytes) : 0;
        if (dwId == 0)
            return kTokFailed;
    } else if (setPrefixSize(pArea, dwId, kEngCompatPacketBytes) != 0) {
        return kTokFailed;
    }
    if (fMatches) {
        (void)deleteSinglePrefix(pArea, dwId);
    } else {
        BYTE ab[kEngCompatPacketBytes] = {};
        ab[0] = BYTE(dwOptions);
        (void)writePrefixData(pArea, dwId, 0, ab, kEngCompatPacketBytes);
    }
    if (refresh != 0)
        EngCallHook(g_engHooks.pfnMarkWindowChanged);
    return 0;
}

int EngPrefCompatibilityOptions(CQMToken* pToken)
{
    return EngSetCompatibilityOptions(pToken, 1);
}

int EngTextRunIsChar(int nStart, int nCount, int nValue)
{
    if (nStart < 0 || nCount <= 0 || nStart + nCount > int(kSysCompatBits))
        return 0;
    for (int i = nStart; i < nStart + nCount; ++i) {
        const int nOption = (g_eng.doc.dwCompatOptions >> i) & 1;
        if (nOption != nValue)
            return 0;
    }
    return 1;
}
