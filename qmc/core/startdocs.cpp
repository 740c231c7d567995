// startdocs.cpp: the engine's start-up list, the default templates, the workspace restored or the
// first blank document made, a slot's template applied, and the recovery of backups.
#include "core/startdocs.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/exitsettings.h"
#include "core/folders.h"
#include "core/idleseams.h"
#include "core/ctxchange.h"
#include "core/pathtokens.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/subdocswitch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/dlgseams.h"
#include "display/dspseams.h"
#include "display/screen/viewcmds.h"
#include "docwnd/startseams.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "display/screen/blankquery.h"
#include "core/charmap.h"
#include "engine/watchedfiles.h"
#include "engine/docload.h"
#include "engine/docslots.h"
#include "files/slotopen.h"
#include "engine/engstate.h"
#include "files/backup.h"
#include "files/docnumbers.h"
#include "files/templatestores.h"
#include "frame/paneseams.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "frame/ctxword.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/featbar.h"
#include "frame/exitseams.h"
#include "frame/seams.h"
#include "objects/partseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/userdirs.h"
#include "platform/win/filefind.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

WINDOWPLACEMENT g_appNextDocPlacement;
BOOL g_fAppNextDocPlacement;

namespace {

constexpr WORD kNoticeNoMemory = 1;

// A template's file name and the folder it lies in, joined.
std::string TplJoin(const std::string& strFolder, const std::string& strName)
{
    return SysPathJoin(strFolder, strName);
}

// The extension of the templates, without its dot.
std::string TplExtension()
{
    return g_appFileSettings.szTemplateExtension;
}

// The Windows folder's "Template" sub-folder, made when missing.
std::string TplWindowsFolder()
{
    const std::string strFolder = SysPathJoin(PlatUserDataDir(), kAppTemplateSubfolder);
    SysMakeFolderTree(strFolder);
    return strFolder;
}

// Opens a template file into a slot; true when the slot holds it afterwards.
bool TplOpen(const std::string& strPath, int nSlot)
{
    return !strPath.empty() && EngOpenDocumentSlot(strPath.c_str(), nSlot) == nSlot;
}

// The modification time of a file as one number, or 0 when it has none.
unsigned long long TplFileStamp(const std::string& strPath)
{
    struct stat st{};
    if (stat(strPath.c_str(), &st) != 0)
        return 0;
    return static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull + st.st_mtim.tv_nsec;
}

// With "Update Default Template From Additional" and both folders set: a changed additional
// objects template replaces the default template, whose old file is kept as "backup".
void TplUpdateFromAdditional(const std::string& strFolder, const std::string& strDefault)
{
    const APPFILESETTINGS& fs = g_appFileSettings;
    if (!fs.fUpdateDefaultTemplate || fs.szTemplateFolder[0] == '\0' || fs.szAdditionalTemplatesFolder[0] == '\0'
        || fs.szAdditionalObjectsTemplate[0] == '\0')
        return;
    const std::string strAdditional = TplJoin(fs.szAdditionalTemplatesFolder,
                                              std::string(fs.szAdditionalObjectsTemplate) + "." + TplExtension());
    const unsigned long long ullStamp = TplFileStamp(strAdditional);
    if (ullStamp == 0)
        return;
    CSysRegKey key(AppFileLocationsKey().c_str());
    if (!key.IsOpen())
        return;
    BYTE abStored[8] = {};
    DWORD cb = sizeof abStored;
    DWORD dwType = 0;
    BOOL bProtected = FALSE;
    unsigned long long ullStored = 0;
    if (key.QueryValue(kAppAdditionalStampValue, &dwType, &bProtected, abStored, &cb, TRUE) == 0 && cb == sizeof abStored)
        for (int i = 7; i >= 0; --i)
            ullStored = (ullStored << 8) | abStored[i];
    if (ullStored == ullStamp)
        return;
    const std::string strDefaultPath = TplJoin(strFolder, strDefault);
    SysCopyFileTo(strDefaultPath, TplJoin(strFolder, std::string(kAppTemplateBackupName) + "." + TplExtension()));
    if (!SysCopyFileTo(strAdditional, strDefaultPath))
        return;
    BYTE abStamp[8];
    for (int i = 0; i < 8; ++i)
        abStamp[i] = static_cast<BYTE>(ullStamp >> (8 * i));
    key.SetValue(kAppAdditionalStampValue, kSysRegTypeRaw, abStamp, sizeof abStamp, FALSE, /*bForce=*/TRUE);
}

// The workspace record's window placement: 11 little-endian 32-bit fields.
bool WsReadPlacement(const BYTE* p, WINDOWPLACEMENT* pPlacement)
{
    LONG al[kWorkspacePlacementSize / 4];
    for (DWORD i = 0; i < kWorkspacePlacementSize / 4; ++i)
        al[i] = static_cast<LONG>(p[4 * i] | (p[4 * i + 1] << 8) | (p[4 * i + 2] << 16)
                                  | (static_cast<DWORD>(p[4 * i + 3]) << 24));
    if (al[0] != static_cast<LONG>(kWorkspacePlacementSize))
        return false;
    pPlacement->length = static_cast<UINT>(al[0]);
    pPlacement->flags = static_cast<UINT>(al[1]);
    pPlacement->showCmd = static_cast<UINT>(al[2]);
    pPlacement->ptMinPosition = POINT{al[3], al[4]};
    pPlacement->ptMaxPosition = POINT{al[5], al[6]};
    pPlacement->rcNormalPosition = RECT{al[7], al[8], al[9], al[10]};
    return true;
}

}   // namespace

