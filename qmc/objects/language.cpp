// language.cpp: the language module's queries through the loader's connection.
#include "objects/language.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/wordscan.h"
#include "platform/maker/proofwell/request.h"

#include <algorithm>

LNGCONNECTION g_lngConnection{};
LNGHOOKS g_lngHooks{};

namespace {

// Sends one class query to the module; 0 without a module or when it refused the request.
DWORD LngAsk(WORD wRequest, const void* pInput)
{
    if (g_lngConnection.pfnRequest == nullptr)
        (void)EngCallHook(g_engHooks.pfnLoadProofwell, 1);
    if (g_lngConnection.pfnRequest == nullptr)
        return 0;
    DWORD dwAnswer = 0;
    HYREQUEST req{};
    req.wCode = wRequest;
    req.pWork = g_lngConnection.pWork;
    req.pInput = pInput;
    req.pOutput = &dwAnswer;
    // An entry's own signature is its library's; it is reached through a plain function type.
    reinterpret_cast<HYRQPROC>(reinterpret_cast<void (*)()>(g_lngConnection.pfnRequest))(&req);
    return req.wCode == 0 ? dwAnswer : 0;
}

// The class callback the engine asks for a character outside the double-byte and extended sets.
void LngCharClassRequest(ENGCHARCLASSREQ* pReq)
{
    if (pReq->dwKind != kEngCharClassKind)
        return;
    pReq->dwOut = LngAsk(kLngRequestCharClass, &pReq->ch);
    pReq->dwKind = 0;
}

}  // namespace

void LngInstallCharClass()
{
    // A callback installed already (ours, or another's) stays.
    if (g_eng.charClass.pfn != nullptr)
        return;
    EngSetCharClassHook(LngCharClassRequest, &g_lngConnection);
    // While a module serves the language, a deleted word takes one of its two spaces with it.
    g_eng.dwSpaceSetting = 1;
}

void LngRemoveCharClass()
{
    if (g_eng.charClass.pfn != LngCharClassRequest)
        return;
    EngSetCharClassHook(nullptr, nullptr);
    g_eng.dwSpaceSetting = 0;
}

DWORD LngCharClass(WCHAR16 ch)
{
    return LngAsk(kLngRequestCharClass, &ch);
}

DWORD LngBoundaryClass(const WCHAR16 ach[7])
{
    if (g_lngHooks.pfnBoundaryClass != nullptr)
        return g_lngHooks.pfnBoundaryClass(ach);
    return LngAsk(kLngRequestBoundary, ach);
}

BOOL LngSpaceRule()
{
    if (g_lngHooks.pfnSpaceRule != nullptr)
        return g_lngHooks.pfnSpaceRule();
    return LngAsk(kLngRequestSpaceRule, nullptr) != 0 ? TRUE : FALSE;
}

int LngTypingCheck(const WCHAR16 ach[7])
{
    if (g_lngHooks.pfnTypingWatch != nullptr)
        g_lngHooks.pfnTypingWatch(ach);
    return int(LngAsk(kLngRequestTypingCheck, ach));
}

DWORD EngLanguageCharPairQuery(const WCHAR16* pch, int cch)
{
    if (g_lngHooks.pfnCharPair != nullptr)
        return g_lngHooks.pfnCharPair(pch, cch);
    if (pch == nullptr || cch <= 0)
        return 0;
    // The module reads a window of seven with the character asked about fifth: a shorter run
    // ends at it, a longer one is cut after the seventh.
    WCHAR16 ach[7] = {};
    const int cUsed = std::min(cch, 7);
    const int iFirst = cUsed < 5 ? 5 - cUsed : 0;
    std::copy(pch, pch + cUsed, ach + iFirst);
    return LngAsk(kLngRequestCharPair, ach);
}
