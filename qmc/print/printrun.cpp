// printrun.cpp: the print commands, the five product commands that choose the pages, the clip
// ranges of a selection, the job's name and the print run.
#include "print/printrun.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/brokerseams.h"
#include "core/errreport.h"
#include "core/namespaces.h"
#include "core/qmexception.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "dialogs/25/prepdocdlg.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "docwnd/docservices.h"
#include "engine/docpassword.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/liststep.h"
#include "engine/pagefind.h"
#include "engine/reformat.h"
#include "engine/resstring.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "files/convopen.h"
#include "files/filepaths.h"
#include "files/loadcmds.h"
#include "files/odmapath.h"
#include "files/summary.h"
#include "format/codefind.h"
#include "format/fileload.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/docobjseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wutl/wutl.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "print/jobclient.h"
#include "print/pagesetupdlg.h"
#include "print/printdlgcmds.h"
#include "print/printerops.h"
#include "print/prnobject.h"
#include "tables/tblpos.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

// Turns the print commands into print jobs. A user command shows the notice, fires the triggers
// and sends a product command; the product command works out pages or clip ranges and hands them
// through RunWholeRange to PrnRunJob. PrnRunJob submits the job, makes the print view current, has
// the pages drawn and puts the view and the quality byte back. Printing from disk loads the file
// into a temporary document and then reuses the page-range command. The printed file's name, the
// password state and the temporary-document flag are shared with the run, so they are set before
// it and cleared after it.
DWORD g_dwPrnSheets = 0;
// TRUE from an accepted submission until PrnRunJob leaves, after a caught exception too.
BOOL g_fPrnOutputJobActive = FALSE;
// Non-null only while PrnRunJob has the print view set up for drawing.
const PRNTEXTHOOKS* g_pPrnTextPathHooks = nullptr;
// Filled from the opened file by the disk print and reset by EndDiskPrint. A nonzero wProtectFlag
// makes PrnRunJob submit the job with 1 as its last argument.
PRNPASSWORDSTATE g_prnPassword{};

namespace {

// The job records the run writes after the submission.
constexpr BYTE kPrnRecord128Value = 1;
constexpr BYTE kPrnRecord129Value = 2;
// Characters without the terminator; the run's buffer is one longer.
constexpr int kPrnSharedPathMax = 280;
constexpr UINT kPrnJobNameMax = 260;
// Bit 0 of the current document's state word: a document opened in open mode 2, whose text is
// committed and whose page is laid out again around the view switches.
constexpr DWORD kPrnDocOpenMode2 = 0x01;
// The print quality byte: bits 0-1 text, bits 4-5 graphics (0: no graphics boxes).
constexpr BYTE kPrnQualityText = 0x03;
// The text bits shifted left by four land here: text quality 2 becomes 0x20.
constexpr BYTE kPrnQualityGraphics = 0x30;
constexpr int kPrnFatalNoMemory = 3;
// The summary field of the descriptive name.

// The file name of the document printed from disk.
std::string& PrintedFileName()
{
    // Built at the first call, so it does not depend on the order in which other files' statics
    // are constructed.
    static std::string s_str;
    return s_str;
}

// The preparing-to-print notice and whether the main window was enabled before it.
CPrepDocPrintDlg* s_pPrepDlg = nullptr;
// Records that the notice itself disabled the window, so a window someone else had disabled is not
// enabled by mistake.
bool s_bMainDisabled = false;
// Keeps each CmdBeginWaitCursor of the notice paired with exactly one CmdEndWaitCursor.
bool s_bWaitCursor = false;

// The settings the commands read; the program's own object when none was set.
IPrintJobSettings* Settings()
{
    return PrnProgramSettings();
}

// A null settings object and a failing getter both read as 0, so callers treat 0 as "off" or "not
// set". Any result other than 0 counts as a failure.
LONG SettingLong(HRESULT (IPrintJobSettings::*pfn)(LONG*), IPrintJobSettings* pSettings)
{
    LONG l = 0;
    if (pSettings == nullptr || (pSettings->*pfn)(&l) != 0)
        return 0;
    return l;
}

// The flag comes only together with the whole current form, so the set-up and the three values are
// fetched and dropped.
BOOL BookletFlag(IPrintJobSettings* pSettings)
{
    if (pSettings == nullptr)
        return FALSE;
    PRNPAGESETUP setup{};
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    if (pSettings->GetCurrentForm(&setup, alValues, &fBooklet) != 0)
        return FALSE;
    return fBooklet != 0;
}

std::u16string Wide(const char* psz)
{
    // One 16-bit unit for each byte plus the terminator; the returned string is then cut at the
    // first zero, without the unused room.
    std::vector<WCHAR16> w(std::strlen(psz) + 1);
    (void)Q6azTowz(w.data(), psz);
    return std::u16string(w.begin(), w.begin() + wstrlen(w.data()));
}

std::string Narrow(const WCHAR16* pwz)
{
    if (pwz == nullptr)
        return {};
    // Three bytes for each 16-bit unit plus the terminator: a text of 5 units gets 16 bytes.
    std::vector<char> a(3 * size_t(wstrlen(pwz)) + 1);
    (void)Q6wzToaz(a.data(), pwz);
    return a.data();
}


}  // namespace

// The job name is used as it is unless it starts with the document manager's prefix; such a name
// is looked up with the broker for a readable one.
std::u16string PrnJobTitle()
{
    std::vector<WCHAR16> name(kPrnJobNameMax + 1);
    PrnGetJobName(name.data(), UINT(name.size()));
    std::string str = Narrow(name.data());
    const size_t cchPrefix = std::strlen(kPrnOdmaPrefix);
    // The length is tested first because std::equal reads as many characters from str as the
    // prefix has.
    const bool bOdma = str.size() >= cchPrefix &&
                       std::equal(kPrnOdmaPrefix, kPrnOdmaPrefix + cchPrefix, str.begin(), [](char a, char b) {
                           // The casts matter: tolower is undefined for the negative values a
                           // plain char can hold.
                           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                       });
    if (!bOdma)
        return Wide(str.c_str());
    // The lookup is made with backslashes, and the changed text is also the title when the lookup
    // fails or gives an empty name.
    std::replace(str.begin(), str.end(), '/', '\\');
    std::string strDisplay;
    if (SysBrokerGetString(str, kPrnOdmaDisplayName, &strDisplay) == 0 && !strDisplay.empty())
        str = strDisplay;
    return Wide(str.c_str());
}

