// filesave.cpp: the document save pipeline (FilSaveDocument): the target checked, the document
// read in whole, the native form written through a save of the file layer that lands whole or
// not at all, foreign forms converted from it, the original backup, the password, the objects
// that cannot be written held back, and the window's files and name brought up to date.
#include "files/filesave.h"

#include "commands/docwriter.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "files/apphooks.h"
#include "files/closeseams.h"
#include "files/docname.h"
#include "files/filecache.h"
#include "files/holder.h"
#include "files/openstate.h"
#include "files/samename.h"
#include "files/saveprep.h"
#include "files/suggestname.h"
#include "files/webpublish.h"
#include "files/weblog.h"
#include "engine/notices.h"
#include "merge/docwrite.h"
#include "objects/docobjseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"

#include <cstring>
#include <string>

FILSAVESTATE g_filSaveState{};

namespace {

constexpr UINT kFsPathBytes = 300;
constexpr BYTE kFsProduct = 1;
constexpr BYTE kFsKindDocument = 10;
constexpr BYTE kFsMajor = 2;
constexpr BYTE kFsMinorPlain = 1;
constexpr BYTE kFsMinorCompound = 2;
constexpr WORD kFsPasswordKindTyped = 2;
constexpr WORD kFsCipherCompat = 512;
constexpr WORD kFsCipherDefault = 768;          // the mode of new passwords
constexpr UINT kFsMsgPasswordLost = 2379;        // the target format keeps no password
constexpr UINT kFsCaptionPasswordLost = 4077;
constexpr UINT kFsMsgConverter = 2805;           // the converter's own text
constexpr UINT kFsMsgManagementTarget = 6912;    // a document-management target cannot be opened
constexpr UINT kFsMsgObjectsHeld = 7209;         // save without the objects that cannot be written
constexpr UINT kFsCaptionObjectsHeld = 5477;
constexpr UINT kFsStyleYesNoQuestion = 36;       // MB_YESNO | MB_ICONQUESTION
constexpr UINT kFsStyleObjectsHeld = 0x2024;     // the same, task-modal
constexpr DWORD kFsConvertOptions = 0x40;
constexpr DWORD kFsConvertFileOptions = 0x8040;
constexpr WORD kFsFirstSheetFormat = 800;        // 800 to 899: spreadsheets, kept source file
constexpr WORD kFsLastSheetFormat = 899;
constexpr int kFsReportClass = 2;

// The formats that carry a password of their own.
bool FsFormatKeepsPassword(WORD wFormat)
{
    switch (wFormat) {
    case 2: case 3: case 4: case 6: case 7: case 20: case 21:
        return true;
    default:
        return false;
    }
}

bool FsFormatTakesPassword(WORD wFormat)
{
    return wFormat == 2 || wFormat == 3 || wFormat == 20 || wFormat == 21;
}

bool FsIsManagementPath(const char* pszPath)
{
    return std::strstr(pszPath, "::ODMA") != nullptr;
}

void FsFail(WORD wError)
{
    g_filSaveState.wSaveError = wError;
    (void)EngQueueNoticeCode(wError);
}

// The file layer's error as the save error, queued with the path.
void FsFailFromFileLayer(const char* pszPath)
{
    g_filSaveState.wSaveError = WORD(WioFileError());
    (void)EngQueueNotice(g_filSaveState.wSaveError, WORD(std::strlen(pszPath)), pszPath);
}

bool FsWindow(FILSAVEWINDOW* pWin)
{
    *pWin = FILSAVEWINDOW{};
    return g_filAppHooks.pfnSaveWindowInfo != nullptr && g_filAppHooks.pfnSaveWindowInfo(pWin) != FALSE;
}

WFILE* FsWindowFile()
{
    return g_filAppHooks.pfnWindowFile != nullptr ? g_filAppHooks.pfnWindowFile() : nullptr;
}

WFILE* FsKeptFile()
{
    return g_filAppHooks.pfnWindowKeptFile != nullptr ? g_filAppHooks.pfnWindowKeptFile() : nullptr;
}

// False when no window took the file.
bool FsSetWindowFile(WFILE* pFile)
{
    return g_filAppHooks.pfnSetWindowFile != nullptr && g_filAppHooks.pfnSetWindowFile(pFile) != FALSE;
}

void FsSetKeptFile(WFILE* pFile)
{
    if (g_filAppHooks.pfnSetWindowKeptFile != nullptr)
        g_filAppHooks.pfnSetWindowKeptFile(pFile);
}

int FsAsk(UINT uText, UINT uCaption, const char* pszArg, UINT uStyle)
{
    if (g_filAppHooks.pfnAskSaveMessage == nullptr)
        return IDYES;
    return g_filAppHooks.pfnAskSaveMessage(uText, uCaption, pszArg != nullptr ? pszArg : "", uStyle);
}

void FsReport(UINT uMessage, const char* pszArg)
{
    if (g_filAppHooks.pfnReportError != nullptr)
        g_filAppHooks.pfnReportError(kFsReportClass, int(uMessage), 0, pszArg);
}

bool FsDocReadOnly()
{
    return (g_eng.doc.bDocFlags & kEngDocFlagReadOnly) != 0;
}

// The target path of parameter 0 (a name record or a text) into pszPath.
bool FsTargetPath(const CQMToken& tok, char* pszPath, UINT cb)
{
    pszPath[0] = '\0';
    if (!tok.HasParam(0))
        return false;
    if (tok.ParamIsFileName(0))
        return WioQMFNameToAnsi(static_cast<const QMFNAME*>(tok.ParamPointer(0)), pszPath, int(cb)) > 0;
    if (tok.ParamIsString(0)) {
        // A 16-bit text, as the summary's save-as passes it.
        const auto* pw = static_cast<const WCHAR*>(tok.ParamPointer(0));
        size_t cch = 0;
        while (pw != nullptr && pw[cch] != 0)
            ++cch;
        const std::string str = pw != nullptr ? PlatUtf16ToUtf8(pw, cch) : std::string();
        if (str.empty() || str.size() + 1 > cb)
            return false;
        std::memcpy(pszPath, str.c_str(), str.size() + 1);
        return true;
    }
    if (tok.IsParamTypeN(0)) {
        const auto* psz = static_cast<const char*>(tok.ParamPointer(0));
        if (psz == nullptr || std::strlen(psz) + 1 > cb)
            return false;
        std::memcpy(pszPath, psz, std::strlen(psz) + 1);
        return true;
    }
    return false;
}

// The current document's name as an 8-bit path; empty without one.
std::string FsDocumentPath()
{
    std::u16string str;
    if (!FilDocumentName(true, &str))
        return {};
    return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(str.c_str()), str.size());
}

