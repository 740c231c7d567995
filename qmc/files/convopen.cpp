// convopen.cpp: the conversion open (FilOpenWithConversion): a file name in, an open native
// document file out, with the foreign formats detected, confirmed and converted on the way.
#include "files/convopen.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/wndservices.h"
#include "docwnd/screen.h"
#include "engine/engstate.h"
#include "files/apphooks.h"
#include "files/docfiles.h"
#include "files/filecache.h"
#include "files/loaders.h"
#include "files/webpublish.h"
#include "engine/notices.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "merge/dataimportseams.h"
#include "objects/textimport.h"
#include "platform/maker/qstr/convert.h"
#include "platform/com/comobj.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/win/cursor.h"
#include "sgml/importseams.h"

#include <cstring>
#include <string>
#include <vector>

FILCONVOPEN g_filConvOpen{};

namespace {

// Open-mode bits the open adds: the exclusive open of a writer, the document kind asked of the
// file layer, and the mark of a second attempt after a missing file.
constexpr DWORD kModeExclusive = 0x4000000;
constexpr DWORD kModeDocKind = 0x80;
constexpr DWORD kModeRetry = 0x40000000;
// The temporary native file a conversion writes into.
constexpr DWORD kTempNativeMode = 0x803;
// Conversion options: the normal ones, and the two metafile choices of the import settings.
constexpr DWORD kConvertOptions = 0x40;
constexpr DWORD kConvertMetafile1 = 0x140;
constexpr DWORD kConvertMetafile2 = 0xC0;
constexpr DWORD kConvertFileOptions = 0x41;
// The file-to-file conversion's target format: the program's document.
constexpr int kTargetNative = 4;
// Converter answers with a handling of their own.
constexpr int kCvtWarning = 33313;      // converted, with a warning
constexpr int kCvtRefused = 33303;
constexpr int kCvtReadError = 33322;
constexpr int kCvtCannot = 33311;
// The message the converter's text is shown in: class and style of the file layer's reports.
constexpr int kReportClass = 4;
constexpr DWORD kReportStyle = 64;
// The data-import dialog shown while a file is inserted.
constexpr UINT kImportDlgInsert = 32925;
constexpr INT_PTR kDialogCancelled = 2;
// The box a graphics file is placed in: content type picture, retrieved from a file name.
constexpr LONG kBoxContentPicture = 3;
constexpr LONG kBoxImageFromName = 1;
constexpr LONG kBoxEndKeep = 1;
constexpr int kBoxNewAtCursor = 1;
constexpr WORD kBoxStyleWatermark = 6;
constexpr int kGfxEditingBox = 2;
constexpr int kStyleListReset = -1;

bool InList(int nCode, std::initializer_list<int> codes)
{
    for (int n : codes)
        if (n == nCode)
            return true;
    return false;
}

void Notice(WORD wCode)
{
    (void)EngQueueNoticeCode(wCode);
}

int SuspendHold()
{
    return g_filAppHooks.pfnSuspendRefreshHold != nullptr ? g_filAppHooks.pfnSuspendRefreshHold(FALSE, 0) : 0;
}

void ResumeHold(int nHold)
{
    if (g_filAppHooks.pfnSuspendRefreshHold != nullptr)
        (void)g_filAppHooks.pfnSuspendRefreshHold(TRUE, nHold);
}

// Message 2805 with the converter's own text, shown with the refresh hold suspended.
void ShowConverterError(int nError)
{
    char szText[2048];
    (void)WcvtQueryErrorString(nError, szText, sizeof szText);
    const int nHold = SuspendHold();
    if (g_filAppHooks.pfnReportError != nullptr)
        g_filAppHooks.pfnReportError(kReportClass, kFilMsgConverterError, kReportStyle, szText);
    ResumeHold(nHold);
}

void ShowWaitCursor()
{
    (void)SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

// Opens a path as the user gave it (the namespace open of the application, else the file
// layer's), *pwKind taking the document kind.
WFILE* OpenPath(LPCSTR pszPath, DWORD dwMode, WORD* pwKind)
{
    *pwKind = 0;
    if (g_filAppHooks.pfnOpenNamespacePath != nullptr)
        return g_filAppHooks.pfnOpenNamespacePath(pszPath, dwMode, pwKind);
    WFILE* pFile = WioFileOpen(pszPath, dwMode);
    if (pFile != nullptr)
        *pwKind = pFile->wKind;
    return pFile;
}

// One open of the name: a namespace item through its moniker, else the path; a missing file is
// tried once more with the retry mark, which the mode keeps.
WFILE* OpenOnce(LPCSTR pszPath, IMoniker* pItem, DWORD* pdwMode, WORD* pwKind)
{
    if (pItem != nullptr) {
        WFILE* pFile = WioMonikerOpen(pItem, *pdwMode | kModeDocKind, pwKind);
        if (pFile == nullptr && commonerr == kWioErrNotFound) {
            *pdwMode |= kModeRetry;
            pFile = WioMonikerOpen(pItem, *pdwMode | kModeDocKind, pwKind);
        }
        return pFile;
    }
    WFILE* pFile = OpenPath(pszPath, *pdwMode | kModeDocKind, pwKind);
    if (pFile == nullptr && commonerr == kWioErrNotFound)
        pFile = OpenPath(pszPath, *pdwMode | kModeRetry | kModeDocKind, pwKind);
    return pFile;
}

// A source left open for the window after its conversion; one nobody took before is closed.
void KeepSource(WFILE* pSource)
{
    if (g_filConvOpen.pKeptSource != nullptr && g_filConvOpen.pKeptSource != pSource)
        wclose(g_filConvOpen.pKeptSource);
    g_filConvOpen.pKeptSource = pSource;
}

// The last step of a conversion that made a temporary file: the source stays open for the
// window unless it was HTML, a file is being inserted, or the result goes to the cache.
void KeepOrCloseSource(WFILE* pSource, int nCode, bool fCache)
{
    g_filConvOpen.pConvSource = nullptr;
    if (nCode == kFilFmtHtml || g_filConvOpen.fInsertMode || fCache) {
        wclose(pSource);
        return;
    }
    KeepSource(pSource);
}

DWORD ConvertOptions()
{
    const WORD wOption = g_filAppHooks.pfnMetafileOption != nullptr ? g_filAppHooks.pfnMetafileOption() : 0;
    switch (wOption) {
    case 1: return kConvertMetafile1;
    case 2: return kConvertMetafile2;
    default: return kConvertOptions;
    }
}

void CloseBoth(WFILE* pSource, WFILE* pTemp)
{
    wclose(pTemp);
    wclose(pSource);
    g_filConvOpen.pConvSource = nullptr;
}

// The file was refused (by the user, or an importer that cannot take it): notice 4, the
// open-cancelled flag, nothing left open.
WFILE* Reject(WFILE* pFile)
{
    Notice(kFilNoticeCannotOpen);
    g_filConvOpen.fOpenCancelled = TRUE;
    g_filConvOpen.fLoadedWithPassword = FALSE;
    if (pFile != nullptr)
        wclose(pFile);
    return nullptr;
}

// A graphics file placed in a new box of the current document. Answers null in any case: the
// file itself is not loaded.
WFILE* PlaceInBox(WFILE* pFile, const QMFNAME* pName, int* pnStatus)
{
    ++g_eng.cRefreshHold;
    GfxHideSelectionHandles();
    std::string strStyle;
    if (g_eng.doc.wContextKind == 7 || g_eng.doc.wContextKind == 8) {
        for (const GFXBOXSTYLE& s : GfxBoxStyleList())
            if (s.wNumber == kBoxStyleWatermark)
                strStyle = s.strName;
    } else {
        char szStyle[256];
        GfxGetStyleName(kStyleListReset, 0, szStyle, sizeof szStyle);
        strStyle = szStyle;
    }
    if (AppGraphicEditMode() == kGfxEditingBox)
        (void)TokSendIntegers(kCmdBoxEnd, {kBoxEndKeep});
    if (AppBoxCreateOrEdit(kBoxNewAtCursor, strStyle) == FALSE) {
        Notice(kFilNoticeCannotConvert);
    } else {
        CQMToken type(kCmdBoxContentType);
        bool fDone = type.SetParamCount(1) != 0 && type.SetParamInteger(0, kBoxContentPicture) != 0 &&
                     GfxSendTokenRecordResult(&type) != FALSE;
        CQMToken image(kCmdBoxImageRetrieve);
        fDone = fDone && image.SetParamCount(2) != 0 && image.SetParamInteger(0, kBoxImageFromName) != 0 &&
                image.SetParamFileName(1, pName) != 0 && GfxSendTokenRecordResult(&image) != FALSE;
        if (fDone) {
            (void)TokSendIntegers(kCmdBoxUpdateDisplay, {});
            if (pnStatus != nullptr)
                *pnStatus = 0;
        } else {
            // The box stays for the graphics layer to clean up; the user hears of the failure.
            Notice(kFilNoticeCannotConvert);
        }
    }
    --g_eng.cRefreshHold;
    (void)VwShowBoxFrame();
    wclose(pFile);
    return nullptr;
}

// A file a conversion made, recorded in the open-file cache with its source's path and format
// when the caller asked for it; the cache takes the caller's hold. A file the cache cannot take
// stays the caller's alone.
void CacheConverted(WFILE* pFile, LPCSTR pszPath, int nCode, bool fCache)
{
    if (fCache && pFile != nullptr && pszPath != nullptr)
        (void)FilCacheAdd(pFile, pszPath, WORD(nCode));
}

WFILE* DataImport(WFILE* pFile, LPCSTR pszPath, int nRealCode, bool fCache, int* pnStatus)
{
    wclose(pFile);
    const int fFlag = g_filConvOpen.wImportMode != 1 && !fCache ? 0 : 1;
    const int nHold = SuspendHold();
    WFILE* pImported = nullptr;
    const int nResult = MrgImportDataFile(pszPath, nRealCode, fFlag, &pImported);
    ResumeHold(nHold);
    g_filConvOpen.wDetectedFormat = WORD(nRealCode);
    if (nResult == kMrgImportFailed || (nResult == kMrgImportMade && pImported == nullptr)) {
        Notice(kFilNoticeCannotConvert);
        MrgImportCleanup();
        return nullptr;
    }
    if (nResult == kMrgImportChoose) {
        const UINT nIdd = g_filConvOpen.fInsertMode ? kImportDlgInsert : 0;
        const INT_PTR nAnswer =
            g_filAppHooks.pfnRunImportDataDialog != nullptr ? g_filAppHooks.pfnRunImportDataDialog(nIdd) : kDialogCancelled;
        if (pnStatus != nullptr)
            *pnStatus = 0;
        Notice(kFilNoticeCannotConvert);
        if (nAnswer != kDialogCancelled && g_filConvOpen.nImportError == 0)
            g_filConvOpen.fImportDialogRan = TRUE;
        g_filConvOpen.fOpenCancelled = TRUE;
        return nullptr;
    }
    if (pnStatus != nullptr)
        *pnStatus = 0;
    pImported->wSourceFormat = WORD(nRealCode);
    CacheConverted(pImported, pszPath, nRealCode, fCache);
    return pImported;
}

// The file-to-file converters: the source converted by path into a temporary native file, which
// is answered open; the source stays open for the window (closed while inserting).
WFILE* ConvertFileToFile(WFILE* pFile, LPCSTR pszPath, int nCode, DWORD dwMode, bool fCache, int* pnStatus)
{
    if (pnStatus != nullptr)
        *pnStatus = -1;
    char szFolder[kFilPathMax] = {};
    if (WioGetTempFilesPath(szFolder, sizeof szFolder) == 0)
        szFolder[0] = '\0';
    char szTemp[kFilPathMax] = {};
    if (WioTempFileName(szFolder, nullptr, szTemp, sizeof szTemp) == 0) {
        wclose(pFile);
        Notice(kFilNoticeCannotConvert);
        return nullptr;
    }
    int nError = WcvtConvertFile(pszPath, nCode, szTemp, kTargetNative, kConvertFileOptions, nullptr);
    if (nError != 0)
        ShowConverterError(nError);
    if (nError == kCvtWarning)
        nError = 0;
    WFILE* pTemp = nError == 0 ? WioFileOpen(szTemp, (dwMode & kWioWrite) | kWioRead | kModeDocKind) : nullptr;
    if (pTemp == nullptr) {
        (void)WioFileDelete(szTemp);
        wclose(pFile);
        Notice(kFilNoticeCannotConvert);
        return nullptr;
    }
    pTemp->bDeleteOnClose = true;
    pTemp->wSourceFormat = WORD(nCode);
    ShowWaitCursor();
    if (g_filConvOpen.fInsertMode)
        wclose(pFile);
    else
        KeepSource(pFile);
    if (pnStatus != nullptr)
        *pnStatus = 0;
    CacheConverted(pTemp, pszPath, nCode, fCache);
    return pTemp;
}

WFILE* StructuredImport(WFILE* pFile, const QMFNAME* pName, LPCSTR pszPath, int nCode, DWORD dwMode, bool fCache,
                        int* pnStatus)
{
    wclose(pFile);
    if (pnStatus != nullptr)
        *pnStatus = -1;
    WFILE* pOut = nullptr;
    if (SgmImporterAvailable() != FALSE)
        pOut = SgmImportFile(pName, g_filConvOpen.wForcedFormat == 0 ? TRUE : FALSE, g_sgmImportSeams.nMode, dwMode,
                             nCode);
    // Without an importer, or when it took nothing in, the user is told the file was not
    // converted rather than left with nothing.
    if (pOut == nullptr) {
        Notice(kFilNoticeCannotConvert);
        return nullptr;
    }
    CacheConverted(pOut, pszPath, nCode, fCache);
    if (pnStatus != nullptr)
        *pnStatus = 0;
    g_filConvOpen.nStructuredMode = g_sgmImportSeams.nMode;
    pOut->wSourceFormat = WORD(nCode);
    if (g_filConvOpen.fReadOnly)
        (void)wSetFlags(pOut, wflags(pOut) & ~kWioFlagWritable);
    return pOut;
}

}  // namespace

// ---- Conversion into a temporary native file ------------------------------------------------

// Converts the open foreign file pSource of format nCode into a new temporary native file: plain
// text through the text import, HTML through the HTML importer, anything else through the
// conversion service. Answers the temporary file, rewound, with the code as its source format,
// or null with *pnError: a notice to queue (3, 4 for HTML the importer refused, 36) or the file
// layer's error. The source stays open.
WFILE* FilConvertIntoTemp(WFILE* pSource, int nCode, LPCSTR pszPath, int* pnError, bool fOwnDocument)
{
    *pnError = 0;
    WFILE* pTemp = wtopen(kTempNativeMode);
    if (pTemp == nullptr) {
        *pnError = commonerr != 0 ? commonerr : kWioErrIo;
        return nullptr;
    }
    int nError = 0;
    if (nCode == kFilFmtText || nCode == kFilFmtTextLines) {
        const std::vector<BYTE> settings = fOwnDocument ? FilDefaultTemplateSettings() : std::vector<BYTE>{};
        nError = ObjImportTextFile(pSource, nCode, pTemp, settings.data(), DWORD(settings.size()));
        if (nError != 0) {
            g_filConvOpen.nImportError = nError;
            MrgImportCleanup();
            *pnError = kFilNoticeCannotConvert;
        }
    } else if (nCode == kFilFmtHtml) {
        char szName[256] = {};
        std::strncpy(szName, pszPath != nullptr ? pszPath : "", sizeof szName - 1);
        if (WebImportHTML(pSource, pTemp, szName) == 0) {
            nError = 1;
            *pnError = kFilNoticeCannotOpen;
        }
    } else {
        (void)wseek(pSource, 0, 0);
        nError = WcvtConvertWFP(pSource, nCode, pTemp, kTargetNative, ConvertOptions(), nullptr);
        if (nError == kCvtRefused || nError == kCvtReadError || nError == kCvtCannot)
            ShowConverterError(nError);
        if (nError == kCvtWarning)
            nError = 0;
        if (nError != 0)
            *pnError = nError == kCvtRefused ? kFilNoticeRefused : kFilNoticeCannotConvert;
    }
    if (nError != 0) {
        wclose(pTemp);
        return nullptr;
    }
    (void)wseek(pTemp, 0, 0);
    pTemp->wSourceFormat = WORD(nCode);
    return pTemp;
}

namespace {

// The conversion of step 11's text, HTML and general cases over the open foreign file.
WFILE* ConvertToTemp(WFILE* pFile, LPCSTR pszPath, int nCode, bool fCache, int* pnStatus)
{
    if (pnStatus != nullptr)
        *pnStatus = -1;
    g_filConvOpen.pConvSource = pFile;
    if (nCode == kFilFmtText || nCode == kFilFmtTextLines)
        (void)wseek(pFile, 0, 0);
    int nError = 0;
    WFILE* pTemp = FilConvertIntoTemp(pFile, nCode, pszPath, &nError, g_filConvOpen.fInsertMode == FALSE);
    if (pTemp == nullptr) {
        g_filConvOpen.pConvSource = nullptr;
        if (nCode == kFilFmtHtml) {
            // The HTML importer refused it: handled as a file the user refused.
            g_filConvOpen.wDetectedFormat = kFilFmtNativeCompound;
            return Reject(pFile);
        }
        wclose(pFile);
        Notice(WORD(nError));
        return nullptr;
    }
    ShowWaitCursor();
    if (g_filConvOpen.fReadOnly)
        (void)wSetFlags(pTemp, wflags(pTemp) & ~kWioFlagWritable);
    CacheConverted(pTemp, pszPath, nCode, fCache);
    if (pnStatus != nullptr)
        *pnStatus = 0;
    KeepOrCloseSource(pFile, nCode, fCache);
    return pTemp;
}

// The path the user knows the file by: its path, or a namespace item's display name.
std::string DisplayPath(const QMFNAME* pName, LPCSTR pszPath)
{
    if (pName->wForm != kQmfnItem)
        return pszPath;
    LPWSTR pwsz = QMFNAMEToMacroName(pName);
    if (pwsz == nullptr)
        return pszPath;
    std::string str(std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(pwsz)) * 3 + 1, '\0');
    Q6wzToazN(str.data(), reinterpret_cast<LPCWSTR16>(pwsz), UINT(str.size()));
    wfree(pwsz);
    str.resize(std::strlen(str.c_str()));
    return str;
}

}  // namespace