BOOL AppInitEngineLists()
{
    DAMreset(&g_eng.noticeList);
    DAMreset(&g_eng.startList);
    const WORD awFirst[kAppStartListRecord / 2] = {kAppStartListFirstWord, 0, 0, 0, kAppStartListLastWord};
    BYTE abFirst[kAppStartListRecord];
    for (size_t i = 0; i < kAppStartListRecord / 2; ++i) {
        abFirst[2 * i] = static_cast<BYTE>(awFirst[i] & 0xFF);
        abFirst[2 * i + 1] = static_cast<BYTE>(awFirst[i] >> 8);
    }
    if (!DAMinit(&g_eng.startList, kAppStartListRecord, kAppStartListBlock)
        || DAMadd(&g_eng.startList, abFirst) == nullptr) {
        EngQueueNoticeCode(kNoticeNoMemory);
        return FALSE;
    }
    return TRUE;
}

std::string AppFileLocationsKey()
{
    return std::string(kAppSettingsRoot) + "\\Location of Files\\" + g_szAppLanguage;
}

std::string AppTemplateFolder()
{
    if (g_appFileSettings.szTemplateFolder[0] != '\0')
        return g_appFileSettings.szTemplateFolder;
    return TplWindowsFolder();
}

std::string AppDefaultTemplateName()
{
    if (g_appFileSettings.szTemplateFile[0] != '\0')
        return g_appFileSettings.szTemplateFile;
    std::string strCode = std::strcmp(g_szAppLanguage, "??") == 0 ? "__" : g_szAppLanguage;
    for (char& c : strCode)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "qm10" + strCode + "." + TplExtension();
}

std::string AppSpecialSlotPath(int nSlot)
{
    const std::string strName = AppDefaultTemplateName();
    switch (nSlot) {
    case kEngSlotDefault:
        return TplJoin(AppTemplateFolder(), strName);
    case kEngSlotXmlTemplate: {
        const size_t iDot = strName.rfind('.');
        const std::string strStem = iDot == std::string::npos ? strName : strName.substr(0, iDot);
        return TplJoin(AppTemplateFolder(), strStem + kAppXmlTemplateSuffix + "." + TplExtension());
    }
    case kEngSlotSecondEditTemplate: {
        const std::string strFolder = WresLoadText(kWresModuleLanguage, kIdsSystemTemplateFolder);
        if (strFolder.empty())
            return {};
        return TplJoin(TplJoin(AppTemplateFolder(), strFolder), strName);
    }
    default:
        return {};
    }
}