bool FsSamePath(const char* pszA, const char* pszB)
{
    const QMFNAME a{kQmfnAnsi, const_cast<char*>(pszA), nullptr};
    const QMFNAME b{kQmfnAnsi, const_cast<char*>(pszB), nullptr};
    return FilSameFileName(&a, &b) != FALSE;
}

bool FsFileExists(const char* pszPath)
{
    DWORD dwAttr = 0;
    return WioFileGetAttributes(pszPath, &dwAttr) == 0;
}

// The original backup: a copy of the file at the target, made before it is replaced.
void FsMakeOriginalBackup(const char* pszTarget)
{
    if (g_filAppHooks.pfnOriginalBackup == nullptr || g_filAppHooks.pfnOriginalBackup() == FALSE)
        return;
    if (g_filSaveState.fTimedBackup || !FilDocHasFileName() || !FsFileExists(pszTarget))
        return;
    char szBackup[kFsPathBytes];
    FilOriginalBackupName(pszTarget, szBackup, sizeof szBackup);
    if (szBackup[0] != '\0')
        (void)WioFileCopy(szBackup, pszTarget);
}

// Cuts the file at the written end and records its size in the header. True when both worked.
bool FsFinishFile(WFILE* pFile)
{
    if (WioStreamSetSize(pFile, -1, -1) != 0)
        return false;
    const LONG lEnd = WioFileTell(pFile);
    return lEnd >= 0 && updateFileHeader(pFile, lEnd) == 0;
}

