// printersel.cpp: the printer-selection commands, the printer-change notice, the print view's new
// resolution and the end of the print objects at exit.
//
// The current printer's name is ENGFONTSEL::curPrinterName; the print view's set-up
// (FntSetupPrintDevice) tells the printer object that name, so a change of printer is: the name
// changes, then command 250 rebuilds the print view. While g_prnRelease.fKeepPrinter is set the
// rebuild keeps the current printer object for the new view instead of releasing it with the
// old one.
#include "print/printersel.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "print/fontdoc.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/giinput.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/win/codepage.h"
#include "print/jobclient.h"
#include "print/printcmds.h"
#include "print/printsettings.h"
#include "print/prnobject.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void SelSetCurrentName(const std::string& str)
{
    char* psz = g_eng.fontSel.curPrinterName;
    const size_t n = std::min<size_t>(str.size(), kFntPrinterNameChars);
    std::memcpy(psz, str.data(), n);
    psz[n] = 0;
}

// Command 250 with one empty file-name parameter under the wait cursor; with fKeepPrinter the
// current printer object survives the old print view's release.
int SelSendRebuild(bool fKeepPrinter)
{
    const BYTE bWasKept = g_prnRelease.fKeepPrinter;
    if (fKeepPrinter)
        g_prnRelease.fKeepPrinter = 1;
    int nAnswer = kTokFailed;
    CmdBeginWaitCursor();
    CQMToken tok(kEngCmdSelectPrinter);
    if (tok.SetParamCount(1) != 0) {
        (void)tok.SetParamFileName(0, nullptr);
        nAnswer = tok.Send();
    }
    CmdEndWaitCursor();
    g_prnRelease.fKeepPrinter = bWasKept;
    return nAnswer;
}

// PrinterSelect with PrinterType 1, the name and, when the caller's token has one, its port.
int SelSendSelect(const std::string& strName, const CQMToken& source, UINT iPort)
{
    CQMToken tok(kCmdPrinterSelect);
    if (tok.SetParamCount(3) == 0 || tok.SetParamInteger(0, 1) == 0 || tok.SetParamAnsiString(1, strName.c_str()) == 0)
        return kTokFailed;
    if (source.HasParam(iPort))
        (void)tok.SetParamFromCell(2, source.Param(iPort));
    return tok.Send();
}

constexpr UINT kPrintToFile = 0;
constexpr UINT kPrintToPrinter = 1;
constexpr UINT kPrintToPort = 3;

}  // namespace

int PrinterSelect(CQMToken* pToken)
{
    std::string strName;
    if (!CmdTextParam(*pToken, 1, &strName))
        strName.clear();
    if (strName == g_eng.fontSel.curPrinterName)
        return 0;
    SelSetCurrentName(strName);
    (void)SelSendRebuild(false);
    return g_eng.fontSel.curPrinterName[0] == 0 ? kTokFailed : 0;
}

int PrinterSelectByName(CQMToken* pToken)
{
    IPrintJobSettings* pSettings = PrnProgramSettings();
    char sz[kPrnSettingsText] = {};
    if (pSettings != nullptr)
        (void)pSettings->GetPrinterName(sz, sizeof sz);
    pToken->SetData(kTokResultAnsiText, sz);
    if (!pToken->HasParam(0))
        return 0;
    if (pToken->m_cParams != 1)
        return kTokFailed;
    std::string strName;
    if (!CmdTextParam(*pToken, 0, &strName)) {
        if (!pToken->IsParamIntType(0) || pToken->ParamValue(0) != 0)
            return kTokFailed;
        char szDefault[kPrnSettingsText] = {};
        if (pSettings == nullptr || pSettings->GetDefaultPrinterName(szDefault, sizeof szDefault) != S_OK)
            return kTokFailed;
        strName = szDefault;
    }
    SelSetCurrentName(strName);
    (void)SelSendRebuild(true);
    return 0;
}

int PrintTo(CQMToken* pToken)
{
    if (!pToken->HasParam(kPrintToFile))
        return kTokFailed;
    CQMToken open(kCmdFileOpen);
    if (open.SetParamCount(1) == 0 || open.SetParamFromCell(0, pToken->Param(kPrintToFile)) == 0 || open.Send() != 0)
        return kTokFailed;

    const std::string strKept = g_eng.fontSel.curPrinterName;
    std::string strName;
    const bool fChange = CmdTextParam(*pToken, kPrintToPrinter, &strName) && strName != strKept;
    bool fOk = true;
    if (fChange)
        fOk = SelSendSelect(strName, *pToken, kPrintToPort) == 0;
    if (fOk) {
        CQMToken print(kCmdPrintFullDoc);
        fOk = print.Send() == 0;
        // The printer in force before goes back also after a failed print.
        if (fChange && SelSendSelect(strKept, *pToken, kPrintToPort) != 0)
            fOk = false;
    }
    CQMToken close(kCmdClose);
    if (close.SetParamCount(1) != 0 && close.SetParamInteger(0, 0) != 0)
        (void)close.Send();
    return fOk ? 0 : kTokFailed;
}

int CPrinterInfoUpdate::OnPrinterInfoChanged()
{
    IPrintJobSettings* pSettings = PrnCurrentSettings();
    if (pSettings == nullptr)
        return 1;
    char sz[kPrnSettingsText] = {};
    if (pSettings->GetPrinterName(sz, sizeof sz) != S_OK || lstrcmpiA(sz, g_eng.fontSel.curPrinterName) == 0)
        return 0;
    SelSetCurrentName(sz);
    (void)SelSendRebuild(true);
    if (g_prnAppHooks.pfnRefreshStatusBox != nullptr)
        g_prnAppHooks.pfnRefreshStatusBox(kPrnStatusBoxPrinter);
    return 0;
}

void PrnApplyPrinterResolution(IPrintJobSettings* pSettings)
{
    if (pSettings == nullptr)
        return;
    LONG lDpiX = 0;
    LONG lDpiY = 0;
    PrnSettingsDpi(pSettings, &lDpiX, &lDpiY);
    VIEWSTATE* pView = g_eng.doc.pPrinterView;
    CGIBASE* pBase = pView != nullptr ? pView->gfxBase : nullptr;
    if (pBase != nullptr) {
        const LONG lExtent = PrnPageExtent(pView->rcPage.right - pView->rcPage.left, lDpiX);
        // The device does the change itself rather than handing it to a spooling hook.
        const DWORD dwFlags = pBase->FlagsQuery();
        pBase->FlagsSet(dwFlags | kGiFlagSelfCall);
        if (lExtent >= 0)
            (void)pBase->DisplayChange(lDpiX, lDpiY, lExtent, lExtent);
        pBase->FlagsSet(dwFlags & ~kGiFlagSelfCall);
    }
    HDC hdc = nullptr;
    if (pSettings->GetPrinterDC(&hdc) != S_OK || hdc == nullptr)
        return;
    FNTDOCREC* pRec = pView != nullptr ? FntGetDocumentFonts(pView) : nullptr;
    if (pRec != nullptr && pRec->fontDoc != nullptr)
        (void)pRec->fontDoc->ResetDeviceDC(hdc, 2, 1);
}

int PrnShutdownPrinting()
{
    CPrinterObject* pPrinter = g_eng.fontSel.curPrinter;
    if (pPrinter != nullptr)
        pPrinter->RemoveUpdate();
    PrnReleaseProgramSettings();
    if (g_pAppPrintClient == nullptr)
        return 0;
    if (g_prnAppHooks.pfnReleaseClient != nullptr)
        g_prnAppHooks.pfnReleaseClient();
    return 1;
}
