// savecmds.cpp: the user's save commands: the target name and format decided (asking when it
// must), the questions of a save (format, overwrite, read-only, master document), the internal
// save command sent and the window brought up to date afterwards; SaveAll, the save before a
// close, the proposed name and the summary filled on save.
#include "files/savecmds.h"

#include "cmdnumbers.h"
#include "display/wndservices.h"
#include "display/viewstate.h"
#include "docwnd/ime.h"
#include "docwnd/wndstate.h"
#include "commands/masterseams.h"
#include "core/app.h"
#include "core/charmap.h"
#include "core/passworddlg.h"
#include "core/appstate.h"
#include "core/devevents.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/startup.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/25/saveformatdlg.h"
#include "dialogs/25/savedlgseams.h"
#include "engine/codes.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "files/docfiles.h"
#include "files/filecache.h"
#include "files/filedialogs.h"
#include "files/filechecks.h"
#include "files/filelog.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "files/convopen.h"
#include "files/filesave.h"
#include "files/openstate.h"
#include "files/odmapath.h"
#include "files/samename.h"
#include "files/suggestname.h"
#include "files/sumfields.h"
#include "files/summary.h"
#include "files/templatestores.h"
#include "engine/tokenparam.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "graphics/saveboxseams.h"
#include "merge/openseams.h"
#include "objects/docobjseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"
#include "sgml/exportseams.h"
#include "sgml/openseams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSvCancelled = -97;
// The mode in which a save tells the merge layer that the window's path changed.
constexpr int kSvMergeLinksAfterSave = 2;
constexpr int kSvPathMax = 300;
// WfsDoesExist's answer for an existing file.
constexpr int kSvExists = 101;
// Message-box styles of the questions: yes/no with the question icon; yes/no/cancel; OK/cancel
// with the warning icon; yes/no, question icon, second button the default.
constexpr UINT kSvStyleYesNo = 36;
constexpr UINT kSvStyleYesNoCancel = 0x2023;
constexpr UINT kSvStyleOkCancel = 0x2021;
constexpr UINT kSvStyleDeleteOld = 0x124;
// Formats the converter reads but cannot write, and what they are saved as.
struct SVFORMATMAP {
    WORD wFrom, wTo;
};
constexpr SVFORMATMAP kSvWriteMap[] = {{166, 160}, {210, 54}, {409, 161}};
// The structured formats whose export the structured editor checks first.
bool SvIsStructuredFormat(WORD w) { return w == 227 || w == 224 || w == 222 || w == 223; }
// The cipher modes: the one of a password kept through a format change, and the strong one.
constexpr WORD kSvCipherMode = 512;
constexpr WORD kSvCipherModeStrong = 768;
// AppGraphicEditMode() while a graphics box is edited.
constexpr int kSvGfxEditBox = 2;
// The merge kinds of a window (DOCWNDLINKS::mergeKind): form, text data, table data.
enum : BYTE { kSvMergeForm = 1, kSvMergeTextData = 2, kSvMergeTableData = 4 };
// The summary's fields key.

std::string SvString(UINT uId)
{
    return WresLoadText(kWresModuleLanguage, uId);
}

// "%s" of a text replaced by the argument.
std::string SvFormat(UINT uId, const std::string& strArg)
{
    std::string str = SvString(uId);
    const size_t at = str.find("%s");
    if (at != std::string::npos)
        str.replace(at, 2, strArg);
    return str;
}

// Asks message uText with one argument, the program's caption and the style; the button pressed.
int SvAsk(UINT uText, std::initializer_list<const char*> args, UINT uStyle)
{
    const int nHold = g_eng.pText != nullptr ? FilSuspendRefreshHold(FALSE, 0) : 0;
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, uText, args, uStyle);
    const int nAnswer = DlgMsgBoxShow(&box);
    (void)FilSuspendRefreshHold(TRUE, nHold);
    return nAnswer;
}

// Reports an error of the save with the target as its argument.
void SvReport(int nCode, const std::string& strArg)
{
    FilReportText(nCode, strArg);
    if (g_pAppErrorReport != nullptr)
        (void)AppErrorReport(g_pAppErrorReport, TRUE);
}

bool SvIsReadOnly()
{
    return (g_eng.doc.bDocFlags & kEngDocFlagReadOnly) != 0;
}

bool SvSamePath(const std::string& a, const std::string& b)
{
    QMFNAME nameA{kQmfnAnsi, const_cast<char*>(a.c_str()), nullptr};
    QMFNAME nameB{kQmfnAnsi, const_cast<char*>(b.c_str()), nullptr};
    return !a.empty() && !b.empty() && FilSameFileName(&nameA, &nameB);
}

// The summary's descriptive name (field 17), empty when it has none.
std::string SvDescriptiveName()
{
    const std::u16string strName = FilSumFieldText(kFilSumDescriptiveName);
    std::string str;
    for (char16_t ch : strName) {
        WCHAR16 wz[2] = {WCHAR16(ch), 0};
        char sz[8] = {};
        Q6wzToazN(sz, wz, sizeof sz);
        str += sz;
    }
    return str;
}

// The extension a window's dialog proposes, without its dot; "*" when none applies. Sets
// *pbDefault when a default extension applies (the dialog then adds it to a bare name).
std::string SvWindowExtension(const DOCWNDINFO* pInfo, bool* pbDefault)
{
    *pbDefault = false;
    const APPFILESETTINGS& f = g_appFileSettings;
    if (pInfo != nullptr && pInfo->documentKind == kDocKindTemplate) {
        *pbDefault = true;
        return f.szTemplateExtension;
    }
    const BYTE bMerge = pInfo != nullptr && pInfo->binding != nullptr ? pInfo->binding->mergeKind : 0;
    if (bMerge == kSvMergeForm && f.fUseFormExtension != 0 && f.szFormExtension[0] != '\0') {
        *pbDefault = true;
        return f.szFormExtension;
    }
    if ((bMerge == kSvMergeTextData || bMerge == kSvMergeTableData) && f.fUseDataExtension != 0
        && f.szDataExtension[0] != '\0') {
        *pbDefault = true;
        return f.szDataExtension;
    }
    if (bMerge == 0 && f.fUseDefaultExtension != 0 && f.szDefaultExtension[0] != '\0') {
        *pbDefault = true;
        return f.szDefaultExtension;
    }
    return "*";
}

