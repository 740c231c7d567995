// errstack.cpp: the engine's pending-error stack, a block-memory list of entries whose texts
// live on the engine heap.
#include "display/driver/errstack.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>

namespace {

inline constexpr DWORD kErrEntriesPerBlock = 16;

}  // namespace

WORD DspErrorCount()
{
    return g_dsp.cErrors;
}

void DspPushError(WORD wCode, LPCWSTR16 pwzText)
{
    DAMLIST& list = g_dsp.errorList;
    if (list.cbRecord == 0)
        DAMinit(&list, sizeof(DSPERRENTRY), sizeof(DSPERRENTRY) * kErrEntriesPerBlock);
    if (g_dsp.cErrors == 0xFFFF)
        return;
    size_t cch = 0;
    while (pwzText != nullptr && pwzText[cch] != 0)
        ++cch;
    cch = std::min<size_t>(cch, 0xFFFF / sizeof(WCHAR16));
    DSPERRENTRY e{wCode, 0, nullptr};
    if (cch != 0) {
        e.pArg = HeapAlloc(EngHeap(), 0, cch * sizeof(WCHAR16));
        if (e.pArg != nullptr) {
            e.cbArg = static_cast<WORD>(cch * sizeof(WCHAR16));
            std::memcpy(e.pArg, pwzText, e.cbArg);
        }
    }
    if (list.cRecords != g_dsp.cErrors)
        (void)DAMtrunc(&list, g_dsp.cErrors);
    if (DAMadd(&list, &e) == nullptr) {
        EngHeapFree(e.pArg);
        return;
    }
    ++g_dsp.cErrors;
}

WORD DspPopError(LPWSTR16 pwzText, size_t cbText)
{
    const size_t cchRoom = pwzText != nullptr ? cbText / sizeof(WCHAR16) : 0;
    if (cchRoom != 0)
        pwzText[0] = 0;
    if (g_dsp.cErrors == 0)
        return 0;
    DSPERRENTRY e{};
    const DWORD iTop = g_dsp.cErrors - 1u;
    if (!DAMcopy(&g_dsp.errorList, iTop, &e))
        return 0;
    (void)DAMtrunc(&g_dsp.errorList, iTop);
    --g_dsp.cErrors;
    if (cchRoom != 0 && e.pArg != nullptr) {
        // Whole characters only, with room left for the terminator.
        const size_t cch = std::min<size_t>(e.cbArg / sizeof(WCHAR16), cchRoom - 1);
        std::memcpy(pwzText, e.pArg, cch * sizeof(WCHAR16));
        pwzText[cch] = 0;
    }
    EngHeapFree(e.pArg);
    if (g_dsp.cErrors == 0)
        DAMreset(&g_dsp.errorList);
    return e.wCode;
}
