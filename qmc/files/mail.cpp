// mail.cpp: the mail command: the outside mail library loaded through the platform's loader, the
// message's text or attachment prepared from the document, and the library's answers.
#include "files/mail.h"

#include "cmdnumbers.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/settingreaders.h"
#include "core/app.h"
#include "dialogs/21/dlgseams.h"
#include "display/wndservices.h"
#include "docwnd/selection.h"
#include "engine/docpassword.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "files/openstate.h"
#include "files/suggestname.h"
#include "files/tempcopies.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "merge/docwrite.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/codepage.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

inline constexpr int kMailNotOffered = -96;
inline constexpr UINT kIdsMailFailed8 = 4028;
inline constexpr UINT kIdsMailOther = 4029;
inline constexpr UINT kIdsMailTooLong = 4030;
inline constexpr UINT kIdsMailFailed12 = 4031;
inline constexpr int kIdsMailNoFile = 4032;
inline constexpr UINT kIdsMailProtectCopy = 4033;
inline constexpr UINT kMailInfoStyle = MB_TASKMODAL | MB_ICONINFORMATION;                // 0x2040
inline constexpr UINT kMailAskStyle = MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO;          // 0x2024
inline constexpr int kMailErrClassFile = 2;
inline constexpr int kMailFatalNoMemory = 9;
inline constexpr LONG kMailQueryLimit = 64000;     // bytes of selected text the query may answer
// The body holds the longest conversion of a selection: three UTF-8 bytes for each of its
// characters, and the terminator.
inline constexpr size_t kMailBodyBytes = 3 * (kFilMailBodyMaxChars + 1) + 1;
inline constexpr int kMailSuggestUse = 3;

struct MAILSTATE {
    HMODULE hLib = nullptr;
    FILWSMIINIT pfnInit = nullptr;
    FILWSMITERMINATE pfnTerminate = nullptr;
    FILWSMISENDMAIL pfnSendMail = nullptr;
    int nMailSystem = 0;
    bool fHasBody = false;
    std::string strBody;
    std::string strFolder;         // the attachment's own folder, made for it
    std::string strPath;
    std::string strName;
};
MAILSTATE g_mail;

void MailMessage(UINT uText, UINT uStyle)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, uText, {}, uStyle);
    (void)DlgMsgBoxShow(&box);
}

// The selected text as the body: 0 with message 4030 when it is too long for it.
int MailPrepareBody()
{
    if (VwGetSelectionLength() > kFilMailBodyMaxChars) {
        MailMessage(kIdsMailTooLong, kMailInfoStyle);
        return 0;
    }
    if (VwGetSelectionLength() == 0)
        return 1;                  // an empty selection sends a message without text
    TOKENPARAM arg;
    arg.SetTypeF(kMailQueryLimit, 0);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvSelectedText, &arg, 1, &cCells);
    if (pCells == nullptr)
        return 1;
    int nResult = 1;
    auto pwz = cCells >= 2 && pCells[1].IsString() ? static_cast<LPWSTR16>(pCells[1].GetPointer()) : nullptr;
    if (pwz != nullptr && pCells[0].GetValue() != 0) {
        (void)Q6wzFix(pwz, 2);
        (void)TpiQmWordStripBuff(pwz, WORD(std::min<UINT>(wwstrlen(pwz), 0xFFFF)), kTpiStripCodes);
        // Converted with one byte of room past the body's limit: a text that reaches it does not
        // fit and is not cut; the user is told it is too long.
        std::string strBody(kMailBodyBytes + 1, '\0');
        const UINT cb = Q6wzToazN(strBody.data(), pwz, UINT(kMailBodyBytes));
        if (cb >= kMailBodyBytes) {
            MailMessage(kIdsMailTooLong, kMailInfoStyle);
            nResult = 0;
        } else {
            strBody.resize(cb);
            g_mail.strBody = std::move(strBody);
            g_mail.fHasBody = true;
        }
    }
    (void)EngParamArrayFree(pCells);
    return nResult;
}

// The whole document in a new native file of a folder of its own (mode 0700), under the
// document's suggested name.
int MailPrepareAttachment()
{
    const BYTE bModified = g_eng.doc.bModified;
    std::string strTemplate = FilTempCopyFolder();
    if (!strTemplate.empty() && strTemplate.back() != '/')
        strTemplate += '/';
    strTemplate += "mail-XXXXXX";
    char szName[MAX_PATH] = {};
    if (FilSuggestFileName(szName, sizeof szName, kMailSuggestUse) <= 0 || mkdtemp(strTemplate.data()) == nullptr) {
        (void)AppErrorSet(g_pAppErrorReport, kMailErrClassFile, kIdsMailNoFile, 0);
        return 0;
    }
    g_mail.strFolder = strTemplate;
    g_mail.strName = szName;
    g_mail.strPath = strTemplate + "/" + szName;
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, g_mail.strPath.c_str());
    WFILE* pFile = pName != nullptr ? createQMCFile(pName, 1, 10, 2, 1) : nullptr;
    wfreeQMFNAME(pName);
    if (pFile == nullptr) {
        (void)AppErrorSet(g_pAppErrorReport, kMailErrClassFile, kIdsMailNoFile, 0);
        FilMailClear();
        return 0;
    }
    // A protected document: its copy is protected too when the user says so.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    WFILE* pOpen = pInfo != nullptr ? pInfo->openFile : nullptr;
    const BYTE* pBlock = pOpen != nullptr ? EngGetDocPasswordBlock(pOpen) : nullptr;
    const FILOPENSTATE& doc = g_filOpenState;
    if (pBlock != nullptr && doc.cbDocPassword != 0) {
        DLGMSGBOX box{};
        DlgMsgBoxInitArgs(&box, kIdsMailProtectCopy, {}, kMailAskStyle);
        if (DlgMsgBoxShow(&box) == IDYES)
            (void)EngSetFilePassword(pFile, pBlock, doc.cbDocPassword, doc.wDocPasswordKind, 0, 0, 0,
                                     EngGetFileCipherMode(pOpen));
    }
    const bool fWritten = EngWriteDocument(1, pFile, FALSE, FALSE) == 0 && updateFileHeader(pFile, wfsize(pFile)) == 0;
    wclose(pFile);
    g_eng.doc.bModified = bModified;
    if (!fWritten) {
        (void)AppErrorSet(g_pAppErrorReport, kMailErrClassFile, kIdsMailNoFile, 0);
        FilMailClear();
        return 0;
    }
    return 1;
}

}  // namespace