// One save as FileSave decides it.
struct SVSAVE {
    WORD wCommand = 0;
    DOCWNDINFO* pInfo = nullptr;
    HWND hFrame = nullptr;
    std::string strTarget;        // the target as the dialog proposes it
    std::string strFullPath;      // the chosen full path
    std::string strOldPath;       // the window's full path before the save
    std::string strProposal;      // a descriptive name proposed in the dialog
    WORD wFormat = 0;
    bool bFormatGiven = false;
    bool bDialog = false;
    bool bSelection = false;
    bool bPlain = false;
    bool bRename = false;         // the descriptive rename applies
    bool bPassword = false;       // the dialog's password box is checked
    UINT uTitle = kFilStrSaveTitle;   // the dialog's title, unless strTitle gives one
    std::string strTitle;
    int nPart = kFilPartNone;
};

// The stored and the typed password forgotten: the file is written without one.
void SvDropPassword()
{
    std::memset(g_filSaveState.abNewPassword, 0, sizeof g_filSaveState.abNewPassword);
    g_filSaveState.cbNewPassword = 0;
    std::memset(g_filOpenState.abDocPassword, 0, sizeof g_filOpenState.abDocPassword);
    g_filOpenState.cbDocPassword = 0;
}

// The password box's state before the dialog: checked when the document has a password (which
// becomes the typed one), else as the last pass left it.
void SvPasswordState(SVSAVE& s)
{
    FILOPENSTATE& doc = g_filOpenState;
    if (doc.cbDocPassword == 0 || doc.cbDocPassword > sizeof g_filSaveState.abNewPassword)
        return;
    s.bPassword = true;
    std::memcpy(g_filSaveState.abNewPassword, doc.abDocPassword, doc.cbDocPassword);
    g_filSaveState.cbNewPassword = doc.cbDocPassword;
}

// The most characters of a password: its 8-bit form (three bytes a character at most) must fit
// the password buffer.
constexpr UINT kSvPasswordChars = kEngPasswordMax / 3;

// The password by the target format, when the password box is checked and the option is on:
// formats 2, 3, 20 and 21 ask for a plain password, 4 and 6 for a password and its kind, every
// other format is written without one. 0 to go on, kSvCancelled when the dialog was cancelled.
int SvPasswordByFormat(const SVSAVE& s)
{
    if (!s.bPassword || g_appEnvSettings.fPasswordProtect == 0)
        return 0;
    int nMode = kFilPasswordPlain;
    switch (s.wFormat) {
    case 2:
    case 3:
    case 20:
    case 21:
        nMode = kFilPasswordPlain;
        break;
    case kFilFmtNative:
    case kFilFormatCompound:
        nMode = kFilPasswordKind;
        break;
    default:
        SvDropPassword();
        return 0;
    }
    WCHAR16 wz[kSvPasswordChars + 1] = {};
    const int nAnswer = FilAskPassword(wz, kSvPasswordChars + 1, nMode);
    if (nAnswer == 0)
        return kSvCancelled;
    WORD wMode = 0;
    if (nMode == kFilPasswordPlain)
        wMode = nAnswer == 1 ? kSvCipherMode : 0;
    else if (nAnswer == kFilPasswordEnhanced)
        wMode = kSvCipherModeStrong;
    else if (nAnswer == kFilPasswordStandard || nAnswer == kFilPasswordCompatible)
        wMode = kSvCipherMode;
    if (wMode == 0) {
        SvDropPassword();
        return 0;
    }
    char sz[kEngPasswordMax + 1] = {};
    Q6wzToazN(sz, wz, sizeof sz);
    const size_t cb = std::strlen(sz);
    std::memset(g_filSaveState.abNewPassword, 0, sizeof g_filSaveState.abNewPassword);
    std::memcpy(g_filSaveState.abNewPassword, sz, cb);
    g_filSaveState.cbNewPassword = WORD(cb);
    g_filSaveState.wCipherMode = wMode;
    return 0;
}

// The dialog kinds of a save: the ordinary one and the one of the plain question.
constexpr DWORD kSvDialogKind = 32774;
constexpr DWORD kSvDialogKindPlain = 33286;

// The folder the dialog starts in: the Template Folder for a template window; else the current
// documents folder when its drive is ready, else the Documents folder when its drive is ready
// (which then becomes the current documents folder); else none.
std::string SvInitialFolder(const DOCWNDINFO* pInfo)
{
    if (pInfo != nullptr && pInfo->documentKind == kDocKindTemplate)
        return FilFolderOfKind(kFilFolderTemplates);
    const auto ready = [](const std::string& str) {
        return !str.empty() && PathIsFolder(str) && AppCheckDriveAvailable(str.c_str(), FALSE) != 0;
    };
    const std::string strCurrent = FilFolderOfKind(kFilFolderCurrentDocuments);
    if (ready(strCurrent))
        return strCurrent;
    const std::string strDocuments = FilFolderOfKind(kFilFolderDocuments);
    if (ready(strDocuments)) {
        FilSetCurrentFolder(kFilFolderCurrentDocuments, strDocuments.c_str());
        return strDocuments;
    }
    return {};
}