// The document's password applied to a native target (new or kept), as the file's cipher mode
// asks. The typed password replaces the stored one first.
bool FsApplyPassword(WFILE* pFile, bool fForeign)
{
    FILSAVESTATE& st = g_filSaveState;
    FILOPENSTATE& doc = g_filOpenState;
    const WORD wDocMode = st.wCipherMode != 0 ? st.wCipherMode : doc.wDocPasswordKind;
    const bool fTyped = st.cbNewPassword != 0;
    if (fTyped) {
        std::memset(doc.abDocPassword, 0, sizeof doc.abDocPassword);
        std::memcpy(doc.abDocPassword, st.abNewPassword, st.cbNewPassword);
        doc.cbDocPassword = st.cbNewPassword;
        st.wPasswordKind = kFsPasswordKindTyped;
    }
    bool fOk = true;
    if (doc.cbDocPassword != 0) {
        WORD wMode = kFsCipherCompat;
        if (!fForeign) {
            if (fTyped)
                wMode = wDocMode == kFsCipherCompat ? kFsCipherCompat : kFsCipherDefault;
            else
                wMode = wDocMode == kFsCipherDefault ? kFsCipherDefault : kFsCipherCompat;
        }
        fOk = EngSetFilePassword(pFile, doc.abDocPassword, doc.cbDocPassword, kFsPasswordKindTyped, 0, 0, 0, wMode) == 0;
        if (fOk)
            doc.wDocPasswordKind = wMode;
    } else {
        WioDropProtection(pFile);              // a password no longer kept is not written again
    }
    st.wCipherMode = 0;
    return fOk;
}

// The save of one call, with what the passes share.
struct FSRUN {
    CQMToken* pToken;
    FILSAVEWINDOW win;
    bool fWindow;
    bool fFormat;              // parameter 1 gave a format
    WORD wFormat;
    char szPath[kFsPathBytes];
    WFILE* pOld;               // the window's document file (or kept source of a spreadsheet)
    WORD cNoticesAtStart;
    bool fNamed;               // the document had a name when the save started
    int nPasses;
    FILHOLDLIST* pHeld;        // the objects held back in the last pass
    bool fRestoreHeld;
    bool fHeldBack;            // the last preparation held objects back
    bool fFontsChanged;
    bool fComplete;
    bool fCloseOld;
    bool fStorageCommitted;
    WFILE* pWritten;           // the file this pass wrote
    DOCSTATE* hDocAtStart;     // the document being saved
};

bool FsIsOwnFile(const WFILE* pFile)
{
    return pFile != nullptr && (pFile == FsWindowFile() || pFile == FsKeptFile());
}

bool FsNoNoticeSince(const FSRUN& run)
{
    return g_eng.cNotices == run.cNoticesAtStart;
}

