// docfiles.cpp: the document-file library: making files with their headers and passwords,
// finishing and committing them, rewriting a file's prefix, exporting, and the small services
// of the same module.
#include "files/docfiles.h"

#include "engine/docslots.h"

#include "files/cipher.h"

#include "codes/rvcdesc.h"
#include "commands/cmdframe.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/embedfonts.h"
#include "docwnd/winroutines.h"
#include "engine/docpassword.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/filecache.h"
#include "files/labelsfile.h"
#include "files/samename.h"
#include "files/namesetter.h"
#include "files/odmapath.h"
#include "format/codequeryseams.h"
#include "engine/notices.h"
#include "merge/datasourceseams.h"
#include "merge/docwrite.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "sgml/seams.h"
#include "tools/writetargetseams.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The documents' own extension, which an output name is tried with.
constexpr char kNativeExtension[] = ".qmd";
constexpr WORD kFilNoticeWrongPassword = 8;
constexpr int kMsgReplaceOrRename = 3875;
constexpr int kMsgConfirmCode = 3839;
constexpr UINT kConfirmCodeStyle = 0x2124;   // yes/no, question, second button default, task-modal
constexpr int kMsgConversionError = 2805;
constexpr int kErrClassFile = 4;
constexpr DWORD kErrStyleFile = 64;
constexpr int kConvertErrorTextBytes = 80;
// The source format code that an export hands the conversion service for a native document.
constexpr int kExportSourceFormat = 551;
constexpr DWORD kExportOptions = 64;
constexpr DWORD kCopyBlock = 1024;
// Valid store numbers run from 0 to 16. Every index into s_abStoresModified is tested against this
// bound first.
constexpr int kTemplateStores = 17;
// Answers of the write-target check that the output file reads.
constexpr int kTargetRefused = 0;
// Go and its other form are handled alike in FilCreateOutputFile, and so are the two refusals. A
// new answer has to be added to the switch there, or it takes the default branch.
constexpr int kTargetGo = 1;
constexpr int kTargetRenamed = 2;
constexpr int kTargetGoOther = 6;
constexpr int kTargetRefusedOther = 7;
constexpr int kTargetCancelled = -1;

// The application's services, each with what the library does without it.
WFILE* OpenByName(const char* pszPath, DWORD dwMode, WORD* pwKind)
{
    // With the hook installed it does the whole opening and is the one that fills *pwKind. Without
    // it the kind is copied from the opened file, and is 0 when the opening failed.
    if (g_filAppHooks.pfnOpenNamespacePath != nullptr)
        return g_filAppHooks.pfnOpenNamespacePath(pszPath, dwMode, pwKind);
    WFILE* pFile = WioFileOpen(pszPath, dwMode);
    if (pwKind != nullptr)
        *pwKind = pFile != nullptr ? pFile->wKind : 0;
    return pFile;
}

// The name completed with the folder of the file commands' documents (kind 21); a name the
// completion cannot take stays as it is.
constexpr int kQualifyKindDocuments = 21;
// Works in place. The parameter is a reference to an array of exactly kFilPathMax bytes, so the
// completed name, built in a buffer of the same size, fits when it is copied back with its
// terminator.
void QualifyName(char (&sz)[kFilPathMax])
{
    if (g_filAppHooks.pfnQualifyWithFolder == nullptr)
        return;
    char szFull[kFilPathMax];
    if (g_filAppHooks.pfnQualifyWithFolder(sz, szFull, sizeof szFull, kQualifyKindDocuments, FALSE) != 0)
        std::memcpy(sz, szFull, std::strlen(szFull) + 1);
}

// Null when no hook is installed. WindowCipherMode then falls back to the direct mode and
// EnteredPassword to an empty password.
WFILE* WindowFile()
{
    return g_filAppHooks.pfnWindowFile != nullptr ? g_filAppHooks.pfnWindowFile() : nullptr;
}

// The name's 8-bit path into sz; false for a name without one.
bool AnsiName(const QMFNAME* pName, char (&sz)[kFilPathMax])
{
    // Emptied first, so that sz is a valid empty string even when pName is null and the conversion
    // is not reached.
    sz[0] = '\0';
    return pName != nullptr && WioQMFNameToAnsi(pName, sz, kFilPathMax) > 0;
}

// Relies on commonerr still holding the cause, so nothing that can change it may run between the
// failure and this call. A failure that left no code is reported as a general I/O error.
void QueueFileError()
{
    (void)EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kWioErrIo));
}

// Closes a new file whose making failed part way and removes it from the disk. A nameless
// temporary file goes with its close.
void DiscardNewFile(WFILE* pFile)
{
    if (pFile == nullptr)
        return;
    // The close and the removal below can overwrite commonerr. It is saved here and put back at
    // the end, so that the caller sees why the making failed and not how the cleanup went.
    const int nError = commonerr;
    // The name is copied while the file is still open, because the removal needs it after the
    // close.
    QMFNAME* pName = pFile->bDeleteOnClose ? nullptr : wdupQMFNAME(wfilename(pFile));
    wclose(pFile);
    if (pName != nullptr) {
        (void)wdelete(pName);
        wfreeQMFNAME(pName);
    }
    commonerr = nError;
}

// Sets the password on a new file when one is given; a password that cannot be set discards
// the file, since what the caller writes into it would not be protected.
WFILE* WithPassword(WFILE* pFile, const BYTE* pPassword, UINT cbPassword, WORD wKind, WORD wMode)
{
    // A null file passes straight through with commonerr untouched, so callers can wrap a creation
    // without testing it first. A password length of 0 means no protection.
    if (pFile == nullptr || cbPassword == 0)
        return pFile;
    if (EngSetFilePassword(pFile, pPassword, cbPassword, wKind, 0, 0, 0, wMode) != 0) {
        DiscardNewFile(pFile);
        // Set after the discard, since DiscardNewFile restores the code that stood before it.
        commonerr = kWioErrNoMemory;
        return nullptr;
    }
    return pFile;
}