namespace {

// The document manager records the printed copies of a document of its own. A document printed
// from disk is not the active window's, whose name the notice would carry: it gets none.
void OdmaNotice()
{
    if (g_prnRelease.fPrintingTempDoc)
        return;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || !FmtIsOdmaPath(static_cast<LPCSTR>(pInfo->managementName)))
        return;
    const LONG lCopies = SettingLong(&IPrintJobSettings::GetCopies, Settings());
    // From here the global holds the copies setting in place of the count the run stored, so
    // anything needing the run's count must read it before this call.
    g_dwPrnSheets = DWORD(lCopies);
    const std::u16string strName = Wide(static_cast<LPCSTR>(pInfo->managementName));
    const std::u16string strCopies = Wide(std::to_string(lCopies).c_str());
    (void)SysNamespaceSetName(nullptr, reinterpret_cast<LPCWSTR>(strName.c_str()),
                              reinterpret_cast<LPCWSTR>(strCopies.c_str()), kPrnOdmaPrintedFlag, nullptr);
}

// The command's answer is dropped, so a failing trigger or summary does not stop the printing that
// follows.
void SendCommand(WORD wNumber)
{
    CQMToken token(wNumber);
    (void)token.Send();
}

void PrintSummaryFirst()
{
    // The summary goes out as a command of its own, complete before the caller starts on its
    // pages.
    if (SettingLong(&IPrintJobSettings::GetPrintSummary, Settings()) != 0)
        SendCommand(kCmdDocSummaryPrint);
}

VIEWSTATE* PrintView()
{
    return g_eng.doc.pPrinterView;
}

// Packs the arguments into the record PrnRunJob takes. The page indexes count from 0 and matter
// only when there are no flags and no range texts. The clip array is borrowed: the caller frees it
// after the return.
void RunWholeRange(WORD wFirst, WORD wLast, WORD wFlags, const WCHAR16* const apszRanges[kPrnRangeKinds],
                   const PRNCLIPRANGE* pClips, UINT cClips, const PRNCLIPRANGE* pBase)
{
    PRNJOBRANGE range{};
    range.wFirst = wFirst;
    range.wLast = wLast;
    range.wFlags = wFlags;
    for (UINT k = 0; k < kPrnRangeKinds; ++k)
        range.apszRanges[k] = apszRanges != nullptr ? apszRanges[k] : nullptr;
    range.pClips = pClips;
    range.cClips = cClips;
    // Cleared first, so that the count belongs to this run alone.
    g_dwPrnSheets = 0;
    PrnRunJob(PrintView(), &range, pBase, &g_dwPrnSheets);
}

// Commits the text and marks the cursor for reformatting, for a document opened in mode 2.
void CommitOpenMode2()
{
    if ((g_eng.doc.dwDocState & kPrnDocOpenMode2) == 0)
        return;
    EngTextCommitAll();
    (void)EngMarkDirtyHere();
}

// Makes pView current; for a document opened in mode 2 the current page is laid out for it and
// the text committed again.
void SwitchView(VIEWSTATE* pView)
{
    // The view must be set before the layout below, which is made for the current view.
    g_dsp.pView = pView;
    if ((g_eng.doc.dwDocState & kPrnDocOpenMode2) == 0)
        return;
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    EngRecomputePageLayout(pages.iCurrent);
    EngTextCommitAll();
}

// The view's operations 9 (make it the drawing view), 11 (reset the drawing state) and 10 (end of
// drawing).
void BeginViewDrawing(VIEWSTATE* pView)
{
    // A view without a table, or with an empty slot, skips that step instead of failing.
    if (pView->ops == nullptr)
        return;
    if (pView->ops->BeginDraw != nullptr)
        (void)pView->ops->BeginDraw(pView);
    if (pView->ops->PrepareDC != nullptr)
        (void)pView->ops->PrepareDC();
}

void EndViewDrawing(VIEWSTATE* pView)
{
    if (pView->ops != nullptr && pView->ops->EndDraw != nullptr)
        (void)pView->ops->EndDraw();
}

// A text parameter of the token as a 16-bit text, or null when the cell holds none.
const WCHAR16* ParamText(const CQMToken& token, UINT i)
{
    if (!token.HasParam(i) || !token.ParamIsString(i))
        return nullptr;
    return static_cast<const WCHAR16*>(token.ParamPointer(i));
}

// The line holding text offset dwOffset: the last one starting at or before it.
DWORD LineOfOffset(DWORD dwOffset)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    const DWORD cLines = EngListLaidOut(pLines);
    DWORD iFound = 0;
    for (DWORD i = 0; i < cLines; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        // A line that cannot be locked throws code 1, which the selection command turns into a
        // queued notice.
        if (pLine == nullptr)
            throw CQuillmarkException(1);
        if (pLine->textStart > dwOffset)
            break;
        iFound = i;
    }
    return iFound;
}

DWORD LineStart(DWORD iLine)
{
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&g_eng.doc.aLists[kDspListLines], iLine));
    if (pLine == nullptr)
        throw CQuillmarkException(1);
    return pLine->textStart;
}

// The offset past a line's text: the next line's start, or the end of the text.
DWORD LineEnd(DWORD iLine)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (iLine + 1 < EngListLaidOut(pLines))
        return LineStart(iLine + 1);
    return EngTextCursorOffset() + EngTextCursorDistance();
}

