// appservices.cpp: the VuvuvIvovevo settings applied to the engine, the default file format,
// the input-method tracker, the loaders of the writing tools and of the HTML converter, the
// platform test and the text helpers of the application core.
#include "core/appservices.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/optlibs.h"
#include "core/regkey.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "dialogs/21/dlgseams.h"
#include "objects/language.h"
#include "objects/proofseams.h"
#include "platform/maker/tvxutl/aboutbox.h"
#include "platform/maker/wsh/wshload.h"
#include "platform/win/charcase.h"
#include "platform/win/heap.h"
#include "platform/win/version.h"
#include "tools/asyougo.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Carries application-wide services that mostly work on shared state: the engine record g_eng and
// the globals defined here. Settings records are turned into engine flag bits, and each dispatched
// command is followed to decide when an input-method state ends. The writing tools' library is
// loaded per language in a fixed order: find the module and its entry, ask for the work size,
// allocate, send the open request, then publish the connection. A failure at any of these steps
// unloads what was gained. The HTML converter is tried once, and the remaining helpers keep no
// state.
WORD g_wAppDefaultFileFormat = 0;
APPIMETRACKER g_appImeTracker{};
APPPROOFWELL g_appProofwell{nullptr, -1, nullptr, nullptr, nullptr, {}, 0};
APPHTMLCVT g_appHtmlCvt{};

