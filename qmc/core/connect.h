// connect.h: start-up connects the floors: each higher subsystem fills its slots of the
// engine's hooks record and registers for the engine's change notice.
#pragma once

#include "bars/bartable.h"
#include "bars/colornames.h"
#include "boxes/apphooks.h"
#include "core/errreport.h"
#include "boxes/enginelink.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/tableborder.h"
#include "codes/engservices.h"
#include "codes/cellindex.h"
#include "commands/enginelink.h"
#include "display/driver/enginelink.h"
#include "core/aftercommand.h"
#include "core/app.h"
#include "core/appservices.h"
#include "core/hidebars.h"
#include "core/idlejobs.h"
#include "reference/stylescan.h"
#include "core/exec.h"
#include "core/filconnect.h"
#include "core/hyphconnect.h"
#include "core/locale.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "display/wndservices.h"
#include "docwnd/enginelink.h"
#include "docwnd/facingpages.h"
#include "files/backup.h"
#include "docwnd/linkhooks.h"
#include "files/enginelink.h"
#include "files/hyperfollow.h"
#include "files/macroproject.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/breaks/rowhooks.h"
#include "format/enginelink.h"
#include "format/sigpacket.h"
#include "files/signatures.h"
#include "files/statistics.h"
#include "frame/appbar/statusarea.h"
#include "frame/ctxseams.h"
#include "frame/ctxword.h"
#include "frame/dftlist.h"
#include "frame/docwndinfo.h"
#include "frame/featbar/barreport.h"
#include "frame/featbar/featbar.h"
#include "frame/featbar/formulabar.h"
#include "frame/featbar/tablebar.h"
#include "frame/frmseams.h"
#include "frame/paneseams.h"
#include "objects/seams.h"
#include "print/enginedlgs.h"
#include "print/printdlgcmds.h"
#include "print/printersel.h"
#include "core/optlibs.h"
#include "dialogs/21/modelessseams.h"
#include "print/drawseams.h"
#include "display/screen/viewcmds.h"
#include "frame/doclayout.h"
#include "files/webseams.h"
#include "boxes/draw/boxdraw.h"
#include "tools/seams.h"
#include "files/holder.h"
#include "objects/pasteseams.h"
#include "frame/viewhooks.h"
#include "boxes/select/selection.h"
#include "boxes/model/boxlist.h"
#include "boxes/dropseams.h"
#include "print/printerops.h"
#include "print/codeseams.h"
#include "files/namesetter.h"
#include "core/filname.h"
#include "tools/proofmarkseams.h"
#include "reference/reviewseams.h"
#include "merge/seams.h"
#include "files/formfieldseams.h"
#include "boxes/drawseams.h"
#include "boxes/select/overlaps.h"
#include "boxes/seams.h"
#include "boxes/edit/lookup.h"
#include "codes/revealpane.h"
#include "graphics/gfxseams.h"
#include "graphics/markerseams.h"
#include "reference/borderdraw.h"
#include "tools/toolseams.h"
#include "core/wndhelpers.h"
#include "dialogs/21/askreplace.h"
#include "display/viewstate.h"
#include "dialogs/22/aligndistrseams.h"
#include "frame/seams.h"
#include "files/filedialogs.h"
#include "files/filepaths.h"
#include "graphics/imagebrowse.h"
#include "tables/altfill.h"
#include "tables/barstate.h"
#include "tables/ui/chart.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/numio.h"
#include "tables/cellcb.h"
#include "tables/editedcell.h"
#include "tables/tblrowplace.h"
#include "tables/tblstyledata.h"

#include <string>

// An international setting of the program's language as text (empty when it has none).
inline std::u16string AppIntlText(int nItem)
{
    std::u16string str;
    if (LPWSTR16 pwz = SysGetIntlString(nItem, g_szAppLanguage); pwz != nullptr) {
        for (LPCWSTR16 p = pwz; *p != 0; ++p)
            str.push_back(char16_t(*p));
        EngHeapFree(pwz);
    }
    return str;
}

