// dlgseams.cpp: stand-ins of the dialog framework's modal depth and message box builders.
#include "dialogs/21/dlgseams.h"

#include "display/viewstate.h"
#include "engine/seamlog.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <cstring>
#include <string>

// SEAM: the modal runner will raise and lower it.
int g_nDlgModalDepth = 0;

// SEAM: the framework also tells its modeless dialogs and bars that a modal box runs; until it
// lands only the depth changes, and the call is recorded.
void DlgModalDepthAdjust(int nDelta)
{
    EngSeamRecord("DlgModalDepthAdjust", nDelta);
    g_nDlgModalDepth = g_nDlgModalDepth + nDelta < 0 ? 0 : g_nDlgModalDepth + nDelta;
}

// The record takes the texts by pointer: they must outlive the box, as the callers' literals and
// report buffers do.
void DlgMsgBoxInitTextCaption(DLGMSGBOX* pBox, const char* pszText, const char* pszCaption, UINT uStyle,
                              HWND hWndOwner)
{
    *pBox = DLGMSGBOX{pszText, pszCaption, uStyle, hWndOwner, {}, {}};
}

namespace {

// Text uNumber of the language resource library, empty when it cannot be loaded.
std::string DlgLoadText(UINT uNumber)
{
    return WresLoadText(kWresModuleLanguage, uNumber);
}

} // namespace

// SEAM: fills the record from the texts; the builder will also lay out the box's own buttons
// and help, and take its arguments in the forms the framework's format knows.
void DlgMsgBoxInitArgs(DLGMSGBOX* pBox, UINT uText, std::initializer_list<const char*> args, UINT uStyle)
{
    EngSeamRecord("DlgMsgBoxInitArgs", long(uText));
    std::string strText = DlgLoadText(uText);
    size_t iFrom = 0;
    for (const char* pszArg : args) {
        const size_t iAt = strText.find("%s", iFrom);
        if (iAt == std::string::npos)
            break;
        const std::string strArg = pszArg == nullptr ? std::string() : std::string(pszArg);
        strText.replace(iAt, 2, strArg);
        iFrom = iAt + strArg.size();
    }
    pBox->strText = std::move(strText);
    pBox->strCaption = DlgLoadText(kIdsDlgMsgBoxCaption);
    pBox->pszText = pBox->strText.c_str();
    pBox->pszCaption = pBox->strCaption.c_str();
    pBox->uStyle = uStyle;
    pBox->hWndOwner = nullptr;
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

// SEAM: the dialog framework's help table and open dialogs; the answers come from the test.
DLGHELPSEAMS g_dlgHelpSeams{};

UINT DlgTemplateOfWindow(HWND hDlg)
{
    return hDlg != nullptr && hDlg == g_dlgHelpSeams.hDlg ? g_dlgHelpSeams.uTemplate : 0;
}

const DLGHELPENTRY* DlgHelpTableList(UINT uTemplate, int* pcEntries)
{
    *pcEntries = 0;
    if (uTemplate == 0 || uTemplate != g_dlgHelpSeams.uTemplate || g_dlgHelpSeams.pEntries == nullptr)
        return nullptr;
    *pcEntries = g_dlgHelpSeams.cEntries;
    return g_dlgHelpSeams.pEntries;
}

const DLGHELPREC* DlgHelpFixedRecord() { return &g_dlgHelpSeams.fixedRec; }

DLGRULERSNAPSHOT g_dlgRulerSnapshot{};

// SEAM: see dlgseams.h.
void DlgSnapshotRulerState(HWND hFrame)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    g_dlgRulerSnapshot.lPageLeft = pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->draw.pageLeft : 0;
}
