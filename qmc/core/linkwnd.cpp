// linkwnd.cpp: the link window's procedure: what the shared libraries ask of the program.
#include "core/linkwnd.h"

#include "bars/barrefresh.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/elements.h"
#include "core/errreport.h"
#include "core/optlibs.h"
#include "core/shellcmds.h"
#include "core/shutdown.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "objects/vbaseams.h"
#include "dialogs/21/dlgseams.h"
#include "docwnd/seams.h"
#include "format/cmdseams.h"
#include "frame/seams.h"
#include "frame/featbar/prompts.h"
#include "merge/linkseams.h"
#include "objects/loopseams.h"
#include "objects/shellseams.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/caret.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <set>
#include <string>

namespace {

constexpr int kPromptMax = 128;
constexpr char kPrintAllPages[] = "ALL";
constexpr int kPrintEmptyTexts = 3;
constexpr int kPrintZeroEnums = 3;
// The attribute bits of FileChangeAttributes, in the order their parameters go.
constexpr WORD kAttributeOrder[] = {0x20, 0x02, 0x01, 0x04};
// Help contexts of the system's controls (request kinds 1, 2 and 8) and of command ranges.
constexpr DWORD kHelpKindContexts[][2] = {{1, 28443}, {2, 28444}, {8, 28445}};
constexpr BYTE kHelpFlagContextSet = 0x10;
constexpr BYTE kHelpFlagMacro = 0x02;
// Both ends of a range belong to it, so neighbouring ranges must meet without overlapping: 29455
// gives context 531 and 29456 gives 532. The first match wins in LnkHelpContext.
struct HELPRANGE {
    DWORD dwFirst;
    DWORD dwLast;
    DWORD dwContext;
};
constexpr HELPRANGE kHelpCommandRanges[] = {{29440, 29455, 531}, {29456, 29487, 532}, {0xFF00, 0xFF10, 533}};
constexpr LRESULT kHelpContextFound = 0x20;
constexpr DWORD kHelpRequestSpecial = 0x4000;
constexpr LRESULT kHelpFileFound = 2;
constexpr char kHelpMacroPattern[] = "qmmh10%s.hlp";
constexpr char kHelpExtraPattern[] = "qm10xl%s.hlp";
constexpr char kHelpMainPattern[] = "zaro10%s.hlp";
constexpr char kHelpSystemFile[] = "Windows.hlp";
constexpr char kHelpTopics[] = ">topics";
// Bits that LnkHelpFile gathers in g_dwAppHelpFileKind, one for each family of help file it has
// built a path for. They are numbered apart from the request's dwKind and bFlags, and stay set
// until AppResetLinkWindow.
enum : DWORD { kHelpKindMain = 0x01, kHelpKindMacro = 0x02, kHelpKindExtra = 0x04 };

// The addresses serve as keys, so LnkFree can check a pointer without reading through it. Whatever
// is still in the set when AppResetLinkWindow runs is freed there.
std::set<void*> s_blocks;   // blocks of 0x419 not yet freed with 0x41A

// Hands the message to WutlLinkClassProc. It serves the messages this program does not take and
// also those it only acts on in passing, such as kLinkBusy, which must still reach the class
// procedure.
LRESULT LnkPassOn(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(WutlLinkClassProc, hWnd, uMsg, wParam, lParam);
}

// ---- 0x402 ----

void LnkBusy(const LINKBUSY* pBusy)
{
    if (pBusy == nullptr)
        return;
    const WORD w = pBusy->wFlags;
    // Begins and ends nest, and only the outermost pair acts: begin, begin, end, end takes the
    // depth through 1, 2, 1, 0, setting the flag at the first 1 and clearing it at 0. A message
    // with both bits counts as a begin.
    if ((w & kLinkBusyGlobal) != 0 && (w & kLinkBusyBegin) != 0) {
        if (++g_nAppLinkBusyDepth == 1) {
            // The flag is set before the bars and the VBA host are told, so whatever they run that
            // asks AppModalFlag already gets TRUE.
            g_fAppLinkWindowBusy = TRUE;
            BarRefreshCustomization(0);
            AppVbaHostSetBusy(TRUE);
        }
    } else if ((w & kLinkBusyGlobal) != 0 && (w & kLinkBusyEnd) != 0 && g_nAppLinkBusyDepth > 0) {
        if (--g_nAppLinkBusyDepth == 0) {
            g_fAppLinkWindowBusy = FALSE;
            BarRefreshCustomization(1);
            AppVbaHostSetBusy(FALSE);
        }
    }
    // The wait count is independent of the busy count, and one message may change both. An end
    // without a begin is ignored here too: a negative depth would make the next begin land on 0
    // and be lost.
    if ((w & kLinkBusyWait) != 0) {
        if ((w & kLinkBusyBegin) != 0)
            ++g_nAppLinkWaitDepth;
        else if ((w & kLinkBusyEnd) != 0 && g_nAppLinkWaitDepth > 0)
            --g_nAppLinkWaitDepth;
        g_fAppLinkWaiting = g_nAppLinkWaitDepth != 0;
    }
}

// ---- 0x403 ----

bool LnkError(LINKERROR* pError)
{
    // False leaves the request, and its wResult, to the class procedure. That happens for a null
    // record, a number below the libraries' range and any of the masked flags.
    if (pError == nullptr || pError->dwNumber < kLinkErrorFirst || (pError->dwFlags & kLinkErrorFlagsMask) != 0)
        return false;
    // With arguments, the library's own message is formatted first and the finished text becomes
    // the single argument of kIdsLibraryMessage. Without them, the library's number is recorded
    // directly as the message number.
    if (pError->ppszArgs != nullptr && pError->cArgs > 0) {
        LPSTR pszFormat = WresLoadString(kWresModuleShared, pError->dwNumber);
        LPSTR pszText = pszFormat != nullptr ? WresFormatString(pszFormat, pError->ppszArgs, pError->cArgs) : nullptr;
        if (pszText != nullptr && *pszText != '\0')
            AppErrorSetWithArgs(g_pAppErrorReport, pError->nClass, kIdsLibraryMessage, 0, {AppErrArgText(pszText)});
        // The strings are freed only after the error has been recorded, because the argument is
        // built from pszText.
        WresFreeString(pszText);
        WresFreeString(pszFormat);
    } else {
        AppErrorSet(g_pAppErrorReport, pError->nClass, static_cast<int>(pError->dwNumber), 0);
    }
    // The report comes after the recording, so that it can show this error.
    if (pError->fShowNow)
        AppErrorReport(g_pAppErrorReport, TRUE);
    pError->wResult = 0;
    return true;
}

// ---- 0x408, 0x409: lParam is the document's prefix area ----

void LnkPacket(bool fAdded, WPARAM wPacket, LPARAM lArea)
{
    // Only packets of type 'p' and 's' concern the object code; other types pass by it without a
    // call.
    const int nType = getPrefixType(reinterpret_cast<PFXAREA*>(lArea), static_cast<DWORD>(wPacket));
    if (nType == 'p' || nType == 's') {
        if (fAdded)
            ObjPacketAdded(static_cast<char>(nType), wPacket, lArea);
        else
            ObjPacketRemoved(static_cast<char>(nType), wPacket, lArea);
    }
    // The merge code hears of each removal whatever the packet's type, and of no addition.
    if (!fAdded)
        MrgNotePacketRemoved(static_cast<DWORD>(wPacket));
}

// ---- 0x40A ----

// A command with the request's texts and values, sent as the program's; its result.
int LnkSendFileCommand(WORD wNumber, std::initializer_list<LPCSTR> texts, bool fValue, WORD wValue)
{
    CQMToken token(wNumber);
    token.SetInternal(kTokOriginProgram);
    // The texts take the first places and the value the last. A copy has two texts and a value, so
    // the count is 3 and the value goes to index 2, where i stands after the loop.
    token.SetParamCount(static_cast<UINT>(texts.size() + (fValue ? 1 : 0)));
    UINT i = 0;
    for (LPCSTR psz : texts)
        token.SetParamAnsiString(i++, psz);
    if (fValue)
        token.SetParamInteger(i, wValue);
    token.Send();
    return token.m_lResult;
}

// Asks for all pages of a document on disk. The eight parameters are the file name, "ALL", three
// empty texts and three enums of 0, and their order must match the count set below.
int LnkSendPrint(LPCSTR pszName)
{
    static const WCHAR16 kAll[] = {'A', 'L', 'L', 0};
    static const WCHAR16 kEmpty[] = {0};
    // Compares lengths only, four units on each side with the terminator. A change to the word has
    // to be made in both kAll and kPrintAllPages.
    static_assert(sizeof kAll / sizeof kAll[0] == sizeof kPrintAllPages);
    QMFNAME name{kQmfnAnsi, const_cast<LPSTR>(pszName), nullptr};
    CQMToken token(kCmdPrintDocOnDisk);
    token.SetInternal(kTokOriginProgram);
    token.SetParamCount(2 + kPrintEmptyTexts + kPrintZeroEnums);
    token.SetParamFileName(0, &name);
    token.SetParamString(1, kAll);
    UINT i = 2;
    for (int n = 0; n < kPrintEmptyTexts; ++n)
        token.SetParamString(i++, kEmpty);
    for (int n = 0; n < kPrintZeroEnums; ++n)
        token.SetParamEnum(i++, 0);
    token.Send();
    return token.m_lResult;
}

// Sends the name and then one parameter for each attribute bit, in the order of kAttributeOrder.
// For 0x21 that is three parameters: the name, 0x20 and 0x01. Bits outside the four are dropped.
int LnkSendAttributes(LPCSTR pszName, WORD wBits)
{
    CQMToken token(kCmdFileChangeAttributes);
    token.SetInternal(kTokOriginProgram);
    // The bits are counted before any is stored, because the parameter count is set ahead of the
    // parameters.
    UINT cBits = 0;
    for (WORD w : kAttributeOrder)
        cBits += (wBits & w) != 0 ? 1 : 0;
    token.SetParamCount(1 + (cBits == 0 ? 1 : cBits));
    token.SetParamAnsiString(0, pszName);
    UINT i = 1;
    for (WORD w : kAttributeOrder) {
        if ((wBits & w) != 0)
            token.SetParamInteger(i++, w);
    }
    // With none of the four bits the command still gets a second parameter, 0, which fills the
    // place reserved above.
    if (cBits == 0)
        token.SetParamInteger(i, 0);
    token.Send();
    return token.m_lResult;
}

// Here lParam is the format number itself, of which the low 16 bits count: 0x12345 sends 0x2345.
// The preferences are saved even when the setting failed, and the first failure of the two is the
// result.
int LnkSendDefaultFormat(LPARAM lParam)
{
    CQMToken token(kCmdSetDefaultFileFormat);
    token.SetInternal(kTokOriginProgram);
    token.SetParamCount(1);
    token.SetParamU16(0, static_cast<LONG>(lParam & 0xFFFF));
    token.Send();
    CQMToken save(kCmdPrefSave);
    save.SetInternal(kTokOriginProgram);
    save.Send();
    return token.m_lResult != 0 ? token.m_lResult : save.m_lResult;
}

LRESULT LnkFileRequest(WPARAM wKind, LPARAM lParam)
{
    // The word is the command's answer to this request only: one left from an earlier request
    // must never pass for this one's.
    g_wAppFileRequestResult = 0;
    g_fAppFileRequestSet = FALSE;
    const auto* pReq = reinterpret_cast<const LINKFILEREQ*>(lParam);
    // The default-format request has no record behind lParam, so it must skip this test. Every
    // other kind needs a record with a first text.
    if (wKind != kFileReqDefaultFormat && (pReq == nullptr || pReq->pszText == nullptr))
        return 0;
    int nResult = 0;
    bool fAnyFailureIsZero = false;
    switch (wKind) {
    case kFileReqDelete: nResult = LnkSendFileCommand(kCmdFileDelete, {pReq->pszText}, true, pReq->wValue); break;
    case kFileReqCopy:
    case kFileReqMove:
        // Only copying and moving read the second text, so only they insist on it.
        if (pReq->pszText2 == nullptr)
            return 0;
        nResult = LnkSendFileCommand(wKind == kFileReqCopy ? kCmdFileCopy : kCmdFileMove,
                                     {pReq->pszText, pReq->pszText2}, true, pReq->wValue);
        break;
    case kFileReqPrint:
        nResult = LnkSendPrint(pReq->pszText);
        // For printing, changing the directory and the default format, any failure answers 0, even
        // if the command had set an answer. The other kinds may fail and still pass on the answer
        // they set.
        fAnyFailureIsZero = true;
        break;
    case kFileReqAttributes: nResult = LnkSendAttributes(pReq->pszText, pReq->wValue); break;
    case kFileReqMakeDir: nResult = LnkSendFileCommand(kCmdDirectoryCreate, {pReq->pszText}, true, pReq->wValue); break;
    case kFileReqRemoveDir:
        nResult = LnkSendFileCommand(kCmdFileRemoveDirectory, {pReq->pszText}, true, pReq->wValue);
        break;
    case kFileReqChangeDir:
        nResult = LnkSendFileCommand(kCmdFileChangeDir, {pReq->pszText}, false, 0);
        fAnyFailureIsZero = true;
        break;
    case kFileReqDefaultFormat:
        nResult = LnkSendDefaultFormat(lParam);
        fAnyFailureIsZero = true;
        break;
    default: return 0;
    }
    if (nResult == kTokBadParam || (fAnyFailureIsZero && nResult != 0))
        return 0;
    // A command that failed before it could answer the request answers nothing.
    if (nResult != 0 && !g_fAppFileRequestSet)
        return 0;
    // A command that succeeded without calling AppSetFileRequestResult answers the 0 stored at the
    // start.
    return g_wAppFileRequestResult;
}

// ---- Macro requests ----

LRESULT LnkMacroRequest(LPARAM lParam)
{
    // The token travels with the request so that the macro server can leave its result in it.
    CQMToken token(kCmdExternalMacro);
    token.SetInternal(kTokOriginLinkWindow);
    if (!MacEnsureServer())
        return kTokFailed;
    const auto* pReq = reinterpret_cast<const LINKMACROREQ*>(lParam);
    const LRESULT lr = MacServerRequest(kLinkMacroRequest, &token, reinterpret_cast<LPARAM>(pReq != nullptr ? pReq->pRequest : nullptr));
    // The result is copied to the program's heap because the token ends with this function; the
    // block then belongs to the requester. With no result, or no memory, *ppResult and *pcbResult
    // are left as they were, so the requester should preset them.
    if (pReq != nullptr && pReq->ppResult != nullptr && token.m_pResult != nullptr && token.m_cbResult != 0) {
        auto* pCopy = static_cast<BYTE*>(HeapAlloc(AppHeap(), 0, token.m_cbResult));
        if (pCopy != nullptr) {
            std::memcpy(pCopy, token.m_pResult, token.m_cbResult);
            *pReq->ppResult = pCopy;
            if (pReq->pcbResult != nullptr)
                *pReq->pcbResult = token.m_cbResult;
        }
    }
    return lr;
}

// Sends MacroFilePlay with the name as a file name; true when it ran.
bool LnkPlayMacroFile(LPCSTR pszName)
{
    QMFNAME name{kQmfnAnsi, const_cast<LPSTR>(pszName), nullptr};
    CQMToken token(kCmdMacroFilePlay);
    token.SetParamCount(1);
    token.SetParamFileName(0, &name);
    token.Send();
    return token.m_lResult == 0;
}

// In server mode 1 the name is resolved and played as a file. In any other mode a user function of
// that name comes first, and the file is played only when none is found. Answers 1 when something
// ran.
LRESULT LnkPlayMacro(LPARAM lParam)
{
    const auto* pszName = reinterpret_cast<LPCSTR>(lParam);
    if (pszName == nullptr || *pszName == '\0')
        return 0;
    // A name cut to fit would name another macro.
    char szName[MAX_PATH] = {};
    const size_t cch = std::strlen(pszName);
    // The terminator needs a place too: with MAX_PATH at 260, a name of 259 characters fits and
    // one of 260 is refused.
    if (cch >= sizeof szName)
        return 0;
    // A local copy is needed because MacResolveMacroName works on a writable buffer, and the
    // sender's text is to stay unchanged.
    std::memcpy(szName, pszName, cch + 1);
    if (MacServerMode() == 1) {
        if (!MacResolveMacroName(szName, static_cast<int>(sizeof szName)))
            return 0;
        // The flag covers just the playing of the file and is cleared whether or not the macro
        // ran.
        g_fAppMacroStarting = TRUE;
        const bool fRan = LnkPlayMacroFile(szName);
        g_fAppMacroStarting = FALSE;
        return fRan ? 1 : 0;
    }
    // The lookup has two steps: the name gives a resource id, and that id gives the function's id
    // within the document slot. A miss in either step falls through to the file.
    const WORD wResId = MacFindUserFunctionId(1, szName);
    if (wResId != kQmidNoUserCommand) {
        // The user function lives in the document slot of the current window.
        const DWORD dwSlot = FmtCurrentWindowDocSlot();
        const WORD wTheta = QmidUserThetaGetID(dwSlot, wResId);
        // Once the function is found its outcome is final: a failed call answers 0 and does not
        // try the file.
        if (wTheta != kQmidNoUserCommand)
            return QmidUserThetaInvoke(dwSlot, wTheta) ? 1 : 0;
    }
    return LnkPlayMacroFile(szName) ? 1 : 0;
}

LRESULT LnkMacroQuery(UINT uMsg, LPARAM lParam)
{
    // A query does not start a server, unlike LnkMacroRequest; without one the answer is 0.
    const LRESULT lr = MacServerExists() ? MacServerRequest(uMsg, nullptr, lParam) : 0;
    const HWND hAsker = reinterpret_cast<HWND>(lParam);
    // lParam is also the asking window. It gets the answer a second time as a posted message,
    // which does not hold up this procedure while the asker handles it.
    if (hAsker != nullptr && IsWindow(hAsker))
        PostMessageA(hAsker, kLinkMacroAnswer, static_cast<WPARAM>(lr), 0);
    return lr;
}

// The message carries no buffer size, so the sender must provide at least 129 bytes. The prompt is
// removed even when the buffer is null.
LRESULT LnkPromptText(WPARAM wParam, LPARAM lParam)
{
    auto* pszBuffer = reinterpret_cast<char*>(lParam);
    // The buffer holds kPromptMax characters and the terminator; the answer is the lookup's.
    const int nFound = pszBuffer != nullptr ? FrmGetPromptText(static_cast<UINT>(wParam), pszBuffer, kPromptMax + 1) : 0;
    VwShowPrompt(nullptr, nullptr, kVwPromptRemove, 0);
    return nFound;
}

LRESULT LnkAlloc(LPARAM lParam)
{
    // A negative size would become a huge one in the cast to SIZE_T, so it is refused together
    // with 0.
    if (lParam <= 0)
        return 0;
    void* p = HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, static_cast<SIZE_T>(lParam));
    if (p != nullptr)
        s_blocks.insert(p);
    return reinterpret_cast<LRESULT>(p);
}