// Splits an offset over two 16-bit places: 0x00012345 gives low 0x2345 and high 0x0001.
void PutOffset(DWORD dwOffset, WORD* pwLow, WORD* pwHigh)
{
    *pwLow = WORD(dwOffset);
    *pwHigh = WORD(dwOffset >> 16);
}

// The selection's two ends in text order, the end moved back to the line before when it lies
// at the very beginning of a line other than the start line.
bool SelectionEnds(PRNSELEND* pStart, PRNSELEND* pEnd)
{
    // Kept because finding the cell bounds below moves the cursor.
    const DWORD dwCursor = EngTextCursorOffset();
    DWORD dwA = 0;
    DWORD dwB = 0;
    if ((g_eng.doc.wSelection & kPrnSelCellBits) != 0) {
        // From the first selected cell to the end of the last one.
        WORD wFirstRow = 0, wFirstColumn = 0, wLastRow = 0, wLastColumn = 0;
        EngTableSelBounds(&wFirstRow, &wFirstColumn, &wLastRow, &wLastColumn);
        (void)TblGotoCell(wFirstRow, wFirstColumn);
        // The cell positions are read through the cursor: the first cell's start, then the place
        // after stepping on from the last cell, so that dwB lies past the selected text. The
        // cursor then returns to where it was.
        dwA = EngTextCursorOffset();
        (void)TblGotoCell(wLastRow, wLastColumn);
        (void)TblSkipToNextCell();
        dwB = EngTextCursorOffset();
        EngTextMoveRawTo(dwCursor);
    } else {
        // A negative position means there is no anchor; the caller then prints nothing.
        const LONG lAnchor = VwGetMarkPosition(g_eng.doc.hSelAnchor);
        if (lAnchor < 0)
            return false;
        dwA = DWORD(lAnchor);
        dwB = dwCursor;
    }
    // A selection made backwards has its cursor before its anchor.
    if (dwB < dwA)
        std::swap(dwA, dwB);
    pStart->dwOffset = dwA;
    pStart->dwLine = LineOfOffset(dwA);
    pEnd->dwOffset = dwB;
    pEnd->dwLine = LineOfOffset(dwB);
    if (pEnd->dwLine > pStart->dwLine && LineStart(pEnd->dwLine) == dwB)
        --pEnd->dwLine;
    return true;
}

// The page whose lines hold line iLine, from page *piPage on (pages run in line order).
bool PageOfLine(DWORD iLine, DWORD* piPage, BYTE* pbFlags)
{
    // Searches forward from the page passed in, so a caller walking through the lines in order
    // never rescans earlier pages. On failure the page and the flags are left as they were.
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    const DWORD iLast = EngLastPageIndex(pPages);
    if (iLast == kEngNoPage)
        return false;
    for (DWORD i = *piPage; i <= iLast; ++i) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (p == nullptr)
            throw CQuillmarkException(1);
        if (iLine >= p->firstLine && iLine < p->firstLine + p->lineCount) {
            *piPage = i;
            *pbFlags = p->pageFlags;
            return true;
        }
    }
    return false;
}

// The document printed from disk: the previous document comes back, the temporary one goes, the
// file is closed and the temporary-document flag cleared.
void EndDiskPrint(DOCSTATE* hPrevious, DOCSTATE* hTemp, WFILE* pFile)
{
    // The previous document becomes current before the temporary one is released, so the document
    // being released is no longer the current one. Null arguments skip their step, which lets
    // every early exit call this with what it has so far.
    if (hPrevious != nullptr)
        (void)VwSetCurrentDocument(hPrevious);
    if (hTemp != nullptr)
        EngReleaseDocument(hTemp);
    if (pFile != nullptr)
        wclose(pFile);
    // With a name left here, PrnGetJobName would give later jobs this file's name.
    PrnSetPrintedFileName(nullptr);
    // Cleared so that the next job is not submitted as a protected one.
    g_prnPassword = PRNPASSWORDSTATE{};
    g_prnRelease.fPrintingTempDoc = FALSE;
}

// Whether the application shows no dialogs: it runs embedded.
bool NoDialogMode()
{
    // Without an application object dialogs are allowed.
    const CQMApp* pApp = AppGetApp();
    return pApp != nullptr && pApp->m_bRunEmbedded;
}

}  // namespace

void PrnSetPrintedFileName(LPCSTR pszName)
{
    // The text is copied, so the caller's buffer may go away; null clears the name.
    PrintedFileName() = pszName != nullptr ? pszName : "";
}

// ---- The preparing-to-print notice ----

void PrnShowPrepareDialog(int nShow, const WCHAR16* pwzText)
{
    // Every call first undoes what the last one set up, so showing twice never stacks two notices,
    // and a call with 0 is just the clean-up.
    if (s_bWaitCursor) {
        CmdEndWaitCursor();
        s_bWaitCursor = false;
    }
    const HWND hMain = EngGetMainWnd();
    // The main window is enabled before the notice is destroyed. Destroying a dialog while its
    // owner is still disabled lets Windows activate another program's window.
    if (s_bMainDisabled) {
        if (hMain != nullptr)
            EnableWindow(hMain, TRUE);
        s_bMainDisabled = false;
    }
    if (s_pPrepDlg != nullptr) {
        CPrepDocPrintDlg* pDlg = s_pPrepDlg;
        // Forgotten before it is destroyed, so PrnPrepareDialog does not hand out a dying dialog
        // to code that runs during DestroyWindow.
        s_pPrepDlg = nullptr;
        pDlg->DestroyWindow();
        delete pDlg;
    }
    if (nShow == 0 || NoDialogMode())
        return;
    CmdBeginWaitCursor();
    // Set before the dialog is created: if creation fails, the wait cursor stays on until the next
    // call ends it.
    s_bWaitCursor = true;
    auto* pDlg = new CPrepDocPrintDlg(pwzText);
    if (!pDlg->Create(kPrepDocPrintTemplate, CWnd::FromHandle(hMain))) {
        delete pDlg;
        return;
    }
    s_pPrepDlg = pDlg;
    pDlg->ShowWindow(SW_SHOW);
    // Disabled only if it was enabled, and only once the notice exists, so a failed creation never
    // locks the user out.
    if (hMain != nullptr && IsWindowEnabled(hMain)) {
        EnableWindow(hMain, FALSE);
        s_bMainDisabled = true;
    }
}

