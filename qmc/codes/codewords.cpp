// codewords.cpp: the code-word list, cut once when it is loaded. A code's name text is cut by
// its own description (rvcinternal.h, RVCNAME), never by this list's cut.
#include "codes/codewords.h"

#include "engine/seamlog.h"
#include "platform/maker/wres/wres.h"

#include <cstring>
#include <string>

namespace {

char* g_pszCodeWords = nullptr;                        // the joined buffer, cut in place
LPCSTR g_apszCodeWords[kRvcCodeWordCount] = {};

} // namespace

BOOL RvcLoadCodeWords()
{
    if (g_pszCodeWords != nullptr)
        return TRUE;
    LPSTR pszFirst = WresLoadString(kWresModuleLanguage, kStrCodeWordsFirst);
    LPSTR pszSecond = WresLoadString(kWresModuleLanguage, kStrCodeWordsSecond);
    const bool bBoth = pszFirst != nullptr && pszSecond != nullptr;
    std::string strJoined;
    if (bBoth)
        strJoined = std::string(pszFirst) + "~" + pszSecond;
    WresFreeString(pszSecond);
    WresFreeString(pszFirst);
    if (!bBoth)
        return FALSE;
    g_pszCodeWords = new char[strJoined.size() + 1];
    std::memcpy(g_pszCodeWords, strJoined.c_str(), strJoined.size() + 1);
    char* p = g_pszCodeWords;
    for (int i = 0; i < kRvcCodeWordCount && p != nullptr; ++i) {
        g_apszCodeWords[i] = p;
        p = std::strchr(p, '~');
        if (p != nullptr)
            *p++ = '\0';
    }
    return TRUE;
}

LPCSTR RvcCodeWord(int n)
{
    if (n < 1 || n > kRvcCodeWordCount || g_apszCodeWords[n - 1] == nullptr)
        return "";
    return g_apszCodeWords[n - 1];
}

BOOL RvcCodeWordsLoaded()
{
    return g_pszCodeWords != nullptr;
}

void RvcFreeCodeWords()
{
    EngSeamRecord("RvcFreeCodeWords", g_pszCodeWords != nullptr);
    delete[] g_pszCodeWords;
    g_pszCodeWords = nullptr;
    for (LPCSTR& psz : g_apszCodeWords)
        psz = nullptr;
}
