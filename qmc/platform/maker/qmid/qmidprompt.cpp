// qmidprompt.cpp: the menu library's prompt texts.
#include "platform/maker/qmid/qmidprompt.h"

#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// A user item's text (fHint: its hint) as 8-bit text into the caller's buffer; 1, or 0 when the
// command is no user item or the text is empty.
int CopyUserItemText(UINT uCommand, bool fHint, char* pszBuffer, int cchMax)
{
    if (pszBuffer == nullptr || cchMax <= 0 || uCommand > 0xFFFF)
        return 0;
    QMIDTHETAITEM* pItem = QmidThetaRetrieve(0, 0, WORD(uCommand), 0);
    if (pItem == nullptr)
        return 0;
    std::string str;
    for (char16_t ch : fHint ? pItem->hint : pItem->text)
        str += ch < 0x80 ? char(ch) : '?';
    QmidThetaDestroy(pItem);
    if (str.empty())
        return 0;
    const size_t cch = std::min(str.size(), size_t(cchMax - 1));
    std::memcpy(pszBuffer, str.data(), cch);
    pszBuffer[cch] = '\0';
    return 1;
}

}  // namespace

int QmidThetaGetPromptText(HWSHTASK hTask, DWORD /*dwSlot*/, UINT uId, char* pszBuffer, int cchMax)
{
    // An item the user placed shows its own hint.
    if (uId >= kQmidUserCommandFirst && uId <= kQmidUserCommandLast)
        return CopyUserItemText(uId, true, pszBuffer, cchMax);
    if (hTask == nullptr)
        return 0;
    // FIXME: a template's store may hold prompts of its own commands once the templates' data
    // stores hold menu resources; every slot is answered from the program's own prompts today.
    return CopyModuleText(hTask->uPromptModule, uId, pszBuffer, cchMax);
}

int QmidBarText(UINT uCommand, char* pszBuffer, int cchMax)
{
    if (uCommand >= kQmidUserCommandFirst && uCommand <= kQmidUserCommandLast)
        return CopyUserItemText(uCommand, false, pszBuffer, cchMax);
    return CopyModuleText(kQmidBarTextModule, uCommand, pszBuffer, cchMax);
}

int QmidThetaGetBBarText(ATOM atomProduct, UINT uCommand, char* pszBuffer, int cchMax)
{
    return atomProduct != 0 ? QmidBarText(uCommand, pszBuffer, cchMax) : 0;
}