int AppLoadDefaultTemplates()
{
    const std::string strFolder = AppTemplateFolder();
    const std::string strName = AppDefaultTemplateName();
    // 1. A changed additional objects template becomes the default template.
    TplUpdateFromAdditional(strFolder, strName);
    // 2. The default template into slot 0; when it is not there, the additional folder's, then the
    //    Windows folder's. A file that is there but does not open is not looked for elsewhere.
    const std::string strDefault = TplJoin(strFolder, strName);
    if (!TplOpen(strDefault, kEngSlotDefault)) {
        if (SysFileExists(strDefault))
            return 1;
        const char* pszAdditional = g_appFileSettings.szAdditionalTemplatesFolder;
        const bool bOpened = (pszAdditional[0] != '\0' && TplOpen(TplJoin(pszAdditional, strName), kEngSlotDefault))
                             || TplOpen(TplJoin(TplWindowsFolder(), AppDefaultTemplateName()), kEngSlotDefault);
        if (!bOpened)
            return 1;
    }
    // 3. The additional objects template into slot 1, unless it is merged into the default one.
    const APPFILESETTINGS& fs = g_appFileSettings;
    if (fs.szAdditionalObjectsTemplate[0] != '\0' && !fs.fUpdateDefaultTemplate) {
        std::string strAdditional = fs.szAdditionalObjectsTemplate;
        if (strAdditional.find('/') == std::string::npos && fs.szAdditionalTemplatesFolder[0] != '\0')
            strAdditional = TplJoin(fs.szAdditionalTemplatesFolder, strAdditional + "." + TplExtension());
        TplOpen(strAdditional, kEngSlotAdditional);
    }
    // 4. The program's own template folder, and its template into slot 3.
    const std::string strSystem = AppSpecialSlotPath(kEngSlotSecondEditTemplate);
    if (!strSystem.empty() && SysMakeFolderTree(SysPathParent(strSystem)))
        TplOpen(strSystem, kEngSlotSecondEditTemplate);
    return 0;
}

void AppOpenSpecialSlots()
{
    DOCSLOT* pSlots = EngDocSlotTable();
    for (const int nSlot : {kEngSlotDefault, kEngSlotXmlTemplate, kEngSlotSecondEditTemplate}) {
        if (pSlots[nSlot].dwOpenMode != kEngSlotNeverOpened)
            continue;
        const std::string strPath = AppSpecialSlotPath(nSlot);
        if (strPath.empty() || !SysMakeFolderTree(SysPathParent(strPath)))
            continue;
        TplOpen(strPath, nSlot);
    }
}