// The cipher mode of the file the current document's window keeps; 512 when it keeps none.
WORD WindowCipherMode()
{
    // A kept file that reports mode 0 counts the same as no kept file, so the answer is never 0.
    WFILE* pKept = WindowFile();
    const WORD wMode = pKept != nullptr ? EngGetFileCipherMode(pKept) : 0;
    return wMode != 0 ? wMode : kFilCipherModeDirect;
}

bool HasNativeExtension(const char* pszName)
{
    // The dot is put back before the comparison because kNativeExtension carries one. Case is
    // ignored, so "REPORT.QMD" counts as native.
    const std::string strExt = PathExtension(pszName);
    return strcasecmp(("." + strExt).c_str(), kNativeExtension) == 0 && !strExt.empty();
}

// Copies the rest of pFrom (from its position) to pTo in 1,024-byte blocks. 0, or the file
// layer's code of the first short read or write.
int CopyRest(WFILE* pFrom, WFILE* pTo)
{
    BYTE ab[kCopyBlock];
    const LONG lSize = wfsize(pFrom);
    if (lSize < 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    // Only what lies after the current position is copied, so the caller seeks first. With 2,500
    // bytes left the loop moves 1,024, 1,024 and then 452 bytes. At the end of the file it does
    // nothing and the answer is 0.
    LONG lLeft = lSize - wtell(pFrom);
    while (lLeft > 0) {
        const DWORD cb = DWORD(std::min<LONG>(lLeft, LONG(kCopyBlock)));
        if (wread(pFrom, ab, cb) != LONG(cb))
            return commonerr != 0 ? commonerr : kWioErrIo;
        if (wwrite(pTo, ab, cb) != LONG(cb))
            return commonerr != 0 ? commonerr : kWioErrIo;
        lLeft -= LONG(cb);
    }
    return 0;
}

// One byte for each template store: set by FilReplaceFilePrefix, read by FilTemplateStoreModified
// and zeroed for all stores by FilTemplateStoresClear.
BYTE s_abStoresModified[kTemplateStores];
// The names kept by the last successful checks A and B. They are owned here, and CheckNamePacket
// frees the old one when it stores a new one.
QMFNAME* s_pCheckedNameA = nullptr;
QMFNAME* s_pCheckedNameB = nullptr;

// Loads the name of packet dwId of the current document into *ppKept (a copy of the file
// layer's in place of the previous one). 1 when no name can be loaded.
int CheckNamePacket(DWORD dwId, QMFNAME** ppKept)
{
    FILNAMEHOLDER holder;
    FilNameConstruct(&holder);
    char szName[kFilPathMax];
    // The conversion to 8 bits serves only as a test: szName is not used afterwards, but a name
    // without an 8-bit path counts as not loaded.
    const BOOL fLoaded = FilNameLoadFromPacket(&holder, g_eng.pfx.pArea, dwId) &&
                         WioQMFNameToAnsi(holder.pName, szName, sizeof szName) > 0;
    // Copied before the holder is destroyed, because the copy has to outlive it.
    QMFNAME* pCopy = fLoaded ? wdupQMFNAME(holder.pName) : nullptr;
    FilNameDestroy(&holder);
    // On failure the previously kept name stays in place. It is freed only once its replacement
    // exists.
    if (pCopy == nullptr)
        return 1;
    wfreeQMFNAME(*ppKept);
    *ppKept = pCopy;
    return 0;
}

}  // namespace

FILAPPHOOKS g_filAppHooks{};

WORD FilGetSaveFormatSetting()
{
    // The save-format dialog's index order: compound, native, and the three older formats.
    static const WORD kCodes[] = {6, kFilFormatNative, 3, 67, 69};
    // Without the hook index 1 is used, which is the native format. An index past the table also
    // gives native; index 3, for example, gives 67.
    const WORD wIndex = g_filAppHooks.pfnSaveFormatIndex != nullptr ? g_filAppHooks.pfnSaveFormatIndex() : 1;
    return wIndex < std::size(kCodes) ? kCodes[wIndex] : kFilFormatNative;
}

// ---- Making files ----

WFILE* FilCreateDocumentFile(const QMFNAME* pName, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor)
{
    char szName[kFilPathMax];
    // A name that is null, has no 8-bit path or is no document-management path goes to
    // createQMCFile unchanged. Only a document-management path is first turned into a local one.
    if (!AnsiName(pName, szName) || !FmtIsOdmaPath(szName))
        return createQMCFile(pName, bProduct, bKind, bMajor, bMinor);
    char szLocal[kFilPathMax];
    (void)FilResolveDocumentPath(szName, szLocal, kFilPathMax, nullptr, nullptr);
    QMFNAME* pLocal = WioQMFNameAlloc(kQmfnAnsi, szLocal);
    if (pLocal == nullptr)
        return nullptr;
    WFILE* pFile = createQMCFile(pLocal, bProduct, bKind, bMajor, bMinor);
    wfreeQMFNAME(pLocal);
    (void)DspCallbackTrue();   // the document-management completion: nothing to complete here
    return pFile;
}

// Queues a notice on failure, so its caller need not. The protected variants below return null and
// leave the cause in commonerr.
WFILE* FilCreateNamedDocFile(const FILNAMEHOLDER* pName)
{
    WFILE* pFile = pName != nullptr ? FilCreateDocumentFile(pName->pName, kFilProduct, kFilKindDocument,
                                                            kFilMajorDocument, kFilMinorDocument)
                                    : nullptr;
    if (pFile == nullptr)
        QueueFileError();
    return pFile;
}