CPrepDocPrintDlg* PrnPrepareDialog()
{
    // Null while no notice is up, which includes embedded runs and a failed creation.
    return s_pPrepDlg;
}

// ---- The user's commands ----

int PrintFullDoc(CQMToken* pToken)
{
    CQMApp* pApp = AppGetApp();
    if (pApp != nullptr)
        pApp->FireBeforePrint();
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    // A minimized document prints without the notice; having no frame window at all still shows
    // it.
    if (hFrame == nullptr || !IsIconic(hFrame)) {
        WCHAR16* pwz = EngLoadStringW(kPrnStrPreparing);
        PrnShowPrepareDialog(1, pwz);
        EngFreeStringW(pwz);
    }
    // The objects are brought up to date before the pre-print trigger and before any page is
    // worked out.
    ObjUpdateDocumentObjects(hFrame);
    SendCommand(kPrnTriggerPrePrint);
    WORD wProduct = kPrnProductWholeDocument;
    bool bParams = true;
    // One handler serves several commands, and the token's own number picks the product command.
    // Any number not listed prints the whole document.
    switch (pToken->m_wNumber) {
    case kCmdPrintMultiplePages:
        wProduct = kPrnProductPageRanges;
        break;
    case kCmdPrintDocOnDisk:
        wProduct = kPrnProductDocumentOnDisk;
        break;
    case kCmdPrintPage:
        wProduct = kPrnProductCurrentPage;
        // The current page and the selection come from the cursor, so the token's parameters are
        // not passed on.
        bParams = false;
        break;
    case kCmdPrintSelection:
        wProduct = kPrnProductSelectedText;
        bParams = false;
        break;
    default:
        break;
    }
    {
        CQMToken product(wProduct);
        // The parameters keep their positions, so the user's commands and their product commands
        // must agree on the order.
        if (bParams && pToken->m_cParams != 0 && product.SetParamCount(pToken->m_cParams))
            (void)product.CopyParams(0, *pToken, 0, pToken->m_cParams, 0);
        (void)product.Send();
    }
    SendCommand(kPrnTriggerPostPrint);
    // Takes the notice down and enables the main window again, whatever the product command
    // answered.
    PrnShowPrepareDialog(0, nullptr);
    if (pApp != nullptr)
        pApp->FireAfterPrint();
    return 0;
}

int QMPrint(CQMToken* pToken)
{
    // Two or more parameters print nothing, yet the answer is still 0.
    if (pToken->m_cParams >= 2)
        return 0;
    IPrintJobSettings* pSettings = Settings();
    // A single integer is stored in the settings as the print action, then that action is sent. A
    // parameter of another type is ignored and the stored action runs.
    if (pToken->m_cParams == 1 && pToken->HasParam(0) && pToken->IsParamIntType(0) && pSettings != nullptr)
        (void)pSettings->SetPrintAction(pToken->ParamValue(0));
    (void)PrnSendPrintAction(pSettings);
    return 0;
}

// Writes the eight print parameters from index iFirst on: the four range texts, then odd or even,
// summary, booklet and direction. The texts go into the caller's buffers, which therefore still
// exist when the caller sends the token.
void PrnFillPrintParams(IPrintJobSettings* pSettings, int nKind, CQMToken* pToken, UINT iFirst,
                        WCHAR16 (*aBuf)[kPrnRangeText])
{
    using GETTEXT = HRESULT (IPrintJobSettings::*)(LPSTR, DWORD);
    // The order must be that of the range kinds, since k picks both the getter and the parameter's
    // place.
    static constexpr GETTEXT s_apfnTexts[kPrnRangeKinds] = {
        &IPrintJobSettings::GetPageRangeText, &IPrintJobSettings::GetSecondaryRangeText,
        &IPrintJobSettings::GetChapterRangeText, &IPrintJobSettings::GetVolumeRangeText};
    for (UINT k = 0; k < kPrnRangeKinds; ++k) {
        char sz[kPrnRangeText] = {};
        // Only a user's own page choice reads the settings' texts. Otherwise the pages get "-" and
        // the other three stay empty, which means the whole document.
        if (nKind == kPrnRangeKindTexts) {
            if (pSettings == nullptr || (pSettings->*s_apfnTexts[k])(sz, sizeof sz) != 0)
                sz[0] = 0;
        } else if (k == kPrnRangePages) {
            sz[0] = '-';
        }
        sz[sizeof sz - 1] = 0;
        (void)Q6azTowzN(aBuf[k], sz, kPrnRangeText - 1);
        (void)pToken->SetParamString(iFirst + k, aBuf[k]);
    }
    const LONG lTwoSided = SettingLong(&IPrintJobSettings::GetTwoSidedMode, pSettings);
    // Two-sided modes other than these two give 0, which asks for neither odd nor even pages.
    const LONG lOddEven = lTwoSided == kPrnTwoSidedOdd ? kPrnOddPagesValue
                          : lTwoSided == kPrnTwoSidedEven ? kPrnEvenPagesValue
                                                          : 0;
    (void)pToken->SetParamInteger(iFirst + kPrnParamOddEven, lOddEven);
    (void)pToken->SetParamInteger(iFirst + kPrnParamSummary,
                                  SettingLong(&IPrintJobSettings::GetPrintSummary, pSettings) != 0 ? 1 : 0);
    (void)pToken->SetParamInteger(iFirst + kPrnParamBooklet, BookletFlag(pSettings) ? 1 : 0);
    (void)pToken->SetParamInteger(iFirst + kPrnParamDirection,
                                  SettingLong(&IPrintJobSettings::GetReverseOrder, pSettings) != 0 ? 1 : 0);
}