int AppRestoreWorkspace()
{
    const WORD wSave = g_appExitSettings.wSaveWorkspace;
    if (wSave != kSaveWorkspaceAlways && wSave != kSaveWorkspaceAsk)
        return 0;
    CSysRegKey key((std::string(kAppProductKey) + "\\" + kAppWorkspaceSubKey).c_str());
    if (!key.IsOpen())
        return 0;
    SHORT nCount = 0;
    DspRegQueryShort(key, kWorkspaceCountValue, 0, &nCount, FALSE);
    if (nCount <= 0)
        return 0;

    const DWORD fLastOpen = g_appEnvSettings.fDisplayLastOpenFiles;
    g_appEnvSettings.fDisplayLastOpenFiles = 0;
    WioFlagsSet(kWioFlagWorkspace);
    int nOpened = 0;
    bool bFirst = true;
    for (int n = nCount; n >= 1; --n) {
        char szName[24];
        std::snprintf(szName, sizeof szName, "%s%d", kWorkspaceDocValuePrefix, n);
        BYTE abRecord[kWorkspaceRecordSize] = {};
        DWORD cb = sizeof abRecord;
        DWORD dwType = 0;
        BOOL bProtected = FALSE;
        if (key.QueryValue(szName, &dwType, &bProtected, abRecord, &cb, TRUE) != 0 || cb != kWorkspaceRecordSize)
            continue;
        // The path must end inside its field, whatever the stored bytes say.
        abRecord[kWorkspacePathSize - 1] = '\0';
        g_fAppNextDocPlacement = WsReadPlacement(abRecord + kWorkspacePlacementAt, &g_appNextDocPlacement);
        // The blank start-up document comes first, so that the reopened ones follow it.
        if (bFirst) {
            bFirst = false;
            if (AppNewStartupDocument() != 0)
                break;
        }
        // The record starts with the document's path, which the open takes as its file name.
        CQMToken open(kCmdFileOpen);
        open.SetParamCount(1);
        open.SetParamAnsiString(0, reinterpret_cast<LPCSTR>(abRecord));
        open.Send();
        g_fAppNextDocPlacement = FALSE;
        if (open.m_lResult != 0)
            continue;
        ++nOpened;
        const LONG lViewMode = static_cast<LONG>(abRecord[kWorkspaceViewModeAt] | (abRecord[kWorkspaceViewModeAt + 1] << 8)
                                                 | (abRecord[kWorkspaceViewModeAt + 2] << 16)
                                                 | (static_cast<DWORD>(abRecord[kWorkspaceViewModeAt + 3]) << 24));
        CQMToken mode(kCmdDisplayMode);
        mode.SetParamCount(1);
        mode.SetParamInteger(0, lViewMode);
        mode.Send();
        const DWORD fZadudezev = g_appEnvSettings.fZadudezevOnOpen;
        const BOOL fReplaying = g_fAppReplaying;
        g_appEnvSettings.fZadudezevOnOpen = 1;
        g_fAppReplaying = TRUE;
        CQMToken find(kCmdZadudezevFind);
        find.Send();
        g_appEnvSettings.fZadudezevOnOpen = fZadudezev;
        g_fAppReplaying = fReplaying;
    }
    g_fAppNextDocPlacement = FALSE;
    WioFlagsClear(kWioFlagWorkspace);
    g_appEnvSettings.fDisplayLastOpenFiles = fLastOpen;
    return nOpened > 0 ? 1 : 0;
}

