// webpublish.cpp: the publishing options and the runs that turn the current document into an
// HTML page through the HTML converter: the publish and view commands, save as HTML and the HTML
// import, with the log, the progress window and the run's list of created files.
#include "files/webpublish.h"

#include "cmdnumbers.h"
#include "commands/docwriter.h"
#include "commands/recentwork.h"
#include "core/regkey.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/wndservices.h"
#include "docwnd/windowlock.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/createdfiles.h"
#include "files/docname.h"
#include "files/filesave.h"
#include "files/holder.h"
#include "files/webaddress.h"
#include "files/webgraphics.h"
#include "files/weblog.h"
#include "files/webprogress.h"
#include "files/upload.h"
#include "files/webseams.h"
#include "format/interp/services.h"
#include "engine/notices.h"
#include "display/driver/update.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/wiostamp.h"
#include "platform/maker/oft/settingseams.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"

#include <algorithm>
#include <cstring>
#include <string>

WEBPUBLISHSETTINGS WebDefaultPublishSettings()
{
    return WEBPUBLISHSETTINGS{0, 1, 0, 0, 0xFFFFFF, 80};
}

WEBPUBLISHSETTINGS g_webPublishSettings = WebDefaultPublishSettings();
WEBPUBLISHSTATE g_webPublishState{};

namespace {

// The key's access when publishing opens it.
constexpr REGSAM kWebKeyAccess = 0x2001F;
constexpr DWORD kWebQualityMax = 100;
// The file layer's modes: a new file made empty for writing, and an existing file read.
constexpr DWORD kWpModeCreate = 0x40B;
constexpr DWORD kWpModeRead = 1;

constexpr char kLogBeginPublish[] = "\r\n---- Beginning Publish To HTML ----\r\n\r\n";
constexpr char kLogFinishPublish[] = "\r\n---- Finished Publish To HTML ----\r\n\r\n";
constexpr char kLogBeginView[] = "\r\n---- Beginning View In Web Browser ----\r\n\r\n";
constexpr char kLogFinishView[] = "\r\n---- Finished View In Web Browser ----\r\n\r\n";
constexpr char kLogBeginImport[] = "\r\n---- Beginning Import HTML File ----\r\n\r\n";
constexpr char kLogCancelled[] = "\r\nTERMINATED: Cancelled by user.\r\n";
constexpr char kLogNoPageFile[] = "FAILED: Could not create HTML file.\r\n";

// Parameter 0 of a publish command as an 8-bit name of at most 300 bytes; empty without one.
void WpTokenName(CQMToken* pToken, char* pszName)
{
    pszName[0] = '\0';
    if (pToken == nullptr || !pToken->HasParam(0))
        return;
    const TOKENPARAM& cell = pToken->Param(0);
    if (cell.dwType == kTpAnsiString || (cell.dwType == kTpFileName && (cell.wFlags & kTpfHeapPath) != 0)) {
        WebCopyName(pszName, static_cast<const char*>(pToken->ParamPointer(0)));
        return;
    }
    if (cell.dwType == kTpFileName)
        WioQMFNameToAnsi(static_cast<const QMFNAME*>(pToken->ParamPointer(0)), pszName, kWebNameBytes);
}

// The print settings' relative font sizes, as the converter reads them.
WEBRELSIZES WpRelativeSizes()
{
    WEBRELSIZES sizes{};
    // The font library keeps extra large, very large, large, small, fine and the sub/superscript
    // size; the converter takes them from fine upwards.
    sizes.awPercent[0] = g_awPftRelSizes[4];
    sizes.awPercent[1] = g_awPftRelSizes[3];
    sizes.awPercent[2] = g_awPftRelSizes[2];
    sizes.awPercent[3] = g_awPftRelSizes[1];
    sizes.awPercent[4] = g_awPftRelSizes[0];
    sizes.awPercent[5] = g_awPftRelSizes[5];
    sizes.awPercent[6] = g_awPftRelSizes[5];
    return sizes;
}

// Loads the converter through the application's loader (which reports error 3787 when it is
// missing); true with its functions.
bool WpLoadConverter(PFNCVTQMTOHTML* ppfnToHtml, PFNHTMLCONVERTTOQM* ppfnFromHtml)
{
    *ppfnToHtml = nullptr;
    *ppfnFromHtml = nullptr;
    if (g_filAppHooks.pfnLoadHtmlConverter == nullptr)
        return false;
    FARPROC pfnTo = nullptr;
    FARPROC pfnFrom = nullptr;
    if (g_filAppHooks.pfnLoadHtmlConverter(TRUE, &pfnTo, &pfnFrom) == 0)
        return false;
    // The loader hands out untyped entries; each is the function its name says.
    *ppfnToHtml = reinterpret_cast<PFNCVTQMTOHTML>(reinterpret_cast<void (*)()>(pfnTo));
    *ppfnFromHtml = reinterpret_cast<PFNHTMLCONVERTTOQM>(reinterpret_cast<void (*)()>(pfnFrom));
    return true;
}

// The date and time words of a file (both 0 when it cannot be read), into the window's settings.
void WpStoreDestinationTime()
{
    CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
    if (pSettings == nullptr)
        return;
    WebGetFileDateTime(pSettings->lastDestination, &pSettings->lastDate, &pSettings->lastTime);
}

// The current document's full name; empty for an untitled document.
std::string WpDocumentPath()
{
    std::u16string str;
    if (!FilDocumentName(true, &str))
        return {};
    return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(str.c_str()), str.size());
}