// Frees only what 0x419 handed out and is still out: any other pointer is ignored.
LRESULT LnkFree(LPARAM lParam)
{
    auto* p = reinterpret_cast<void*>(lParam);
    // Taking the address out of the set before the block is freed makes a second request for the
    // same address find nothing and answer 0.
    if (s_blocks.erase(p) == 0)
        return 0;
    HeapFree(AppHeap(), 0, p);
    return 1;
}

// ---- The help assistant ----

LRESULT LnkHelpContext(LINKHELPREQ& r)
{
    // The request's kind is tried before its command: kind 2 gives 28444 whatever dwCommand holds.
    // Only this path sets the context flag in bFlags.
    for (const auto& kc : kHelpKindContexts) {
        if (r.dwKind == kc[0]) {
            r.dwContext = kc[1];
            r.bFlags |= kHelpFlagContextSet;
            return kHelpContextFound;
        }
    }
    // Command 29460, for example, falls into the second range and gives 532. When no range fits,
    // the record is left untouched and the answer is 0.
    for (const HELPRANGE& range : kHelpCommandRanges) {
        if (r.dwCommand >= range.dwFirst && r.dwCommand <= range.dwLast) {
            r.dwContext = range.dwContext;
            return kHelpContextFound;
        }
    }
    return 0;
}