// The save dialog: the template window's own, else the file dialog with the folder, the
// proposal, the window's filter, the title and the flags. True when a name was chosen; the
// path, and from the file dialog the format and the password box, are taken into s.
bool SvRunDialog(SVSAVE& s)
{
    // The name proposed: the summary's descriptive name, else for a document without a name of
    // its own the first words of its text, else the target.
    std::string strShown = s.strTarget;
    if (!s.strProposal.empty()) {
        strShown = s.strProposal;
    } else if (!s.bSelection && !strShown.empty() && strShown[0] == '*') {
        char szMade[kSvPathMax] = {};
        if (FilMakeDescriptiveName(szMade, sizeof szMade) > 0) {
            bool bDefault = false;
            strShown = std::string(szMade) + "." + SvWindowExtension(s.pInfo, &bDefault);
        }
    }
    if (s.pInfo != nullptr && s.pInfo->documentKind == kDocKindTemplate) {
        CSaveTemplateDialog dlg(strShown.c_str());
        if (dlg.DoModal() != IDOK || dlg.m_strPath.empty())
            return false;
        s.strTarget = dlg.m_strPath;
        s.strFullPath = dlg.m_strPath;
        return true;
    }
    // The folder, and the name alone when the proposal lies in it.
    char szFolder[kFilPathMax] = {};
    char szTarget[kFilPathMax] = {};
    char szChosen[kFilPathMax] = {};
    const std::string strFolder = SvInitialFolder(s.pInfo);
    std::snprintf(szFolder, sizeof szFolder, "%s", strFolder.c_str());
    if (!strFolder.empty() && SvSamePath(PathParent(strShown), strFolder))
        strShown = PathFileName(strShown);
    std::snprintf(szTarget, sizeof szTarget, "%s", strShown.c_str());
    bool bDefault = false;
    const std::string strFilter = "*." + SvWindowExtension(s.pInfo, &bDefault);
    DWORD dwFlags = kFilDlgSaveBit80 | kFilDlgOdma;
    if (bDefault)
        dwFlags |= kFilDlgDefaultExt;
    if (g_appEnvSettings.fPasswordProtect != 0 && !s.bSelection)
        dwFlags |= kFilDlgShowCheck;
    if (s.bSelection)
        dwFlags |= kFilDlgMultiple;
    const std::string strTitle = !s.strTitle.empty() ? s.strTitle : SvString(s.uTitle);
    WORD wFormat = s.wFormat;
    BOOL fPassword = s.bPassword ? TRUE : FALSE;
    const HWND hOwner = g_hWndMain != nullptr ? g_hWndMain : GetActiveWindow();
    if (FilRunSaveFileDialog(hOwner, szFolder, szTarget, strFilter.c_str(), szChosen, 0, strTitle.c_str(), nullptr, 0,
                             &wFormat, dwFlags, &fPassword, FilQueryFileTypes, WcvtQueryTypeNameAndExt,
                             s.bPlain ? kSvDialogKindPlain : kSvDialogKind)
            != 1
        || szChosen[0] == '\0')
        return false;
    s.strTarget = szChosen;
    s.strFullPath = szChosen;
    s.wFormat = wFormat;
    s.bPassword = fPassword != FALSE;
    return true;
}

// After a successful save under a new name: the window's names, format, recent lists.
void SvDressWindow(SVSAVE& s)
{
    if (s.pInfo == nullptr)
        return;
    if (s.pInfo->documentKind == kDocKindOrdinary)
        FilAddToRecentLists(s.strFullPath.c_str());
    s.pInfo->fileName = s.strFullPath.c_str();
    s.pInfo->managementName = s.strFullPath.c_str();
    s.pInfo->fileFormat = s.wFormat == kFilFormatHtml ? WORD(kFilFmtNative) : s.wFormat;
}

// An input-method composition running in the active view is dropped before a save: its inline
// run is not yet text of the document and must not be written with it.
void SvCancelComposition()
{
    if (g_pAppIme == nullptr)
        return;
    if (const VIEWSTATE* pView = VwActiveView(); pView != nullptr && pView->hWnd != nullptr)
        g_pAppIme->CancelComposition(pView->hWnd);
}

// The template store record a template window edits, or null for any other window.
DOCSLOT* SvTemplateRecord(const SVSAVE& s)
{
    if (s.pInfo == nullptr || s.pInfo->documentKind != kDocKindTemplate || s.pInfo->binding == nullptr)
        return nullptr;
    const WORD iStore = s.pInfo->binding->templateStore;
    if (iStore > kEngSlotLastGeneral)
        return nullptr;
    DOCSLOT* pSlot = &EngDocSlotTable()[iStore];
    return pSlot->wDataStore != 0 || pSlot->pFile != nullptr ? pSlot : nullptr;
}

// Before a template window's save: the record's data store and its own handle on the template
// file are closed, so that nothing holds the old file while the save replaces it and no later
// flush of the store writes the old file's text back over the saved one.
void SvReleaseTemplateRecord(DOCSLOT* pSlot, const SVSAVE& s)
{
    if (pSlot->wDataStore != 0)
        (void)WdsDataStoreClose(pSlot->wDataStore);
    pSlot->wDataStore = 0;
    if (pSlot->pFile != nullptr && pSlot->pFile != s.pInfo->openFile) {
        (void)wSetFilePrefixArea(pSlot->pFile, nullptr);
        (void)wclose(pSlot->pFile);
    }
    pSlot->pFile = nullptr;
}

// After the save: a record still in use takes the template file as it now lies on disk (the
// saved path, or its old one when the save failed) in a handle of its own, and the document's
// prefix, over which its data store opens again; a record no document uses is cleared.
void SvRetakeTemplateRecord(DOCSLOT* pSlot, const SVSAVE& s, bool bSaved)
{
    if (pSlot->cUses == 0) {
        *pSlot = DOCSLOT{};                    // the area is the document's: it stays with it
        return;
    }
    const bool bCopy = s.wCommand == kFilSaveCopyNumber;
    if (bSaved && !bCopy && s.strFullPath.size() < sizeof pSlot->szName)
        std::snprintf(pSlot->szName, sizeof pSlot->szName, "%s", s.strFullPath.c_str());
    pSlot->pFile = pSlot->szName[0] != '\0' ? WioFileOpen(pSlot->szName, kWioRead | kWioWrite) : nullptr;
    if (pSlot->pFile == nullptr && pSlot->szName[0] != '\0')
        pSlot->pFile = WioFileOpen(pSlot->szName, kWioRead);
    const int iStore = int(pSlot - EngDocSlotTable());
    if (FilReopenStoreWithArea(iStore, g_eng.pfx.pArea) == 0 && pSlot->pFile != nullptr) {
        // A record without a store is free: it keeps no file either.
        (void)wSetFilePrefixArea(pSlot->pFile, nullptr);
        (void)wclose(pSlot->pFile);
        pSlot->pFile = nullptr;
    }
}