// The foreign branch: the native form written into the target, converted into a temporary file
// whose content then replaces the target's at the commit.
void FsForeignPass(FSRUN& run)
{
    FILSAVESTATE& st = g_filSaveState;
    std::string strFolder = run.szPath;
    const size_t iSlash = strFolder.rfind('/');
    strFolder = iSlash == std::string::npos ? std::string() : strFolder.substr(0, iSlash + 1);
    FsMakeOriginalBackup(run.szPath);
    const std::string strCurrent = run.fNamed && !st.fTimedBackup ? std::string(run.win.szPath) : std::string();
    WFILE* pFile = nullptr;
    if (!FsSamePath(run.szPath, strCurrent.c_str()) || run.pOld == nullptr) {
        run.fCloseOld = run.fNamed && !st.fTimedBackup;
        pFile = WioFileOpenForSave(run.szPath, kWioModeSave);
    } else {
        if (FsDocReadOnly()) {
            st.wSaveError = kFilSaveErrReadOnly;
            return;
        }
        WFILE* pKept = FsKeptFile();
        pFile = pKept != nullptr ? pKept : FsWindowFile();
        if (pKept != nullptr) {
            // The converted document's source is written; the native file it was read into goes.
            WioDropProtection(pKept);
            if (WFILE* pDocFile = FsWindowFile(); pDocFile != nullptr) {
                (void)FilCacheCloseFile(pDocFile);
                (void)FsSetWindowFile(nullptr);
            }
        }
        if (wseek(pFile, 0, 0) != 0 || WioFileBeginSave(pFile) != 0) {
            st.wSaveError = WORD(WioFileError());
            return;
        }
    }
    run.pWritten = pFile;
    if (pFile == nullptr) {
        FsFailFromFileLayer(run.szPath);
        return;
    }
    bool fOk = addQMCHeader(pFile, kFsProduct, kFsKindDocument, kFsMajor, kFsMinorPlain) == 0;
    if (!fOk)
        st.wSaveError = WORD(WioFileError());
    if (fOk && FsFormatTakesPassword(run.wFormat))
        (void)FsApplyPassword(pFile, true);
    else
        WioDropProtection(pFile);
    delete run.pHeld;
    run.pHeld = new FILHOLDLIST(10);
    run.fRestoreHeld = true;
    BOOL fHeld = FALSE;
    if (fOk && FilPrepareObjects(pFile, st.fTimedBackup, run.win.hFrame, FALSE, &fHeld, run.pHeld) != 0) {
        fOk = false;
        if (fHeld != FALSE)
            ++run.nPasses;
        else
            FsFail(kFilSaveErrWrite);
    }
    if (fOk && EngWriteDocument(0, pFile, FALSE, FALSE) != 0) {
        st.wSaveError = kFilSaveErrWrite;
        fOk = false;
    }
    if (fOk && !FsFinishFile(pFile)) {
        st.wSaveError = kFilSaveErrWrite;
        fOk = false;
    }
    bool fConverted = false;
    char szTemp[kFsPathBytes] = {};
    WFILE* pTemp = nullptr;
    if (fOk) {
        if (WioTempFileName(nullptr, "qm", szTemp, sizeof szTemp) > 0)
            pTemp = WioFileOpen(szTemp, kWioModeSaveTemp);
        if (pTemp == nullptr)
            st.wSaveError = WORD(WioFileError());
    }
    if (pTemp != nullptr) {
        int nError = 0;
        switch (run.wFormat) {
        case kFilFormatHtml: {
            char szName[kFsPathBytes];
            const char* pszArg = run.pToken->IsParamTypeN(3) ? static_cast<const char*>(run.pToken->ParamPointer(3))
                                                             : strFolder.c_str();
            std::strncpy(szName, pszArg != nullptr ? pszArg : "", sizeof szName - 1);
            szName[sizeof szName - 1] = '\0';
            const LONG lOption = run.pToken->HasParam(2) ? run.pToken->ParamValue(2) : 0;
            if (WebSaveAsHTML(pFile, pTemp, lOption, szName) == 0)
                nError = kFilSaveErrConvert;
            break;
        }
        case 230: case 231: case 233:
            // File-to-file converters: the native form is read through its record, so the
            // shadow of the save stays the only copy until the commit.
            nError = WcvtConvertWFP(pFile, kFilFormatNative, pTemp, run.wFormat, kFsConvertFileOptions, nullptr);
            break;
        default:
            nError = WcvtConvertWFP(pFile, kFilFormatNative, pTemp, run.wFormat, kFsConvertOptions, nullptr);
            break;
        }
        if (nError != 0) {
            if (run.wFormat != kFilFormatHtml) {
                char szText[256] = {};
                (void)WcvtQueryErrorString(nError, szText, sizeof szText);
                FsReport(kFsMsgConverter, szText);
            }
            FsFail(kFilSaveErrConvert);
        } else {
            fConverted = FsNoNoticeSince(run);
        }
    }
    // A converter may have made another document current: the saved window is current again.
    if (run.win.hFrame != nullptr && g_eng.hDocCurrent != run.hDocAtStart)
        (void)EngActivateDocWindow(run.win.hFrame, TRUE);
    if (fConverted) {
        if (WioStreamCommit(pFile, pTemp, 0) != 0) {
            (void)WioStreamRevert(pFile);
            FsFailFromFileLayer(run.szPath);
            g_eng.doc.bModified |= 0x01;
            fConverted = false;
        } else {
            run.fComplete = true;
        }
    } else if (run.fNamed) {
        (void)WioStreamRevert(pFile);
    }
    if (pTemp != nullptr)
        (void)wclose(pTemp);
    if (szTemp[0] != '\0')
        (void)WioFileDelete(szTemp);
    run.fHeldBack = fHeld != FALSE;
}