int PrnSendPrintAction(IPrintJobSettings* pSettings)
{
    LONG lAction = SettingLong(&IPrintJobSettings::GetPrintAction, pSettings);
    const LONG lTwoSided = SettingLong(&IPrintJobSettings::GetTwoSidedMode, pSettings);
    // These options travel only as page-range parameters; the plain full-document command would
    // lose them. A full print in reverse order thus becomes a multiple-pages print with the range
    // "-" and direction 1.
    const bool bSpecial = lTwoSided == kPrnTwoSidedOdd || lTwoSided == kPrnTwoSidedEven ||
                          SettingLong(&IPrintJobSettings::GetReverseOrder, pSettings) != 0 ||
                          SettingLong(&IPrintJobSettings::GetPrintSummary, pSettings) != 0 || BookletFlag(pSettings);
    // A whole document in a page order of its own is printed as the page range "-".
    int nKind = 0;
    if (lAction == kPrnActionFull && bSpecial) {
        lAction = kPrnActionMultiple;
        nKind = 0;
    } else if (lAction == kPrnActionMultiple) {
        nKind = kPrnRangeKindTexts;
    }
    WCHAR16 aBuf[kPrnRangeKinds][kPrnRangeText] = {};
    // Printing from disk takes precedence over the action, which by now only decides whether the
    // range texts are used.
    if (SettingLong(&IPrintJobSettings::GetPrintFromDisk, pSettings) != 0) {
        CQMToken token(kCmdPrintDocOnDisk);
        // One place more than the print parameters: the file name is parameter 0 and the others
        // start at 1.
        if (!token.SetParamCount(1 + kPrnPrintParams))
            return kTokFailed;
        char szFile[kPrnSettingsText] = {};
        if (pSettings == nullptr || pSettings->GetSourceFileName(szFile, sizeof szFile) != 0)
            szFile[0] = 0;
        QMFNAME name{kQmfnAnsi, szFile, nullptr};
        (void)token.SetParamFileName(0, &name);
        PrnFillPrintParams(pSettings, nKind, &token, 1, aBuf);
        return token.Send();
    }
    switch (lAction) {
    case kPrnActionPage: {
        CQMToken token(kCmdPrintPage);
        return token.Send();
    }
    case kPrnActionMultiple: {
        CQMToken token(kCmdPrintMultiplePages);
        if (!token.SetParamCount(kPrnPrintParams))
            return kTokFailed;
        PrnFillPrintParams(pSettings, nKind, &token, 0, aBuf);
        return token.Send();
    }
    case kPrnActionSelection: {
        CQMToken token(kCmdPrintSelection);
        return token.Send();
    }
    case kPrnActionSummary: {
        CQMToken token(kCmdDocSummaryPrint);
        return token.Send();
    }
    // The plain full print, and any action value not listed above.
    default: {
        CQMToken token(kCmdPrintFullDoc);
        return token.Send();
    }
    }
}

// ---- The product commands ----

int PrnPrintWholeDocument(CQMToken* /*pToken*/)
{
    PrintSummaryFirst();
    FmtRunToEnd();
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    // Read only after FmtRunToEnd, so that the index covers pages that had not been laid out
    // before.
    const DWORD iLast = EngLastPageIndex(pPages);
    // With no page at all the range is 0 to 0. Without flags, texts or clips the run prints it as
    // one plain page run.
    RunWholeRange(0, iLast == kEngNoPage ? 0 : WORD(iLast), 0, nullptr, nullptr, 0, nullptr);
    OdmaNotice();
    return 0;
}

int PrnPrintPageRanges(CQMToken* pToken)
{
    const WCHAR16* apszRanges[kPrnRangeKinds] = {};
    bool bText = false;
    for (UINT k = 0; k < kPrnRangeKinds; ++k) {
        apszRanges[k] = ParamText(*pToken, kPrnParamPageRange + k);
        // An empty text counts as no text.
        bText = bText || (apszRanges[k] != nullptr && apszRanges[k][0] != 0);
    }
    WORD wFlags = 0;
    // A missing parameter reads as -1, which cannot be mistaken for the 1 that the summary,
    // booklet and direction tests look for.
    const auto value = [&](UINT i) { return pToken->HasParam(i) ? pToken->ParamValue(i) : LONG(-1); };
    if (value(kPrnParamOddEven) == kPrnOddPagesValue)
        wFlags |= kPrnRangeOdd;
    if (value(kPrnParamOddEven) == kPrnEvenPagesValue)
        wFlags |= kPrnRangeEven;
    if (value(kPrnParamSummary) == 1)
        wFlags |= kPrnRangeSummary;
    if (value(kPrnParamBooklet) == 1)
        wFlags |= kPrnRangeBooklet;
    if (value(kPrnParamDirection) == 1)
        wFlags |= kPrnRangeBackward;
    // The summary prints as a separate command and its flag is then removed. If nothing else was
    // asked for, the test below ends the command there.
    if ((wFlags & kPrnRangeSummary) != 0) {
        SendCommand(kCmdDocSummaryPrint);
        wFlags &= WORD(~kPrnRangeSummary);
    }
    if (wFlags == 0 && !bText)
        return 0;
    FmtRunToEnd();
    // The page indexes are unused here: there is a flag or a text by now, so PrnRunJob takes the
    // advanced route.
    RunWholeRange(0, 0, wFlags, apszRanges, nullptr, 0, nullptr);
    OdmaNotice();
    return 0;
}

