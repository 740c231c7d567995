// outlineinfofake.h: the outline definition in effect at the cursor answered by the test instead
// of the text's codes: while an OutlineInfoFaked lives, StyOutlineCurrentInfo answers
// g_outlineInfoFake (nothing in effect unless fPresent is set).
#pragma once

#include "engine/outlineinfo.h"

struct OUTLINEINFOFAKE {
    BOOL fPresent;           // an outline definition is in effect
    STYOUTLINEINFO info;
};
inline OUTLINEINFOFAKE g_outlineInfoFake{};

inline int OutlineInfoFakeAnswer(STYOUTLINEINFO* pInfo)
{
    if (g_outlineInfoFake.fPresent == FALSE)
        return 0;
    *pInfo = g_outlineInfoFake.info;
    return 1;
}

class OutlineInfoFaked {
public:
    OutlineInfoFaked() : m_pfnWas(g_pfnEngOutlineInfo)
    {
        g_outlineInfoFake = OUTLINEINFOFAKE{};
        g_pfnEngOutlineInfo = OutlineInfoFakeAnswer;
    }
    ~OutlineInfoFaked()
    {
        g_pfnEngOutlineInfo = m_pfnWas;
        g_outlineInfoFake = OUTLINEINFOFAKE{};
    }
    OutlineInfoFaked(const OutlineInfoFaked&) = delete;
    OutlineInfoFaked& operator=(const OutlineInfoFaked&) = delete;

private:
    ENGOUTLINEINFOPROC m_pfnWas;
};