// Sends WebLaunchWebBrowser with the page's path.
void WpLaunchBrowser(const char* pszPath)
{
    CQMToken tok(kCmdWebLaunchWebBrowser);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamAnsiString(0, pszPath);
    (void)tok.Send();
}

// An untitled document takes the published page's name: an HTML document the name itself, any
// other the name with ".qmd" in place of its extension (its open file then goes).
void WpNameUntitledDocument(const char* pszPage)
{
    CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
    const bool fHtml = pSettings != nullptr && pSettings->m_wPageWord == kWebHtmlDocumentKind;
    std::string strName = pszPage;
    if (fHtml) {
        g_eng.doc.bModified = 0;
    } else {
        const char* pszExt = WebFindExtension(strName.c_str());
        if (pszExt != nullptr)
            strName.resize(size_t(pszExt - strName.c_str()));
        strName += ".qmd";
        if (g_filAppHooks.pfnWindowFile != nullptr && g_filAppHooks.pfnSetWindowFile != nullptr) {
            if (WFILE* pFile = g_filAppHooks.pfnWindowFile(); pFile != nullptr) {
                (void)g_filAppHooks.pfnSetWindowFile(nullptr);
                (void)wclose(pFile);
            }
        }
    }
    FilHolderReplaceName(g_eng.doc.pHolder, WioQMFNameAlloc(kQmfnAnsi, strName.c_str()));
    if (fHtml) {
        // An HTML document is now that page: it goes into the recent-file list as any opened file.
        QMFNAME name{kQmfnAnsi, strName.data(), nullptr};
        (void)CmdAddRecentFile(&name);
    }
    if (g_filAppHooks.pfnTakePublishedName != nullptr)
        g_filAppHooks.pfnTakePublishedName(strName.c_str(), fHtml ? TRUE : FALSE);
}

// Removes the list's first page record and destroys it.
void WpRemovePage(CreatedFileList* pList)
{
    for (CreatedFile** pp = &pList->head; *pp != nullptr; pp = &(*pp)->next) {
        if ((*pp)->kind != kCreatedPage)
            continue;
        CreatedFile* pPage = *pp;
        *pp = pPage->next;
        delete pPage;
        return;
    }
}

CreatedFileList* g_pWebCurrentList = nullptr;

} // namespace

// ---- The run's list ----