WFILE* FilCreateDocFileProtected(const QMFNAME* pName, const BYTE* pPassword, UINT cbPassword, WORD wKind, WORD wMode)
{
    WFILE* pFile = FilCreateDocumentFile(pName, kFilProduct, kFilKindDocument, kFilMajorDocument, kFilMinorDocument);
    return WithPassword(pFile, pPassword, cbPassword, wKind, wMode);
}

// Differs from FilCreateDocFileProtected only in the minor version byte written to the header.
WFILE* FilCreateDocFileProtectedV0(const QMFNAME* pName, const BYTE* pPassword, UINT cbPassword, WORD wKind, WORD wMode)
{
    WFILE* pFile = FilCreateDocumentFile(pName, kFilProduct, kFilKindDocument, kFilMajorDocument, kFilMinorScratch);
    return WithPassword(pFile, pPassword, cbPassword, wKind, wMode);
}

WFILE* FilCreateScratchDocFile(const BYTE* pPassword, UINT cbPassword, WORD wKind, WORD wMode)
{
    WFILE* pFile = createQMCFile(nullptr, kFilProduct, kFilKindDocument, kFilMajorDocument, kFilMinorScratch);
    return WithPassword(pFile, pPassword, cbPassword, wKind, wMode);
}

WFILE* FilCreateTempDocFile(const BYTE* pPassword, UINT cbPassword, WORD wKind)
{
    WFILE* pFile = wtopen(kFilModeTempRW);
    if (pFile == nullptr)
        return nullptr;
    // wtopen gives a file without a header, so it is added here. A file that cannot take one is
    // discarded, not handed out half made.
    if (addQMCHeader(pFile, kFilProduct, kFilKindDocument, kFilMajorDocument, kFilMinorDocument) != 0) {
        DiscardNewFile(pFile);
        return nullptr;
    }
    if (cbPassword == 0)
        return pFile;
    // The caller gives no cipher mode: the temporary file takes that of the file the window keeps,
    // so both are enciphered alike. Without a password this point is not reached and the password
    // flag stays as it was.
    pFile = WithPassword(pFile, pPassword, cbPassword, wKind, WindowCipherMode());
    if (pFile != nullptr)
        (void)WioFlagValueSet(kFilPasswordFlag, pPassword, 0);
    return pFile;
}

WFILE* FilCreateTempCopyFile(WFILE* pOpen)
{
    char szOpen[kFilPathMax];
    if (!AnsiName(wfilename(pOpen), szOpen))
        return nullptr;
    char szTemp[kFilPathMax];
    // The temporary file is made in the folder of the open file. A rename cannot cross file
    // systems, so this lets FilCommitTempFile move it over a target in that folder.
    if (WioTempFileName(PathParent(szOpen).c_str(), "qm", szTemp, kFilPathMax) == 0)
        return nullptr;
    WFILE* pFile = WioFileOpen(szTemp, kFilModeTempCopy);
    // Making the temporary name can already have put a file on the disk, so the name is removed
    // when the opening fails.
    if (pFile == nullptr) {
        (void)WioFileDelete(szTemp);
        return nullptr;
    }
    if (addQMCHeader(pFile, kFilProduct, kFilKindDocument, kFilMajorDocument, kFilMinorDocument) != 0) {
        DiscardNewFile(pFile);
        return nullptr;
    }
    // The copy takes over the password block, protection flags and cipher mode of the open file,
    // so its contents are protected just as the source is. An unprotected source gives an
    // unprotected copy.
    if (pOpen->cbPassword == 0)
        return pFile;
    return WithPassword(pFile, EngGetDocPasswordBlock(pOpen), pOpen->cbPassword, pOpen->wProtectFlags,
                        EngGetFileCipherMode(pOpen));
}

WFILE* FilCreatePrefixFile(const QMFNAME* pName, PFXAREA* pArea, WFILE* pOld)
{
    // Closed before the creation, so that the old file is not still open if pName names the same
    // one.
    FilCloseFileIfOpen(pOld);
    WFILE* pFile = FilCreateDocumentFile(pName, kFilProduct, kFilKindPrefixOnly, 0, 0);
    if (pFile == nullptr)
        return nullptr;
    // The prefix goes first, because the size recorded in the header is measured after it has been
    // written. If either step fails the file is discarded.
    if (savePrefix(pArea, pFile) != 0 || updateFileHeader(pFile, wfsize(pFile)) != 0) {
        DiscardNewFile(pFile);
        return nullptr;
    }
    return pFile;
}

WFILE* FilCreateWorkFile(FILNAMEHOLDER* pName, BOOL fTemporary)
{
    if (pName == nullptr) {
        commonerr = kWioErrBadArg;
        QueueFileError();
        return nullptr;
    }
    // The generated name is stored in the caller's holder, replacing what was there, so the caller
    // can find the work file later. Without fTemporary the holder's own name is used.
    if (fTemporary) {
        char szFolder[kFilPathMax];
        char szTemp[kFilPathMax];
        if (WioGetTempFilesPath(szFolder, kFilPathMax) == 0 || WioTempFileName(szFolder, "qm", szTemp, kFilPathMax) == 0) {
            QueueFileError();
            return nullptr;
        }
        (void)FilNameSetCopy(pName, kQmfnAnsi, szTemp);
    }
    WFILE* pFile = FilCreateDocumentFile(pName->pName, kFilProduct, kFilKindWork, kFilMajorDocument, kFilMinorScratch);
    if (pFile == nullptr)
        QueueFileError();
    return pFile;
}

