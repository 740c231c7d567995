// codenames.cpp: display names of document codes.
#include "tools/codenames.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <cstdio>

// SEAM: the find tools name each code from its resource text (cut before any opening
// parenthesis); until they are built a code is named by its number in hexadecimal.
LPWSTR16 FndCodeNameText(UINT uCode, BOOL bBracketed)
{
    char sz[24];
    const int n = std::snprintf(sz, sizeof sz, bBracketed ? "[Code %04X]" : "Code %04X", uCode & 0xFFFF);
    auto* pwz = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), 0, (n + 1) * sizeof(WCHAR16)));
    if (pwz == nullptr)
        return nullptr;
    for (int i = 0; i <= n; ++i)
        pwz[i] = static_cast<BYTE>(sz[i]);
    return pwz;
}