WFILE* FilOpenWithConversion(const QMFNAME* pName, DWORD dwMode, int* pnStatus, int fCacheArg)
{
    // 1. The path, and the mode. The results of an earlier open do not carry over.
    if (pnStatus != nullptr)
        *pnStatus = 1;
    g_filConvOpen.wDetectedFormat = 0;
    g_filConvOpen.fOpenCancelled = FALSE;
    g_filConvOpen.fImportDialogRan = FALSE;
    g_filConvOpen.nImportError = 0;
    char szPath[kFilPathMax] = {};
    if (pName == nullptr)
        return nullptr;
    if (pName->wForm != kQmfnItem && WioQMFNameToAnsi(pName, szPath, sizeof szPath) <= 0)
        return nullptr;
    if (pName->wForm == kQmfnItem && pName->pValue == nullptr)
        return nullptr;
    if ((dwMode & kWioWrite) != 0)
        dwMode |= kModeExclusive;
    char szLocal[kFilPathMax] = {};
    if (pName->wForm != kQmfnItem) {
        if (FilResolveDocumentPath(szPath, szLocal, sizeof szLocal, nullptr, nullptr) == 0)
            return nullptr;
        std::strcpy(szPath, szLocal);
    }
    const bool fCache = fCacheArg != 0 || g_filConvOpen.fCacheMode != FALSE;
    DOCSTATE* hKept = g_eng.hDocCurrent;

    // 2. Open: a file the caller opened already, a namespace item, or the path.
    const int nHold = SuspendHold();
    IMoniker* pItem = pName->wForm == kQmfnItem ? WioQMFNameToMoniker(pName) : nullptr;
    WFILE* pFile = nullptr;
    WORD wKind = 0;
    if (g_filConvOpen.pPreOpened != nullptr) {
        pFile = g_filConvOpen.pPreOpened;
        wKind = g_filConvOpen.wPreOpenedKind;
        g_filConvOpen.pPreOpened = nullptr;
        g_filConvOpen.wPreOpenedKind = 0;
    } else {
        pFile = OpenOnce(szPath, pItem, &dwMode, &wKind);
    }
    ResumeHold(nHold);

    // 3. Nothing opened: a file that cannot be written may be opened read-only.
    if (pFile == nullptr) {
        int nError = commonerr != 0 ? commonerr : kWioErrNotFound;
        if (nError == kWioErrAccess && (dwMode & kWioWrite) != 0) {
            if (g_filConvOpen.fDoNotAsk == FALSE) {
                const int nAnswer =
                    g_filAppHooks.pfnAskOpenReadOnly != nullptr ? g_filAppHooks.pfnAskOpenReadOnly(szPath) : 0;
                if (nAnswer != 0) {
                    dwMode = kWioRead;
                    pFile = OpenOnce(szPath, pItem, &dwMode, &wKind);
                    if (pFile == nullptr)
                        nError = commonerr != 0 ? commonerr : kWioErrNotFound;
                } else {
                    g_filConvOpen.fOpenCancelled = TRUE;
                }
            }
        } else if (nError == 7) {
            g_filConvOpen.fOpenCancelled = TRUE;
        }
        if (pFile == nullptr) {
            Notice(WORD(nError));
            if (pItem != nullptr)
                pItem->Release();
            return nullptr;
        }
    }
    // 4. A question or the open itself may have switched documents.
    if (hKept != nullptr && g_eng.hDocCurrent != hKept)
        (void)VwSetCurrentDocument(hKept);

    // 5. A document of the program passes unread.
    if (wKind == kWioKindDocument) {
        g_filConvOpen.wDetectedFormat = wIsDocFile(pFile) != 0 ? kFilFmtNativeCompound : kFilFmtNative;
        pFile->wSourceFormat = g_filConvOpen.wDetectedFormat;
        if (pnStatus != nullptr)
            *pnStatus = 0;
        if (pItem != nullptr)
            pItem->Release();
        return pFile;
    }

    // 6. A foreign file: its first bytes.
    if (wtell(pFile) != 0)
        (void)wseek(pFile, 0, 0);
    BYTE abHead[kWcvtDetectBytes];
    const LONG cbHead = wread(pFile, abHead, sizeof abHead);
    if (cbHead <= 0) {
        Notice(kFilNoticeCannotConvert);
        wclose(pFile);
        if (pItem != nullptr)
            pItem->Release();
        return nullptr;
    }
    g_filConvOpen.fLoadedWithPassword = wPassword5(pFile) != 0 ? TRUE : FALSE;

    // 7. Detect.
    const std::string strShown = DisplayPath(pName, szPath);
    int nCode = WcvtDetectBufferFormat(abHead, UINT(cbHead), strShown.c_str());
    if (nCode == kFilFmtText)
        nCode = kFilFmtTextLines;
    if (nCode == kFilFmtHtml && SgmImporterAvailable() != FALSE && g_sgmImportSeams.fHtmlAsStructured != FALSE)
        nCode = kFilFmtHtmlStructured;

    // 8. Check the converter and confirm doubtful kinds, or take the forced format.
    bool fRejected = false;
    const WORD wForced = g_filConvOpen.wForcedFormat;
    if (wForced == 0) {
        if (nCode < 900 || nCode > 1019)
            nCode = WcvtImportDrvrIsAvail(nCode);
        const bool fStructured = InList(nCode, {222, 223, 224, kFilFmtHtmlStructured});
        const bool fConfirm = InList(nCode, {33, 143, 1, kFilFmtText, kFilFmtTextLines, 368}) ||
                              (fStructured && g_sgmImportSeams.fConfirm != FALSE);
        const bool fQuiet = g_filAppHooks.pfnMacroRunsQuietly != nullptr && g_filAppHooks.pfnMacroRunsQuietly() != FALSE;
        if (fConfirm && !fQuiet) {
            const int nHoldAsk = SuspendHold();
            const int nYes = g_filAppHooks.pfnConfirmConversion != nullptr
                                 ? g_filAppHooks.pfnConfirmConversion(strShown.c_str(), &nCode)
                                 : 1;
            ResumeHold(nHoldAsk);
            fRejected = nYes == 0;
        }
    } else if (wForced != kFilFmtKeep) {
        nCode = wForced;
    }
    if (pItem != nullptr)
        pItem->Release();

    // 9. A refused file.
    if (fRejected)
        return Reject(pFile);

    // 10. Spreadsheets to their class, graphics to the box code.
    const int nRealCode = nCode;
    if (nCode >= 801 && nCode <= 899 && g_filConvOpen.fSpreadsheetDirect == FALSE)
        nCode = kFilFmtSpreadsheet;
    if (WcvtClassifyFile(nCode) == kWcvtClassGraphics)
        nCode = kFilFmtGraphicsBox;
    g_filConvOpen.wDetectedFormat = WORD(nCode);

    // 11. Each code to its handling.
    switch (nCode) {
    case kFilFmtGraphicsBox:
        if (g_filConvOpen.fLoading != FALSE)
            return PlaceInBox(pFile, pName, pnStatus);
        break;   // notice 3 below
    case 401:
    case 408:
    case 0:
    case kFilFmtKeep:
        break;
    case 163:
    case 406:
    case kFilFmtSpreadsheet:
    case 901:
    case 902:
    case 910:
    case 920:
        return DataImport(pFile, szPath, nCode == kFilFmtSpreadsheet ? nRealCode : nCode, fCache, pnStatus);
    case 230:
    case 231:
    case 233:
        return ConvertFileToFile(pFile, szPath, nCode, dwMode, fCache, pnStatus);
    case 222:
    case 223:
    case 224:
    case kFilFmtHtmlStructured:
        return StructuredImport(pFile, pName, szPath, nCode, dwMode, fCache, pnStatus);
    case kFilFmtNoMemory:
        Notice(kFilNoticeNoMemory);
        wclose(pFile);
        return nullptr;
    case kFilFmtNoConverter:
        (void)EngQueueNotice(kFilNoticeNoConverter, WORD(std::strlen(szPath) + 1), szPath);
        wclose(pFile);
        return nullptr;
    default:
        return ConvertToTemp(pFile, strShown.c_str(), nCode, fCache, pnStatus);
    }
    Notice(kFilNoticeCannotConvert);
    wclose(pFile);
    return nullptr;
}

void FilSetTemplateFile(WFILE* pFile, BOOL fTemplate)
{
    if (pFile != nullptr)
        pFile->bTemplate = fTemplate != FALSE;
}