int FilMailLoadLibrary()
{
    if (g_mail.hLib != nullptr)
        return 1;
    HMODULE hLib = LoadLibraryA(kFilMailLibrary);
    if (hLib == nullptr) {
        if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY && g_pAppErrorReport != nullptr)
            (void)AppErrorSetFatal(g_pAppErrorReport, kMailFatalNoMemory);
        return 0;
    }
    // All six entry points or none: the merge to e-mail needs the three message calls too.
    FARPROC apfn[6] = {};
    const char* apszNames[6] = {"WsmiInit", "WsmiTerminate", "WsmiSendMail", "WsmiStartSendMessage",
                                "WsmiEndSendMessage", "WsmiSendMessage"};
    for (int i = 0; i < 6; ++i) {
        apfn[i] = GetProcAddress(hLib, apszNames[i]);
        if (apfn[i] == nullptr) {
            FreeLibrary(hLib);
            return 0;
        }
    }
    g_mail.hLib = hLib;
    g_mail.pfnInit = reinterpret_cast<FILWSMIINIT>(reinterpret_cast<void (*)()>(apfn[0]));
    g_mail.pfnTerminate = reinterpret_cast<FILWSMITERMINATE>(reinterpret_cast<void (*)()>(apfn[1]));
    g_mail.pfnSendMail = reinterpret_cast<FILWSMISENDMAIL>(reinterpret_cast<void (*)()>(apfn[2]));
    g_mail.nMailSystem = AppDetectMailSystem(nullptr);
    (void)g_mail.pfnInit(&g_mail.nMailSystem, 0, 0);
    return 1;
}

void FilMailUnloadLibrary()
{
    if (g_mail.hLib == nullptr)
        return;
    (void)g_mail.pfnTerminate(0, 0);
    FreeLibrary(g_mail.hLib);
    g_mail.hLib = nullptr;
    g_mail.pfnInit = nullptr;
    g_mail.pfnTerminate = nullptr;
    g_mail.pfnSendMail = nullptr;
}

const char* FilMailBody()
{
    return g_mail.fHasBody ? g_mail.strBody.c_str() : nullptr;
}

const char* FilMailAttachPath()
{
    return g_mail.strPath.c_str();
}

void FilMailClear()
{
    if (!g_mail.strPath.empty())
        (void)FilDeleteFile(g_mail.strPath);
    if (!g_mail.strFolder.empty())
        (void)rmdir(g_mail.strFolder.c_str());
    g_mail.strFolder.clear();
    g_mail.strPath.clear();
    g_mail.strName.clear();
    g_mail.strBody.clear();
    g_mail.fHasBody = false;
}

int FilMailPrepare(HWND)
{
    FilMailClear();
    if (g_eng.doc.wSelection != 0)
        return MailPrepareBody();
    return MailPrepareAttachment();
}

int FilMailDlgCommand(CQMToken*)
{
    CmdBeginWaitCursor();
    if (FilMailLoadLibrary() == 0 || FilMailPrepare(g_hWndMain) == 0) {
        CmdEndWaitCursor();
        return kMailNotOffered;
    }
    int nResult = 0;
    if (g_eng.doc.wSelection != 0) {
        nResult = g_mail.pfnSendMail(g_hWndMain, g_mail.nMailSystem, kFilMailModeBody, nullptr, 0, 0, FilMailBody(), 0,
                                     0, 0);
    } else {
        const FILMAILATTACH attach{g_mail.strPath.c_str(), g_mail.strName.c_str(), "Mail", 1};
        nResult = g_mail.pfnSendMail(g_hWndMain, g_mail.nMailSystem, kFilMailModeAttach, &attach, 0, 0, nullptr, 0,
                                     0, 0);
    }
    // The library has read the copy (perhaps an unprotected one of a protected document): it
    // does not stay behind.
    FilMailClear();
    CmdEndWaitCursor();
    if (g_hWndMain != nullptr)
        SetFocus(g_hWndMain);
    if (nResult == 0)
        return 0;
    MailMessage(nResult == 8 ? kIdsMailFailed8 : nResult == 11 ? kIdsMailTooLong : nResult == 12 ? kIdsMailFailed12
                                                                                                  : kIdsMailOther,
                kMailInfoStyle);
    return kMailNotOffered;
}

int FilRouteDocCommand(CQMToken*)
{
    return kMailNotOffered;
}