// The name goes through the document-management resolution, then is opened for its kind: a
// document file of this program is the answer. Anything else is closed; without replace that
// is notice 3, with replace the file is removed and a new document file made in its place. A
// missing file without replace answers null.
WFILE* FilOpenOrReplaceDocFile(const QMFNAME* pName, BOOL fReplace)
{
    char szName[kFilPathMax];
    if (!AnsiName(pName, szName))
        return nullptr;
    QualifyName(szName);
    char szLocal[kFilPathMax];
    (void)FilResolveDocumentPath(szName, szLocal, kFilPathMax, nullptr, nullptr);
    const DWORD dwMode = (fReplace ? kFilModeReplace : kFilModeRead) | kWioDocKind;
    // Twice at most: a file removed on the first round is missing on the second.
    for (int nRound = 0; nRound < 2; ++nRound) {
        WORD wKind = 0;
        WFILE* pFile = OpenByName(szLocal, dwMode, &wKind);
        // With replace, a file that does not open is made new. When an existing file was found in
        // the first round, this is reached in the second, after its removal.
        if (pFile == nullptr) {
            if (!fReplace)
                return nullptr;
            QMFNAME* pNew = WioQMFNameAlloc(kQmfnAnsi, szLocal);
            WFILE* pMade = pNew != nullptr ? createQMCFile(pNew, kFilProduct, kFilKindDocument, kFilMajorDocument,
                                                           kFilMinorDocument)
                                           : nullptr;
            wfreeQMFNAME(pNew);
            return pMade;
        }
        // With replace even a document file of this program is not returned: it goes on to be
        // closed and removed, so the answer is a newly made file.
        if (!fReplace && wKind == kWioKindDocument)
            return pFile;
        wclose(pFile);
        // Without replace the removal is not tried, since the test stops at its first half. The
        // same notice covers a file of the wrong kind and one that cannot be removed.
        if (!fReplace || WioFileDelete(szLocal) != 0) {
            (void)EngQueueNoticeCode(kFilNoticeCannotConvert);
            return nullptr;
        }
    }
    // Reached only when the name opened again after the first removal. That second file has been
    // removed as well, and no notice is queued.
    return nullptr;
}

WFILE* FilReplaceDocFile(const QMFNAME* pName)
{
    return FilOpenOrReplaceDocFile(pName, TRUE);
}

// Settles the name with the write-target check, possibly trying it again with the native
// extension, then makes the file and sets the password. *pnState tells the outcome of the name
// only: it can say made or renamed while the file returned is null because the creation failed.
WFILE* FilCreateOutputFile(FILNAMEHOLDER* pName, FILNAMEHOLDER* pNewName, int* pnState, DWORD dwFlags,
                           const BYTE* pPassword, UINT cbPassword, WORD wKind)
{
    int nStateLocal = 0;
    // Bound to a local when the caller passes null, so the branches below can set the state
    // without testing the pointer.
    int& nState = pnState != nullptr ? *pnState : nStateLocal;
    char szName[kFilPathMax];
    if (pName == nullptr || !AnsiName(pName->pName, szName)) {
        nState = kFilOutputRefused;
        return nullptr;
    }
    CmdQualifyPath(szName, sizeof szName, 0);
    const bool fDirect = (dwFlags & kFilOutputDirect) != 0;
    // True only when the hook exists and answers no. Without the hook the default extension is in
    // use.
    const bool fNoExtension =
        g_filAppHooks.pfnUseDefaultExtension != nullptr && !g_filAppHooks.pfnUseDefaultExtension();
    int nAnswer = FndCheckWriteTarget(szName, pNewName, fDirect ? 1 : 0, fNoExtension ? 1 : 0);
    // A refusal has three ways on. Without default extensions it is final. A name lacking the
    // native extension is tried again with it: "report" becomes "report.qmd". A name that already
    // has it goes to the replace-or-rename question, whose answer takes the same switch.
    if (nAnswer == kTargetRefused) {
        if (fNoExtension) {
            nState = kFilOutputRefused;
            return nullptr;
        }
        if (!HasNativeExtension(szName)) {
            // Tried again with the documents' extension; an accepted extended name is the new name.
            const std::string strExtended = std::string(szName) + kNativeExtension;
            if (strExtended.size() < sizeof szName)
                std::memcpy(szName, strExtended.c_str(), strExtended.size() + 1);
            // The last argument is now 1, since the extension has already been added and must not
            // be tried again.
            nAnswer = FndCheckWriteTarget(szName, pNewName, fDirect ? 1 : 0, 1);
            if (nAnswer == kTargetGo || nAnswer == kTargetGoOther) {
                if (pNewName != nullptr)
                    (void)FilNameSetCopy(pNewName, kQmfnAnsi, szName);
                // Treated as a rename because the file's name is no longer the one the caller
                // gave. The switch then takes the name from pNewName.
                nAnswer = kTargetRenamed;
            }
        } else {
            nAnswer = FndAskReplaceOrRename(pNewName, szName, kMsgReplaceOrRename);
        }
    }
    const FILNAMEHOLDER* pUse = pName;
    switch (nAnswer) {
    case kTargetRefused:
    case kTargetRefusedOther:
        nState = kFilOutputRefused;
        return nullptr;
    case kTargetCancelled:
        nState = kFilOutputCancelled;
        return nullptr;
    case kTargetGo:
    case kTargetGoOther:
        nState = kFilOutputMade;
        (void)FilNameSetCopy(pName, kQmfnAnsi, szName);
        break;
    case kTargetRenamed:
        nState = kFilOutputRenamed;
        // A rename without the direct flag makes no file: the caller gets null with the renamed
        // state, and the new name in pNewName if it passed one.
        if (!fDirect || pNewName == nullptr)
            return nullptr;
        pUse = pNewName;
        break;
    default:
        nState = kFilOutputMade;
        break;
    }
    WFILE* pFile = nullptr;
    WORD wMode = kFilCipherModeDirect;
    if (fDirect) {
        // The minor version byte in the header depends on the save format set by the user: one
        // value for native, another for the remaining formats.
        const BYTE bMinor = FilGetSaveFormatSetting() == kFilFormatNative ? kFilMinorDocument : kFilMinorOtherFormat;
        pFile = FilCreateDocumentFile(pUse->pName, kFilProduct, kFilKindDocument, kFilMajorDocument, bMinor);
    } else {
        int nStatus = 0;
        // Without the direct flag the file is opened through the conversion layer, and the cipher
        // mode is the default one instead of the direct mode. nStatus is only a place for the call
        // to write to.
        pFile = FilOpenWithConversion(pUse->pName, kWioRead | kWioWrite, &nStatus, 0);
        wMode = WORD(FilDefaultCipherMode());
    }
    return WithPassword(pFile, pPassword, cbPassword, wKind, wMode);
}