// The native branch: the document written into the target through a save of the file layer.
void FsNativePass(FSRUN& run)
{
    FILSAVESTATE& st = g_filSaveState;
    // No structured storage is written here: the compound format saves the ordinary native file
    // (header minor 1, objects prepared as for any file), so a default that maps to it still saves.
    const bool fCompound = false;
    if (run.fNamed)
        FsMakeOriginalBackup(run.szPath);
    const std::string strCurrent = run.fNamed && !st.fTimedBackup ? std::string(run.win.szPath) : std::string();
    WFILE* pFile = nullptr;
    WFILE* pDocFile = FsWindowFile();
    bool fNew = true;
    if (!strCurrent.empty() && pDocFile != nullptr && FsSamePath(run.szPath, strCurrent.c_str())) {
        FILOPENSTATE& doc = g_filOpenState;
        if (doc.cbDocPassword == 0 && doc.abDocPassword[0] != 0) {
            // The password was just removed: the file is written anew, without it.
            (void)FilCacheCloseFile(pDocFile);
            (void)FsSetWindowFile(nullptr);
            std::memset(doc.abDocPassword, 0, sizeof doc.abDocPassword);
        } else if (FsDocReadOnly()) {
            st.wSaveError = kFilSaveErrReadOnly;
            run.nPasses = 0;
            return;
        } else {
            WFILE* pKept = FsKeptFile();
            if (pKept != nullptr) {
                WioDropProtection(pKept);
                (void)FilCacheCloseFile(pDocFile);
                (void)FsSetWindowFile(nullptr);
            }
            pFile = pKept != nullptr ? pKept : pDocFile;
            if (wseek(pFile, 0, 0) != 0 || WioFileBeginSave(pFile) != 0) {
                st.wSaveError = WORD(WioFileError());
                run.nPasses = 0;
                return;
            }
            fNew = false;
        }
    }
    if (fNew) {
        run.fCloseOld = run.fNamed && !st.fTimedBackup;
        pFile = WioFileOpenForSave(run.szPath, fCompound ? kWioModeSaveCompound : kWioModeSave);
        if (pFile == nullptr) {
            if (FsIsManagementPath(run.szPath))
                (void)FsAsk(kFsMsgManagementTarget, kFsCaptionObjectsHeld, run.szPath, MB_OK);
            FsFailFromFileLayer(run.szPath);
            return;
        }
    }
    run.pWritten = pFile;
    const BYTE bMinor = fCompound ? kFsMinorCompound : kFsMinorPlain;
    if (addQMCHeader(pFile, kFsProduct, kFsKindDocument, kFsMajor, bMinor) != 0) {
        if (!FsIsOwnFile(pFile)) {
            FsFailFromFileLayer(run.szPath);
            (void)wclose(pFile);
            run.pWritten = nullptr;
            return;
        }
        // The document's own file refused the header: the target is opened afresh.
        if (pFile == FsKeptFile())
            FsSetKeptFile(nullptr);
        else
            (void)FsSetWindowFile(nullptr);
        (void)FilCacheCloseFile(pFile);
        pFile = WioFileOpenForSave(run.szPath, fCompound ? kWioModeSaveCompound : kWioModeSave);
        run.pWritten = pFile;
        if (pFile == nullptr) {
            FsFail(kFilSaveErrReadOnly);
            run.nPasses = 0;
            return;
        }
        if (addQMCHeader(pFile, kFsProduct, kFsKindDocument, kFsMajor, bMinor) != 0) {
            st.wSaveError = WORD(WioFileError());
            return;
        }
    }
    (void)FsApplyPassword(pFile, false);
    int nPrepared = 0;
    if (fCompound) {
        nPrepared = FilPrepareCompoundObjects(pFile, g_filOpenState.cbDocPassword, st.fTimedBackup, run.win.hFrame);
    } else {
        BOOL fHeld = FALSE;
        nPrepared = FilPrepareObjects(pFile, st.fTimedBackup, run.win.hFrame, TRUE, &fHeld, run.pHeld);
        run.fFontsChanged = true;
        run.fHeldBack = fHeld != FALSE;
    }
    if (nPrepared != 0) {
        if (run.fHeldBack)
            ++run.nPasses;
        else
            FsFail(kFilSaveErrWrite);
    } else {
        const BYTE bReadOnly = g_eng.doc.bDocFlags & kEngDocFlagReadOnly;
        bool fWritten = g_eng.pfx.pArea == nullptr || EdtWriteSaveStamp(g_eng.pfx.pArea) == 0;
        // A document with a signature state is written whole, so that it is signed again; a timed
        // backup carries no signature.
        const BOOL fSigned = g_eng.doc.pSignState != nullptr && !st.fTimedBackup ? TRUE : FALSE;
        fWritten = fWritten && EngWriteDocument(0, pFile, fCompound ? TRUE : FALSE, fSigned) == 0;
        if (!fWritten) {
            FsFail(kFilSaveErrWrite);
        } else {
            if (st.fTimedBackup)
                g_eng.doc.bDocFlags = BYTE((g_eng.doc.bDocFlags & ~kEngDocFlagReadOnly) | bReadOnly);
            if (!FsFinishFile(pFile))
                FsFail(kFilSaveErrWrite);
            else
                run.fComplete = FsNoNoticeSince(run);
        }
    }
    if (!run.fComplete && !FsIsOwnFile(pFile) && st.wSaveError != 0) {
        (void)wclose(pFile);
        run.pWritten = nullptr;
    }
}