int PrnPrintCurrentPage(CQMToken* /*pToken*/)
{
    PrintSummaryFirst();
    // The page is looked up in the print view, or in the view on screen when there is none. Both
    // ways out put the saved view back.
    VIEWSTATE* pSaved = g_dsp.pView;
    g_dsp.pView = PrintView() != nullptr ? PrintView() : pSaved;
    LONG l0 = 0;
    LONG lTop = 0;
    LONG lWidth = 0;
    LONG lLength = 0;
    WORD wFirst = 0;
    WORD wLast = 0;
    try {
        if (EngFindPageOfPosition(EngTextCursorOffset(), &l0, &lTop, &lWidth, &lLength))
            EngGetPageSpan(lTop, lLength, &wFirst, &wLast);
    } catch (const CQuillmarkException& e) {
        g_dsp.pView = pSaved;
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
        return 0;
    }
    g_dsp.pView = pSaved;
    (void)FmtAdvanceLines();
    // The base record carries the page's width and length as two 32-bit values over its four
    // 16-bit places.
    PRNCLIPRANGE base{};
    base.dwFirstLine = DWORD(l0);
    base.dwLastLine = DWORD(lTop);
    // Example: a width of 70000 is 0x11170, so wStartWord1 gets 0x1170 and wEndWord1 gets 1. The
    // length is split the same way over the second pair.
    base.wStartWord1 = WORD(lWidth);
    base.wEndWord1 = WORD(DWORD(lWidth) >> 16);
    base.wStartWord2 = WORD(lLength);
    base.wEndWord2 = WORD(DWORD(lLength) >> 16);
    RunWholeRange(wFirst, wLast, 0, nullptr, nullptr, 0, &base);
    OdmaNotice();
    return 0;
}

int PrnBuildClipRanges(const PRNSELEND& start, const PRNSELEND& end, PRNCLIPRANGE** ppClips, UINT* pcClips,
                       UINT* pcCapacity, WORD* pwFirstPage, WORD* pwLastPage)
{
    *ppClips = nullptr;
    *pcClips = 0;
    *pcCapacity = 0;
    UINT cCapacity = kPrnClipGrowth;
    auto* pClips = static_cast<PRNCLIPRANGE*>(HeapAlloc(EngHeap(), 0, cCapacity * sizeof(PRNCLIPRANGE)));
    if (pClips == nullptr)
        return 0;
    UINT cClips = 0;
    // The first search starts at page 0; later ones start at the page last found.
    DWORD iPage = 0;
    BYTE bFlags = 0;
    if (!PageOfLine(start.dwLine, &iPage, &bFlags)) {
        EngHeapFree(pClips);
        return 0;
    }
    *pwFirstPage = WORD(iPage);
    PRNCLIPRANGE unit{};
    unit.dwFirstLine = start.dwLine;
    PutOffset(start.dwOffset, &unit.wStartWord1, &unit.wStartWord2);
    // Ends the current unit and appends it, growing the array by a fixed step when it is full.
    // False means no memory.
    const auto close = [&](DWORD iLastLine, DWORD dwEnd) {
        unit.dwLastLine = iLastLine;
        PutOffset(dwEnd, &unit.wEndWord1, &unit.wEndWord2);
        if (cClips == cCapacity) {
            auto* pGrown = static_cast<PRNCLIPRANGE*>(
                HeapReAlloc(EngHeap(), 0, pClips, (cCapacity + kPrnClipGrowth) * sizeof(PRNCLIPRANGE)));
            // When HeapReAlloc fails the old block is still valid, so pClips is left alone and the
            // caller frees it.
            if (pGrown == nullptr)
                return false;
            pClips = pGrown;
            cCapacity += kPrnClipGrowth;
        }
        pClips[cClips++] = unit;
        return true;
    };
    for (DWORD iLine = start.dwLine + 1; iLine <= end.dwLine; ++iLine) {
        DWORD iNext = iPage;
        BYTE bNextFlags = 0;
        if (!PageOfLine(iLine, &iNext, &bNextFlags)) {
            EngHeapFree(pClips);
            return 0;
        }
        constexpr BYTE kSheetEnd = kDpEdgeBottom | kDpEdgeRight;
        // bFlags still belongs to the page being left. Only a page with both the bottom and the
        // right edge ends a sheet, so pages sharing a sheet stay in one unit.
        if (iNext != iPage && (bFlags & kSheetEnd) == kSheetEnd) {
            if (!close(iLine - 1, LineEnd(iLine - 1))) {
                EngHeapFree(pClips);
                return 0;
            }
            unit = PRNCLIPRANGE{};
            unit.dwFirstLine = iLine;
            PutOffset(LineStart(iLine), &unit.wStartWord1, &unit.wStartWord2);
        }
        iPage = iNext;
        bFlags = bNextFlags;
    }
    // The last unit stops at the selection's own end, not at the end of its line.
    if (!close(end.dwLine, end.dwOffset)) {
        EngHeapFree(pClips);
        return 0;
    }
    *pwLastPage = WORD(iPage);
    *ppClips = pClips;
    *pcClips = cClips;
    *pcCapacity = cCapacity;
    return 1;
}

int PrnPrintSelectedText(CQMToken* pToken)
{
    // Tested before the summary is sent, because the whole-document command sends it itself; the
    // other order would print it twice.
    if ((g_eng.doc.wSelection & kPrnSelWholeDocument) != 0)
        return PrnPrintWholeDocument(pToken);
    PrintSummaryFirst();
    PRNCLIPRANGE* pClips = nullptr;
    UINT cClips = 0;
    UINT cCapacity = 0;
    WORD wFirst = 0;
    WORD wLast = 0;
    try {
        PRNSELEND start{};
        PRNSELEND end{};
        if (!SelectionEnds(&start, &end))
            return 0;
        if (!PrnBuildClipRanges(start, end, &pClips, &cClips, &cCapacity, &wFirst, &wLast))
            return 0;
    } catch (const CQuillmarkException& e) {
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
        return 0;
    }
    PRNCLIPRANGE base{};
    // All four words are 0xFFFF, where the current-page command puts the page's width and length.
    base.wStartWord1 = base.wEndWord1 = base.wStartWord2 = base.wEndWord2 = 0xFFFF;
    RunWholeRange(wFirst, wLast, 0, nullptr, pClips, cClips, &base);
    OdmaNotice();
    // Freed only after the run, which reads the clips through the pointer in its range record.
    EngHeapFree(pClips);
    return 0;
}