CreatedFileList* WebGetCreatedFileList(LPCSTR pszName)
{
    g_pWebCurrentList = nullptr;
    CWebDocSettings* pSettings = WebGetDocInternetSettings(1);
    if (pSettings == nullptr)
        return nullptr;
    // The previous run's list goes first: its temporary files are removed with it.
    delete pSettings->createdFiles;
    pSettings->createdFiles = nullptr;
    auto* pList = new (std::nothrow) CreatedFileList(pszName);
    if (pList == nullptr) {
        WebReportNoMemory();
        return nullptr;
    }
    pSettings->createdFiles = pList;
    g_pWebCurrentList = pList;
    return pList;
}

CreatedFileList* WebCurrentCreatedFileList()
{
    return g_pWebCurrentList;
}

// ---- The options ----

void WebReadInternetSettings(WEBPUBLISHSETTINGS* pSettings)
{
    const WEBPUBLISHSETTINGS def = WebDefaultPublishSettings();
    CSysRegKey key(kFilInternetKey, kWebKeyAccess);
    (void)SysRegReadDword(key, kWebValueLaunchBrowser, def.launchBrowser, &pSettings->launchBrowser, FALSE);
    (void)SysRegReadDword(key, kWebValuePublishComments, def.publishComments, &pSettings->publishComments, FALSE);
    (void)SysRegReadDword(key, kWebValueGifInterlaced, def.gifInterlaced, &pSettings->gifInterlaced, FALSE);
    (void)SysRegReadDword(key, kWebValueGifTransparency, def.gifTransparency, &pSettings->gifTransparency, FALSE);
    (void)SysRegReadDword(key, kWebValueGifTransparencyColor, def.gifTransparencyColor,
                          &pSettings->gifTransparencyColor, FALSE);
    SHORT nQuality = SHORT(def.jpegQuality);
    (void)DspRegQueryShort(key, kWebValueJpegQuality, SHORT(def.jpegQuality), &nQuality, FALSE);
    pSettings->jpegQuality = std::min<DWORD>(WORD(nQuality), kWebQualityMax);
}

void WebWriteInternetSettings(const WEBPUBLISHSETTINGS* pSettings)
{
    CSysRegKey key(kFilInternetKey, kWebKeyAccess);
    if (!key.IsOpen())
        return;
    (void)SysRegWriteValue(key, kWebValueLaunchBrowser, kSysRegTypeFlag, &pSettings->launchBrowser, 4);
    (void)SysRegWriteValue(key, kWebValuePublishComments, kSysRegTypeFlag, &pSettings->publishComments, 4);
    (void)SysRegWriteValue(key, kWebValueGifInterlaced, kSysRegTypeFlag, &pSettings->gifInterlaced, 4);
    (void)SysRegWriteValue(key, kWebValueGifTransparency, kSysRegTypeFlag, &pSettings->gifTransparency, 4);
    (void)SysRegWriteValue(key, kWebValueGifTransparencyColor, kSysRegTypeNumber, &pSettings->gifTransparencyColor, 4);
    const WORD wQuality = WORD(pSettings->jpegQuality);
    (void)SysRegWriteValue(key, kWebValueJpegQuality, kSysRegTypeShort, &wQuality, 2);
}

void WebGetFileDateTime(LPCSTR pszPath, WORD* pwDate, WORD* pwTime)
{
    *pwDate = 0;
    *pwTime = 0;
    WFILE* pFile = WioFileOpen(pszPath, kWpModeRead);
    if (pFile == nullptr)
        return;
    (void)WioFileGetTime(pFile, pwDate, pwTime);
    (void)wclose(pFile);
}

// ---- The runs ----

