// dlgseams.cpp: stand-ins of the dialog framework's modal depth and message box builders.
#include "dialogs/21/dlgseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <cstring>
#include <string>

// SEAM: the modal runner will raise and lower it.
int g_nDlgModalDepth = 0;

// SEAM: fills the record; the builder will also lay out the box's own buttons and help.
void DlgMsgBoxInitTextCaption(DLGMSGBOX* pBox, const char* pszText, const char* pszCaption, UINT uStyle,
                              HWND hWndOwner)
{
    pBox->pszText = pszText;
    pBox->pszCaption = pszCaption;
    pBox->uStyle = uStyle;
    pBox->hWndOwner = hWndOwner;
}

namespace {

// A resource text of the language library, empty when it has none.
std::string DlgResourceText(UINT nId)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, nId);
    std::string str = psz != nullptr ? psz : "";
    WresFreeString(psz);
    return str;
}

}  // namespace

// SEAM: fills the record with the filled-in text; the builder will also lay out the box's
// buttons and help as DlgMsgBoxInitTextCaption will.
void DlgMsgBoxInitArgs(DLGMSGBOX* pBox, UINT nTextId, const char* const* ppszArgs, int nArgs, UINT uStyle)
{
    const std::string strFormat = DlgResourceText(nTextId);
    std::string strText;
    for (size_t i = 0; i < strFormat.size(); ++i) {
        const char ch = strFormat[i];
        if (ch != '%' || i + 1 >= strFormat.size()) {
            strText += ch;
            continue;
        }
        const char chNext = strFormat[i + 1];
        if (chNext == '%') {
            strText += '%';
            ++i;
            continue;
        }
        const int nArg = chNext - '1';
        if (chNext < '1' || chNext > '9' || nArg >= nArgs || ppszArgs == nullptr || ppszArgs[nArg] == nullptr) {
            strText += ch;
            continue;
        }
        strText += ppszArgs[nArg];
        ++i;
    }
    pBox->strText = std::move(strText);
    pBox->strCaption = DlgResourceText(kDlgMsgBoxCaptionId);
    DlgMsgBoxInitTextCaption(pBox, pBox->strText.c_str(), pBox->strCaption.c_str(), uStyle, nullptr);
}

// SEAM: shows the box through the window layer's message box; the builder's own box comes
// with the dialog framework.
int DlgMsgBoxShow(DLGMSGBOX* pBox)
{
    EngSeamRecord("DlgMsgBoxShow", long(pBox->uStyle));
    return MessageBoxA(pBox->hWndOwner, pBox->pszText, pBox->pszCaption, pBox->uStyle);
}

// SEAM: the dialog framework puts the help file in the language's folder and picks the suffix
// of the running language; here the suffix is "en" and the file lies in the program's folder.
BOOL SysBuildHelpFilePath(const char* pszPattern, char* pszBuffer, int cchBuffer)
{
    EngSeamRecord("SysBuildHelpFilePath");
    std::string strPath = pszPattern;
    if (const size_t iAt = strPath.find("%s"); iAt != std::string::npos)
        strPath.replace(iAt, 2, "en");
    if (cchBuffer <= 0 || strPath.size() + 1 > static_cast<size_t>(cchBuffer))
        return FALSE;
    std::memcpy(pszBuffer, strPath.c_str(), strPath.size() + 1);
    return TRUE;
}
