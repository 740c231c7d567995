// loader.h: the writing tools' language module ("CC_RQHandler"): the request entry the program's
// loader (AppLoadProofwell) opens a connection through and asks the class queries of, and the
// installation of one module file name per language of the program's language table.
#pragma once

#include "platform/maker/proofwell/request.h"

inline constexpr char kPwlModulePrefix[] = "PW10LD";
inline constexpr char kPwlModuleFallback[] = "PW10LDXX.DLL";
inline constexpr char kPwlRequestEntry[] = "CC_RQHandler";

// Results of the module's requests (0 is success).
enum : WORD {
    kPwlBadRequest = 2,          // a request the module does not know, or one without its fields
};

// The module's request entry:
// 0: pWork gets the size of the work area the caller allocates for the module (a pointer);
// 1: opens the connection: the work area (when there is one) is marked open;
// 3: ends it: the mark is cleared;
// 36 to 41: the class queries of request.h. They read only their characters, so they answer
//    with or without an open work area; a query without pOutput (or, but for 37, pInput)
//    answers kPwlBadRequest.
void PwlLoaderRequest(HYREQUEST* pRequest);

// Registers the module under PW10LD + code + ".dll" for every code of the program's language
// table and under the fallback name, beside any entry another component gave those names (the
// hyphenation module shares them). Run by start-up. Answers the count of names registered.
int PwlInstallLoaders();