CreatedHTMLFile* WebCreateHTMLFile(LPCSTR pszName)
{
    g_webPublishState.fCancelled = FALSE;
    CreatedFileList* pList = WebCurrentCreatedFileList();
    if (pList == nullptr)
        return nullptr;
    // 1. Subdocuments are expanded into the document first. The expansion's opens are the
    // program's own, so they ask nothing about a file that cannot be written.
    CmdBeginWaitCursor();
    {
        const BOOL fWasDoNotAsk = g_filConvOpen.fDoNotAsk;
        g_filConvOpen.fDoNotAsk = TRUE;
        CQMToken expand(kCmdMasterDocExpand);
        (void)expand.Send();
        g_filConvOpen.fDoNotAsk = fWasDoNotAsk;
    }
    // 2. The converter.
    PFNCVTQMTOHTML pfnToHtml = nullptr;
    PFNHTMLCONVERTTOQM pfnFromHtml = nullptr;
    if (!WpLoadConverter(&pfnToHtml, &pfnFromHtml) || pfnToHtml == nullptr) {
        g_wWebPublishMode = kWebModeNone;
        CmdEndWaitCursor();
        return nullptr;
    }
    // 3. A new page record at the head of the list.
    WpRemovePage(pList);
    auto* pPage = new (std::nothrow) CreatedHTMLFile(pList, pszName);
    if (pList->Add(pPage) == 0) {   // a null record records the lack of memory
        g_wWebPublishMode = kWebModeNone;
        CmdEndWaitCursor();
        return nullptr;
    }
    // 4. The helper files; a view's files are all temporary.
    pList->Prepare();
    if (pszName == nullptr)
        pList->MarkTemporary(pPage);
    // 5. Every document window is disabled while the converter runs.
    if (EdtWindowLocked())
        (void)CmdEndWindowLock();
    (void)EngStatusNotifyA(1);
    (void)CmdBeginWindowLock(0);
    // 6. The progress window.
    const int nMode = pszName == nullptr ? kWebProgressModeView : kWebProgressModePublish;
    const BOOL fOpen = WebProgress().OpenForConversion(nMode, pList->progressCount) != 0 ? TRUE : FALSE;
    // 7. The document into a temporary native file, without the reformat of the whole document
    // that a write may ask first; the request is put back at step 11.
    const BYTE fFullPass = g_edtWrite.fFullPass;
    g_edtWrite.fFullPass = 0;
    bool fWritten = false;
    if (WFILE* pTemp = FilSaveTemporaryCopy(); pTemp != nullptr) {
        // 8. The page file.
        (void)WebLogWrite("Destination: ");
        (void)WebLogWrite(pPage->destination);
        (void)WebLogWrite("\r\n");
        if (WFILE* pDest = WioFileOpen(pPage->destination, kWpModeCreate); pDest == nullptr) {
            (void)WebLogWrite(kLogNoPageFile);
        } else {
            // 9. The conversion; its result is the conversion layer's last error.
            const WEBRELSIZES sizes = WpRelativeSizes();
            g_webPublishState.wLastError = pfnToHtml(pTemp, pDest, WebConverterCallback, 1, &sizes,
                                                     g_webPublishSettings.publishComments,
                                                     g_webPublishState.fSpecial ? 1 : 0);
            g_webPublishState.fCancelled = WebProgress().IsCancelled();
            // 10. The page is written.
            const bool fClosed = wclose(pDest) == 0;
            (void)pPage->Create();
            fWritten = fClosed && g_webPublishState.wLastError == 0;
        }
        // 11. The temporary document goes.
        (void)wclose(pTemp);
    }
    g_edtWrite.fFullPass = fFullPass;
    pList->Sweep();
    g_wWebPublishMode = kWebModeNone;
    (void)WebProgress().Close();
    (void)CmdEndWindowLock();
    (void)EngStatusNotifyB(1);
    // 12. A page that was not written whole answers null, so that no browser shows it.
    CmdEndWaitCursor();
    return fOpen && fWritten ? pPage : nullptr;
}