// Sends the internal save (239, or 979 for the copy save) with the target and the format; the
// save error of the pipeline decides.
int SvSendSave(const SVSAVE& s)
{
    const bool bCopy = s.wCommand == kFilSaveCopyNumber;
    CQMToken save(bCopy ? kFilCmdSaveCopy : kFilCmdSaveAs);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(s.strFullPath.c_str()), nullptr};
    if (save.SetParamCount(2) == 0 || save.SetParamFileName(0, &name) == 0
        || save.SetParamInteger(1, LONG(s.wFormat)) == 0)
        return kTokFailed;
    g_filSaveState.wSaveError = 0;
    const int nSent = save.Send();
    return nSent != 0 ? nSent : int(g_filSaveState.wSaveError);
}

// The format question (step: no format given, a target, a format other than the default, 4 or
// 6). 0 to go on, kSvCancelled to stop.
int SvFormatQuestion(SVSAVE& s)
{
    const WORD wDefault = FilGetSaveFormatSetting();
    if (s.bFormatGiven || s.wFormat == 0 || s.strTarget.empty() || s.wFormat == wDefault
        || s.wFormat == kFilFmtNative || s.wFormat == kFilFormatCompound) {
        if (s.wCommand == kCmdFileSave)
            s.bDialog = false;
        return 0;
    }
    for (const SVFORMATMAP& m : kSvWriteMap) {
        if (s.wFormat == m.wFrom)
            s.wFormat = m.wTo;
    }
    int nAnswer = 0;
    if (g_appFileSettings.fKeepOriginalFormat != 0) {
        nAnswer = kFilFormatAnswerKeep;
    } else if (s.bPlain) {
        char szName[kSvPathMax] = {};
        (void)WcvtQueryTypeName(s.wFormat, szName, sizeof szName);
        // Yes keeps the document's format, as the question asks.
        if (SvAsk(kFilMsgKeepFormat, {szName}, kSvStyleYesNo) != IDYES)
            return kSvCancelled;
        nAnswer = kFilFormatAnswerKeep;
    } else {
        nAnswer = FilAskSaveFormat(s.wFormat, wDefault);
    }
    switch (nAnswer) {
    case kFilFormatAnswerChoose:
        s.bDialog = true;
        return 0;
    case kFilFormatAnswerDefault: {
        const BYTE bMerge = s.pInfo != nullptr && s.pInfo->binding != nullptr ? s.pInfo->binding->mergeKind : 0;
        if (bMerge != 0)
            FilCacheRemove(s.strFullPath.c_str());
        s.wFormat = wDefault;
        // A password the document was opened with is kept in the new format.
        if (g_filOpenState.cbDocPassword != 0)
            g_filSaveState.wCipherMode = kSvCipherMode;
        break;
    }
    case kFilFormatAnswerKeep:
        break;
    default:
        return kSvCancelled;
    }
    if (s.wCommand == kCmdFileSave)
        s.bDialog = false;
    if (g_sgmOpenState.fStructuredMode && SvIsStructuredFormat(s.wFormat) && !SgcCheckExportTarget(s.wFormat))
        return kSvCancelled;
    return 0;
}

// Adds the window's extension to a target without one and asks for the dialog.
void SvNeedDialog(SVSAVE& s)
{
    s.bDialog = true;
    if (s.strTarget.empty())
        s.strTarget = "*";
    if (PathExtension(s.strTarget).empty()) {
        bool bDefault = false;
        s.strTarget += "." + SvWindowExtension(s.pInfo, &bDefault);
    }
}

// The overwrite check of an existing target that is not the document's own file. 0 to go on.
int SvOverwrite(const SVSAVE& s, const CQMToken& tok)
{
    if (SvSamePath(s.strFullPath, s.strOldPath) || FmtIsOdmaPath(s.strFullPath.c_str()))
        return 0;
    if (WfsDoesExist(s.strFullPath.c_str()) != kSvExists)
        return 0;
    const LONG lOverwrite = tok.HasParam(2) && tok.IsParamIntType(2) ? tok.ParamValue(2) : -1;
    if (lOverwrite == 0) {
        SvReport(kFilMsgInUse, s.strFullPath);
        return kTokFailed;
    }
    if (lOverwrite == 1)
        return 0;
    return SvAsk(kFilMsgReplace, {s.strFullPath.c_str()}, kSvStyleYesNo) == IDYES ? 0 : kSvCancelled;
}

// What follows a save that completed. Answers 0.
int SvAfterSave(SVSAVE& s)
{
    const bool bCopy = s.wCommand == kFilSaveCopyNumber;
    if (!bCopy) {
        SvDressWindow(s);
        AppDrawFileNameText(s.strFullPath.c_str(), 1, kIdsMainTextSuffix, 0);
        if (s.bRename && !SvSamePath(s.strFullPath, s.strOldPath)
            && SvAsk(kFilMsgDeleteShortName, {s.strOldPath.c_str(), s.strFullPath.c_str()}, kSvStyleDeleteOld)
                   == IDYES)
            (void)std::remove(s.strOldPath.c_str());
    }
    std::memset(g_filSaveState.abNewPassword, 0, sizeof g_filSaveState.abNewPassword);
    g_filSaveState.cbNewPassword = 0;
    if (s.nPart == kFilPartOther)
        FilUpdateEmbeddedPart(s.hFrame, FALSE, 0);
    // A merge window saved under another name keeps its form and data association.
    if (!bCopy && s.pInfo != nullptr && s.pInfo->binding != nullptr && s.pInfo->binding->mergeKind != 0
        && !SvSamePath(s.strFullPath, s.strOldPath))
        MrgUpdateDocumentLinks(kSvMergeLinksAfterSave);
    if (g_fAppActivityLog)
        FilWriteLog("File save", s.strFullPath.c_str(), TRUE);
    ObjMarkDocumentSaved(s.hFrame);
    if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
        pApp->FireAfterSave();
    if (g_hWndMain != nullptr)
        (void)SetFocus(g_hWndMain);
    return 0;
}