// The open-file dialog of a graphic for a box: pattern "*.*", the graphics folder (else the
// documents' folder), document-management integration and the caller's option. TRUE with the
// chosen file's path.
inline BOOL AppChooseGraphicFile(const char* pszTitle, const char* pszButton, std::string* pstrPath)
{
    char szFolder[kFilPathMax] = {};
    std::string strFolder = FilFolderOfKind(kFilFolderCurrentGraphics);
    if (strFolder.empty())
        strFolder = FilFolderOfKind(kFilFolderCurrentDocuments);
    std::snprintf(szFolder, sizeof szFolder, "%s", strFolder.c_str());
    char szPath[kFilPathMax] = {};
    char szName[kFilPathMax] = "*.*";
    QMFNAME* pName = nullptr;
    DWORD dwResult = 0;
    const int n = FilRunOpenFileDialog(nullptr, szFolder, szPath, &pName, "*.*", szName, pszTitle, pszButton,
                                       kFilDlgOdma | kFilDlgCallerOption | kFilDlgShowCheck, &dwResult,
                                       kFilKindGraphics);
    wfreeQMFNAME(pName);
    if (n != 1 || szPath[0] == '\0')
        return FALSE;
    *pstrPath = szPath;
    return TRUE;
}

// Connects the formatter, the display, the document window, the editing commands and the box
// engine to the engine, the document reader to the conversion service and the document-file
// library and printing to the application's services; new documents get their windows from start-up's
// window opener. The program runs
// it first in InitInstance and every test program in its main, before anything edits.
inline void AppConnectSubsystems()
{
    FmtConnectEngine();
    DspConnectEngine();
    VwConnectEngine();
    EdtConnectEngine();
    BoxConnectEngine();
    g_engHooks.pfnReleaseCalcTexts = CalcFreeAllTextLists;
    g_engHooks.pfnNewDocumentSettings = AppNewDocumentSettings;
    g_engHooks.pfnIndexLoadedTables = TblIndexLoadedDocument;
    g_boxAppHooks.pfnEndModalState = AppEndModalState;
    g_boxAppHooks.pfnPreviewOn = [] { return g_appPreview.fOn; };
    g_boxAppHooks.pfnAlignDistrSheet = DlgRunAlignDistrSheet;
    g_boxAppHooks.pfnAlignDistrWarning = DlgRunAlignDistrWarning;
    g_boxAppHooks.pfnErrorSet = [](int nClass, int nCode) {
        (void)AppErrorSet(g_pAppErrorReport, nClass, nCode, 0);
    };
    g_gfxBrowseHooks.pfnChooseFile = AppChooseGraphicFile;
    g_gfxBrowseHooks.pfnShowError = [](int nClass, int nCode, const char* pszArg) {
        (void)AppErrorSetWithArgs(g_pAppErrorReport, nClass, nCode, 0, {AppErrArgText(pszArg)});
        (void)AppErrorReport(g_pAppErrorReport, TRUE);
    };
    g_gfxBrowseHooks.pfnRememberFile = [](const char* pszPath) {
        (void)FilAddToRegistryMru(pszPath, kFilLastGraphicsValue);
    };
    g_boxAppHooks.pfnDocumentStatistics = [](DWORD a[9]) {
        return FilCountDocumentStatistics(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8]);
    };
    FilConnectEngine();
    FilConnectApp();
    FilConnectHyphenation();
    g_engHooks.pfnLoadProjectPacket = ObjLoadProjectPacket;
    g_engHooks.pfnSelectDocumentChain = EngSelectDocumentChain;
    g_engHooks.pfnFlushTableChange = EngSwitchSelectionMode;
    CalcRegisterCellCallback(TblCellCallback);
    g_fmtRowHooks.pfnRowSplitCheck = TblRowSplitCheck;
    g_fmtRowHooks.pfnRowEndMove = TblRowEndMove;
    g_fmtRowHooks.pfnRowEndsPage = TblRowEndsPage;
    g_fmtRowHooks.pfnRowMoveRunning = TblRowMoveRunning;
    g_fmtRowHooks.pfnTableStyleData = TblCurrentStyleData;
    g_fmtRowHooks.pfnTableAltFill = TblCurrentAltFill;
    g_fmtRowHooks.pfnLoadLineStyle = [](WORD wPacket) -> void* { return BoxLoadLineStyle(wPacket); };
    g_fmtRowHooks.pfnFreeLineStyle = [](void* pStyle) { BoxFreeLineStyle(static_cast<LINESTYLEREC*>(pStyle)); };
    g_fmtRowHooks.pfnLoadTableBorder = [](WORD wStyle) -> void* { return BoxLoadTableBorder(wStyle); };
    g_fmtRowHooks.pfnFreeTableBorder = [](void* p) { BoxFreeTableBorder(static_cast<BORDERSETTINGS*>(p)); };
    g_fmtRowHooks.pfnFillStyleColour = [](WORD wFill, BYTE* pColour) { return BoxFillStyleColours(wFill, pColour, nullptr); };
    CalcSetProgramSeparators(AppIntlText(227)[0], AppIntlText(262)[0], AppIntlText(230)[0]);
    g_pfnCalcIntlText = AppIntlText;
    g_engHooks.pfnColorByName = BarColorByName;
    g_engHooks.pfnBlackWindowColourFlag = [] { return g_bBlackWindowBackground; };
    g_engHooks.pfnReportFeatureBar = FrmReportFeatureBar;
    g_engHooks.pfnMarkWindowChanged = [] { ObjSetDocChanged(FrmCurDocWnd(), 1); };
    g_engHooks.pfnClearContextWord = AppClearContextWord;
    g_engHooks.pfnNoteSubdocKind = [](WORD wKind) {
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
            pInfo->subdocKind = wKind;
    };
    g_engHooks.pfnWindowTemplate = [](BOOL* pfTemplateDoc, WORD* pwTemplateStore) -> BOOL {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo == nullptr)
            return FALSE;
        *pfTemplateDoc = pInfo->documentKind == kDocKindTemplate;
        *pwTemplateStore = pInfo->binding != nullptr ? WORD(pInfo->binding->templateStore) : 0;
        return TRUE;
    };
    g_engHooks.pfnAskReplaceNamed = DlgAskReplaceNamed;
    g_engHooks.pfnAfterCommandCodes = AppAfterCommandCodes;
    g_engHooks.pfnBarPopupOpen = BarPopupOpen;
    g_engHooks.pfnMarginIconsShown = [] { return BOOL(g_appDisplaySettings.fShowMarginIcons != 0); };
    g_engHooks.pfnLoadProofwell = AppLoadProofwell;
    g_engHooks.pfnIdleStep = AppIdleStep;
    g_engHooks.pfnScanStyleActive = RefScanStyleActive;
    g_engHooks.pfnSelectionEndsOrdered = AppSelectionEndsOrdered;
    g_engHooks.pfnReadingMode = [] {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return BOOL(pInfo != nullptr && pInfo->readingMode != 0);
    };
    g_engHooks.pfnWindowDocument = [](HWND hWnd, WORD* pwZoom, DOCSTATE** phDoc) -> BOOL {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
        if (pInfo == nullptr)
            return FALSE;
        *pwZoom = pInfo->zoomPercent;
        *phDoc = pInfo->view != nullptr ? pInfo->view->hDoc : nullptr;
        return TRUE;
    };
    g_engHooks.pfnIsCurrentWindow = [](HWND hWnd) {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
        return BOOL(pInfo != nullptr && pInfo == FrmCurDocWndInfo());
    };
    g_engHooks.pfnSetCurrentWindow = [](HWND hWnd) { FrmSetCurDocWndInfo(FrmGetDocWndInfo(hWnd)); };
    g_engHooks.pfnWindowHasPanes = FrmDocWndHasPanes;
    g_engHooks.pfnGetDftList = FrmGetDftList;
    g_engHooks.pfnDftPreTranslate = FrmDftPreTranslate;
    g_fmtSigHooks.pfnCryptoAvailable = AppCryptoAvailable;
    g_fmtSigHooks.pfnSignatureWindow = FilConnectSignatureWindow;
    g_fmtSigHooks.pfnVerifyDocument = FilSigVerifyCurrent;
    g_pfnVwOpenDocumentWindow = AppOpenNewDocumentWindow;
    g_vwLinkHooks.pfnTextLinkTip = HypShowTipAt;
    g_vwLinkHooks.pfnBoxLinkTip = HypShowBoxTipAt;
    g_vwLinkHooks.pfnLinkTipGone = HypForgetTip;
    g_vwLinkHooks.pfnClickInLink = HypClickInLink;
    g_prnAppHooks.pfnRefreshStatusBox = [](int nKind) { (void)DspRefreshStatusBox(nKind); };
    g_prnAppHooks.pfnReleaseClient = AppReleasePrintClient;
    g_prnEngineHooks.pfnAskPdfFile = PrnAskPdfFile;
    g_tblBarHooks.pfnCurrentDocWindow = FrmCurDocWnd;
    g_tblBarHooks.pfnFirstFeatureBar = FrmFeatureBarIdOf;
    g_tblBarHooks.pfnFormulaBar = [] { return static_cast<const void*>(FrmFindFeatureBar(kFrmBarFormula)); };
    g_tblBarHooks.pfnTableToolsOpen = FrmTableToolsDialogOpen;
    g_tblBarHooks.pfnRefreshDocWindow = AppRefreshDocWindow;
    g_tblBarHooks.pfnUpdateBarControls = FrmUpdateBarControls;
    g_tblBarHooks.pfnRefreshStatusBox = [](int nKind) { (void)DspRefreshStatusBox(nKind); };
    g_tblBarHooks.pfnShowFormulaBar = FrmShowFormulaBar;
    g_tblBarHooks.pfnIndicatorsAvailable = FrmIndicatorsAvailable;
    g_tblChartHooks.pfnFeatureState = [](int nFeature) { return SysLoadFeatureLibrary(0, nFeature, 0, 0); };
    g_pfnTblCellCommitted = FilPostBackupTimer;
    // display/: the page display's calls up to printing, the error report, start-up and dialogs.
    g_engHooks.pfnPrnOutputDeviceState = PrnOutputDeviceState;
    g_engHooks.pfnPrnFacingPagePrinting = PrnFacingPagePrinting;
    g_engHooks.pfnPrnIsPrinting = PrnIsPrinting;
    g_engHooks.pfnPrnPrintBits = PrnPrintBits;
    g_engHooks.pfnPrnBoxExclusion = PrnBoxExclusion;
    g_engHooks.pfnPrnDevicePageOffset = PrnDevicePageOffset;
    g_engHooks.pfnPrnOutputResolution = PrnOutputResolution;
    g_engHooks.pfnAppEngineErrorSet = [](int nCode) { (void)AppErrorSet(g_pAppErrorReport, kErrClassEngine, nCode, 0); };
    g_engHooks.pfnAppUpdateModeFlags = AppUpdateModeFlags;
    g_engHooks.pfnSysGetIntlString = SysGetIntlString;
    g_engHooks.pfnAppHasPalette = [] { return BOOL(g_pAppPalette != nullptr); };
    g_engHooks.pfnDlgModelessDialog = DlgModelessDialog;
    g_engHooks.pfnFrmActiveFacingTop = [](LONG* plTop) -> BOOL {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        const FACINGSTATE* pFacing = pInfo != nullptr ? pInfo->facingPages : nullptr;
        if (pFacing == nullptr || (pFacing->iActive != kVwFacingLeft && pFacing->iActive != kVwFacingRight))
            return FALSE;
        *plTop = pFacing->iActive == kVwFacingLeft ? pFacing->lLeftTop : pFacing->lRightTop;
        return TRUE;
    };
    g_engHooks.pfnToolInvertMarkedBlocks = ToolInvertMarkedBlocks;
    g_engHooks.pfnStyMarkingModeActive = StyMarkingModeActive;
    g_engHooks.pfnGfxDrawElementMarker = GfxDrawElementMarker;
    g_engHooks.pfnGfxKeyedCopy = GfxKeyedCopy;
    g_engHooks.pfnGfxReleaseCachedBitmap = GfxReleaseCachedBitmap;
    g_engHooks.pfnBoxReadShortTextPacket = BoxReadShortTextPacket;
    g_engHooks.pfnRefDrawBorderBox = RefDrawBorderBox;
    g_engHooks.pfnRefDrawBorderFrame = RefDrawBorderFrame;
    g_engHooks.pfnFrmClearFitZoom = [](HWND hFrame, BOOL fPageView) {
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo != nullptr && !(pInfo->fitZoom == kFitFullPage && fPageView))
            pInfo->fitZoom = kFitPercentage;
    };
    g_engHooks.pfnBoxSegmentSetup = BoxSegmentSetup;
    g_engHooks.pfnBoxEscalateRedraw = BoxEscalateRedraw;
    g_engHooks.pfnBoxDrawBehindArea = BoxDrawBehindArea;
    g_engHooks.pfnPrfQueryAutoProofFlags = PrfQueryAutoProofFlags;
    g_engHooks.pfnBoxCodeNumber = [](const CODEREADER* pReader, DWORD* pn) {
        *pn = BoxGetNumber(pReader);
        return BOOL(*pn != kBoxNoNumber);
    };
    g_engHooks.pfnEngMergeCodeName = EngMergeCodeName;
    g_engHooks.pfnCmpReviewerColor = CmpReviewerColor;
    g_engHooks.pfnFilRegisterFormField = FilRegisterFormField;
    g_engHooks.pfnFilPacketName = [](PFXAREA* pArea, WORD wId) -> QMFNAME* {
        FILNAMEHOLDER holder;
        FilNameConstruct(&holder);
        QMFNAME* pCopy = nullptr;
        if (holder.pName != nullptr && FilNameLoadFromPacket(&holder, pArea, wId))
            pCopy = wdupQMFNAME(holder.pName);
        FilNameDestroy(&holder);
        return pCopy;
    };
    g_engHooks.pfnPrnPrintComments = PrnPrintComments;
    g_engHooks.pfnPrnAddBookmark = PrnAddBookmark;
    g_engHooks.pfnPrnBeginLink = PrnBeginLink;
    g_engHooks.pfnPrnEndLink = PrnEndLink;
    g_engHooks.pfnFrmEndDeferredUpdate = FrmEndDeferredUpdate;
    g_engHooks.pfnObjPasteCommand = ObjPasteCommand;
    g_engHooks.pfnBoxDropRefused = BoxDropRefused;
    g_engHooks.pfnBoxCountSelected = BoxCountSelected;
    g_engHooks.pfnBoxNumberAtCursor = BoxNumberAtCursor;
    g_engHooks.pfnBoxPlaceAtDropPoint = BoxPlaceAtDropPoint;
    g_engHooks.pfnFilHolderReplaceName = FilHolderReplaceName;
    g_engHooks.pfnPrfClearAdapterMade = PrfClearAdapterMade;
    g_engHooks.pfnPrfClearWordSkipped = PrfClearWordSkipped;
    g_engHooks.pfnFrmHasCurrentWindow = [] { return BOOL(FrmCurDocWndInfo() != nullptr); };
    g_engHooks.pfnFrmWebViewRecord = [](BOOL fOn) {
        DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo == nullptr)
            return;
        if (fOn) {
            if (CWebDocSettings* pSettings = WebGetDocInternetSettings(1); pSettings != nullptr) {
                pSettings->m_bDisplayMode = BYTE(pInfo->viewMode);
                pSettings->m_fDisplayModeKept = TRUE;
            }
            g_eng.doc.bDocMode |= kEngDocModeWeb;
            pInfo->fileFormat = kFileFormatWebView;
            pInfo->viewMode = 0;
        } else {
            g_eng.doc.bDocMode &= ~DWORD(kEngDocModeWeb);
            const CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
            pInfo->fileFormat = pSettings != nullptr ? pSettings->m_wPageWord : kDspPlainFileFormat;
            pInfo->viewMode = pSettings != nullptr && pSettings->m_fDisplayModeKept ? pSettings->m_bDisplayMode
                                                                                   : g_appDisplaySettings.wDefaultView;
            WebResetDocState(pInfo);
        }
    };
    g_engHooks.pfnStyNotifyViewChange = StyNotifyViewChange;
    g_engHooks.pfnBoxReleaseCaches = BoxReleaseCaches;
    g_engHooks.pfnFrmRulerFlagRefresh = [] {
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
            FrmSetDocWndFlag(pInfo, pInfo->rulerShown);
    };
}