LRESULT LnkHelpLocate(LINKHELPREQ& r)
{
    if (r.uElement == kHelpElementCaret) {
        const HWND hFocus = GetFocus();
        POINT pt{};
        if (hFocus == nullptr || !GetCaretPos(&pt))
            return 0;
        // GetCaretPos answers in client coordinates, while the record wants screen coordinates.
        ClientToScreen(hFocus, &pt);
        r.hWndElement = hFocus;
        // Right and bottom lie just outside a RECT, so this is a rectangle of one pixel at the
        // caret.
        r.rcElement = RECT{pt.x, pt.y, pt.x + 1, pt.y + 1};
        return 1;
    }
    const HWND hElement = AppHelpElementWindow(r.uElement);
    if (hElement == nullptr)
        return 0;
    r.hWndElement = hElement;
    GetWindowRect(hElement, &r.rcElement);
    return 1;
}

LRESULT LnkHelpFile(LINKHELPREQ& r)
{
    if (SysLoadFeatureLibrary(0, kSysFeatureHelp, 0, 0) != kSysFeaturePresent)
        return 0;
    std::string strFile;
    // These are the same three kinds as in kHelpKindContexts; a kind added to one place belongs in
    // the other.
    const bool fSystem = r.dwKind == 1 || r.dwKind == 2 || r.dwKind == 8;
    if (fSystem) {
        strFile = kHelpSystemFile;
    } else {
        const char* pszPattern = kHelpMainPattern;
        DWORD dwKind = kHelpKindMain;
        // Macro help goes before extra help when a request asks for both.
        if ((r.bFlags & kHelpFlagMacro) != 0) {
            pszPattern = kHelpMacroPattern;
            dwKind = kHelpKindMacro;
        } else if (r.fExtraHelp) {
            pszPattern = kHelpExtraPattern;
            dwKind = kHelpKindExtra;
        }
        char szPath[sizeof r.szHelpFile] = {};
        if (!SysBuildHelpFilePath(pszPattern, szPath, static_cast<int>(sizeof szPath)))
            return 0;
        g_dwAppHelpFileKind |= dwKind;
        strFile = szPath;
    }
    strFile += kHelpTopics;
    // The field holds 300 bytes with the terminator and ">topics" takes 7, so a path of up to 292
    // characters fits. A longer one answers 0 and leaves szHelpFile unchanged, as the field is
    // written only after this test.
    if (strFile.size() + 1 > sizeof r.szHelpFile)
        return 0;
    std::memcpy(r.szHelpFile, strFile.c_str(), strFile.size() + 1);
    return kHelpFileFound;
}