// The end of one pass: fonts and files put back or taken over, the name taken, the question
// about held objects.
bool FsEndPass(FSRUN& run)
{
    FILSAVESTATE& st = g_filSaveState;
    if (run.fFontsChanged) {
        FilRestoreFontPackets();
        run.fFontsChanged = false;
    }
    const bool fSpecial = st.fTimedBackup || st.fSummarySave || st.bTempCopyMode != kFilTempCopyNone;
    // A copy leaves the window's files, the document's name and its timed backup as they were.
    const bool fCopy = run.pToken->m_wNumber == kFilCmdSaveCopy;
    if (run.fComplete && !fSpecial && !fCopy) {
        WFILE* pKept = FsKeptFile();
        if (run.fCloseOld && pKept != nullptr && pKept != run.pWritten)
            (void)FilCacheCloseFile(pKept);
        if (pKept != run.pWritten)
            FsSetKeptFile(nullptr);
    }
    std::memset(st.abNewPassword, 0, sizeof st.abNewPassword);
    st.cbNewPassword = 0;
    WFILE* pFile = run.pWritten;
    if (run.fComplete && pFile != nullptr) {
        if (!run.fStorageCommitted && WioStreamCommit(pFile, nullptr, 0) != 0) {
            (void)WioStreamRevert(pFile);
            FsFailFromFileLayer(run.szPath);
            g_eng.doc.bModified |= 0x01;
            if (!FsIsOwnFile(pFile))
                (void)wclose(pFile);
            run.pWritten = nullptr;
            return false;
        }
        if (g_filAppHooks.pfnCheckSavedSize != nullptr)
            g_filAppHooks.pfnCheckSavedSize(run.szPath, !run.fFormat || run.wFormat == kFilFormatNative
                                                            || run.wFormat == kFilFormatCompound);
        WFILE* pDocFile = FsWindowFile();
        if (run.fCloseOld && !fCopy && st.bTempCopyMode == kFilTempCopyNone && run.fNamed && !st.fTimedBackup
            && !st.fCompare && pDocFile != nullptr && pDocFile != pFile) {
            (void)FilCacheCloseFile(pDocFile);
            (void)FsSetWindowFile(nullptr);
        }
        if (!fCopy && !st.fTimedBackup) {
            FilDeleteTimedBackup(int(g_eng.doc.bDocNumber) + 1);
            if (!fSpecial && !st.fCompare && !FsSamePath(run.szPath, FsDocumentPath().c_str())) {
                FilHolderReplaceName(g_eng.doc.pHolder, WioQMFNameAlloc(kQmfnAnsi, run.szPath));
                if (g_filAppHooks.pfnSetWindowPath != nullptr)
                    g_filAppHooks.pfnSetWindowPath(run.szPath);
            }
        }
    } else if (pFile != nullptr && run.fNamed && !st.fTimedBackup && FsIsOwnFile(pFile)) {
        (void)WioStreamRevert(pFile);
    }
    if (run.fComplete && pFile != nullptr && !FsDocReadOnly()) {
        FILOPENSTATE& doc = g_filOpenState;
        if (doc.cbDocPassword != 0) {
            WORD wFlags = 0;
            WORD wStatus = 0;
            (void)EngOpenFilePassword(pFile, doc.abDocPassword, doc.cbDocPassword, &wFlags, &wStatus);
        }
        const bool fKeep = !st.fTimedBackup && !st.fSummarySave && !st.fCompare
                           && st.bTempCopyMode != kFilTempCopyPreview
                           && !fCopy
                           && (st.bTempCopyMode != kFilTempCopyPublish || !run.fNamed);
        if (fKeep) {
            // A converted document's source written in place is its own file from now on: the
            // window keeps it as its document file, no longer as a kept source. Left as the
            // kept source beside no document file, the next save in place would not find it and
            // would open the file again, which the kept handle holds.
            if (FsKeptFile() == pFile && FsWindowFile() == nullptr)
                FsSetKeptFile(nullptr);
            if (FsWindowFile() != pFile && FsKeptFile() != pFile && !FsSetWindowFile(pFile))
                (void)wclose(pFile);               // no window keeps it
        } else if (!FsIsOwnFile(pFile)) {
            (void)wclose(pFile);
        }
        run.pWritten = nullptr;
    } else if (run.fComplete && pFile != nullptr && !FsIsOwnFile(pFile)) {
        (void)wclose(pFile);
        run.pWritten = nullptr;
    } else if (!run.fComplete && pFile != nullptr && !FsIsOwnFile(pFile)) {
        (void)wclose(pFile);               // an uncommitted save leaves the target as it was
        run.pWritten = nullptr;
    }
    // Objects that could not be written: the user decides whether the document goes without them.
    if (run.nPasses != 0 && run.fHeldBack) {
        if (g_filAppHooks.pfnClearError != nullptr)
            g_filAppHooks.pfnClearError();
        EngDropNoticesTo(run.cNoticesAtStart);
        const bool fPlaying = g_filAppHooks.pfnMacroRunsQuietly != nullptr && g_filAppHooks.pfnMacroRunsQuietly() != FALSE;
        if (fPlaying || FsAsk(kFsMsgObjectsHeld, kFsCaptionObjectsHeld, nullptr, kFsStyleObjectsHeld) == IDYES) {
            // The next pass writes the document without them; the held ones are dropped for good.
            run.fRestoreHeld = false;
            st.wSaveError = 0;
        } else {
            // No: the save stays undone and the document keeps its objects.
            run.nPasses = 0;
            run.fRestoreHeld = true;
        }
    }
    return true;
}

}  // namespace