// Whether the token's cell i holds a text or a name.
bool SvIsNameCell(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return false;
    const DWORD dw = tok.Param(i).dwType;
    return dw == kTpAnsiString || dw == kTpString || dw == kTpFileName;
}

}   // namespace

int FileSave(CQMToken* pToken)
{
    if (pToken == nullptr)
        return kTokBadParam;
    SVSAVE s;
    s.wCommand = pToken->m_wNumber;
    s.pInfo = FrmCurDocWndInfo();
    s.hFrame = s.pInfo != nullptr ? s.pInfo->frameWnd : nullptr;
    if (s.pInfo != nullptr && s.pInfo->documentKind == kDocKindTemplate)
        s.uTitle = kFilStrSaveTemplateTitle;
    // 1. The plain question, the event, the save error, the part state.
    s.bPlain = pToken->HasParam(3) && pToken->IsParamEnum(3) && pToken->GetParamByte(3) != 0;
    if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
        pApp->FireBeforeSave();
    g_filSaveState.wSaveError = 0;
    s.nPart = FilEmbeddedPartState(s.hFrame);
    const bool bTextTarget = SvIsNameCell(*pToken, 0);
    // 2. A part edited for its container goes back to it.
    if (s.nPart == kFilPartForContainer && !bTextTarget) {
        FilUpdateEmbeddedPart(s.hFrame, FALSE, 0);
        return 0;
    }
    // 3. A macro window saves its macro.
    s.strOldPath = s.pInfo != nullptr ? static_cast<LPCTSTR>(s.pInfo->fileName) : "";
    if (s.pInfo != nullptr && s.pInfo->documentKind == kDocKindMacro)
        return MacSaveMacroDocument(s.hFrame) == 0 ? 0 : kTokFailed;
    // 4. A composition of the input method is no text to save.
    SvCancelComposition();
    // 5. The selection or the whole document.
    char szSuggested[kSvPathMax] = {};
    (void)FilSuggestFileName(szSuggested, sizeof szSuggested, 1);
    s.wFormat = s.pInfo != nullptr ? s.pInfo->fileFormat : WORD(kFilFmtNative);
    if (g_eng.doc.wSelection != 0) {
        CSaveSelectDialog dlg(szSuggested);
        const INT_PTR nAnswer = dlg.DoModal();
        if (nAnswer == 1) {
            s.bSelection = true;
            s.bFormatGiven = true;
            s.wFormat = kFilFmtNative;
        } else if (nAnswer != 2) {
            return kSvCancelled;
        }
    }
    // 6. The target: none for a read-only document; a descriptive name may replace a short one.
    if (!SvIsReadOnly()) {
        s.strTarget = s.strOldPath;
        s.strFullPath = s.strOldPath;
    }
    if (g_appEnvSettings.fDescriptiveAsFilename != 0 && !s.strOldPath.empty()
        && FilIsShortFileName(PathFileName(s.strOldPath).c_str()) != 0) {
        const std::string strDescriptive = SvDescriptiveName();
        if (!strDescriptive.empty()) {
            s.strProposal = strDescriptive;
            s.strTarget.clear();
            s.bRename = true;
        }
    }
    // 7. The caller's target and format.
    if (bTextTarget) {
        if (pToken->HasParam(1) && pToken->IsParamIntType(1)) {
            s.wFormat = WORD(pToken->ParamValue(1));
            s.bFormatGiven = true;
        }
        std::string strGiven = FilTokenPath(*pToken, 0);
        if (!strGiven.empty() && !SvSamePath(strGiven, s.strTarget)) {
            if (!PathIsAbsolute(strGiven))
                strGiven = PathJoin(FilFolderOfKind(kFilFolderCurrentDocuments), strGiven);
            s.strTarget = strGiven;
            s.strFullPath = strGiven;
        }
        s.bDialog = false;
    }
    // 8. The current documents folder is the process's folder while the command runs.
    CFilCurrentFolder folder;
    folder.Enter(FilFolderOfKind(kFilFolderCurrentDocuments));
    // 9. and 10. Master documents.
    if (s.wFormat == kFilFormatHtml) {
        CQMToken expand(kCmdMasterDocExpand);
        (void)expand.Send();
    }
    if (!s.bSelection && s.wFormat != kFilFormatHtml && CmdIsMasterDocExpanded()) {
        const int nAnswer = SvAsk(kFilMsgCondenseMaster, {}, kSvStyleYesNoCancel);
        if (nAnswer == IDCANCEL)
            return kSvCancelled;
        if (nAnswer == IDYES) {
            const HWND hBefore = FrmCurDocWnd();
            CQMToken condense(kCmdMasterDocCondenseDlg);
            (void)condense.Send();
            if (hBefore != nullptr && FrmCurDocWnd() != hBefore)
                (void)EngActivateDocWindow(hBefore, TRUE);
        }
    }
    // 11. The format question.
    if (const int n = SvFormatQuestion(s); n != 0)
        return n;
    // 12. A target on a ready drive keeps the decision; else the dialog. A target that is no full
    //     path names no drive: it is a window's title (a new template's "Template1"), not a file.
    if (s.strTarget.empty() || !PathIsAbsolute(s.strTarget) || AppCheckDriveAvailable(s.strTarget.c_str(), FALSE) == 0)
        SvNeedDialog(s);
    // 14. The document-management save, then the loop.
    if (!s.bSelection) {
        char szName[kSvPathMax] = {};
        if (FilOdmaSaveAs(szName, sizeof szName) != 0)
            return kSvCancelled;
    }
    for (;;) {
        if (s.bDialog) {
            SvPasswordState(s);
            if (!SvRunDialog(s))
                return kSvCancelled;
            if (g_appEnvSettings.fSummaryOnSave != 0)
                FilAddSummaryOnSave(s.strFullPath.c_str());
            if (!s.bPassword)
                SvDropPassword();
        }
        // A read-only document cannot be saved under its own name.
        if (SvIsReadOnly() && SvSamePath(s.strFullPath, s.strOldPath)) {
            SvReport(kFilMsgReadOnlyOwnName, s.strFullPath);
            s.strTarget.clear();
            s.bDialog = true;
            continue;
        }
        if (const int n = SvOverwrite(s, *pToken); n != 0)
            return n;
        if (s.bDialog) {
            if (const int n = SvPasswordByFormat(s); n != 0)
                return n;
        }
        // A trailing "." is no part of the name.
        while (s.strFullPath.size() > 1 && s.strFullPath.back() == '.')
            s.strFullPath.pop_back();
        CmdBeginWaitCursor();
        if (s.wCommand != kFilSaveCopyNumber)
            (void)ObjSetDocumentPath(s.hFrame, s.strFullPath.c_str());
        ObjUpdateDocumentObjects(s.hFrame);
        if (g_appEnvSettings.fZadudezevOnSave != 0 && !s.bSelection && s.pInfo != nullptr
            && s.pInfo->documentKind == kDocKindOrdinary) {
            CQMToken mark(kCmdZadudezevSet);
            (void)mark.Send();
        }
        int nSaved = 0;
        if (s.bSelection) {
            CQMToken select(kCmdSelectSave);
            QMFNAME name{kQmfnAnsi, const_cast<char*>(s.strFullPath.c_str()), nullptr};
            nSaved = select.SetParamCount(1) != 0 && select.SetParamFileName(0, &name) != 0 ? select.Send()
                                                                                           : kTokFailed;
            CmdEndWaitCursor();
            if (nSaved == 0) {
                FilAddToRecentLists(s.strFullPath.c_str());
                return 0;
            }
        } else {
            DOCSLOT* pTemplate = SvTemplateRecord(s);
            if (pTemplate != nullptr)
                SvReleaseTemplateRecord(pTemplate, s);
            nSaved = SvSendSave(s);
            if (pTemplate != nullptr)
                SvRetakeTemplateRecord(pTemplate, s, nSaved == 0 && g_filSaveState.wSaveError == 0);
            CmdEndWaitCursor();
            if (nSaved == 0 && g_filSaveState.wSaveError == 0)
                return SvAfterSave(s);
        }
        // A failed save shows its error and offers the dialog again.
        if (g_pAppErrorReport != nullptr)
            (void)AppErrorReport(g_pAppErrorReport, TRUE);
        g_filSaveState.wSaveError = 0;
        s.bDialog = true;
    }
}