LRESULT LnkHelp(WPARAM wCode, LPARAM lParam)
{
    // This code needs no record, so it is answered before the null test.
    if (wCode == kHelpCurDocWindow)
        return reinterpret_cast<LRESULT>(FrmCurDocWnd());
    auto* pReq = reinterpret_cast<LINKHELPREQ*>(lParam);
    if (pReq == nullptr)
        return 0;
    switch (wCode) {
    case kHelpContext: return LnkHelpContext(*pReq);
    case kHelpSpecialWindow: return FrmDocWndIsSpecial() && (pReq->dwRequestFlags & kHelpRequestSpecial) != 0 ? 1 : 0;
    case kHelpLocate: return LnkHelpLocate(*pReq);
    case kHelpFileName: return LnkHelpFile(*pReq);
    default: return 0;
    }
}

}  // namespace

// For the command that a file request sent, to call while it runs. The flag lets LnkFileRequest
// tell an answer of 0 from no answer at all.
void AppSetFileRequestResult(WORD wResult)
{
    g_wAppFileRequestResult = wResult;
    g_fAppFileRequestSet = TRUE;
}

// TRUE while a modal dialog is open or a library has a global busy period running.
BOOL AppModalFlag()
{
    return g_nDlgModalDepth > 0 || g_fAppLinkWindowBusy ? TRUE : FALSE;
}

