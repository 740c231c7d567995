// fakeproofwell.h: the writing tools of the document's language as a fake module that accepts
// every request (its class queries answered by the program's language module), and a language
// module's character classes for the tests that count words and sentences.
#pragma once

#include "core/appservices.h"
#include "core/optlibs.h"
#include "engine/engstate.h"
#include "platform/maker/proofwell/loader.h"
#include "platform/maker/wutl/langnames.h"
#include "platform/win/library.h"

#include <string>

inline constexpr char kTestFakeProofwell[] = "PW10LDEN.dll";

// The connection's own requests are accepted; the class queries go to the program's language
// module, so that a test reads the classes the program reads.
inline void TestFakeProofwellRequest(HYREQUEST* pRequest)
{
    if (pRequest->wCode != kHyRequestWorkSize && pRequest->wCode != kHyRequestOpen &&
        pRequest->wCode != kHyRequestClose) {
        PwlLoaderRequest(pRequest);
        return;
    }
    if (pRequest->wCode == kHyRequestWorkSize)
        pRequest->pWork = nullptr;        // no work area wanted
    pRequest->wCode = 0;
}

// The writing tools of the document's language (US) are there or not.
inline void TestUseProofwell(bool fThere)
{
    AppProofwellReset();
    PlatUnregisterComponent(kTestFakeProofwell);
    g_eng.wDocLanguage = 0;
    if (!fThere) {
        // Not there means no module at all: neither the language's nor the fallback that a
        // start-up run in the same process may have installed.
        for (int i = 0; LPCSTR psz = WutlLanguageCode(i); ++i)
            PlatUnregisterComponent((std::string(kPwlModulePrefix) + psz + ".dll").c_str());
        PlatUnregisterComponent(kPwlModuleFallback);
        return;
    }
    g_eng.wDocLanguage = WORD('U' | ('S' << 8));
    PlatRegisterComponent(kTestFakeProofwell,
                          {{kAppProofwellEntry, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&TestFakeProofwellRequest))}});
}

// The program's own language modules installed as start-up installs them, and the document's
// language (US) one of theirs: the class queries are the program's. Answers the count of module
// names registered.
inline int TestUseInstalledProofwell()
{
    TestUseProofwell(false);
    const int n = PwlInstallLoaders();
    g_eng.wDocLanguage = WORD('U' | ('S' << 8));
    return n;
}

// The classes of the fifth character of a window (the character-pair query): letters and digits
// are word characters, a space ends a word, '.', '!' and '?' are text characters that end a word
// and a sentence, line and paragraph ends close word, sentence and paragraph, and any other
// printable character is a text character that ends a word.
inline DWORD TestSentenceClasses(const WCHAR16* pch, int cch)
{
    if (cch < 5)
        return 0;
    const WCHAR16 ch = pch[4];
    if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9'))
        return 0x0003;
    if (ch == u' ')
        return 0x0010;
    if (ch == u'.' || ch == u'!' || ch == u'?')
        return 0x0004 | 0x0020;
    if (ch == 0xF90A || ch == 0xF90D)
        return 0x2030;
    return 0x0004 | 0x0010;
}
