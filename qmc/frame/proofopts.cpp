// proofopts.cpp: the proofing tools' registry key and the tools engaged on demand.
#include "frame/proofopts.h"

#include "core/regkey.h"
#include "engine/engstate.h"
#include "platform/afx/except.h"
#include "platform/win/winuser.h"
#include "tools/prfstate.h"

#include <new>

namespace {

constexpr char kPrfProgramKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10";
constexpr char kPrfProofwellSubKey[] = "Proofwell";

}  // namespace

int PrfOpenProofwellKey(PRFTOOLSHOST* pHost)
{
    if (pHost == nullptr)
        return 0;
    // The old key is destroyed and the pointer cleared before the parent is tried, so a parent
    // that does not open leaves the host with null and the answer 0, not a pointer to a destroyed
    // key.
    CSysRegKey::Destroy(pHost->pKey);
    pHost->pKey = nullptr;
    {
        CSysRegKey parent(kPrfProgramKey, kSysRegDefaultAccess);
        if (parent.IsOpen())
            (void)parent.OpenSubKey(kPrfProofwellSubKey, &pHost->pKey);
    }
    return pHost->pKey != nullptr ? 1 : 0;
}

int PrfEnableAutoProofOptions(PRFSTATE* pState, BYTE bTools)
{
    if (pState == nullptr)
        return 0;
    const HWND hWndFront = GetForegroundWindow();
    const WORD wLanguage = g_eng.wDocLanguage;
    // What was asked for under another language counts no more.
    if (pState->wLanguageStamp != wLanguage)
        pState->bRequested = 0;
    // The bits join the set ahead of the early return below, so tools that were requested earlier
    // still become available on demand.
    pState->bOnDemand |= bTools;
    if (pState->bOnDemand != 0 && pState->pPromptBuffer == nullptr) {
        pState->pPromptBuffer = new (std::nothrow) BYTE[kPrfPromptBufferSize]();
        if (pState->pPromptBuffer == nullptr)
            AfxThrowMemoryException();
    }
    // Bits outside the requested byte decide: with 0x01 requested, bTools 0x03 leaves 0x02 and
    // goes on, while bTools 0x01 leaves nothing and returns.
    if (bTools == 0 || (bTools & ~pState->bRequested) == 0)
        return 0;
    pState->bRequested |= bTools;
    const int nCode = PrfRequestProofTools(pState);
    if (nCode != 0) {
        pState->bOnDemand &= BYTE(~bTools);
        pState->bRequested &= BYTE(~bTools);
        return nCode;
    }
    // The stamp moves only on success; after a failure under a new language the old stamp stays,
    // and the next call clears the requested byte again.
    pState->wLanguageStamp = wLanguage;
    if (hWndFront != nullptr && GetForegroundWindow() != hWndFront)
        SetForegroundWindow(hWndFront);
    return 0;
}
