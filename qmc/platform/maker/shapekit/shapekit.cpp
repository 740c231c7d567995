// shapekit.cpp: the language of the shapes library.
#include "platform/maker/shapekit/shapekit.h"

#include <cstring>

namespace {
// Holds a language code of at most three characters; SuiteInit cuts a longer one, and
// SuiteLanguage returns this same buffer, which a later SuiteInit overwrites.
char s_szLanguage[4];
}

BOOL SuiteInit(LPCSTR pszLanguage)
{
    if (pszLanguage != nullptr) {
        std::strncpy(s_szLanguage, pszLanguage, sizeof s_szLanguage - 1);
        s_szLanguage[sizeof s_szLanguage - 1] = '\0';
    }
    return TRUE;
}

LPCSTR SuiteLanguage()
{
    return s_szLanguage;
}
