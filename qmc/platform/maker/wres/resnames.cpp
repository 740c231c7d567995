// resnames.cpp: dialog and control names read from the compiled templates of the resource file.
#include "platform/maker/wres/resnames.h"

#include "platform/maker/wres/dlgsource.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dlgobj.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// The template read out of the resource file; nothing when it is missing or damaged.
std::optional<DLGTEMPLATEINFO> WresReadDialog(UINT uDialog)
{
    DWORD cb = 0;
    const std::unique_ptr<void, void (*)(LPVOID)> pData(WresLoadData(kResDialogModule, uDialog, &cb), WresFreeData);
    if (pData == nullptr)
        return std::nullopt;
    DLGTEMPLATEINFO info;
    if (!DlgParseTemplate(static_cast<const BYTE*>(pData.get()), cb, info))
        return std::nullopt;
    return info;
}

// Copies at most kWresNameMax characters of the name and a terminator; the length written.
int WresCopyName(const std::string& strName, LPSTR pszBuffer, int cchBuffer)
{
    if (pszBuffer == nullptr || cchBuffer <= 0)
        return 0;
    const int cch = std::min({int(strName.size()), kWresNameMax, cchBuffer - 1});
    std::memcpy(pszBuffer, strName.data(), size_t(cch));
    pszBuffer[cch] = '\0';
    return cch;
}

}  // namespace

int WresGetDialogName(UINT uDialog, LPSTR pszBuffer, int cchBuffer)
{
    if (!WresReadDialog(uDialog))
        return 0;
    return WresCopyName(std::to_string(uDialog), pszBuffer, cchBuffer);
}

int WresGetControlName(UINT uDialog, UINT uControl, LPSTR pszBuffer, int cchBuffer)
{
    const std::optional<DLGTEMPLATEINFO> info = WresReadDialog(uDialog);
    if (!info || uControl > 0xFFFF)
        return 0;
    for (const DLGITEMINFO& item : info->items) {
        if (item.id == uControl)
            return WresCopyName(ResControlIdText(WORD(uControl)), pszBuffer, cchBuffer);
    }
    return 0;
}
