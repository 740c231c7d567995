// qmidprompt.cpp: the menu library's prompt texts.
#include "platform/maker/qmid/qmidprompt.h"

#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstring>

namespace {

// Text uId of a module into the caller's buffer, cut to its room; 1, or 0 when there is none.
int CopyModuleText(UINT uModule, UINT uId, char* pszBuffer, int cchMax)
{
    if (pszBuffer == nullptr || cchMax <= 0 || uId == 0)
        return 0;
    LPSTR psz = WresLoadString(uModule, uId);
    if (psz == nullptr)
        return 0;
    const size_t cch = std::min(std::strlen(psz), size_t(cchMax - 1));
    std::memcpy(pszBuffer, psz, cch);
    pszBuffer[cch] = '\0';
    WresFreeString(psz);
    return 1;
}

}  // namespace

int QmidThetaGetPromptText(HWSHTASK hTask, DWORD /*dwSlot*/, UINT uId, char* pszBuffer, int cchMax)
{
    if (hTask == nullptr)
        return 0;
    // FIXME: a template's store may hold prompts of its own commands once the templates' data
    // stores hold menu resources; every slot is answered from the program's own prompts today.
    return CopyModuleText(hTask->uPromptModule, uId, pszBuffer, cchMax);
}

int QmidBarText(UINT uCommand, char* pszBuffer, int cchMax)
{
    return CopyModuleText(kQmidBarTextModule, uCommand, pszBuffer, cchMax);
}

int QmidThetaGetBBarText(ATOM atomProduct, UINT uCommand, char* pszBuffer, int cchMax)
{
    return atomProduct != 0 ? QmidBarText(uCommand, pszBuffer, cchMax) : 0;
}