void FilOriginalBackupName(LPCSTR pszTarget, char* pszOut, UINT cbOut)
{
    if (cbOut == 0)
        return;
    pszOut[0] = '\0';
    if (pszTarget == nullptr)
        return;
    std::string str = pszTarget;
    const size_t iSlash = str.rfind('/');
    const size_t iDot = str.rfind('.');
    if (iDot != std::string::npos && (iSlash == std::string::npos || iDot > iSlash))
        str.erase(iDot);
    str += ".BK!";
    if (str.size() + 1 > cbOut)
        return;                                // a cut name would name another file
    std::memcpy(pszOut, str.c_str(), str.size() + 1);
}

int FilSaveDocument(CQMToken* pToken)
{
    FILSAVESTATE& st = g_filSaveState;
    st.wSaveError = 0;
    if (pToken == nullptr)
        return kFilSaveErrWrite;
    FSRUN run{};
    run.pToken = pToken;
    run.hDocAtStart = g_eng.hDocCurrent;
    // 1.
    run.fFormat = pToken->HasParam(1) != FALSE;
    run.wFormat = run.fFormat ? WORD(pToken->ParamValue(1)) : kFilFormatNative;
    if (g_filAppHooks.pfnAssistantSaveState != nullptr)
        g_filAppHooks.pfnAssistantSaveState();
    // The macro project goes into its packet before the prefix is written; a project that
    // cannot be saved leaves the packet the file brought, and the save goes on.
    if (g_filAppHooks.pfnSaveMacroProject != nullptr && g_eng.pfx.pArea != nullptr)
        (void)g_filAppHooks.pfnSaveMacroProject(g_eng.pfx.pArea);
    run.fWindow = FsWindow(&run.win);
    run.fNamed = FilDocHasFileName() != FALSE;
    // 2. A token without parameters saves under the document's name, or a suggested one.
    if (!pToken->HasParam(0)) {
        char szName[kFsPathBytes] = {};
        if (run.fNamed) {
            const std::string str = FsDocumentPath();
            if (str.size() < sizeof szName)
                std::memcpy(szName, str.c_str(), str.size() + 1);
        } else {
            const BYTE bFlags = g_eng.doc.bDocFlags;
            g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
            (void)FilSuggestFileName(szName, sizeof szName, 2);
            g_eng.doc.bDocFlags = bFlags;
        }
        const QMFNAME name{kQmfnAnsi, szName, nullptr};
        if (pToken->SetParamCount(pToken->m_cParams > 0 ? pToken->m_cParams : 1) == 0
            || pToken->SetParamFileName(0, &name) == 0) {
            st.wSaveError = kFilSaveErrWrite;
            return st.wSaveError;
        }
    }
    // 3.
    run.pOld = run.win.wFileFormat >= kFsFirstSheetFormat && run.win.wFileFormat <= kFsLastSheetFormat ? FsKeptFile()
                                                                                                     : FsWindowFile();
    // 4. A protected document saved into a format that keeps no password.
    if (run.fFormat && run.pOld != nullptr
        && (EngGetDocPasswordBlock(run.pOld) != nullptr || wPassword5(run.pOld) != 0)
        && !FsFormatKeepsPassword(run.wFormat)
        && FsAsk(kFsMsgPasswordLost, kFsCaptionPasswordLost, nullptr, kFsStyleYesNoQuestion) != IDYES) {
        FsFail(kFilSaveErrCancelled);
        return st.wSaveError;
    }
    // 5. The document is read in whole: its file may be the one written over.
    if (run.fNamed && !st.fCompare) {
        while (EngLoadNextTextBlock() == 0) {
        }
        if (g_eng.pfx.pArea != nullptr)
            (void)loadAllDemandPackets(g_eng.pfx.pArea);
    }
    // 6.
    if (!FsTargetPath(*pToken, run.szPath, sizeof run.szPath)) {
        st.wSaveError = kWioErrBadArg;
        (void)EngQueueNoticeCode(kFilSaveErrWrite);
        return st.wSaveError;
    }
    run.cNoticesAtStart = g_eng.cNotices;
    // 7.
    DWORD dwAttr = 0;
    if (WioFileGetAttributes(run.szPath, &dwAttr) == 0 && (dwAttr & kWioAttrReadOnly) != 0) {
        FsFail(kFilSaveErrReadOnly);
        return st.wSaveError;
    }
    // 8.
    if (g_filOpenState.cbDocPassword != 0 && st.cbNewPassword == 0 && st.bTempCopyMode == kFilTempCopyNone
        && !(st.fTimedBackup && FsDocReadOnly()) && run.pOld != nullptr)
        st.wCipherMode = EngGetFileCipherMode(run.pOld);
    // 9. The document object learns its new path.
    (void)ObjSetDocumentPath(run.win.hFrame, run.szPath);
    // 10. to 13. The passes: another follows when objects were held back and the user agreed.
    run.nPasses = 1;
    run.pHeld = new FILHOLDLIST(10);
    while (run.nPasses > 0) {
        --run.nPasses;
        run.fComplete = false;
        run.fCloseOld = false;
        run.fStorageCommitted = false;
        run.pWritten = nullptr;
        const bool fHeldBefore = run.fHeldBack;
        run.fHeldBack = false;
        const bool fForeign = !fHeldBefore && run.fFormat && run.wFormat != kFilFormatNative
                              && run.wFormat != kFilFormatCompound;
        if (fForeign)
            FsForeignPass(run);
        else
            FsNativePass(run);
        if (!FsEndPass(run))
            break;
    }
    // 14. The held objects come back, or go for good after a save without them.
    FilRestoreObjects(g_eng.pfx.pArea, run.pHeld, run.fRestoreHeld ? TRUE : FALSE);
    delete run.pHeld;
    if (!run.fComplete && st.wSaveError == 0)
        st.wSaveError = kFilSaveErrWrite;
    return st.wSaveError;
}