namespace {

// Sets or clears one bit of a flag byte by the record's value.
void AppSetAutoBit(BYTE& b, BYTE bBit, DWORD dwValue)
{
    if (dwValue != 0)
        b = BYTE(b | bBit);
    else
        b = BYTE(b & ~bBit);
}

// One flag of the record: its bit, and the word-end feature setting it needs (0 none).
struct AUTOFLAG {
    // Pointers to members let one loop in AppApplyVuvuvIvovevo serve every flag, whichever of the
    // engine's flag bytes holds its bit.
    DWORD VUVUVRECORD::*pField;
    BYTE ENGSTATE::*pWord;
    BYTE bBit;
    BYTE bHook;
};

// A new on/off setting needs only a row here. A last column of 0 means the flag sets its engine
// bit and asks for no word-end feature.
constexpr AUTOFLAG kAutoFlags[] = {
    {&VUVUVRECORD::fVuvuv, &ENGSTATE::bAutoFlags1, kEngAuto1Vuvuv, kPrfWordHookCorrect},
    {&VUVUVRECORD::fCapitalize, &ENGSTATE::bAutoFlags1, kEngAuto1Capitalize, kPrfWordHookCorrect},
    {&VUVUVRECORD::fTwoCapitals, &ENGSTATE::bAutoFlags1, kEngAuto1TwoCapitals, kPrfWordHookCorrect},
    {&VUVUVRECORD::fSingleSpace, &ENGSTATE::bAutoFlags1, kEngAuto1SingleSpace, 0},
    {&VUVUVRECORD::fSingleQuotes, &ENGSTATE::bAutoFlags1, kEngAuto1SingleQuotes, 0},
    {&VUVUVRECORD::fDoubleQuotes, &ENGSTATE::bAutoFlags1, kEngAuto1DoubleQuotes, 0},
    {&VUVUVRECORD::fQuickOrdinals, &ENGSTATE::bAutoFlags2, kEngAuto2QuickOrdinals, kPrfWordHookCorrect},
    {&VUVUVRECORD::fQuickLines, &ENGSTATE::bAutoFlags2, kEngAuto2QuickLines, kPrfWordHookCorrect},
    {&VUVUVRECORD::fQuickBullets, &ENGSTATE::bAutoFlags2, kEngAuto2QuickBullets, kPrfWordHookCorrect},
    {&VUVUVRECORD::fCapsFix, &ENGSTATE::bAutoFlags2, kEngAuto2CapsFix, kPrfWordHookCorrect},
    {&VUVUVRECORD::fQuotesNumbers, &ENGSTATE::bAutoFlags1, kEngAuto1QuotesNumbers, 0},
    {&VUVUVRECORD::fTabsIndent, &ENGSTATE::bAutoFlags1, kEngAuto1TabsIndent, 0},
    {&VUVUVRECORD::fExceptionList, &ENGSTATE::bAutoFlags2, kEngAuto2ExceptionList, kPrfWordHookCorrect},
    {&VUVUVRECORD::fDavidOvezs, &ENGSTATE::bAutoFlags2, kEngAuto2DavidOvezs, kPrfWordHookCorrect},
    {&VUVUVRECORD::fZovezUderi, &ENGSTATE::bAutoFlags2, kEngAuto2ZovezUderi, kPrfWordHookCorrect},
    {&VUVUVRECORD::fReplaceWord, &ENGSTATE::bAutoFlags2, kEngAuto2ReplaceWord, kPrfWordHookReplace},
};

// The first letter goes into the low byte: "EN" is 0x45 and 0x4E, which gives 0x4E45. A text
// shorter than two letters gives 0.
WORD AppPackLanguage(const std::string& str)
{
    if (str.size() < 2)
        return 0;
    return WORD(BYTE(str[0]) | (BYTE(str[1]) << 8));
}

std::string AppUnpackLanguage(WORD w)
{
    return std::string{char(w & 0xFF), char(w >> 8)};
}

bool AppProofwellFailed(WORD wLanguage)
{
    // Only the ten real slots are compared. Unused slots hold 0, so a language word of 0 counts as
    // failed while any slot is still unused.
    for (int i = 0; i < kAppProofwellFailures; ++i) {
        if (g_appProofwell.awFailed[i] == wLanguage)
            return true;
    }
    return false;
}

// The eleventh failure takes the first slot again; the list stays zero-ended behind its tenth.
void AppProofwellNoteFailure(WORD wLanguage)
{
    APPPROOFWELL& pw = g_appProofwell;
    pw.awFailed[pw.iNextFailure] = wLanguage;
    pw.iNextFailure = (pw.iNextFailure + 1) % kAppProofwellFailures;
}

void AppProofwellFreeBlocks()
{
    if (g_appProofwell.pRequest != nullptr)
        HeapFree(AppHeap(), 0, g_appProofwell.pRequest);
    if (g_appProofwell.pWork != nullptr)
        HeapFree(AppHeap(), 0, g_appProofwell.pWork);
    // Cleared pointers let this run again, or after a load that stopped before either block was
    // made.
    g_appProofwell.pRequest = nullptr;
    g_appProofwell.pWork = nullptr;
}

// Lets the module go with its blocks; the language it was loaded for is forgotten.
void AppProofwellUnload()
{
    // The character class and the connection go first, because the connection holds copies of the
    // module's entry and of the work area that are released below.
    LngRemoveCharClass();
    g_lngConnection = LNGCONNECTION{};
    AppProofwellFreeBlocks();
    if (g_appProofwell.hModule != nullptr)
        ObjUnloadProofwell(g_appProofwell.hModule);
    g_appProofwell.hModule = nullptr;
    g_appProofwell.pfnRequest = nullptr;
    g_appProofwell.nLanguage = -1;
}

WORD AppProofwellSend(HYREQUEST* pRequest)
{
    // An entry's own signature is its library's; it is reached through a plain function type.
    reinterpret_cast<HYRQPROC>(reinterpret_cast<void (*)()>(g_appProofwell.pfnRequest))(pRequest);
    // The module answers in the same field that carried the request number, with 0 for success
    // here. The number must therefore be written again before every send.
    return pRequest->wCode;
}

} // namespace

// ---- VuvuvIvovevo ----

int AppProofSetMode(BYTE bMode)
{
    // Mode 2 is grammar, which checks spelling too.
    g_prfAsYouGo.bMode = BYTE(g_prfAsYouGo.bMode | (bMode == 2 ? 3 : bMode));
    return 1;
}