int FileSaveAsDlg(CQMToken* pToken)
{
    if (pToken == nullptr)
        return kTokBadParam;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (pInfo != nullptr && pInfo->documentKind == kDocKindMacro)
        return MacSaveMacroDocument(hFrame) == 0 ? 0 : kTokFailed;
    if (AppGraphicEditMode() == kSvGfxEditBox) {
        char szSuggested[kSvPathMax] = {};
        (void)FilSuggestFileName(szSuggested, sizeof szSuggested, 1);
        CSaveSelectDialog dlg(szSuggested);
        const INT_PTR nAnswer = dlg.DoModal();
        if (nAnswer == 1)
            return GfxSaveBoxImage(dlg.m_strName.c_str()) == 0 ? 0 : kSvCancelled;
        if (nAnswer != 2)
            return kSvCancelled;
    }
    CQMToken copy(*pToken, FALSE);
    return FilSaveAs(&copy);
}

int FilSaveAs(CQMToken* pToken)
{
    if (pToken == nullptr)
        return kTokBadParam;
    const WORD wSave = pToken->m_wNumber == kFilSaveAsCopyNumber ? kFilSaveCopyNumber : kCmdFileSave;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    SVSAVE s;
    s.wCommand = wSave;
    s.pInfo = pInfo;
    s.hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    s.nPart = FilEmbeddedPartState(s.hFrame);
    s.strOldPath = pInfo != nullptr ? static_cast<LPCTSTR>(pInfo->fileName) : "";
    SvCancelComposition();
    // 2. A selection goes through FileSave's own handling.
    if (g_eng.doc.wSelection != 0) {
        CQMToken save(wSave);
        return save.Send();
    }
    // The format proposed is the default save format (a structured document's own format in
    // structured mode); the dialog that chooses another gives it back.
    s.wFormat = FilGetSaveFormatSetting();
    if (g_sgmOpenState.fStructuredMode && pInfo != nullptr && SvIsStructuredFormat(pInfo->fileFormat))
        s.wFormat = pInfo->fileFormat;
    // The title: the caller's text, else the template's, the data file's or the save-as title.
    const BYTE bMerge = pInfo != nullptr && pInfo->binding != nullptr ? pInfo->binding->mergeKind : 0;
    if (pInfo != nullptr && pInfo->documentKind == kDocKindTemplate)
        s.uTitle = kFilStrSaveTemplateTitle;
    else if (bMerge == kSvMergeTextData || bMerge == kSvMergeTableData)
        s.uTitle = kFilStrSaveDataTitle;
    else
        s.uTitle = kFilStrSaveAsTitle;
    if (pToken->HasParam(0) && (pToken->Param(0).dwType == kTpAnsiString || pToken->Param(0).dwType == kTpString))
        s.strTitle = FilTokenPath(*pToken, 0);
    CFilCurrentFolder folder;
    folder.Enter(FilFolderOfKind(kFilFolderCurrentDocuments));
    for (;;) {
        s.strTarget = SvIsReadOnly() ? "" : s.strOldPath;
        s.strFullPath = s.strTarget;
        char szName[kSvPathMax] = {};
        if (FilOdmaSaveAs(szName, sizeof szName) == 0) {
            if (s.strTarget.empty()) {
                char szMade[kSvPathMax] = {};
                (void)FilMakeDescriptiveName(szMade, sizeof szMade);
                bool bDefault = false;
                s.strTarget = std::string(szMade) + "." + SvWindowExtension(pInfo, &bDefault);
            }
            SvPasswordState(s);
            if (!SvRunDialog(s))
                return kSvCancelled;
            if (g_appEnvSettings.fSummaryOnSave != 0)
                FilAddSummaryOnSave(s.strFullPath.c_str());
        } else {
            s.strFullPath = szName;
        }
        if (SvIsReadOnly() && SvSamePath(s.strFullPath, s.strOldPath)) {
            SvReport(kFilMsgReadOnlyOwnName, s.strFullPath);
            continue;
        }
        break;
    }
    if (s.strFullPath.empty())
        return kSvCancelled;
    // 12. The password: forgotten when its box is unchecked, else asked by the format.
    if (!s.bPassword)
        SvDropPassword();
    else if (SvPasswordByFormat(s) != 0)
        return kSvCancelled;
    // 13. FileSave with the chosen path and the format, the log off while it runs.
    CQMToken save(wSave);
    if (save.SetParamCount(2) == 0 || save.SetParamAnsiString(0, s.strFullPath.c_str()) == 0
        || save.SetParamInteger(1, LONG(s.wFormat)) == 0)
        return kTokFailed;
    const BOOL fLog = g_fAppActivityLog;
    g_fAppActivityLog = FALSE;
    const int nResult = save.Send();
    g_fAppActivityLog = fLog;
    if (nResult != 0)
        return nResult;
    if (s.nPart != kFilPartForContainer && ObjSetDocumentPath(s.hFrame, s.strFullPath.c_str()) != 0)
        return kFilSaveAsPathFailed;
    if (g_fAppActivityLog)
        FilWriteLog("File save as", s.strFullPath.c_str(), TRUE);
    return 0;
}