WFILE* FilSaveTemporaryCopy()
{
    const WORD cNotices = g_eng.cNotices;
    const BYTE bModified = g_eng.doc.bModified;
    WFILE* pFile = WioTempFileOpen(11);
    if (pFile == nullptr) {
        (void)WebLogWrite("FAILED: Could not create temporary document file.");
        return nullptr;
    }
    FILHOLDLIST list(10);
    BOOL fHeld = FALSE;
    bool fOk = addQMCHeader(pFile, kFsProduct, kFsKindDocument, kFsMajor, kFsMinorPlain) == 0;
    fOk = fOk && FilPrepareObjects(pFile, FALSE, nullptr, FALSE, &fHeld, &list) == 0;
    fOk = fOk && EngWriteDocument(0, pFile, FALSE, FALSE) == 0;
    fOk = fOk && WioStreamSetSize(pFile, -1, -1) == 0 && updateFileHeader(pFile, WioFileTell(pFile)) == 0;
    if (fOk)
        g_eng.doc.bModified = bModified;
    if (fOk && g_eng.cNotices == cNotices) {
        FilRestoreObjects(g_eng.pfx.pArea, &list, TRUE);
        (void)wseek(pFile, 0, 0);
        return pFile;
    }
    FilRestoreObjects(g_eng.pfx.pArea, &list, TRUE);
    (void)wclose(pFile);
    (void)WebLogWrite("FAILED: Could not save temporary document.");
    return nullptr;
}

int FilCopyStorage(WFILE* pFile, WFILE* pTemp)
{
    // Both files would need an open storage; no file has one here.
    (void)pFile;
    (void)pTemp;
    return -1;
}

int FilClearStorage(WFILE* pFile)
{
    if (pFile == nullptr)
        return kFilStgInvalidParameter;
    return 0;                                  // no storage: nothing to remove
}