// ---- Writing a document ----

int FilSaveToOpenFile(DOCSTATE* hDoc, WFILE* pFile)
{
    // The write call is not given hDoc, so a document other than the current one is refused here;
    // otherwise the current one would be written in its place.
    if (hDoc == nullptr || hDoc != g_eng.hDocCurrent || pFile == nullptr)
        return kWioErrBadArg;
    return EngWriteDocument(0, pFile, FALSE, FALSE);
}

// ---- Finishing and closing ----

int FilCloseUpdatedFile(WFILE* pFile)
{
    if (pFile == nullptr)
        return kWioErrBadArg;
    const LONG lSize = wfsize(pFile);
    int nError = 0;
    // The size is measured when writing is over, so this call must come after the last write. A
    // failed update does not skip the close below.
    if (lSize < 0 || updateFileHeader(pFile, lSize) != 0) {
        nError = commonerr != 0 ? commonerr : kWioErrIo;
        QueueFileError();
    }
    // The first error wins: a failing close sets the result only when the header update succeeded.
    if (wclose(pFile) != 0 && nError == 0)
        nError = commonerr;
    return nError;
}

int FilCloseFile(WFILE* pFile)
{
    // A null file gives -1 here, while FilCloseUpdatedFile answers it with kWioErrBadArg.
    return pFile != nullptr ? wclose(pFile) : -1;
}

int FilCloseFileCallback(void* /*pContext*/, WFILE* pFile, LONG /*lIgnored*/)
{
    if (pFile != nullptr)
        wclose(pFile);
    // Answers 1 even when the file was null or its close failed; the result of the close is
    // dropped.
    return 1;
}

// The target is replaced by one rename, which POSIX makes atomic: at no moment is neither file
// there. A failed move keeps the target; the temporary file goes in every failure.
int FilCommitTempFile(BOOL fSuccess, const QMFNAME* pTarget, WFILE* pTemp)
{
    char szTemp[kFilPathMax];
    // The name is read before the close, because both the move and the removal need it afterwards.
    const bool fTempNamed = AnsiName(wfilename(pTemp), szTemp);
    if (pTemp != nullptr) {
        pTemp->bDeleteOnClose = false;   // the temporary file is moved or removed here, not by its close
        if (wclose(pTemp) != 0)
            fSuccess = FALSE;            // its last writes may be missing
    }
    if (!fTempNamed)
        return 0;
    char szName[kFilPathMax];
    char szTarget[kFilPathMax];
    bool fMoved = false;
    if (fSuccess && AnsiName(pTarget, szName)) {
        (void)FilResolveDocumentPath(szName, szTarget, kFilPathMax, nullptr, nullptr);
        // A read-only target is refused as its removal would be.
        struct stat st {};
        // A rename needs write permission on the folder, not on the file it replaces, so without
        // this test a read-only target would be overwritten. A target that does not exist fails
        // the stat and is not refused.
        const bool fReadOnly = stat(szTarget, &st) == 0 && (st.st_mode & S_IWUSR) == 0;
        if (fReadOnly)
            commonerr = kWioErrAccess;
        fMoved = !fReadOnly && WioFileRename(szTemp, szTarget) == 0;
    }
    if (!fMoved) {
        // Keeps the cause of the failed move, which the removal of the temporary file could
        // overwrite.
        const int nError = commonerr;
        (void)WioFileDelete(szTemp);
        commonerr = nError;
        return 0;
    }
    return 1;
}