int WebViewInWebBrowser(CQMToken* /*pToken*/)
{
    // 1. The options and the log.
    WebReadInternetSettings(&g_webPublishSettings);
    WebLogOpen();
    (void)WebLogWrite(kLogBeginView);
    // 2. A fresh list for the window.
    CreatedFileList* pList = WebGetCreatedFileList(nullptr);
    if (pList == nullptr) {
        WebLogClose();
        return 4;
    }
    // 3. The page goes into the temporary-files folder.
    g_wWebPublishMode = kWebModeView;
    char szFolder[kWebNameBytes] = {};
    const int cchFolder = WioGetTempFilesPath(szFolder, kWebNameBytes - 1);
    if (cchFolder > 0 && szFolder[cchFolder - 1] != '/')
        std::strcat(szFolder, "/");
    WebCopyName(pList->folder, szFolder);
    // 4. The page, shown whatever "Launch Browser" says.
    int nResult = 4;
    CreatedHTMLFile* pPage = WebCreateHTMLFile(nullptr);
    if (g_webPublishState.fCancelled) {
        (void)WebLogWrite(kLogCancelled);
    } else if (pPage != nullptr) {
        (void)WebLogWrite(kLogFinishView);
        WpLaunchBrowser(pPage->destination);
        nResult = 0;
    }
    // 5.
    WebLogClose();
    return nResult;
}

int WebPublishToHTML(CQMToken* pToken)
{
    // 1. and 2. The log and the destination.
    WebLogOpen();
    (void)WebLogWrite(kLogBeginPublish);
    char szName[kWebNameBytes];
    WpTokenName(pToken, szName);
    // 3. The special name runs as a view in the browser.
    if (std::strcmp(szName, kWebSpecialPublishName) == 0) {
        g_webPublishState.fSpecial = TRUE;
        const int nResult = WebViewInWebBrowser(pToken);
        g_webPublishState.fSpecial = FALSE;
        return nResult;
    }
    // 4. A fresh list.
    CreatedFileList* pList = WebGetCreatedFileList(szName);
    if (pList == nullptr) {
        WebLogClose();
        return kTokFailed;
    }
    // 5. The page.
    WebReadInternetSettings(&g_webPublishSettings);
    g_wWebPublishMode = kWebModePublish;
    CreatedHTMLFile* pPage = WebCreateHTMLFile(szName);
    // 6. A cancel is logged; no page (no converter, no record, a failed conversion) fails the
    // command as a cancel does.
    if (g_webPublishState.fCancelled)
        (void)WebLogWrite(kLogCancelled);
    if (g_webPublishState.fCancelled || pPage == nullptr) {
        WebLogClose();
        return kTokFailed;
    }
    if (g_webPublishSettings.launchBrowser != 0) {
        (void)WebLogWrite(kLogFinishPublish);
        WpLaunchBrowser(pPage->destination);
    }
    // 7. The destination's time is kept.
    WebLogClose();
    WpStoreDestinationTime();
    return 0;
}

int WebPublish(CQMToken* pToken)
{
    // Every entry reads the options, so that the user's choices always hold.
    WebReadInternetSettings(&g_webPublishSettings);
    // 1. The destination and a fresh list.
    char szName[kWebNameBytes];
    WpTokenName(pToken, szName);
    CreatedFileList* pList = WebGetCreatedFileList(szName);
    if (pList == nullptr)
        return kTokFailed;
    // 2. The page. Nothing is renamed or stored when it was not written.
    g_wWebPublishMode = kWebModePublish;
    CreatedHTMLFile* pPage = WebCreateHTMLFile(szName);
    if (pPage == nullptr || g_webPublishState.fCancelled)
        return kTokFailed;
    // The upload runs only for a list that names a server; this command names none.
    if (pList->server != nullptr && WebStartUpload(pList) == 0)
        return kTokFailed;
    // 3. The destination's time.
    WpStoreDestinationTime();
    // 4. An untitled document takes the page's name.
    if (WpDocumentPath().empty())
        WpNameUntitledDocument(pPage->destination);
    return 0;
}