void AppApplyVuvuvIvovevo(const VUVUVRECORD& rec)
{
    // A flag that is off clears its engine bit but leaves the word-end feature alone, since
    // another row may have asked for the same one.
    for (const AUTOFLAG& flag : kAutoFlags) {
        const DWORD dwValue = rec.*flag.pField;
        AppSetAutoBit(g_eng.*flag.pWord, flag.bBit, dwValue);
        if (dwValue != 0 && flag.bHook != 0)
            AppProofNeedWordHook(flag.bHook);
    }
    g_eng.dwSentenceSpaces = rec.dwSentenceSpaces;
    // A mode above 0 is added to the bits already set; only 0 takes the other path and switches
    // proofing off.
    if (rec.bProofAsYouGo != 0)
        AppProofSetMode(rec.bProofAsYouGo);
    else
        PrfAsYouGoOffAll();
    if (rec.fPromptAsYouGo != 0)
        AppProofNeedWordHook(kPrfWordHookPrompt);
    // Only bit 0x01 belongs to this setting; the other bits of the word are carried over.
    g_eng.dwQuickSymbols = rec.fQuickSymbols != 0 ? (g_eng.dwQuickSymbols | 0x01) : (g_eng.dwQuickSymbols & ~0x01u);
    // The engine expects the order single open, single close, double open, double close, and the
    // cast keeps the low 16 bits of each value.
    g_eng.awSmartQuotes[0] = WORD(rec.dwSingleOpen);
    g_eng.awSmartQuotes[1] = WORD(rec.dwSingleClose);
    g_eng.awSmartQuotes[2] = WORD(rec.dwDoubleOpen);
    g_eng.awSmartQuotes[3] = WORD(rec.dwDoubleClose);
}

// ---- The default file format ----

int SetDefaultFileFormat(CQMToken* pToken)
{
    // The null test must come first, since the number and the parameter count are read through the
    // pointer.
    if (pToken == nullptr || pToken->m_wNumber != kCmdSetDefaultFileFormat || pToken->m_cParams == 0)
        return kTokBadParam;
    const WORD wFormat = WORD(pToken->GetParamShort(0));
    if (g_wAppDefaultFileFormat != wFormat)
        g_wAppDefaultFileFormat = wFormat;
    return 0;
}

// ---- The input-method tracker ----

DWORD AppUpdateModeFlags(DWORD dwCode)
{
    DWORD& dw = g_eng.dwModeFlags;
    if ((dw & kEngModeLocked) != 0)
        return 0;
    // Code 0 is handled before the busy test, so it can end a state that is busy; only the lock
    // stops it.
    if (dwCode == 0) {
        dw = 0;
        g_eng.awComposition[0] = 0;
        g_eng.awComposition[1] = 0;
        return 0;
    }
    if ((dw & kEngModeBusy) != 0)
        return dwCode;
    if (dwCode == 16) {
        // The mask keeps the listed bits and drops the rest: 0x40200 becomes 0x48300. The
        // composition words are left as they are.
        dw = (dw & 0x51E01) | 0x8100;
        return dw;
    }
    if (dwCode == 32 || dwCode == 48) {
        // Unlike code 16, this drops bit 0x8000: 0x48300 becomes 0x40300. Codes not handled here
        // change nothing and are simply answered back.
        dw = (dw & 0x51F01) | 0x100;
        g_eng.awComposition[0] = 0;
        g_eng.awComposition[1] = 0;
    }
    return dwCode;
}

int AppImeNoteCommand(WORD wNumber)
{
    const DWORD dw = g_eng.dwModeFlags;
    // While the state is busy, commands are ignored until one has asked for its end; fEndPending
    // is what lets later commands through to finish it.
    if ((dw & kEngModeLocked) != 0 || ((dw & kEngModeBusy) != 0 && !g_appImeTracker.fEndPending))
        return 0;
    switch (wNumber) {
    case 1: case 2: case 68: case 69: case 0x811B: case 0x8126:
        break;                                   // typing and composing go on
    case 85: case 0x8199:
        // While typing is kept these end the state without waiting for an end; else they go on.
        if ((dw & (kEngModeKeepTyping | kEngModeKeepTyping2)) != 0) {
            FmtChangeModeFlags(0);
            return 0;
        }
        break;
    default:
        // Any other command asks for the end and leaves the mark, so that the next typing command
        // can complete it below. It is not recorded as the last command.
        FmtChangeModeFlags(0);
        g_appImeTracker.fEndPending = TRUE;
        return 0;
    }
    // The flags are read afresh, not from the copy above. With the busy bit set, this point is
    // reached only when an end was pending, and the word is cleared only in context kind 0.
    if (g_eng.doc.wContextKind == 0 && (g_eng.dwModeFlags & kEngModeBusy) != 0) {
        AppUpdateModeFlags(0);
        g_appImeTracker.fEndPending = FALSE;
    }
    g_appImeTracker.wLastCommand = wNumber;
    return 0;
}

// ---- The movement selection ----