BOOL AppLinkHoldFlag()
{
    return g_fAppLinkWaiting;
}

// Puts the state back without telling the bars or the VBA host, unlike the last end in LnkBusy.
// Pointers the libraries still hold from kLinkAlloc are invalid afterwards.
void AppResetLinkWindow()
{
    for (void* p : s_blocks)
        HeapFree(AppHeap(), 0, p);
    s_blocks.clear();
    g_nAppLinkBusyDepth = 0;
    g_nAppLinkWaitDepth = 0;
    g_fAppLinkWindowBusy = FALSE;
    g_fAppLinkWaiting = FALSE;
    g_wAppFileRequestResult = 0;
    g_fAppFileRequestSet = FALSE;
    g_dwAppHelpFileKind = 0;
}

LRESULT CALLBACK AppLinkWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const UINT uHelp = WutlLinkHelpMessage();
    // Help requests are tested before the start-up check, so they are answered even while the
    // program starts or ends. The test for 0 keeps message 0 (WM_NULL) from being taken for a help
    // request when there is no help message number.
    if (uMsg == uHelp && uHelp != 0)
        return LnkHelp(wParam, lParam);
    // While the program starts or ends, the libraries' requests would find it half made.
    if (g_fAppStartupUnfinished || AppExiting())
        return LnkPassOn(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case kLinkBusy:
        LnkBusy(reinterpret_cast<const LINKBUSY*>(lParam));
        return LnkPassOn(hWnd, uMsg, wParam, lParam);
    case kLinkError:
        // Only an error the program recorded itself answers 1; one it declined goes on to the
        // class procedure.
        if (!LnkError(reinterpret_cast<LINKERROR*>(lParam)))
            return LnkPassOn(hWnd, uMsg, wParam, lParam);
        return 1;
    case kLinkPacketAdded:
    case kLinkPacketRemoved:
        LnkPacket(uMsg == kLinkPacketAdded, wParam, lParam);
        return 1;
    case kLinkFileRequest: return LnkFileRequest(wParam, lParam);
    case kLinkMacroRequest: return LnkMacroRequest(lParam);
    case kLinkMacroLayer:
        if (!MacEnsureServer())
            return kTokFailed;
        return MacServerRequest(kLinkMacroLayer, nullptr, lParam);
    case kLinkPlayMacro: return LnkPlayMacro(lParam);
    case kLinkMacroQuery:
    case kLinkMacroQuery2: return LnkMacroQuery(uMsg, lParam);
    case kLinkPromptText: return LnkPromptText(wParam, lParam);
    case kLinkAlloc: return LnkAlloc(lParam);
    case kLinkFree: return LnkFree(lParam);
    case kLinkResetKeyboard: {
        CQMToken token(kCmdResetKeyboardMenu);
        // The keyboard command runs first, so the class procedure sees the message after the reset
        // was sent.
        token.Send();
        return LnkPassOn(hWnd, uMsg, wParam, lParam);
    }
    case kLinkMacroWindow:
        MacStartSystemWindow(FALSE);
        return LnkPassOn(hWnd, uMsg, wParam, lParam);
    default: return LnkPassOn(hWnd, uMsg, wParam, lParam);
    }
}