int WebSaveAsHTML(WFILE* pSource, WFILE* pDest, LONG /*lIgnored*/, LPSTR pszName)
{
    WebReadInternetSettings(&g_webPublishSettings);
    // 1. and 2. The source's name completes the caller's name.
    char szSource[kWebNameBytes] = {};
    (void)WioFileName(pSource, szSource, kWebNameBytes);
    WebMakeAbsoluteFolder(pszName, szSource);
    // 3. The helper files go beside the source.
    CreatedFileList* pList = WebGetCreatedFileList(szSource);
    if (pList == nullptr)
        return 0;
    std::string strFolder = szSource;
    const size_t iSlash = strFolder.rfind('/');
    strFolder.resize(iSlash == std::string::npos ? 0 : iSlash + 1);
    WebCopyName(pList->folder, strFolder.c_str());
    pList->Prepare();
    (void)WebProgress().OpenForConversion(kWebProgressModePublish, pList->progressCount);
    // 4. The converter.
    PFNCVTQMTOHTML pfnToHtml = nullptr;
    PFNHTMLCONVERTTOQM pfnFromHtml = nullptr;
    if (!WpLoadConverter(&pfnToHtml, &pfnFromHtml) || pfnToHtml == nullptr) {
        (void)WebProgress().Close();
        return 0;
    }
    // 5. The conversion.
    const WEBRELSIZES sizes = WpRelativeSizes();
    g_webPublishState.wLastError =
        pfnToHtml(pSource, pDest, WebConverterCallback, 0, &sizes, g_webPublishSettings.publishComments, 0);
    int nResult = 1;
    if (g_webPublishState.wLastError != 0) {
        (void)EngQueueNoticeCode(g_webPublishState.wLastError);
        nResult = 0;
    }
    // 6.
    pList->Sweep();
    (void)WebProgress().Close();
    EngRefreshHoldRelease();
    DspUpdateDisplay();
    return nResult;
}

int WebImportHTML(WFILE* pSource, WFILE* pDest, LPCSTR pszName)
{
    // 1. The converter.
    PFNCVTQMTOHTML pfnToHtml = nullptr;
    PFNHTMLCONVERTTOQM pfnFromHtml = nullptr;
    if (!WpLoadConverter(&pfnToHtml, &pfnFromHtml))
        return 0;
    WebReadInternetSettings(&g_webPublishSettings);
    // 2. The log.
    WebLogOpen();
    (void)WebLogWrite(kLogBeginImport);
    // 3. An internet item of the object broker is converted only when the user agrees.
    char szName[kWebNameBytes];
    WebCopyName(szName, pszName);
    WEBIMPORTREQUEST request{pSource, pDest, 0, szName, 1};
    const size_t cchPrefix = sizeof kWebInternetItemPrefix - 1;
    if (std::strlen(szName) >= cchPrefix && strncasecmp(szName, kWebInternetItemPrefix, cchPrefix) == 0 &&
        g_filAppHooks.pfnAskSaveMessage != nullptr &&
        g_filAppHooks.pfnAskSaveMessage(kIdsWebImportInternetItem, kIdsWebImportCaption, nullptr, MB_YESNO) == IDNO)
        request.dwConvert = 0;
    // 4. The conversion.
    (void)WebProgress().OpenForConversion(kWebProgressModeImport, 0);
    const int nResult = pfnFromHtml != nullptr ? pfnFromHtml(&request, WebConverterCallback) : 0;
    // 5.
    (void)WebProgress().Close();
    WebLogClose();
    return nResult;
}

// ---- The XML save's entries ----

int WebListForXmlSave(LPCSTR pszFolder)
{
    g_wWebPublishMode = kWebModePublish;
    CreatedFileList* pList = WebCurrentCreatedFileList();
    if (pList == nullptr) {
        WebReportNoMemory();
        return 0;
    }
    return pList->SetServer(pszFolder);
}

int WebListFilesForXmlDialog(HWND hList, LPCSTR pszFolder)
{
    CreatedFileList* pList = WebCurrentCreatedFileList();
    if (pList == nullptr)
        return 0;
    (void)pList->SetServer(pszFolder);
    g_wWebPublishMode = kWebModeListing;
    pList->Prepare();
    pList->FillListBox(hList);
    g_wWebPublishMode = kWebModeNone;
    return 1;
}

int WebUploadForXmlSave()
{
    CreatedFileList* pList = WebCurrentCreatedFileList();
    int nResult = 0;
    if (pList != nullptr) {
        pList->Sweep();
        nResult = WebStartUpload(pList);
    }
    g_wWebPublishMode = kWebModeNone;
    return nResult;
}