void AppEndModalState()
{
    ENGSTATE::ENGSELBRACKET& br = g_eng.selBracket;
    if ((br.bMoveFlags & 0x02) != 0)
        return;
    // Nested brackets unwind one per call: a depth of 2 drops to 1 and returns, and the next call
    // drops it to 0 and goes on. A depth already at 0 goes on too.
    if (br.cDepth > 0 && --br.cDepth > 0)
        return;
    if (br.hReturnMark != kEngMarkNone) {
        // The cursor goes back before the selection is ended below. Forgetting the mark keeps a
        // second call from returning to it again.
        EngMarkReturn(br.hReturnMark);
        br.hReturnMark = kEngMarkNone;
    }
    if (g_eng.pDocCur != nullptr && g_eng.doc.wSelection != 0 && br.fEndPending) {
        CQMToken tok(kCmdSelectOff);
        CmdEndCommand(&tok);
    }
    br.fEndPending = 0;
    if (br.fOpenedRefresh) {
        // The hold is lowered only if this bracket raised it, and never below 0, so holds taken by
        // others stay in force.
        if (g_eng.cRefreshHold > 0)
            --g_eng.cRefreshHold;
        br.fOpenedRefresh = 0;
    }
}

BYTE* AppSelectionEndsOrdered(BYTE* pbLater, BYTE* pbEarlier)
{
    // Neither output is written on this path, so a caller must set both handles beforehand or test
    // for a selection itself.
    if (g_eng.pDocCur == nullptr || g_eng.doc.wSelection == 0)
        return pbEarlier;
    const BYTE hCursor = g_eng.doc.hSavedInsertMark;
    const BYTE hAnchor = g_eng.doc.hSelAnchor;
    const ENGMARKTABLE& marks = g_eng.pfx.marks;
    // Markers count the bytes to the end of the text, so the later end lies nearer to it.
    const DWORD dwCursor = hCursor < kEngMarkSlots ? marks.aMarks[hCursor].dwDist : 0;
    const DWORD dwAnchor = hAnchor < kEngMarkSlots ? marks.aMarks[hAnchor].dwDist : 0;
    // With the cursor 40 bytes from the end and the anchor 100, the cursor is the later end. A
    // handle outside the table counts as distance 0, which is the end of the text.
    const bool bCursorLater = dwCursor <= dwAnchor;
    *pbLater = bCursorLater ? hCursor : hAnchor;
    *pbEarlier = bCursorLater ? hAnchor : hCursor;
    return pbEarlier;
}

// ---- The writing tools and the HTML converter ----

WORD AppProofwellLanguage(WORD wCode)
{
    static constexpr struct {
        char sz[3];
        char szLanguage[3];
    } kMap[] = {
        {"US", "EN"}, {"UK", "EN"}, {"CE", "EN"}, {"EJ", "EN"}, {"OZ", "EN"}, {"FR", "FR"}, {"CF", "FR"},
        {"DE", "DE"}, {"SD", "DE"}, {"BR", "PO"}, {"PO", "PO"}, {"ES", "ES"}, {"EA", "ES"},
    };
    // "UK" packs to 0x4B55, matches its row and gives the packed "EN". A code without a row passes
    // through, so a language not listed here still gets its own library tried.
    for (const auto& row : kMap) {
        if (AppPackLanguage(row.sz) == wCode)
            return AppPackLanguage(row.szLanguage);
    }
    return wCode;
}

