// charconv.cpp: measuring the codes a generated-text converter writes, and the character-name
// sources of the converters.
#include "engine/charconv.h"

#include "engine/enghooks.h"
#include "core/appheap.h"
#include "engine/codes.h"
#include "engine/fmtstaterec.h"
#include "platform/win/heap.h"

#include <array>

namespace {

constexpr BYTE kConvCodeHyphen = 0x84;
constexpr UINT kProviderNameBytes = 256;

std::array<BYTE, kEngConvertBytes> g_abConverted;
UINT g_cbConverted = 0;
ENGCHARNAMEPROVIDER g_pfnNameProvider = nullptr;
ENGCHARNAMEERROR g_pfnNameError = nullptr;

// One plain character measured as the character step measures it, without the text moving.
void MeasurePlain(BYTE c)
{
    FMTSTATE& f = g_fmt;
    f.lineWidth = WORD(f.lineWidth + EngCallHook(g_engHooks.pfnCharWidth, 0, c));
    f.lineWidth2 = WORD(f.lineWidth2 + EngCallHook(g_engHooks.pfnCharWidth2, 0, c));
    ++f.lineChars;
    ++f.lineTextChars;
    ++f.docCharCount;
    ++f.lineCodeChars;
}

// The size of the code at p (n bytes left): 1 for a byte, 4 for a 16-bit character, the size
// word of a variable-length code; 0 when the code does not fit.
UINT CodeSize(const BYTE* p, UINT n)
{
    if (p[0] == kCodeExtChar)
        return n >= 4 ? 4 : 0;
    if (EngCodeClass(p[0]) != kCodeClassVar)
        return 1;
    if (n < 4)
        return 0;
    const UINT cb = UINT(p[2] | (p[3] << 8));
    return cb >= 4 && cb <= n ? cb : 0;
}

} // namespace

void EngSetCharConverter(ENGCHARCONVERTER pfn)
{
    FMTSTATE& f = g_fmt;
    f.pfnCharConverter = pfn;
    f.genWidth = f.genWidth2 = 0;
    g_cbConverted = 0;
    if (pfn == nullptr)
        return;
    BYTE* pEnd = pfn(g_abConverted.data(), g_abConverted.data() + g_abConverted.size());
    g_cbConverted = UINT(pEnd - g_abConverted.data());
    const WORD w0 = f.lineWidth;
    const WORD w20 = f.lineWidth2;
    for (UINT i = 0; i < g_cbConverted;) {
        const BYTE* p = g_abConverted.data() + i;
        const UINT cb = CodeSize(p, g_cbConverted - i);
        if (cb == 0)
            break;
        if (p[0] >= 0x01 && p[0] <= 0x7F)
            MeasurePlain(p[0]);
        else if (p[0] == kCodeSoftSpace || p[0] == kCodeHardSpace)
            EngCallHook(g_engHooks.pfnAdvanceWideChar, 0, ' ');
        else if (p[0] == kConvCodeHyphen)
            EngCallHook(g_engHooks.pfnAdvanceWideChar, 0, '-');
        else if (p[0] == kCodeExtChar)
            EngCallHook(g_engHooks.pfnAdvanceWideChar, 0, WCHAR16(p[1] | (p[2] << 8)));
        i += cb;
    }
    f.genWidth = WORD(f.lineWidth - w0);
    f.genWidth2 = WORD(f.lineWidth2 - w20);
}

const BYTE* EngConvertedCodes(UINT* pcb)
{
    *pcb = g_cbConverted;
    return g_abConverted.data();
}

LPWSTR16 EngCharNameFromTable(WCHAR16 /*ch*/)
{
    return nullptr;
}

void EngSetCharNameProvider(ENGCHARNAMEPROVIDER pfn, ENGCHARNAMEERROR pfnError)
{
    g_pfnNameProvider = pfn;
    g_pfnNameError = pfnError;
}

LPWSTR16 EngCharNameFromProvider(WCHAR16 ch)
{
    if (g_pfnNameProvider == nullptr)
        return nullptr;
    auto* pwz = static_cast<LPWSTR16>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, kProviderNameBytes));
    if (pwz == nullptr) {
        if (g_pfnNameError != nullptr)
            g_pfnNameError(kEngCharNameNoMemory);
        return nullptr;
    }
    if (g_pfnNameProvider(ch, pwz) == FALSE || pwz[0] == 0) {
        HeapFree(AppHeap(), 0, pwz);
        return nullptr;
    }
    pwz[kProviderNameBytes / sizeof(WCHAR16) - 1] = 0;
    return pwz;
}