int AppNewStartupDocument()
{
    // 1. Making a document; after start-up the context starts anew.
    g_eng.fDocCreating = 1;
    struct CreatingEnd {
        ~CreatingEnd() { g_eng.fDocCreating = 0; }
    } creatingEnd;
    if (!g_fAppStartupUnfinished) {
        AppClearContextWord();
        AppContextChanged();
    }
    // 2. The engine document, made current in the view, in a window of its own.
    DOCSTATE* hDoc = EngCreateDocument(1);
    if (hDoc != nullptr && VwSetCurrentDocument(hDoc) != nullptr) {
        g_eng.wDocKind = kEngDocKindStartup;
        (void)AppOpenDocumentWindow(hDoc);
    }
    if (hDoc == nullptr)
        return 1;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hDocWnd = FrmCurDocWnd();
    if (pInfo == nullptr || hDocWnd == nullptr)
        return 1;
    // 3. The title: "Document" and the first free number.
    const int nNumber = SysAllocSlotNumber();
    std::string strTitle = WresLoadText(kWresModuleLanguage, kIdsUntitledDocument);
    if (strTitle.size() > static_cast<size_t>(kAppDocTitleMax))
        strTitle.resize(kAppDocTitleMax);
    strTitle += std::to_string(nNumber);
    VwSetDocumentTitle(strTitle.c_str());
    {
        std::basic_string<WCHAR16> wsName(strTitle.begin(), strTitle.end());
        AppNotifyPartNames(hDocWnd, nNumber, wsName.c_str());
    }
    AppDrawFileNameText(strTitle.c_str(), 0, kIdsMainTextSuffix, 0);
    pInfo->documentNumber = static_cast<WORD>(nNumber);
    pInfo->numberTable = kFilNumberDocument;
    pInfo->changed = 0;
    pInfo->insertMode = g_eng.wInsertMode;
    pInfo->titleLength = static_cast<DWORD>(strTitle.size());
    AppRequestIdleAppBarBoxes();
    // 4. The default template, applied with the application depth raised.
    ++g_eng.cTemplateApply;
    const int nTemplate = AppApplyTemplateSlot(kEngSlotDefault, 0);
    --g_eng.cTemplateApply;
    if (nTemplate == 1)
        return 1;
    // 5. The zoom of "Zoom Type" for a plain view.
    FmtRefreshAtCursor(0);
    const APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    if (pInfo->viewMode == 0 && d.wDefaultView != 2 && pInfo->facingPages == nullptr && d.wZoomType >= 1
        && d.wZoomType <= 3) {
        static constexpr WORD kZoomCommands[3] = {kCmdZoomToMarginWidth, kCmdZoomToPageWidth, kCmdZoomToFullPage};
        EngStatusNotifyA();
        VwRunCommand(kZoomCommands[d.wZoomType - 1]);
        EngStatusNotifyB();
    }
    // 6. The display, and the macro-edit bar of a macro document.
    if (!g_fAppStartupUnfinished)
        DspUpdateDisplay();
    if ((pInfo->viewMode & 0x01) != 0 && FrmFindFeatureBar(kFrmBarMacroEdit) == nullptr
        && FrmFindFeatureBar(kFrmBarTemplateMacroEdit) == nullptr) {
        CQMToken bar(kCmdMacroEditControlBar);
        MacroEditControlBar(&bar);
    }
    // 7. The new document is announced.
    CQMToken made(kCmdNewDocumentMade);
    made.Send();
    return 0;
}

HWND AppOpenDocumentWindow(DOCSTATE* hDoc)
{
    if (hDoc == nullptr || AfxGetApp() == nullptr)
        return nullptr;
    // The view measures the document as its first view does; its set-up opens the frame.
    const DOCSTATE* pState = hDoc == g_eng.hDocCurrent ? g_eng.pDocCur : hDoc;
    const VIEWSTATE* pScreen = pState->pScreenView;
    const LONG lWidth = pScreen != nullptr ? pScreen->lDocWidth : 0;
    const LONG lHeight = pScreen != nullptr ? pScreen->lDocHeight : 0;
    VIEWSTATE* pView = VwCreateView(nullptr, kVwViewDraft, lWidth, lHeight, nullptr, kVwKindPlain);
    if (pView == nullptr)
        return nullptr;
    DOCWNDINFO* pInfo = FrmDocWndInfoOfView(pView);
    if (pInfo == nullptr) {
        // A window outside any document frame is no document window.
        if (pView->hWnd != nullptr && IsWindow(pView->hWnd))
            DestroyWindow(pView->hWnd);
        DlgFreePreviewContext(pView);
        return nullptr;
    }
    // The window's view becomes the document's own screen view, so that selecting the
    // document makes it the view that formatting and drawing go to.
    if (hDoc == g_eng.hDocCurrent) {
        (void)VwBindDocumentView(hDoc, pView);
    } else {
        pView->hDoc = hDoc;
        pView->pfnDraw = VwDrawDocument;
    }
    return pInfo->frameWnd;
}

