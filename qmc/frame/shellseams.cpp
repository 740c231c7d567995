// shellseams.cpp: stand-in for the frame part that requests from outside the program reach.
// SEAM: the prompt comes from g_frmShellSeams; the frame layer will look prompts up in its own
// table.
#include "frame/shellseams.h"

#include "engine/seamlog.h"

#include <algorithm>
#include <cstring>

FRMSHELLSEAMS g_frmShellSeams{};

int FrmGetPromptText(UINT uId, char* pszBuffer, int cchMax)
{
    EngSeamRecord("FrmGetPromptText", static_cast<LONG>(uId));
    if (pszBuffer == nullptr || cchMax <= 0)
        return 0;
    pszBuffer[0] = '\0';
    if (g_frmShellSeams.pszPrompt == nullptr)
        return 0;
    const size_t cch = std::min(std::strlen(g_frmShellSeams.pszPrompt), static_cast<size_t>(cchMax));
    std::memcpy(pszBuffer, g_frmShellSeams.pszPrompt, cch);
    pszBuffer[cch] = '\0';
    return static_cast<int>(cch);
}
