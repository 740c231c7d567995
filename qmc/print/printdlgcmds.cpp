// printdlgcmds.cpp: the print dialog commands: the document described to the settings object,
// the print engine's dialogs run with the command bars' updating stopped, and every setting of a
// confirmed dialog recorded as a print-setting command before the print is sent.
#include "print/printdlgcmds.h"

#include "bars/barseams.h"
#include "core/app.h"
#include "bars/barrefresh.h"
#include "cmdnumbers.h"
#include "core/exec.h"
#include "core/folders.h"
#include "core/locale.h"
#include "core/settings.h"
#include "engine/tokenparam.h"
#include "core/token.h"
#include "core/unitsetting.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/25/prtrcmddlg.h"
#include "display/screen/viewcmds.h"
#include "engine/engstate.h"
#include "engine/paragraphs.h"
#include "engine/resstring.h"
#include "files/docfiles.h"
#include "files/filedialogs.h"
#include "files/odmapath.h"
#include "files/summary.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/mainservices.h"
#include "objects/docobjseams.h"
#include "objects/macseams.h"
#include "platform/afx/doc.h"
#include "platform/com/comclass.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"
#include "print/enginedlgs.h"
#include "print/pagesetup.h"
#include "print/paper.h"
#include "print/printcmds.h"
#include "print/printersel.h"
#include "print/printrun.h"
#include "print/printsettings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPdcFailed = -96;
// The settings' answers that mean "settings taken, nothing printed".
constexpr LONG kPdcKeep = 2;
constexpr LONG kPdcKeepOther = 8;
constexpr LONG kPdcKeepNamed = 12321;
constexpr LONG kPdcPrint = 1;
// International item: the text of the display unit.
constexpr int kPdcIntlUnitText = 227;
// The print actions the dialog commands set for the run of the dialog.
constexpr LONG kPdcActionPage = 2;
constexpr LONG kPdcActionSelection = 4;
// The print-setting values of PrintResolution for the codes -2 (low) and -3 (medium); any other
// code records high.
constexpr LONG kPdcResLow = -2;
constexpr LONG kPdcResMedium = -3;

// The resolution as a dialog found it when it opened.
struct PDCSAVEDRES {
    LONG lCode = 0;
    LONG lDpiX = 0;
    LONG lDpiY = 0;
};
// Written by PrnSaveResolution before a dialog runs and compared by PdcRecordSettings afterwards.
// The print and PDF dialogs share it, so a dialog must save before it records; otherwise the
// comparison is made with values from an earlier dialog.
PDCSAVEDRES g_pdcSavedRes;

// Stops the command bars' updating for its life.
class CPdcBarsHeld {
public:
    // The destructor starts the updating again however the scope is left, an exception included.
    // Copying is deleted because a copy would start it a second time, possibly while the dialog is
    // still open.
    CPdcBarsHeld() { BarRefreshCustomization(0); }
    ~CPdcBarsHeld() { BarRefreshCustomization(1); }
    CPdcBarsHeld(const CPdcBarsHeld&) = delete;
    CPdcBarsHeld& operator=(const CPdcBarsHeld&) = delete;
};

// Raises the modal depth for its life.
class CPdcModal {
public:
    // The depth goes up and down by one, so these objects can be nested. A copy would lower the
    // depth without having raised it, which is why copying is deleted.
    CPdcModal() { DlgModalDepthAdjust(1); }
    ~CPdcModal() { DlgModalDepthAdjust(-1); }
    CPdcModal(const CPdcModal&) = delete;
    CPdcModal& operator=(const CPdcModal&) = delete;
};

// Reads one number from the settings. A getter that does not answer S_OK gives 0, so callers
// cannot tell a failed read from a stored 0.
LONG PdcGet(IPrintJobSettings* p, HRESULT (IPrintJobSettings::*pfn)(LONG*))
{
    LONG l = 0;
    return (p->*pfn)(&l) == S_OK ? l : 0;
}

std::string PdcPrinterName(IPrintJobSettings* p)
{
    char sz[kPrnSettingsText] = {};
    return p->GetPrinterName(sz, sizeof sz) == S_OK ? std::string(sz) : std::string();
}