// Prints a file without opening a window for it. Every way out after the temporary document is
// asked for goes through EndDiskPrint, so the previous document always becomes current again.
int PrnPrintDocumentOnDisk(CQMToken* pToken)
{
    // The file's name as the token gives it: a name record, or a text.
    std::string strFile;
    if (pToken->HasParam(0) && pToken->ParamIsFileName(0)) {
        char sz[MAX_PATH] = {};
        if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(pToken->ParamPointer(0)), sz, sizeof sz) > 0)
            strFile = sz;
    } else if (const WCHAR16* pwz = ParamText(*pToken, 0); pwz != nullptr) {
        strFile = Narrow(pwz);
    }
    // 1. A temporary document made current.
    g_prnRelease.fPrintingTempDoc = TRUE;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    DOCSTATE* hTemp = EngCreateDocument(0);
    if (hTemp == nullptr || VwSetCurrentDocument(hTemp) == nullptr) {
        EndDiskPrint(hPrevious, hTemp, nullptr);
        return 0;
    }
    // 2. The converting open, read-only and past the cache; a bare name is tried once more in the
    // documents folder.
    int nStatus = 1;
    QMFNAME name{kQmfnAnsi, strFile.data(), nullptr};
    WFILE* pFile = strFile.empty() ? nullptr : FilOpenWithConversion(&name, kWioRead, &nStatus, 0);
    // Only a name without a slash is tried again: "letter" with the folder "docs" becomes
    // "docs/letter".
    if (pFile == nullptr && !strFile.empty() && strFile.find('/') == std::string::npos) {
        std::string strRetry = FilFolderOfKind(kFilFolderDocuments);
        if (!strRetry.empty()) {
            if (strRetry.back() != '/')
                strRetry += '/';
            strRetry += strFile;
            QMFNAME retry{kQmfnAnsi, strRetry.data(), nullptr};
            // Reset because the first attempt was given the same variable to write to.
            nStatus = 1;
            pFile = FilOpenWithConversion(&retry, kWioRead, &nStatus, 0);
        }
    }
    // A file that did not open prints nothing: the open has queued why.
    if (pFile == nullptr) {
        EndDiskPrint(hPrevious, hTemp, nullptr);
        return 0;
    }
    // 3. The load; a declined or failed load prints nothing.
    if (FmtLoadFileIntoDocument(pFile, kFilLoadNewDocument) == 1) {
        EndDiskPrint(hPrevious, hTemp, pFile);
        return 0;
    }
    // 4. The printed document's name and password state.
    PrnSetPrintedFileName(strFile.c_str());
    // Taken from the open file before the run, since PrnRunJob reads the flag when it submits the
    // job.
    g_prnPassword.wProtectFlag = pFile->wProtectFlags;
    g_prnPassword.wProtectKind = EngFileCipherMode(pFile);
    if (g_prnPassword.wProtectFlag != 0) {
        if (const BYTE* pBlock = EngGetDocPasswordBlock(pFile); pBlock != nullptr)
            std::memcpy(g_prnPassword.abPassword, pBlock, sizeof g_prnPassword.abPassword);
    }
    // 5. The summary instead of the pages, or the page ranges of the remaining parameters.
    if (SettingLong(&IPrintJobSettings::GetPrintSummary, Settings()) != 0) {
        SendCommand(kCmdDocSummaryPrint);
    } else {
        // This token only carries the parameters: the page-range routine is called directly with
        // it and no command is sent.
        CQMToken ranges(kPrnProductPageRanges);
        // The file name is left out: 9 parameters leave 8. With the file name alone one place
        // remains, for the default range set below.
        const UINT cRest = pToken->m_cParams > 1 ? pToken->m_cParams - 1 : 1;
        if (ranges.SetParamCount(cRest)) {
            if (pToken->m_cParams > 1)
                (void)ranges.CopyParams(0, *pToken, 1, cRest, 0);
            // Only a missing range becomes "-"; an empty text that was passed stays empty.
            if (!ranges.HasParam(kPrnParamPageRange)) {
                static const WCHAR16 s_wzAll[] = {'-', 0};
                (void)ranges.SetParamString(kPrnParamPageRange, s_wzAll);
            }
            (void)PrnPrintPageRanges(&ranges);
        }
    }
    // 6. Everything as it was.
    EndDiskPrint(hPrevious, hTemp, pFile);
    return 0;
}

// ---- The job's name and the run ----

void PrnGetJobName(WCHAR16* pwzOut, UINT cchOut)
{
    if (pwzOut == nullptr || cchOut == 0)
        return;
    pwzOut[0] = 0;
    // The first source with a name wins: the summary's descriptive name, the file printed from
    // disk, then the active window's document. Each is cut to the caller's room.
    const std::u16string strSummary = FilSumFieldText(kFilSumDescriptiveName);
    if (!strSummary.empty()) {
        const size_t cch = std::min<size_t>(strSummary.size(), cchOut - 1);
        std::copy(strSummary.begin(), strSummary.begin() + cch, pwzOut);
        pwzOut[cch] = 0;
        return;
    }
    if (!PrintedFileName().empty()) {
        (void)Q6azTowzN(pwzOut, PrintedFileName().c_str(), cchOut - 1);
        return;
    }
    // The active window shows another document than the temporary one, so its name would be wrong
    // here; the name stays empty.
    if (g_prnRelease.fPrintingTempDoc)
        return;
    const std::string strName = PrnDocumentName(FrmCurDocWndInfo());
    if (!strName.empty())
        (void)Q6azTowzN(pwzOut, strName.c_str(), cchOut - 1);
}