namespace {

// The password to read and write a protected file with: the one the document holds for it.
struct FILEPASSWORD {
    // Points into what the kept file holds, so it is not freed here. A cb of 0 means that there is
    // no password.
    const BYTE* pBlock = nullptr;
    UINT cb = 0;
    WORD wKind = 0;
};

FILEPASSWORD EnteredPassword()
{
    FILEPASSWORD pw;
    WFILE* pKept = WindowFile();
    if (pKept != nullptr && pKept->cbPassword != 0) {
        pw.pBlock = EngGetDocPasswordBlock(pKept);
        pw.cb = pKept->cbPassword;
        pw.wKind = pKept->wProtectFlags;
    }
    return pw;
}

// Writes the prefix and then the old file's text into pNew. 0, or the file layer's code.
int WritePrefixAndText(WFILE* pOld, WFILE* pNew, PFXAREA* pArea)
{
    BYTE abOffset[4];
    if (wseek(pOld, kQmcOffDocArea, 0) < 0 || wread(pOld, abOffset, sizeof abOffset) != LONG(sizeof abOffset))
        return commonerr != 0 ? commonerr : kWioErrDamaged;
    const DWORD dwText = WdsGetU32(abOffset);
    const LONG lSize = wfsize(pOld);
    // The text offset comes from the old file and is checked before use: it may not lie inside the
    // header or past the end. An offset equal to the size is valid and means that the file has no
    // text.
    if (lSize < 0 || dwText < DWORD(kQmcHeaderSize) || dwText > DWORD(lSize))
        return kWioErrDamaged;
    // The text is copied to wherever the prefix ends in the new file, so the prefix has to be
    // written first.
    if (savePrefix(pArea, pNew) != 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    if (wseek(pOld, LONG(dwText), 0) < 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    const int nCopy = CopyRest(pOld, pNew);
    if (nCopy != 0)
        return nCopy;
    // Measured after the copy, so that the header records the prefix and the text together.
    return updateFileHeader(pNew, wfsize(pNew)) == 0 ? 0 : (commonerr != 0 ? commonerr : kWioErrIo);
}

// The new prefix with the file's text, written beside the file and moved over it once whole.
void ReplacePrefixOfFile(PFXAREA* pArea, const char* pszPath)
{
    WORD wKind = 0;
    WFILE* pOld = OpenByName(pszPath, kFilModeRead, &wKind);
    if (pOld == nullptr) {
        // No file yet: one with a fresh header and no text takes the prefix.
        pOld = WioFileOpen(pszPath, kFilModeCreate);
        if (pOld == nullptr)
            return;
        const bool fHeader = addQMCHeader(pOld, kFilProduct, kFilKindDocument, kFilMajorDocument, kFilMinorDocument) == 0;
        // The text offset and the file size are both set to the header size. WritePrefixAndText
        // then sees an offset equal to the size, accepts it and copies no text.
        if (!fHeader || WioSetDocAreaOffset(pOld, kQmcHeaderSize) != 0 || updateFileHeader(pOld, kQmcHeaderSize) != 0) {
            wclose(pOld);
            return;
        }
    }
    // A protected file is read and written with its own password and mode, never another's.
    WORD wProtected = 0;
    BYTE abWord[2];
    if (wseek(pOld, kQmcOffProtection, 0) >= 0 && wread(pOld, abWord, 2) == 2)
        wProtected = WdsGetU16(abWord);
    const FILEPASSWORD pw = EnteredPassword();
    WORD wMode = 0;
    if (wProtected != 0) {
        WORD wFlags = 0;
        WORD wStatus = 0;
        // Without a password held for the window's file, or with one that does not fit, the file
        // is left unchanged and the user gets the notice. The cipher mode is read only after the
        // password was accepted.
        if (pw.cb == 0 || EngOpenFilePassword(pOld, pw.pBlock, pw.cb, &wFlags, &wStatus) != 0) {
            wclose(pOld);
            (void)EngQueueNoticeCode(kFilNoticeWrongPassword);
            return;
        }
        wMode = EngGetFileCipherMode(pOld);
    }
    char szBeside[kFilPathMax];
    WFILE* pNew = nullptr;
    // Made in the same folder as the target so that the final rename stays within one file system.
    if (WioTempFileName(PathParent(pszPath).c_str(), "qm", szBeside, kFilPathMax) != 0) {
        QMFNAME* pBesideName = WioQMFNameAlloc(kQmfnAnsi, szBeside);
        pNew = pBesideName != nullptr ? createQMCFile(pBesideName, kFilProduct, kFilKindDocument, kFilMajorDocument,
                                                      kFilMinorDocument)
                                      : nullptr;
        wfreeQMFNAME(pBesideName);
        if (pNew == nullptr)
            (void)WioFileDelete(szBeside);
    }
    if (pNew != nullptr && wProtected != 0)
        pNew = WithPassword(pNew, pw.pBlock, pw.cb, pw.wKind, wMode);
    // Also covers a password that could not be set: WithPassword has then discarded the new file
    // and returned null, with the cause in commonerr.
    int nError = pNew == nullptr ? (commonerr != 0 ? commonerr : kWioErrIo) : WritePrefixAndText(pOld, pNew, pArea);
    wclose(pOld);
    // The close can still report writes that were lost, so its failure also stops the rename
    // below.
    if (pNew != nullptr && wclose(pNew) != 0 && nError == 0)
        nError = commonerr != 0 ? commonerr : kWioErrIo;
    // The target is touched only here, after the new file was written and closed without error.
    // Any earlier failure leaves the old contents in place.
    if (nError == 0 && WioFileRename(szBeside, pszPath) != 0)
        nError = commonerr != 0 ? commonerr : kWioErrIo;
    if (nError != 0) {
        // With pNew null there is nothing left to remove, and szBeside may never have been filled.
        if (pNew != nullptr)
            (void)WioFileDelete(szBeside);
        // Both files are closed by now, so the exception leaks neither. Callers of
        // FilReplaceFilePrefix must expect it.
        throw CQuillmarkException(nError);
    }
}

}  // namespace

int FilPrefixStoreFor(LONG lValue)
{
    // With this state bit set only value 1 has a store, number 2. Otherwise 1 gives store 0, and 2
    // gives the window's template store for an SGML document, or store 1. Other values give -1.
    if ((g_eng.doc.dwDocState & 0x1) != 0)
        return lValue == 1 ? 2 : -1;
    if (lValue == 1)
        return 0;
    if (lValue != 2)
        return -1;
    if (SgcIsSgmlDocument() && g_filAppHooks.pfnWindowTemplateStore != nullptr) {
        const int iStore = g_filAppHooks.pfnWindowTemplateStore();
        // A negative answer means the window has no store of its own, and the general store 1 is
        // used.
        if (iStore >= 0)
            return iStore;
    }
    return 1;
}

BOOL FilTemplateStoreModified(int iStore)
{
    return iStore >= 0 && iStore < kTemplateStores && s_abStoresModified[iStore] != 0;
}

void FilTemplateStoresClear()
{
    std::fill(std::begin(s_abStoresModified), std::end(s_abStoresModified), BYTE(0));
}

void FilReplaceFilePrefix(PFXAREA* pArea, CQMToken* pToken, UINT iParam)
{
    const bool fNamed = pToken != nullptr && pToken->ParamIsFileName(iParam) && pToken->ParamPointer(iParam) != nullptr;
    if (!fNamed) {
        // A missing token or parameter counts as 0, for which FilPrefixStoreFor answers -1, so
        // nothing is marked.
        const LONG lValue = pToken != nullptr && pToken->HasParam(iParam) ? pToken->ParamValue(iParam) : 0;
        const int iStore = FilPrefixStoreFor(lValue);
        if (iStore >= 0 && iStore < kTemplateStores) {
            s_abStoresModified[iStore] = 1;
            // The store writes the change back at its flush.
            if (iStore < kEngDocSlots)
                EngDocSlotTable()[iStore].fChanged = 1;
        }
        return;
    }
    char szName[kFilPathMax];
    // The flag tells what the parameter points to: a plain 8-bit path when set, otherwise a
    // QMFNAME that has to be converted.
    if ((pToken->Param(iParam).wFlags & kTpfHeapPath) != 0) {
        const char* psz = static_cast<const char*>(pToken->ParamPointer(iParam));
        // A path that is too long is ignored and not cut, since a cut path would name a different
        // file.
        if (std::strlen(psz) >= sizeof szName)
            return;
        std::strcpy(szName, psz);
    } else if (!AnsiName(static_cast<const QMFNAME*>(pToken->ParamPointer(iParam)), szName)) {
        return;
    }
    QualifyName(szName);
    ReplacePrefixOfFile(pArea, szName);
}

// Takes over pFile, which is closed on every path. With format 0, no target name or a target that
// is the source itself, closing is all that happens.
int FilExportDocFile(WFILE* pFile, const FILNAMEHOLDER* pTarget, WORD wFormat)
{
    const QMFNAME* pTargetName = pTarget != nullptr ? pTarget->pName : nullptr;
    WFILE* pOut = nullptr;
    // The name comparison must come before the target is opened for creation, as that would
    // otherwise act on the file being read.
    if (wFormat != 0 && pTargetName != nullptr && !FilSameFileName(pTargetName, wfilename(pFile))) {
        char szTarget[kFilPathMax];
        pOut = AnsiName(pTargetName, szTarget) ? WioFileOpen(szTarget, kFilModeCreate) : nullptr;
        if (pOut == nullptr) {
            (void)EngQueueNoticeCode(WORD(WioFileError()));
        } else {
            const int nError = WcvtConvertWFP(pFile, kExportSourceFormat, pOut, wFormat, kExportOptions, nullptr);
            if (nError != 0) {
                char szText[kConvertErrorTextBytes];
                WcvtQueryErrorString(nError, szText, sizeof szText);
                if (g_filAppHooks.pfnReportError != nullptr)
                    g_filAppHooks.pfnReportError(kErrClassFile, kMsgConversionError, kErrStyleFile, szText);
                (void)EngQueueNoticeCode(kFilNoticeCannotConvert);
            }
        }
    }
    int nResult = FilCloseFile(pFile);
    if (pOut != nullptr)
        nResult = wclose(pOut);
    // This is the result of the last close. A failed conversion is made known by the hook and the
    // notice, not by this value.
    return nResult;
}

// ---- Names and paths ----

int FilGetModuleFolder(LPSTR pszBuffer, int cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    char szModule[kFilPathMax];
    const DWORD cch = GetModuleFileNameA(nullptr, szModule, kFilPathMax - 1);
    // The terminator is put in by hand, at the returned length or at the last byte of the buffer,
    // whichever comes first.
    szModule[std::min<DWORD>(cch, kFilPathMax - 1)] = '\0';
    char* pSlash = std::strrchr(szModule, '/');
    // The slash itself is kept, so callers can append a file name directly: "/opt/qm/app" gives
    // "/opt/qm/" and the answer 8.
    if (pSlash != nullptr)
        pSlash[1] = '\0';
    const size_t cb = std::strlen(szModule);
    // A folder that does not fit is not cut: the buffer is emptied and the answer is 0.
    if (cb + 1 > size_t(cbBuffer)) {
        pszBuffer[0] = '\0';
        return 0;
    }
    std::memcpy(pszBuffer, szModule, cb + 1);
    return int(cb);
}

WFILE* FilOpenKeywordFile()
{
    char szFolder[kFilPathMax];
    (void)FilGetModuleFolder(szFolder, kFilPathMax);
    const char* pszLanguage = g_filAppHooks.pfnLanguage != nullptr ? g_filAppHooks.pfnLanguage() : "EN";
    // At most two characters of the language are used, so "EN" and a longer "ENU" both lead to
    // QMEN.QRS in the program's folder.
    const std::string strPath =
        std::string(szFolder) + "QM" + std::string(pszLanguage, strnlen(pszLanguage, 2)) + ".QRS";
    WFILE* pFile = WioFileOpen(strPath.c_str(), kFilModeRead);
    if (pFile == nullptr)
        QueueFileError();
    return pFile;
}

int FilResolveDocumentPath(LPCSTR pszName, LPSTR pszLocal, int cbLocal, int* /*pnState*/, void** ppHandle)
{
    if (ppHandle != nullptr)
        *ppHandle = nullptr;
    if (pszLocal != nullptr && cbLocal > 0) {
        const size_t cb = pszName != nullptr ? std::strlen(pszName) : 0;
        // A name that is too long is cut to leave room for the terminator: "abcdef" into 4 bytes
        // becomes "abc". The answer is 1 all the same, and a null name gives an empty string.
        const size_t cbCopy = std::min(cb, size_t(cbLocal - 1));
        // Callers may resolve a name in place. The copy is then skipped, and memmove allows for
        // buffers that overlap in part.
        if (cbCopy != 0 && pszLocal != pszName)
            std::memmove(pszLocal, pszName, cbCopy);
        pszLocal[cbCopy] = '\0';
    }
    return 1;
}

int FilCheckNamePacketA(DWORD dwId)
{
    // A and B keep their names apart, so a check of one leaves the name kept by the other valid.
    return CheckNamePacket(dwId, &s_pCheckedNameA);
}

int FilCheckNamePacketB(DWORD dwId)
{
    return CheckNamePacket(dwId, &s_pCheckedNameB);
}

int FilFileIsMissing(const QMFNAME* pName)
{
    // A file the open-file cache holds (and finds unchanged on disk) is there.
    WORD wKind = 0;
    // The cache is asked first. A file it returns is handed back through the cache's own close,
    // not through wclose.
    if (WFILE* pCached = FilCacheLookup(pName, &wKind); pCached != nullptr) {
        (void)FilCacheCloseFile(pCached);
        return 0;
    }
    char szName[kFilPathMax];
    // Only a definite "missing" answer gives 1. A name without an 8-bit path, or any other result
    // of the query, gives 0.
    return AnsiName(pName, szName) && WfsDoesExist(szName) == kWfsMissing ? 1 : 0;
}

const QMFNAME* FilCheckedNameA()
{
    // Still owned by this module and null before the first successful check. The next successful
    // check A frees it, so callers must not keep the pointer.
    return s_pCheckedNameA;
}

const QMFNAME* FilCheckedNameB()
{
    return s_pCheckedNameB;
}

// ---- Other services ----

int FilConfirmCodeAction(WORD /*wCode*/, DWORD dwPosition)
{
    // 0 lets the action go on and 1 stops it. With the option off the user is not asked.
    if ((g_eng.bEditOptions & kEngEditConfirmCodeDelete) == 0)
        return 0;
    const std::string strDesc = RvcDescribeTextCode(LONG(dwPosition));
    // The position is marked before the message box and restored by EngMarkReturn after it. The
    // two calls belong together, so no return may be put between them.
    const BYTE hMark = EngMarkSaveBefore();
    std::string strText = WresLoadText(kWresModuleLanguage, kMsgConfirmCode);
    // "^0" is the place for the code's description. A text without it is shown as it is.
    const size_t at = strText.find("^0");
    if (at != std::string::npos)
        strText.replace(at, 2, strDesc);
    const int nAnswer = MessageBoxA(nullptr, strText.c_str(), nullptr, kConfirmCodeStyle);
    EngMarkReturn(hMark);
    // Any answer but Yes stops the action, including a message box that could not be shown.
    return nAnswer == IDYES ? 0 : 1;
}

CHANGEREC* FilClearChangePending()
{
    // The change record is looked at only while there is a current document; otherwise the answer
    // is null and nothing is cleared.
    CHANGEREC* pRecord = g_eng.hDocCurrent != nullptr ? g_eng.doc.pChangeRec : nullptr;
    if (pRecord != nullptr)
        pRecord->adw[0] = 0;
    return pRecord;
}

int FilRotationToTenths(int nCode)
{
    // Code 1 gives 900, 2 gives 1800 and 3 gives 2700, quarter turns in tenths of a degree. Any
    // other code counts as unrotated.
    return nCode >= 1 && nCode <= 3 ? nCode * 900 : 0;
}

int FilPackFieldFlags(BYTE* pbTarget, const WORD* pwCounts, const BYTE* pbItemFlags)
{
    if (pbTarget == nullptr || pwCounts == nullptr)
        return 0;
    size_t iBit = 0;
    size_t iItem = 0;
    // The groups share one run of bits, lowest bit first, with no padding between them. With
    // counts of 3 and 7 and the rest 0, the ten items fill two bytes, and the ninth item is bit 0
    // of the second.
    for (int g = 0; g < kFilFieldGroups; ++g) {
        for (WORD k = 0; k < pwCounts[g]; ++k, ++iBit, ++iItem) {
            BYTE& b = pbTarget[iBit / 8];
            // Each byte is cleared when its first bit is reached, so the caller need not zero the
            // target. Bytes past the last item are not touched.
            if (iBit % 8 == 0)
                b = 0;
            if (pbItemFlags != nullptr && pbItemFlags[iItem] != 0)
                b = BYTE(b | (1u << (iBit % 8)));
        }
    }
    // The number of bytes used, rounded up: 10 bits give 2, and no items give 0.
    return int((iBit + 7) / 8);
}

int FilQueryCodeKind(int nKind, const WCHAR16* pwzText, void* pRecord)
{
    static const BYTE kCodes[] = {36, 83, 165, 130};
    BYTE abRequest[kFmtCodeQueryBytes] = {};
    WdsPutU16(abRequest, kFmtCodeQueryKind);
    // Kinds 1 to 4 select an entry of the table, so kind 2 asks for code 83. Any other kind sends
    // code 0.
    abRequest[kFmtCodeQueryCodeAt] = nKind >= 1 && nKind <= 4 ? kCodes[nKind - 1] : 0;
    DWORD dwOut = 0;
    // The query's answer is turned round: its 0 becomes 1 here, and anything else becomes 0.
    return FmtCodeQuery(abRequest, nullptr, pRecord, pwzText, 0xFFFF, &dwOut) == 0 ? 1 : 0;
}

QMFNAME* FilMacroNameToQMFName(LPCWSTR pwszName)
{
    if (pwszName == nullptr)
        return nullptr;
    // The name goes through 8 bits because the data source resolution works on an 8-bit buffer,
    // which it may change in place. It is widened again afterwards.
    char szName[kFilPathMax] = {};
    (void)Q6wzToazN(szName, reinterpret_cast<LPCWSTR16>(pwszName), sizeof szName);
    (void)MrgResolveDataSourceName(szName, nullptr, nullptr, nullptr);
    // Sized after the resolution, which may have changed the length, with one more unit for the
    // terminator.
    std::vector<WCHAR16> wide(std::strlen(szName) + 1, 0);
    (void)Q6azTowzN(wide.data(), szName, UINT(wide.size()));
    return MacroNameToQMFNAME(reinterpret_cast<LPCWSTR>(wide.data()));
}
