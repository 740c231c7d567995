// hyphconnect.h: start-up's connection of the line-end hyphenation (files/hyphenate.h) to the
// hyphenation module of the proofing bridge and to the hyphenation prompt.
#pragma once

#include "core/optlibs.h"
#include "files/hyphenate.h"

#include <string>

namespace hyphconnect {
// The current document language (the suite language while none is set), first letter low.
inline WORD Language()
{
    const std::string str = SysDocLanguage();
    return str.size() < 2 ? 0 : WORD(BYTE(str[0]) | (BYTE(str[1]) << 8));
}
} // namespace hyphconnect

// Fills the hyphenation's service record. Start-up runs it with the other connections; again,
// it changes nothing.
inline void FilConnectHyphenation()
{
    g_hyphHooks.pfnLoad = EngLoadHyphenation;
    g_hyphHooks.pfnReady = EngHyphenationReady;
    g_hyphHooks.pfnHyphenate = EngHyphenateWord;
    g_hyphHooks.pfnUnload = EngUnloadHyphenation;
    g_hyphHooks.pfnPrompt = EngHyphenationPrompt;
    g_hyphHooks.pfnLanguage = hyphconnect::Language;
}