// Records a one-parameter command without running it; a token that cannot be made is dropped.
void PdcRecord(WORD wCommand, LONG lValue, bool f16Bit = false)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) == 0)
        return;
    // The 16-bit form keeps the low 16 bits, so 65537 would be recorded as 1. Both token setters
    // answer 0 when they fail, and the token is then not recorded.
    const int r = f16Bit ? tok.SetParamU16(0, lValue & 0xFFFF) : tok.SetParamInteger(0, lValue);
    if (r != 0)
        MacRecordToken(&tok);
}

void PdcRecordText(WORD wCommand, const std::string& s)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) != 0 && tok.SetParamAnsiString(0, s.c_str()) != 0)
        MacRecordToken(&tok);
}

// Unlike the PdcRecord functions, this sends the command so that it runs, and passes its answer
// back.
int PdcSendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

// Sends the selection instead of just recording it, since the program's current printer has to
// change. The answer is ignored; callers that need to know compare the current printer's name
// afterwards.
void PdcSelectPrinter(const std::string& strName)
{
    CQMToken tok(kCmdPrinterSelectByName);
    if (tok.SetParamCount(1) != 0 && tok.SetParamAnsiString(0, strName.c_str()) != 0)
        (void)tok.Send();
}

// The page count the settings are told: TotalPages when it gives one value, else 1.
LONG PdcTotalPages()
{
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(kCmdTotalPages, nullptr, 0, &cCells);
    // The value is copied out before the array is freed below. A missing array, a cell count other
    // than one or an unset cell all give 1.
    const LONG l = p != nullptr && cCells == 1 && p[0].IsSet() ? p[0].GetValue() : 1;
    EngParamArrayFree(p);
    return l;
}

// Whether the settings are told the document is empty: a document whose summary changed holds
// nothing but pending codes; any other is asked whether it is blank.
LONG PdcDocumentEmpty()
{
    if (g_eng.fSummaryChanged != 0)
        return EngProcessPendingCodes() != 0 ? 1 : 0;
    return DspIsDocumentBlank() ? 1 : 0;
}