HWND AppOpenNewDocumentWindow(DOCSTATE* hDoc)
{
    // With no window current the view's set-up opens a frame of its own for it, rather than a
    // pane in the window in use; that window stays current when none could be made.
    DOCWNDINFO* pWasCurrent = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(nullptr);
    const HWND hFrame = AppOpenDocumentWindow(hDoc);
    if (hFrame == nullptr && FrmCurDocWndInfo() == nullptr)
        FrmSetCurDocWndInfo(pWasCurrent);
    // The new window is activated while it is made, before its pane exists, so the keyboard
    // stays with the frame; the user types into the new document at once.
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo != nullptr && IsWindow(pInfo->paneWnd) && g_hWndMain != nullptr && GetActiveWindow() == g_hWndMain)
        ::SetFocus(pInfo->paneWnd);
    return hFrame;
}

int AppApplyTemplateSlot(int nSlot, DWORD dwFlags)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    const bool bInTable = nSlot >= 0 && nSlot < kEngDocSlots;
    // 1. No default template: nothing to apply, which counts as a failure.
    if (nSlot == kEngSlotDefault && pSlots[nSlot].pFile == nullptr)
        return 1;
    // 2. The flags of a template application.
    dwFlags |= kAppTemplateApplying;
    if (nSlot == kEngSlotDefault)
        dwFlags |= kAppTemplateDefault;
    if (nSlot == kEngSlotDefault || nSlot == kEngSlotAdditional)
        dwFlags |= kAppTemplateFixed;
    // 3. A slot without an open file: its file opened as a template.
    if (!bInTable || pSlots[nSlot].pFile == nullptr) {
        const char* pszPath = bInTable ? pSlots[nSlot].szName : "";
        return FilOpenAsTemplate(pszPath, dwFlags);
    }
    // 4. The open template's prefix loaded into the document and the open finished; a blank
    //    result is blank.
    (void)FmtQueryBlankDocument(dwFlags);
    WFILE* pFile = pSlots[nSlot].pFile;
    CHARMAP* pMap = nullptr;
    DWORD dwLoad = dwFlags;
    if (EngLoadDocumentFile(pFile, &pMap, &dwLoad) != 0)
        return 1;
    const int nResult = EngFinishDocumentOpen(pFile, dwLoad, pMap);
    if (pMap != nullptr)
        SysCharMapFree(pMap);
    if (DspIsDocumentBlank())
        g_eng.fBlankPending = 0;
    return nResult;
}

void AppRecoverBackups()
{
    // The timed backup names the files, so the search finds exactly what a run writes: the base
    // name and one more character, the slot's digit.
    const std::string strPattern = FilBackupBaseName() + "?";
    bool bFailed = false;
    WIN32_FIND_DATAA fd{};
    HANDLE hFind = FindFirstFileA(strPattern.c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        const size_t cch = std::strlen(fd.cFileName);
        const char chSlot = cch != 0 ? fd.cFileName[cch - 1] : '\0';
        if (chSlot < '1' || chSlot > '9')
            continue;
        if (!FilRecoverBackup(chSlot - '0'))
            bFailed = true;
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    // An answer of 0 asks for a backup at once.
    if (bFailed)
        FilRunTimedBackup(/*fForce=*/FALSE, /*fReport=*/TRUE);
}

void AppGetVbaMacroPath(LPSTR pszPath, DWORD cb)
{
    if (cb == 0)
        return;
    pszPath[0] = '\0';
    CSysRegKey key(AppFileLocationsKey().c_str());
    if (!key.IsOpen())
        return;
    char szFolder[kAppPathMax] = {};
    EngRegGetString(key, kAppVbaMacroFolderValue, "", szFolder, sizeof szFolder, FALSE);
    const std::string strName = WresLoadText(kWresModuleLanguage, kIdsVbaMacroFile);
    if (szFolder[0] == '\0' || strName.empty())
        return;
    const std::string strPath = SysPathJoin(szFolder, strName);
    if (strPath.size() + 1 > cb)
        return;
    std::memcpy(pszPath, strPath.c_str(), strPath.size() + 1);
}
