// qmidprompt.cpp: the menu library's prompt texts.
#include "platform/maker/qmid/qmidprompt.h"

#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstring>

int QmidThetaGetPromptText(HWSHTASK hTask, DWORD /*dwSlot*/, UINT uId, char* pszBuffer, int cchMax)
{
    if (hTask == nullptr || pszBuffer == nullptr || cchMax <= 0 || uId == 0)
        return 0;
    // FIXME: a template's store may hold prompts of its own commands once the templates' data
    // stores hold menu resources; every slot is answered from the program's own prompts today.
    LPSTR psz = WresLoadString(hTask->uPromptModule, uId);
    if (psz == nullptr)
        return 0;
    const size_t cch = std::min(std::strlen(psz), size_t(cchMax - 1));
    std::memcpy(pszBuffer, psz, cch);
    pszBuffer[cch] = '\0';
    WresFreeString(psz);
    return 1;
}
