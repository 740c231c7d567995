// tokentext.h: a command token as one line of text, "0xNNNN c0 c1 ...", for the document
// window's tests that record the tokens their handlers get.
#pragma once

#include "core/token.h"

#include <cstdio>
#include <string>

inline std::string DocTestTokenText(const CQMToken* pToken)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%04X", pToken->m_wNumber);
    std::string s = sz;
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        s += " " + std::to_string(pToken->ParamValue(i));
    return s;
}