// Carries the settings of a confirmed dialog into the program: first the printer, then a recorded
// command for each setting. Recording does not run the commands, so engine state that depends on
// them is updated here by hand. With fTwoSided false, the two-sided commands are left out.
int PdcRecordSettings(IPrintJobSettings* p, bool fTwoSided)
{
    if (p == nullptr)
        return kPdcFailed;
    const std::string strPrinter = PdcPrinterName(p);
    const std::string strCurrent = g_eng.fontSel.curPrinterName;
    // The names are compared without regard to case. The printer is selected before the other
    // settings are recorded, so that what follows applies to the printer chosen in the dialog.
    if (lstrcmpiA(strPrinter.c_str(), strCurrent.c_str()) != 0)
        PdcSelectPrinter(strPrinter);
    // The current name is read again here because the selection above may have changed it.
    if (PrnAppliedPrinterName() != g_eng.fontSel.curPrinterName)
        PrnApplyPrinterResolution(p);

    PdcRecord(kCmdPrintRangeFrom, PdcGet(p, &IPrintJobSettings::GetRangeFrom), true);
    PdcRecord(kCmdPrintRangeTo, PdcGet(p, &IPrintJobSettings::GetRangeTo), true);

    const LONG lCode = PdcGet(p, &IPrintJobSettings::GetResolution);
    const LONG lDpiX = PdcGet(p, &IPrintJobSettings::GetDpiX);
    const LONG lDpiY = PdcGet(p, &IPrintJobSettings::GetDpiY);
    // The resolution is recorded only if the dialog changed its code or one of its DPI values, so
    // a macro does not fix a resolution the user left alone.
    if (lCode != g_pdcSavedRes.lCode || lDpiX != g_pdcSavedRes.lDpiX || lDpiY != g_pdcSavedRes.lDpiY) {
        // The reverse of PrintResolution's mapping: -3 gives 2, -2 gives 1, and any other code,
        // including 0 from a failed read, gives 3.
        const LONG lQuality = lCode == kPdcResMedium ? 2 : lCode == kPdcResLow ? 1 : 3;
        PdcRecord(kCmdPrintResolution, lQuality);
        // The DPI values count only with the custom flag set. They are recorded after
        // PrintResolution so that a playback applies them on top of it.
        if (PdcGet(p, &IPrintJobSettings::GetCustomDpiFlag) != 0) {
            PdcRecord(kCmdPrintResolutionDpiX, lDpiX, true);
            PdcRecord(kCmdPrintResolutionDpiY, lDpiY, true);
        }
        // The recorded PrintResolution has not run, so the quality byte, the print device and the
        // layout are brought up to date directly.
        PrnSetResolutionQuality(lQuality, PdcGet(p, &IPrintJobSettings::GetGraphicsFlag));
        PrnApplyPrintQuality();
    }

    const LONG lColour = PdcGet(p, &IPrintJobSettings::GetPrintInColor);
    PdcRecord(kCmdPrintInColor, lColour);
    // For the same reason the ink colour is stored here, as PrintInColor would do when run.
    g_eng.bInkColour = BYTE(lColour);
    PdcRecord(kCmdPrintGraphics, PdcGet(p, &IPrintJobSettings::GetGraphicsFlag));
    PdcRecord(kCmdPrintWithDocumentSummary, PdcGet(p, &IPrintJobSettings::GetPrintSummary));
    PdcRecord(kCmdPrintCopies, PdcGet(p, &IPrintJobSettings::GetCopies), true);
    PdcRecord(kCmdPrintSortOrder, PdcGet(p, &IPrintJobSettings::GetSortOrder));
    char szFile[kPrnSettingsText] = {};
    // Records the destination in a form PrintDestination accepts: 0 for the printer, the file name
    // as text, or 1 for a file without a name.
    if (PdcGet(p, &IPrintJobSettings::GetPrintToFile) == 0)
        PdcRecord(kCmdPrintDestination, 0);
    else if (p->GetOutputFileName(szFile, sizeof szFile) == S_OK && szFile[0] != 0)
        PdcRecordText(kCmdPrintDestination, szFile);
    else
        PdcRecord(kCmdPrintDestination, 1);
    PdcRecord(kCmdPrintGraphically, PdcGet(p, &IPrintJobSettings::GetPrintGraphically));
    const LONG lMode = PdcGet(p, &IPrintJobSettings::GetTwoSidedMode);
    if (fTwoSided) {
        // The settings' modes 2 odd, 3 even, 4 long edge, 5 short edge are PrintTwoSided's 4, 5, 1, 3.
        const LONG lOption = lMode == 2 ? 4 : lMode == 3 ? 5 : lMode == 4 ? 1 : lMode == 5 ? 3 : 0;
        PdcRecord(kCmdPrintTwoSided, lOption);
    }
    PdcRecord(kCmdPrintInReverseOrder, PdcGet(p, &IPrintJobSettings::GetReverseOrder));
    PRNPAGESETUP form{};
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    // The flag is reset on failure because the getter may have written to it before failing.
    if (p->GetCurrentForm(&form, alValues, &fBooklet) != S_OK)
        fBooklet = 0;
    PdcRecord(kCmdPrintBooklet, fBooklet != 0 ? 1 : 0);
    // Mode 1 was recorded as option 0 by PrintTwoSided above, so this command has to come after
    // it: on playback the mode goes to 0 first and then to 1.
    if (fTwoSided && lMode == 1)
        PdcRecord(kCmdPrintUseTwoSidedDocCodes, 1);
    PdcRecord(kCmdPrintAction, PdcGet(p, &IPrintJobSettings::GetPrintAction));

    // The name is stored once the settings are recorded, so the next confirmed dialog with the
    // same printer finds the names equal and does not apply the resolution again.
    if (PrnAppliedPrinterName() != g_eng.fontSel.curPrinterName) {
        PrnAppliedPrinterName() = g_eng.fontSel.curPrinterName;
        PrnApplyPrinterResolution(p);
    }
    return 0;
}

// Puts the settings' print action back when the command changed it for the dialog.
class CPdcActionKept {
public:
    // The action is read once, at construction, so the object must exist before the first change.
    // Two calls of Set, for a selection and then for a page, still lead back to the original
    // action.
    explicit CPdcActionKept(IPrintJobSettings* p) : m_p(p), m_lAction(PdcGet(p, &IPrintJobSettings::GetPrintAction)) {}
    ~CPdcActionKept()
    {
        // Without a call of Set nothing is written back, so an action chosen in the dialog itself
        // stays in the settings.
        if (m_fChanged)
            (void)m_p->SetPrintAction(m_lAction);
    }
    CPdcActionKept(const CPdcActionKept&) = delete;
    CPdcActionKept& operator=(const CPdcActionKept&) = delete;
    void Set(LONG lAction)
    {
        (void)m_p->SetPrintAction(lAction);
        m_fChanged = true;
    }

private:
    IPrintJobSettings* m_p;
    LONG m_lAction;
    bool m_fChanged = false;
};

}  // namespace