// Runs one job from submission to end. A CQuillmarkException thrown on the way is caught here, the
// job is ended and the error queued as a notice, so callers see no failure.
void PrnRunJob(VIEWSTATE* pPrintView, const PRNJOBRANGE* pRange, const PRNCLIPRANGE* pBase, DWORD* pdwSheets)
{
    // 1. The quality byte for the run: graphics left out with the settings' graphics flag, else
    // at the text's quality.
    const BYTE bSavedQuality = g_eng.bPrintQuality;
    IPrintJobSettings* pSettings = Settings();
    CPrintJobClient* pClient = g_pAppPrintClient;
    VIEWSTATE* pSavedView = g_dsp.pView;
    // These two flags tell the handler how far the run got, and so what it has to undo.
    bool bSwitched = false;
    bool bJobOpen = false;
    try {
        const BYTE bText = BYTE(bSavedQuality & kPrnQualityText);
        // Text quality 2 gives graphics 0x20; with the graphics flag set the result is 0 and no
        // graphics boxes are drawn.
        const BYTE bGraphics = SettingLong(&IPrintJobSettings::GetGraphicsFlag, pSettings) != 0 ? 0 : BYTE(bText << 4);
        // 2. The submission.
        char szShared[kPrnSharedPathMax + 1] = {};
        (void)WutlGetSharedPath(szShared, sizeof szShared);
        if (pClient == nullptr || pPrintView == nullptr) {
            g_eng.bPrintQuality = bSavedQuality;
            return;
        }
        const int nSubmit = pClient->SubmitJob(pSettings, szShared, g_prnPassword.wProtectFlag != 0 ? 1 : 0);
        // Only 1 means accepted. A busy server is reported here, while other refusals end the run
        // without a message from this function.
        if (nSubmit != 1) {
            if (nSubmit == kPrnSubmitBusy)
                (void)AppErrorSet(g_pAppErrorReport, kPrnSubmitBusyClass, kPrnStrServerBusy, 0);
            g_eng.bPrintQuality = bSavedQuality;
            return;
        }
        bJobOpen = true;
        g_fPrnOutputJobActive = TRUE;
        // Only the graphics bits are replaced: a saved 0x12 with graphics 0x20 becomes 0x22.
        g_eng.bPrintQuality = BYTE((bSavedQuality & ~kPrnQualityGraphics) | bGraphics);
        // 3. and 4. The job's own records and its title.
        (void)pClient->PutOp128(kPrnRecord128Value);
        (void)pClient->PutOp129(kPrnRecord129Value);
        const std::u16string strTitle = PrnJobTitle();
        (void)pClient->SetJobTitle(reinterpret_cast<LPCWSTR>(strTitle.c_str()));
        // 5. to 8. A clean link state, the print view current, drawing set up, the text-path hooks.
        PrnClearLinkState();
        // The text is committed while the old view is still current.
        CommitOpenMode2();
        // Set before the switch, because SwitchView changes the view first and the layout after it
        // may throw.
        bSwitched = true;
        SwitchView(pPrintView);
        BeginViewDrawing(pPrintView);
        g_pPrnTextPathHooks = &PrnTextPathHooks();
        // 9. The pages.
        bool bAdvanced = pRange->wFlags != 0;
        for (const WCHAR16* pwz : pRange->apszRanges)
            bAdvanced = bAdvanced || (pwz != nullptr && pwz[0] != 0);
        // Any flag or range text hands the job to the advanced routine, which gets neither the
        // clips nor the first and last page.
        if (bAdvanced) {
            PrnPrintAdvancedRanges(pRange->apszRanges, pRange->wFlags, pdwSheets);
        } else {
            BOOL fSheetComplete = TRUE;
            // The last form, sides and orientation start at 0xFF for each job, so nothing carries
            // over from an earlier one.
            BYTE bLastForm = 0xFF;
            BYTE bLastSides = 0xFF;
            BYTE bLastOrientation = 0xFF;
            (void)PrnPrintPageRun(pRange->wFirst, pRange->wLast, &fSheetComplete, pRange->pClips, pRange->cClips,
                                  pRange->pClips != nullptr, /*fForceForm=*/TRUE, pBase, /*wBackward=*/0, &bLastForm,
                                  &bLastSides, pdwSheets, &bLastOrientation);
        }
        // 10. Drawing ends, the saved view comes back.
        EndViewDrawing(pPrintView);
        CommitOpenMode2();
        // Cleared before switching back, so an exception from here on does not end the drawing a
        // second time.
        bSwitched = false;
        SwitchView(pSavedView);
        // 11. The job ends.
        (void)pClient->ResetAttributes();
        // Cleared before EndJob, so an exception from it does not lead the handler to end the job
        // again.
        bJobOpen = false;
        pClient->EndJob(pSettings, FALSE, nullptr);
    } catch (const CQuillmarkException& e) {
        if (bSwitched) {
            EndViewDrawing(pPrintView);
            // The view is set directly, not through SwitchView, whose layout step could throw
            // again inside the handler.
            g_dsp.pView = pSavedView;
        }
        if (bJobOpen && pClient != nullptr) {
            (void)pClient->ResetAttributes();
            // TRUE marks the job as ended by an error; the normal end passes FALSE.
            pClient->EndJob(pSettings, TRUE, nullptr);
        }
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
    }
    // Reached after a normal run and after a caught exception alike. The early returns above leave
    // before either global is set.
    g_pPrnTextPathHooks = nullptr;
    g_fPrnOutputJobActive = FALSE;
    // 12. The quality byte as it was.
    g_eng.bPrintQuality = bSavedQuality;
}
