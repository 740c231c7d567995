// langseams.cpp: the stand-ins of the utility library's language selection.
// SEAM: see langseams.h; the library's dialog will list the languages and keep the object.
#include "platform/maker/wutl/langseams.h"

#include "platform/seamhook.h"

#include <cstring>
#include <memory>

WUTLLANGSEAMS g_wutlLangSeams{};

namespace {
std::unique_ptr<WUTLLANGOBJECT>& WutlLangObjectSlot()
{
    static std::unique_ptr<WUTLLANGOBJECT> s_pObject;
    return s_pObject;
}
}  // namespace

WUTLLANGOBJECT* WutlLanguageObject()
{
    std::unique_ptr<WUTLLANGOBJECT>& p = WutlLangObjectSlot();
    if (p == nullptr && !g_wutlLangSeams.fObjectFails)
        p = std::make_unique<WUTLLANGOBJECT>();
    return p.get();
}

void WutlLanguageObjectReset()
{
    WutlLangObjectSlot().reset();
}

int WutlSelectLanguage(HWND /*hOwner*/, char szCode[3], DWORD* pdwFlags, BOOL* pfUseLrs, WUTLLANGOBJECT* /*pObject*/)
{
    EngSeamRecord("WutlSelectLanguage", g_wutlLangSeams.nAnswer);
    if (g_wutlLangSeams.szChosen[0] != 0) {
        std::memcpy(szCode, g_wutlLangSeams.szChosen, 2);
        szCode[2] = 0;
    }
    if (g_wutlLangSeams.lFlags >= 0)
        *pdwFlags = DWORD(g_wutlLangSeams.lFlags);
    if (g_wutlLangSeams.lUseLrs >= 0)
        *pfUseLrs = g_wutlLangSeams.lUseLrs != 0 ? TRUE : FALSE;
    return g_wutlLangSeams.nAnswer;
}