// Returned by reference so that PdcRecordSettings can assign to it. It starts empty, so the first
// comparison differs as soon as there is a current printer.
std::string& PrnAppliedPrinterName()
{
    static std::string s_strApplied;
    return s_strApplied;
}

namespace {

// The path of the window's document as the user knows it: its file, or the display name of a
// document-management name; empty for a document never saved.
std::string PdcDocumentPath(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        return std::string();
    std::string strPath = static_cast<const char*>(pInfo->fileName);
    const std::string strManaged = static_cast<const char*>(pInfo->managementName);
    // The display name replaces the file name only if the management name passes both tests and
    // the window has a document object; otherwise the file name stands.
    if (strManaged.find("::ODMA") != std::string::npos && FmtIsOdmaPath(strManaged.c_str())) {
        if (OBJWNDDOCOBJECT* pObject = ObjGetWindowDocObject(pInfo->frameWnd); pObject != nullptr)
            strPath = pObject->strDisplayName;
    }
    return strPath;
}

}  // namespace

std::string PrnDocumentName(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        return std::string();
    std::string strFolder;
    std::string strName;
    WfsPathSplit(PdcDocumentPath(pInfo).c_str(), &strFolder, &strName);
    // A name from the path is used whole, blanks included. The window title is consulted only when
    // the path gives no name and there is a window to ask.
    if (!strName.empty() || pInfo->frameWnd == nullptr)
        return strName;
    char sz[kFilPathMax] = {};
    GetWindowTextA(pInfo->frameWnd, sz, sizeof sz);
    const std::string strTitle = sz;
    // The title is cut at its first blank, so "Document1 - Notes" gives "Document1". Without a
    // blank, find answers npos and substr takes the whole title.
    return strTitle.substr(0, strTitle.find(' '));
}

void PrnDescribeDocument(IPrintJobSettings* pSettings)
{
    if (pSettings == nullptr)
        return;
    SYSFOLDERCACHE folders;
    SysFolderCacheBuild(folders);
    // The folder's paths are the system's: its separator is added when it ends in none.
    std::string strFallback = folders.strPersonal;
    // The test for empty comes first because back() needs at least one character. An empty
    // personal folder ends up as "/".
    if (strFallback.empty() || (strFallback.back() != '/' && strFallback.back() != '\\'))
        strFallback += '/';

    CDocument* pDoc = FrmActiveDocument();
    const DOCWNDINFO* pInfo = pDoc != nullptr ? FrmDocWndInfoOfDocument(pDoc) : nullptr;
    const std::string strPath = PdcDocumentPath(pInfo);
    std::string strFolder;
    std::string strName;
    WfsPathSplit(strPath.c_str(), &strFolder, &strName);
    std::string strTitle = PrnDocumentName(pInfo);
    if (strTitle.empty() && (pInfo == nullptr || pInfo->frameWnd == nullptr))
        strTitle = "Document";
    // The folder up to and with its last separator; the fallback without a document name.
    const size_t iSep = strPath.find_last_of("\\/");
    // Taking iSep + 1 characters keeps the separator: "C:\docs\a.txt" gives "C:\docs\". A name
    // without any folder also gets the fallback.
    const std::string strDocFolder =
        !strName.empty() && iSep != std::string::npos ? strPath.substr(0, iSep + 1) : strFallback;
    (void)pSettings->SetDocumentTitle(strTitle.c_str());
    (void)pSettings->SetDocumentFolder(strDocFolder.c_str());
}

void PrnSetUnits(IPrintJobSettings* pSettings)
{
    if (pSettings == nullptr)
        return;
    (void)pSettings->SetDisplayUnit(g_nAppUnitOfMeasure);
    LPWSTR16 pwz = SysGetIntlString(kPdcIntlUnitText, g_szAppLanguage);
    (void)pSettings->SetUnitText(PrnAnsiFromWide(pwz).c_str());
    // The 16-bit string is released only after it has been converted and handed over.
    EngFreeStringW(pwz);
}

