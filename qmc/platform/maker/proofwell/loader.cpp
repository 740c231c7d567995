// loader.cpp: the language module's request entry and its installation.
#include "platform/maker/proofwell/loader.h"

#include "platform/maker/proofwell/lngclass.h"
#include "platform/maker/wutl/langnames.h"
#include "platform/win/library.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The work area: a mark that the connection is open.
constexpr DWORD kPwlOpenMark = 0x4E504F4C;   // "LOPN"
struct PWLWORK {
    DWORD dwMark;
    DWORD dwSpare;
};

const WCHAR16* PwlChars(const HYREQUEST& req)
{
    return static_cast<const WCHAR16*>(req.pInput);
}

WORD PwlAnswer(HYREQUEST& req, DWORD dwAnswer)
{
    std::memcpy(req.pOutput, &dwAnswer, sizeof dwAnswer);
    return 0;
}

WORD PwlQuery(HYREQUEST& req)
{
    if (req.pOutput == nullptr || (req.wCode != kLngRequestSpaceRule && req.pInput == nullptr))
        return kPwlBadRequest;
    switch (req.wCode) {
    case kLngRequestCharClass:
        return PwlAnswer(req, PwlCharClass(PwlChars(req)[0]));
    case kLngRequestSpaceRule:
        // Every language of the table is written with spaces between its words; the scripts
        // without them (the double-byte sets) make each character a word of its own instead.
        return PwlAnswer(req, 1);
    case kLngRequestBoundary:
        return PwlAnswer(req, PwlBoundaryClass(PwlChars(req)));
    case kLngRequestCharPair:
        return PwlAnswer(req, PwlCharPairClass(PwlChars(req)));
    case kLngRequestTypingCheck:
        // Nothing to check as the user types: no language of the table switches its rules in
        // the middle of a text.
        return PwlAnswer(req, 0);
    default:
        return kPwlBadRequest;
    }
}

}  // namespace

void PwlLoaderRequest(HYREQUEST* pRequest)
{
    if (pRequest == nullptr)
        return;
    HYREQUEST& req = *pRequest;
    switch (req.wCode) {
    case kHyRequestWorkSize:
        req.pWork = reinterpret_cast<void*>(uintptr_t(sizeof(PWLWORK)));
        req.wCode = 0;
        return;
    case kHyRequestOpen:
    case kHyRequestClose:
        // A connection without a work area has no mark to keep.
        if (req.pWork != nullptr)
            static_cast<PWLWORK*>(req.pWork)->dwMark = req.wCode == kHyRequestOpen ? kPwlOpenMark : 0;
        req.wCode = 0;
        return;
    default:
        req.wCode = PwlQuery(req);
        return;
    }
}

int PwlInstallLoaders()
{
    const PLATENTRY entry{kPwlRequestEntry,
                          reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&PwlLoaderRequest))};
    int cNames = 0;
    for (int i = 0; LPCSTR pszCode = WutlLanguageCode(i); ++i) {
        const std::string strName = std::string(kPwlModulePrefix) + pszCode + ".dll";
        if (PlatAddComponentEntries(strName.c_str(), {entry}))
            ++cNames;
    }
    if (PlatAddComponentEntries(kPwlModuleFallback, {entry}))
        ++cNames;
    return cNames;
}