BOOL CSaveAllEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->frameWnd != hFrame || pInfo->inPlace != 0)
        return TRUE;
    (void)EngActivateDocWindow(hFrame, FALSE);
    if (FrmCurDocWndInfo() != pInfo)
        return TRUE;   // its document could not be made current: nothing of it is saved
    const BYTE bModified = g_eng.pDocCur != nullptr ? g_eng.pDocCur->bModified : g_eng.doc.bModified;
    if ((bModified & 0x03) != 0 && (g_dwAppMode & kFilAppModeModal) == 0) {
        CQMToken save(kCmdFileSave);
        m_nResult |= save.Send();
    }
    return TRUE;
}

int SaveAll(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_wNumber != kCmdSaveAll)
        return kTokNotHandledHere;
    const HWND hBefore = FrmCurDocWnd();
    CSaveAllEnumerator walk;
    walk.EnumerateAll();
    if (hBefore != nullptr)
        (void)EngActivateDocWindow(hBefore, TRUE);
    if (g_hWndMain != nullptr)
        (void)RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    std::memset(g_filSaveState.abNewPassword, 0, sizeof g_filSaveState.abNewPassword);
    g_filSaveState.cbNewPassword = 0;
    return walk.m_nResult;
}

int FilSaveBeforeClose(HWND hFrame)
{
    CQMToken save(kCmdFileSave);
    if (save.Send() == 0)
        return 1;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo != nullptr && pInfo->documentKind == kDocKindMacro && pInfo->macroRecord != nullptr)
        return SvAsk(kFilMsgMacroCloseAnyway, {}, kSvStyleOkCancel) != IDCANCEL ? 1 : 0;
    return 0;
}

int FilAskSaveFormat(WORD wFormat, WORD wDefault)
{
    char szName[kSvPathMax] = {};
    (void)WcvtQueryTypeName(wFormat, szName, sizeof szName);
    char szSuggested[kSvPathMax] = {};
    (void)FilSuggestFileName(szSuggested, sizeof szSuggested, 1);
    const std::string strText = SvFormat(kFilStrSaveFormatText, szName);
    // The question is owned by the active window (the main frame), over the document it asks for.
    const HWND hActive = ::GetActiveWindow();
    CSaveFormatDialog dlg(strText.c_str(), szSuggested, wFormat, wDefault,
                          hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    const int nAnswer = int(dlg.DoModal());
    // The owner is active again for what follows (the save dialog of the third choice).
    if (hActive != nullptr && ::IsWindow(hActive))
        (void)::SetActiveWindow(hActive);
    return nAnswer;
}

int FilOdmaSaveAs(char* pszName, UINT cbName)
{
    // No document-management integration answers here: the normal save goes on.
    if (pszName != nullptr && cbName != 0)
        pszName[0] = '\0';
    return 0;
}

int FilMakeDescriptiveName(char* pszBuffer, UINT cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer == 0)
        return 0;
    pszBuffer[0] = '\0';
    std::string strName;
    if (g_eng.pText != nullptr) {
        // The first bytes of the text, the cursor back where it was.
        constexpr DWORD kSvScan = 4096;
        const DWORD dwAt = EngTextCursorOffset();
        const DWORD dwEnd = EngTextLength();
        (void)EngTextMoveForwardLong(LONG(dwEnd - dwAt));
        std::vector<BYTE> text(std::min(dwEnd, kSvScan));
        DWORD c = DWORD(text.size());
        EngTextCopyBefore(text.data(), 0, &c);
        text.resize(c);
        EngTextMoveBackLong(LONG(dwEnd - dwAt));
        strName = FilDescriptiveNameOf(text.data(), text.size(), kFilDescriptiveMax, g_eng.doc.pDocCharMap);
    }
    if (strName.empty()) {
        // The window title's first word.
        const HWND hFrame = FrmCurDocWnd();
        char szTitle[kSvPathMax] = {};
        if (hFrame != nullptr)
            (void)GetWindowTextA(hFrame, szTitle, sizeof szTitle);
        strName = szTitle;
        if (const size_t at = strName.find(' '); at != std::string::npos)
            strName.resize(at);
    }
    std::snprintf(pszBuffer, cbBuffer, "%s", strName.c_str());
    return int(std::strlen(pszBuffer));
}

