// tokentext.h: a command token as one line of text, "0xNNNN c0 c1 ...", for the document
// window's tests that record the tokens their handlers get.
#pragma once

#include "core/tokdispatch.h"
#include "core/token.h"

#include <cstdio>
#include <string>
#include <vector>

inline std::string DocTestTokenText(const CQMToken* pToken)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%04X", pToken->m_wNumber);
    std::string s = sz;
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        s += " " + std::to_string(pToken->ParamValue(i));
    return s;
}

// The KeyType commands (2) sent, each as its text; DocTestRecordKeyTyped is the external token
// handler that notes them and leaves every other command to the dispatcher.
inline std::vector<std::u16string> g_docTestKeyTyped;
inline int DocTestRecordKeyTyped(CQMToken* pToken)
{
    if (pToken->m_wNumber != 2 || pToken->m_cParams == 0)
        return kTokNotHandledHere;
    g_docTestKeyTyped.emplace_back(static_cast<const char16_t*>(pToken->m_pParams[0].GetPointer()));
    return 0;
}