int AppLoadProofwell()
{
    APPPROOFWELL& pw = g_appProofwell;
    const WORD wLanguage = AppProofwellLanguage(AppPackLanguage(SysDocLanguage()));
    // The module is kept when the language has not changed, but the character class is installed
    // again on each call.
    if (pw.hModule != nullptr && pw.nLanguage == int(wLanguage)) {
        LngInstallCharClass();
        return 0;
    }
    // This test comes before the unload, so asking for a language known to fail leaves a module
    // loaded for another language in place.
    if (AppProofwellFailed(wLanguage))
        return 1;
    AppProofwellUnload();

    std::string strFolder;
    SysRegReadTextAt(kSysProofKey, kSysProofLocationValue, MAX_PATH, /*bFollowLinks=*/TRUE, &strFolder);
    // The separator is added only to a folder that was found; with an empty one the bare file name
    // goes to the system's library search.
    if (!strFolder.empty() && strFolder.back() != '/')
        strFolder += '/';
    int nResult = 0;
    HMODULE hModule = LoadLibraryA((strFolder + kSysHyphenPrefix + AppUnpackLanguage(wLanguage) + ".dll").c_str());
    if (hModule == nullptr) {
        nResult = 2;
        hModule = LoadLibraryA((strFolder + kAppProofwellFallback).c_str());
    }
    if (hModule == nullptr) {
        // The error code is read at once, before another call can replace it, and it belongs to
        // the fallback attempt.
        if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY)
            AppErrorSetFatal(kFatalLibraryNoMemory);
        // Only a missing library or a missing entry is remembered against the language. Failures
        // further down are not noted, so the next call tries again.
        AppProofwellNoteFailure(wLanguage);
        return 1;
    }
    // Each gain is stored in the shared record as soon as it exists, because AppProofwellUnload
    // releases only what it finds there.
    pw.hModule = hModule;
    pw.pfnRequest = GetProcAddress(hModule, kAppProofwellEntry);
    if (pw.pfnRequest == nullptr) {
        AppProofwellUnload();
        AppProofwellNoteFailure(wLanguage);
        return 1;
    }

    // The size of the work area, then the open request with empty texts and no language.
    auto* pRequest = static_cast<HYREQUEST*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(HYREQUEST)));
    pw.pRequest = pRequest;
    if (pRequest == nullptr) {
        AppProofwellUnload();
        return 1;
    }
    pRequest->wCode = kHyRequestWorkSize;
    if (AppProofwellSend(pRequest) != 0) {
        AppProofwellUnload();
        return 1;
    }
    // The answer to the size request comes back in the pWork field as a number, not an address,
    // and its low 16 bits count: 0x1800 asks for 6,144 bytes. With 0 no block is made and pWork
    // stays null.
    const WORD cbWork = WORD(reinterpret_cast<uintptr_t>(pRequest->pWork) & 0xFFFF);
    if (cbWork != 0) {
        pw.pWork = HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, cbWork);
        if (pw.pWork == nullptr) {
            AppProofwellUnload();
            return 1;
        }
    }
    // These texts and records live on the stack, so the request block's pointers to them are valid
    // only until this function returns. A later request must set its own input and output.
    char szEmptyIn[1] = "";
    char szEmptyOut[1] = "";
    HYTEXTREC inRec{0, szEmptyIn};
    HYTEXTREC outRec{0, szEmptyOut};
    *pRequest = HYREQUEST{};
    pRequest->wCode = kHyRequestOpen;
    pRequest->pWork = pw.pWork;
    pRequest->pInput = &inRec;
    pRequest->pszFolder = "";
    pRequest->pOutput = &outRec;
    pRequest->wLanguage = 0;
    if (AppProofwellSend(pRequest) != 0) {
        AppProofwellUnload();
        return 1;
    }
    // The language is recorded only after the open request succeeded, so a half-finished load
    // never matches the test at the top. The fallback is recorded under the wanted language too,
    // so a repeated call answers 0, not 2.
    pw.nLanguage = wLanguage;
    g_lngConnection = LNGCONNECTION{pw.pfnRequest, pw.pWork};
    LngInstallCharClass();
    return nResult;
}

void AppProofwellReset()
{
    AppProofwellUnload();
    // Unloading keeps the list of failed languages; this assignment clears it, so they can be
    // tried again.
    g_appProofwell = APPPROOFWELL{nullptr, -1, nullptr, nullptr, nullptr, {}, 0};
}

HMODULE AppLoadLibraryReporting(LPCSTR pszName, BOOL fReport)
{
    HMODULE hModule = LoadLibraryA(pszName);
    if (hModule != nullptr)
        return hModule;
    hModule = WshLoadLibrary(pszName);
    if (hModule != nullptr)
        return hModule;
    // The fatal error for lack of memory is recorded whatever fReport says; only the error that
    // names the library depends on it.
    if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY)
        AppErrorSetFatal(kFatalLibraryNoMemory);
    if (fReport)
        AppErrorSetWithArgs(g_pAppErrorReport, kErrClassStartup, kIdsErrLibraryLoad, kErrStyleLibrary,
                            {AppErrArgText(pszName)});
    return nullptr;
}