std::string FilDescriptiveNameOf(const BYTE* pText, size_t cb, UINT cchMax, const CHARMAP* pMap)
{
    static constexpr char kForbidden[] = "\"*,./:<>?\\|";
    static constexpr WORD kTableCode = 0x2AD4;
    std::unique_ptr<CHARMAP, void (*)(CHARMAP*)> pDefault(nullptr, SysCharMapFree);
    if (pMap == nullptr) {
        pDefault.reset(SysCharMapNewDefault());
        pMap = pDefault.get();
    }
    std::string str;
    bool bSpace = false;       // the last thing taken was a space
    bool bTable = false;       // inside the table that opened the text
    size_t cch = 0;
    for (size_t i = 0; i < cb;) {
        const BYTE b = pText[i];
        const UINT cbCode = b <= kCodeCharLast ? 1 : EngRawCodeSize(pText + i, cb - i);
        if (cbCode == 0)
            break;
        // Codes a reader steps over (brackets and marks of kept edits, empty codes) are not
        // part of the words.
        if (b > kCodeCharLast && EngIsSkipCodeBase(EngCodeWordAt(pText + i, cb - i)) != 0) {
            i += cbCode;
            continue;
        }
        // The character a code stands for: a mapped code, or a 16-bit character; 0 for none.
        WCHAR16 wch = 0;
        if (b <= kCodeCharLast)
            wch = pMap != nullptr ? pMap->awForward[b] : WCHAR16(b);
        else if (b == kCodeExtChar && cbCode >= 3)
            wch = WCHAR16(pText[i + 1] | (pText[i + 2] << 8));
        bool bIsSpace = b == kCodeSoftSpace || b == kCodeHardSpace || (wch == ' ' && b <= kCodeCharLast);
        std::string strChar;
        if (wch > ' ' && !bIsSpace) {
            const WCHAR16 wz[2] = {wch, 0};
            char sz[8] = {};
            Q6wzToazN(sz, wz, sizeof sz);
            if (sz[0] == '\0' || std::strpbrk(sz, kForbidden) != nullptr)
                break;
            strChar = sz;
        } else if (!bIsSpace) {
            // A table at the top gives its cells' text, a code of the table acting as a space.
            const WORD wCode = EngCodeWordAt(pText + i, cb - i);
            if (wCode == kTableCode && str.empty())
                bTable = true;
            // Codes that carry no words (settings such as the margins a text starts with, an
            // attribute switched on and off) are no characters: the words go on after them.
            const bool bSetting = b >= kCodeVarFirst && b <= kCodeVarLast && EngIsNotStateCode(wCode) == 0;
            if (!bTable && (b == kCodeAttrOn || b == kCodeAttrOff || bSetting)) {
                i += cbCode;
                continue;
            }
            if (!bTable || b < kCodeVarFirst)
                break;
            bIsSpace = !str.empty();
        }
        if (bIsSpace) {
            if (str.empty()) {
                i += cbCode;
                continue;      // spaces before the text are not taken
            }
            if (bSpace)
                break;         // a second space ends the name
            if (cch >= cchMax)
                break;
            str += ' ';
            ++cch;
            bSpace = true;
            i += cbCode;
            continue;
        }
        if (cch >= cchMax) {
            // At the limit the name is cut back to its last space.
            if (const size_t at = str.rfind(' '); at != std::string::npos)
                str.resize(at);
            break;
        }
        str += strChar;
        ++cch;
        bSpace = false;
        i += cbCode;
    }
    while (!str.empty() && str.back() == ' ')
        str.pop_back();
    return str;
}

void FilAddSummaryOnSave(LPCSTR pszPath)
{
    if (!SvDescriptiveName().empty())
        return;
    // A field set with its value alone takes the field's standard type.
    const auto addField = [](WORD wField, const std::u16string& strValue) {
        CQMToken field(wField);
        if (field.SetParamCount(1) != 0 && field.SetParamString(0, reinterpret_cast<LPCWSTR16>(strValue.c_str())) != 0)
            (void)FilSumSetField(&field);
    };
    TOKENPARAM* pCount = FilSumFieldCount();
    const LONG cRecords = pCount != nullptr ? pCount[0].GetValue() : 0;
    EngParamArrayFree(pCount);
    if (cRecords == 0) {
        const int cDefaults = FilSumLoadDefaultList();
        for (int i = 0; i < cDefaults; ++i)
            addField(FilSumDefaultAt(i), u"");
    }
    const std::string strFile = PathFileName(pszPath != nullptr ? pszPath : "");
    std::vector<WCHAR16> wz(strFile.size() + 1, 0);
    Q6azTowzN(wz.data(), strFile.c_str(), UINT(wz.size()));
    std::u16string strValue;
    for (size_t i = 0; wz[i] != 0; ++i)
        strValue += char16_t(wz[i]);
    addField(kFilSumDescriptiveName, strValue);
}

int FilEmbeddedPartState(HWND hFrame)
{
    switch (ObjEmbeddedPartKind(hFrame)) {
    case kObjPartForContainer:
        return kFilPartForContainer;
    case kObjPartOther:
        return kFilPartOther;
    default:
        return kFilPartNone;
    }
}

void FilUpdateEmbeddedPart(HWND hFrame, BOOL fStopTimer, UINT uTimer)
{
    if (ObjEmbeddedPartKind(hFrame) == kObjPartNone)
        return;
    ObjUpdateEmbeddedPart(hFrame, fStopTimer, uTimer);
}