void PrnSaveResolution(IPrintJobSettings* pSettings)
{
    if (pSettings == nullptr)
        return;
    // The values fill PDCSAVEDRES in its declared order: code, DPI X, DPI Y.
    g_pdcSavedRes = {PdcGet(pSettings, &IPrintJobSettings::GetResolution),
                     PdcGet(pSettings, &IPrintJobSettings::GetDpiX), PdcGet(pSettings, &IPrintJobSettings::GetDpiY)};
}

int PrnRecordPrintSettings(IPrintJobSettings* pSettings)
{
    return PdcRecordSettings(pSettings, true);
}

int PrnRecordPdfSettings(IPrintJobSettings* pSettings)
{
    return PdcRecordSettings(pSettings, false);
}

int PrintDlg(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kPdcFailed;
    PrnDescribeDocument(p);
    // Lives until the function returns, so the old print action comes back only after the dialog's
    // settings have been recorded and the print command has been sent.
    CPdcActionKept action(p);
    const bool fSelection = g_eng.doc.wSelection != 0;
    if (fSelection)
        action.Set(kPdcActionSelection);
    (void)p->SetSelectionPresent(fSelection ? 1 : 0);
    // Tested after the selection, so a token that asks for the page overrides the selection action
    // set above.
    if (pToken != nullptr && pToken->HasParam(0) && pToken->GetParamByte(0) == kPdcActionPage)
        action.Set(kPdcActionPage);
    (void)p->SetHasSummary(FilSumOpenPacket(FALSE) != 0 ? 1 : 0);
    (void)p->SetDocumentEmpty(PdcDocumentEmpty());
    (void)p->SetTotalPages(PdcTotalPages());
    // Taken before the dialog can change anything; PdcRecordSettings measures the dialog's
    // resolution against it.
    PrnSaveResolution(p);
    (void)PrnApplyDocumentForm(p);
    PrnSetUnits(p);
    LONG lResult = 0;
    HRESULT hr = E_FAIL;
    {
        // The inner scope ends the hold as soon as the dialog closes, so the bars update again
        // while the settings are recorded and the print is sent.
        CPdcBarsHeld bars;
        hr = p->RunPrintDialog(&lResult);
    }
    if (FAILED(hr))
        return kPdcFailed;
    if (lResult == kPdcPrint) {
        const int r = PrnRecordPrintSettings(p);
        // If recording fails, its code is returned and no print is sent.
        return r != 0 ? r : PdcSendPlain(kCmdQMPrint);
    }
    if (lResult == kPdcKeep || lResult == kPdcKeepOther || lResult == kPdcKeepNamed)
        return PrnRecordPrintSettings(p);
    // Any other result, including an lResult still at 0, is answered as a failure with nothing
    // recorded.
    return kPdcFailed;
}