int AppLoadHtmlConverter(BOOL fReport)
{
    APPHTMLCVT& cvt = g_appHtmlCvt;
    if (!cvt.fTried) {
        // The mark is set before the attempt, so a failed load is not repeated, and fReport
        // matters only on the first call.
        cvt.fTried = TRUE;
        cvt.hModule = AppLoadLibraryReporting(kAppHtmlLibrary, fReport);
        if (cvt.hModule != nullptr) {
            // Either entry may be null although the function answers 1, so a caller must test the
            // pointer before using it.
            cvt.pfnToHtml = GetProcAddress(cvt.hModule, "CvtQMtoHTML");
            cvt.pfnFromHtml = GetProcAddress(cvt.hModule, "HTMLConvertToQM");
        }
    }
    return cvt.hModule != nullptr ? 1 : 0;
}

// ---- The About box ----

std::string AppVersionText()
{
    const std::string strModule = PlatOwnLibraryPath();
    // The limit leaves room in the 160-byte buffer below: an 81-byte name, two spaces, two
    // parentheses and the ending zero leave 74 bytes for the version.
    if (strModule.empty() || strModule.size() > kAppModuleNameMax)
        return {};
    DWORD dwHandle = 0;
    const DWORD cb = GetFileVersionInfoSizeA(strModule.c_str(), &dwHandle);
    if (cb == 0)
        return {};
    std::vector<BYTE> block(cb);
    void* pValue = nullptr;
    UINT cchValue = 0;
    // The value found points into the block, so the text must be built while the block still
    // exists.
    if (!GetFileVersionInfoA(strModule.c_str(), dwHandle, cb, block.data()) ||
        !VerQueryValueA(block.data(), kAppVersionBlock, &pValue, &cchValue) || pValue == nullptr)
        return {};
    char sz[160];
    std::snprintf(sz, sizeof sz, "%s  (%s)", static_cast<const char*>(pValue), strModule.c_str());
    return sz;
}

int AboutDlg(CQMToken* /*pToken*/)
{
    const std::string strVersion = AppVersionText();
    // The record holds a bare pointer into strVersion, so that string must outlive the box.
    const WABOUTREC rec{sizeof(WABOUTREC), g_hWndMain, kIdsAboutCaption, kIdsAboutText1, kIdsAboutText2,
                        strVersion.c_str(), RECT{462, 112, 483, 169}};
    DlgModalDepthAdjust(+1);
    WAboutBox(&rec);
    DlgModalDepthAdjust(-1);
    return 0;
}

// ---- The platform and text helpers ----

int SysGetPlatform()
{
    OSVERSIONINFOA info{};
    // GetVersionExA fails unless the structure's size is filled in first.
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return 0;
    if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return 1;
    if (info.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return info.dwMajorVersion < 4 ? 3 : 2;
    return 0;
}

BOOL DlgEnableItem(HWND hDlg, int nId, BOOL bEnable)
{
    const HWND hItem = GetDlgItem(hDlg, nId);
    if (hItem == nullptr)
        return FALSE;
    // EnableWindow answers whether the control was disabled before, so 0 means either that it was
    // enabled or that it does not exist.
    return EnableWindow(hItem, bEnable);
}

void AppCutTextTail(LPSTR pszText, int nLimit, int nReserve)
{
    if (pszText == nullptr)
        return;
    const int cbMax = nLimit - nReserve;
    const size_t cb = std::strlen(pszText);
    // The sign is tested first, because a negative limit cast to size_t would look huge and let
    // every text pass as fitting.
    if (cbMax >= 0 && cb <= size_t(cbMax))
        return;
    // Walking back from the end never splits a double-byte character. With a limit of 70 and a
    // character in bytes 69 and 70, the walk goes from 71 to 69 and cuts there. A negative limit
    // empties the text.
    LPSTR p = pszText + cb;
    while (p > pszText && p - pszText > cbMax)
        p = CharPrevA(pszText, p);
    *p = '\0';
}

void AppCountedToText(const BYTE* pCounted, BYTE* pOut)
{
    // The count is put together from bytes, low one first, so the text needs no alignment: 05 00
    // gives 5, and the two zeros then land at offsets 5 and 6.
    const auto nCount = static_cast<int16_t>(pCounted[0] | (pCounted[1] << 8));
    // A count of 0 or less is an empty text: nothing of a byte made from it goes out.
    const size_t cb = nCount > 0 ? size_t(nCount) : 0;
    std::memcpy(pOut, pCounted + 2, cb);
    pOut[cb] = 0;
    pOut[cb + 1] = 0;
}