int PdfDlg(CQMToken* /*pToken*/)
{
    IPrintJobSettings* pKept = PrnProgramSettings();
    if (pKept == nullptr)
        return kPrnLauncherFailed;
    IPdfJobSettings* pPdf = nullptr;
    if (FAILED(CoCreateInstance(CLSID_PrnPdfSettings, nullptr, CLSCTX_INPROC_SERVER, IID_IPdfJobSettings,
                                reinterpret_cast<void**>(&pPdf))) ||
        pPdf == nullptr)
        return kPrnLauncherFailed;
    char szLanguage[kPrnLanguageText] = {};
    (void)pKept->GetLanguageCode(szLanguage, sizeof szLanguage);
    // The program's settings are copied across as one block, so the PDF dialog opens with the
    // values in force now.
    std::vector<BYTE> block(kPrnSettingsCopyBlock);
    (void)pKept->GetSettingsBlock(block.data(), DWORD(block.size()));
    (void)pPdf->CopySettings(block.data(), DWORD(block.size()));
    // The PDF object is the current settings object from here until restore runs, which includes
    // the time when the print command is sent.
    PrnSetCurrentSettings(pPdf);
    bool fConfirmed = false;
    // Puts the kept settings back and, after a confirmed dialog, selects their printer again.
    auto restore = [&]() {
        pPdf->Release();
        PrnSetCurrentSettings(pKept);
        // The lambda captures fConfirmed by reference, so it sees the value at the time of the
        // call. Recording the PDF settings may have selected another printer, which is why the
        // kept one is selected again.
        if (fConfirmed) {
            PdcSelectPrinter(PdcPrinterName(pKept));
            PrnApplyPrinterResolution(pKept);
        }
    };
    try {
        if (FAILED(pPdf->Initialize(nullptr, szLanguage, kPrnClientId))) {
            restore();
            return kPrnLauncherFailed;
        }
        (void)pPdf->SetSelectionPresent(g_eng.doc.wSelection != 0 ? 1 : 0);
        (void)pPdf->SetTotalPages(PdcTotalPages());
        // Saved from the PDF object, not the kept one, because the recording after the dialog
        // reads its resolution from the PDF object.
        PrnSaveResolution(pPdf);
        PrnDescribeDocument(pPdf);
        LONG lCancelled = 0;
        HRESULT hr = E_FAIL;
        {
            CPdcBarsHeld bars;
            // Declared after the bars object and so destroyed before it: the modal depth drops
            // first, then the bars start updating.
            CPdcModal modal;
            hr = pPdf->RunPdfDialog(&lCancelled);
        }
        int r = 0;
        if (FAILED(hr)) {
            r = kPrnLauncherFailed;
        } else if (lCancelled == 0) {
            // Set before the recording, since that may already switch the printer; the kept
            // printer is then selected again even if the recording fails.
            fConfirmed = true;
            if (PrnRecordPdfSettings(pPdf) == 0)
                (void)PdcSendPlain(kCmdQMPrint);
        }
        // Reached after success, failure and cancelling alike. A cancelled dialog leaves r at 0,
        // and the outcome of the recording or the print does not change it either.
        restore();
        return r;
    } catch (...) {
        // An exception passes on to the caller, but only after the kept settings are current
        // again.
        restore();
        throw;
    }
}

int PrinterControlDlg(CQMToken* /*pToken*/)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr || p->ShowPrintJobs() != S_OK)
        return kPrnLauncherFailed;
    return 0;
}

int PrintTwoSidedDocCodesDlg(CQMToken* pToken)
{
    // The bars stay held until the margins dialog has returned.
    CPdcBarsHeld bars;
    return FormatMarginsDlg(pToken);
}

int PrnRunPrinterCommandDialog(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Owned by the window the command came from (the active one), as every modal dialog is.
    const HWND hActive = GetActiveWindow();
    // Without an active window the dialog gets no parent. The function answers 1 whatever the
    // dialog returned.
    CPrtrCommandDlg dlg(FALSE, hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    (void)dlg.DoModal();
    return 1;
}

BOOL PrnAskPdfFile(const std::string& strStart, std::string* pstrPath)
{
    if (pstrPath == nullptr)
        return FALSE;
    char szFolder[kFilPathMax] = {};
    char szTarget[kFilPathMax] = {};
    char szChosen[kFilPathMax] = {};
    const size_t iSep = strStart.find_last_of("\\/");
    // Splits the suggestion for the file dialog: "C:\out\a.pdf" becomes folder "C:\out" and name
    // "a.pdf". Without a separator the folder stays empty. snprintf cuts an overlong part to the
    // buffer and still terminates it.
    if (iSep != std::string::npos) {
        std::snprintf(szFolder, sizeof szFolder, "%s", strStart.substr(0, iSep).c_str());
        std::snprintf(szTarget, sizeof szTarget, "%s", strStart.substr(iSep + 1).c_str());
    } else {
        std::snprintf(szTarget, sizeof szTarget, "%s", strStart.c_str());
    }
    WORD wFormat = 0;
    BOOL fPassword = FALSE;
    const HWND hOwner = g_hWndMain != nullptr ? g_hWndMain : GetActiveWindow();
    // Success needs both the answer 1 and a non-empty path; otherwise *pstrPath keeps its old
    // value.
    if (FilRunSaveFileDialog(hOwner, szFolder, szTarget, "*.pdf", szChosen, 0, "Print to PDF", nullptr, 0, &wFormat,
                             kFilDlgDefaultExt, &fPassword, nullptr, nullptr, 0) != 1 ||
        szChosen[0] == 0)
        return FALSE;
    *pstrPath = szChosen;
    return TRUE;
}
