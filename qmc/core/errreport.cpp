// errreport.cpp: the error report: building it, recording and showing the pending error, the
// built-in messages, message placeholders and style prefixes, and command results.
#include "core/errreport.h"

#include "bars/barseams.h"
#include "bars/controls/smallsvc.h"
#include "core/appstate.h"
#include "core/tokdispatch.h"
#include "dialogs/21/dlgseams.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "files/refreshhold.h"
#include "engine/notices.h"
#include "frame/errshow.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/charcase.h"
#include "platform/win/cursor.h"
#include "platform/win/heap.h"
#include "platform/win/ids.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <string>

// Keeps one pending error per report and turns it into a message box. Recording stores a class,
// code, style and arguments, and a higher class displaces a lower one; the error is then shown at
// once or left pending, as AppErrorShowNow decides. Showing loads caption and message by number,
// fills the placeholders and empties the report. Fatal errors use texts loaded when the report is
// built, so they can still be shown when resource loading fails. Command results arrive last in
// this chain: the entries a command added are popped, and the most severe one is recorded.
ERRORREPORT* g_pAppErrorReport = nullptr;
char g_szAppErrorCaption[kErrCaptionSize] = "Error";

namespace {

// The index of the last fatal error, or -1 for none. It is kept outside the report so that it can
// be asked for even when there is no report.
int s_nLastFatal = -1;

// The string numbers of the built-in messages by index.
constexpr DWORD kBuiltInIds[kErrMessagesBuiltIn] = {5485, 5482, 5486, 5488, 5489, 5490, 5483, 5491, 5484, 5492};
// The slot that falls back to the static text below. That text is not on the heap, so FreeCopy
// must recognise it and only forget it.
constexpr int kSlotDefault = 6;
char s_szDefaultMessage[] = "Cannot initialize";

// The caption string and icon of classes 1 to 6.
struct ERRCLASSINFO {
    UINT idCaption;
    UINT uIcon;
};
// Indexed by class minus one: class 5 takes the fifth row, caption 4080 with the hand icon.
// Classes 3 and 4 share a caption.
constexpr ERRCLASSINFO kClassInfo[] = {
    {4077, MB_ICONASTERISK},  {4078, MB_ICONEXCLAMATION}, {4079, MB_ICONEXCLAMATION},
    {4079, MB_ICONEXCLAMATION}, {4080, MB_ICONHAND},      {4081, MB_ICONHAND},
};

// Codes that AppReportCommandResult handles apart.
constexpr int kResultQuietA = 20530;
constexpr int kResultQuietB = 20511;
constexpr int kResultBarRecover = 20628;
constexpr int kResultClearsReplay = 20623;
constexpr int kResultFailSilently = 36;
constexpr int kResultReportKind = 4;

constexpr UINT kSharedModuleBit = 0x8000;
constexpr char kEmptyArgText[] = "*****";

// The number of bytes of a UTF-8 text that fit in cbMax without splitting a character.
size_t Utf8Fit(const char* psz, size_t cb, size_t cbMax)
{
    if (cb <= cbMax)
        return cb;
    // psz[n] is the first byte left out. If it is a continuation byte, the cut falls inside a
    // character and moves back to its lead byte: for the bytes 61 C3 A9 and a limit of 2, psz[2]
    // is A9, so the answer is 1.
    size_t n = cbMax;
    while (n > 0 && (static_cast<unsigned char>(psz[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// Copies a text into a buffer of cbDst bytes, cut at a whole character.
void CopyCut(char* pszDst, size_t cbDst, const char* pszSrc)
{
    // One byte is kept for the terminator, so cbDst must be at least 1; with 0 the subtraction
    // would wrap round.
    const size_t cb = Utf8Fit(pszSrc, std::strlen(pszSrc), cbDst - 1);
    std::memcpy(pszDst, pszSrc, cb);
    pszDst[cb] = '\0';
}

// A resource text by number: module 0xFFFB when its 16-bit value has bit 0x8000.
LPSTR LoadMessage(UINT uNumber)
{
    const UINT uModule = (uNumber & 0xFFFF & kSharedModuleBit) ? kWresModuleShared : kWresModuleLanguage;
    return WresLoadString(uModule, uNumber);
}

// The copies live on the private heap; once the exit has released that heap they went with it
// and are only forgotten (asking EngHeap would make a new, empty heap).
void FreeCopy(ERRORREPORT* pReport, int i)
{
    if (pReport->msgs[i].pszText != nullptr && pReport->msgs[i].pszText != s_szDefaultMessage && g_eng.hHeap != nullptr)
        HeapFree(g_eng.hHeap, 0, pReport->msgs[i].pszText);
    pReport->msgs[i].pszText = nullptr;
}

// Loads built-in message i into a zeroed private-heap copy; false when it cannot be loaded or
// is empty, or the copy cannot be made.
bool LoadBuiltIn(ERRORREPORT* pReport, int i)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, pReport->msgs[i].idString);
    if (psz == nullptr)
        return false;
    const size_t cb = std::strlen(psz);
    if (cb == 0) {
        WresFreeString(psz);
        return false;
    }
    auto* pCopy = static_cast<char*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb + 1));
    if (pCopy == nullptr) {
        WresFreeString(psz);
        return false;
    }
    std::memcpy(pCopy, psz, cb);
    WresFreeString(psz);
    // This slot already holds the static text or an earlier copy, which is let go before the new
    // one takes its place.
    if (i == kSlotDefault)
        FreeCopy(pReport, i);
    pReport->msgs[i].pszText = pCopy;
    return true;
}

void Beep(UINT uStyle)
{
    if (!g_fAppBeepOnError)
        return;
    // The information icon is tested first: a command-result report carries 0x70 (its class's
    // exclamation with the recorder's information bit) and sounds as information.
    if (uStyle & MB_ICONASTERISK) {
        MessageBeep(MB_ICONASTERISK);
        return;
    }
    const UINT uIcon = uStyle & MB_ICONMASK;
    if (uIcon == MB_ICONEXCLAMATION || uIcon == MB_ICONHAND || uIcon == MB_ICONQUESTION) {
        MessageBeep(uIcon);
        return;
    }
    // This value asks Windows for the plain beep, used when the style names no icon.
    MessageBeep(0xFFFFFFFF);
}

// The owner of a box: the focus window when it belongs to this thread, else the main window.
HWND OwnerWindow()
{
    // GetFocus can answer null, and then the main window owns the box. With no main window either,
    // the box has no owner.
    HWND hFocus = GetFocus();
    if (hFocus != nullptr && GetWindowThreadProcessId(hFocus, nullptr) == GetCurrentThreadId())
        return hFocus;
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->m_hWnd : nullptr;
}

// Stores one argument in its slot.
void StoreArg(ERRARG& slot, const APPERRARG& arg)
{
    // Clearing the whole slot also supplies the terminators: the wide copy below writes none, and
    // a null text stays an empty one.
    std::memset(&slot, 0, sizeof slot);
    switch (arg.kind) {
    case APPERRARG::kNumber:
        // Only 16 bits are kept, with sign: 0x8001 is stored as -32767. AppErrorReport masks it
        // back to 0x8001, so the bit that selects the shared module survives.
        slot.lValue = static_cast<SHORT>(arg.lNumber & 0xFFFF);
        return;
    case APPERRARG::kAnsi:
        slot.fText = 1;
        if (arg.psz != nullptr)
            CopyCut(reinterpret_cast<char*>(slot.abText), kErrArgTextSize, arg.psz);
        return;
    case APPERRARG::kWide: {
        slot.fText = 1;
        slot.lValue = 1;
        // Whole 16-bit characters and a 16-bit zero: 255 characters fit in 513 bytes.
        constexpr size_t cchMax = (kErrArgTextSize - 2) / 2;
        size_t i = 0;
        for (; arg.pwz != nullptr && i < cchMax && arg.pwz[i] != 0; ++i) {
            slot.abText[2 * i] = static_cast<BYTE>(arg.pwz[i]);
            slot.abText[2 * i + 1] = static_cast<BYTE>(arg.pwz[i] >> 8);
        }
        return;
    }
    }
}

// A wide argument text as an aligned engine text.
std::basic_string<WCHAR16> WideArg(const BYTE* p)
{
    std::basic_string<WCHAR16> s;
    for (size_t i = 0; i + 1 < kErrArgTextSize; i += 2) {
        const WCHAR16 c = static_cast<WCHAR16>(p[i] | (p[i + 1] << 8));
        if (c == 0)
            break;
        s.push_back(c);
    }
    return s;
}

}  // namespace

// ---- Building -------------------------------------------------------------------------------

ERRORREPORT* AppErrorReportCreate()
{
    // The record lives on the process heap, apart from its message copies, so it stays readable
    // after the private heap is gone.
    auto* pReport = static_cast<ERRORREPORT*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ERRORREPORT)));
    if (pReport == nullptr)
        return nullptr;
    AppErrorReportInit(pReport);
    return pReport;
}

// Works in two stages: first every field gets a usable value and slot 6 its static text, then the
// texts are loaded from the language library. The first stage must be complete before loading
// starts, because a failed load records a fatal error in this same report.
void AppErrorReportInit(ERRORREPORT* pReport)
{
    pReport->fBusy = 1;
    for (int i = 0; i < kErrMessagesBuiltIn; ++i)
        pReport->msgs[i] = ERRMSG{kBuiltInIds[i], nullptr};
    pReport->msgs[kSlotDefault].pszText = s_szDefaultMessage;
    pReport->fInitialised = 0;
    AppErrorClear(pReport);
    pReport->cShown = 0;
    pReport->fSuppress = 0;

    // Every message and the caption must load: a report whose built-in messages have no text
    // would show an empty box later, so one failure leaves it uninitialised.
    bool bAll = true;
    for (int i = 0; i < kErrMessagesBuiltIn; ++i) {
        if (LoadBuiltIn(pReport, i))
            continue;
        bAll = false;
        // The copies go before the failure is recorded, so a box shown right away uses the static
        // default text.
        AppErrorFreeMessages(pReport);
        AppErrorSetFatal(pReport, kFatalNotInitialised);
    }
    if (bAll) {
        LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kIdsErrCaptionBuiltIn);
        if (pszCaption != nullptr && pszCaption[0] != '\0') {
            CopyCut(g_szAppErrorCaption, sizeof g_szAppErrorCaption, pszCaption);
        } else {
            // An empty caption counts as a failure too, and the caption buffer keeps what it held
            // before.
            bAll = false;
            AppErrorFreeMessages(pReport);
            AppErrorSetFatal(pReport, kFatalNoText);
        }
        WresFreeString(pszCaption);
    }
    pReport->fInitialised = bAll ? 1 : 0;
    pReport->fBusy = 0;
}

void AppErrorFreeMessages(ERRORREPORT* pReport)
{
    for (int i = 0; i < kErrMessagesBuiltIn; ++i)
        FreeCopy(pReport, i);
    pReport->msgs[kSlotDefault].pszText = s_szDefaultMessage;
}

// ---- Recording ------------------------------------------------------------------------------

int AppErrorSetFatal(ERRORREPORT* pReport, int nIndex)
{
    // The index is remembered before the tests, so AppErrorLastFatal knows of it even when the
    // report is missing or suppressed.
    s_nLastFatal = nIndex;
    if (pReport == nullptr || pReport->fSuppress)
        return 0;
    // A pending fatal error has the same class and passes this test, so a later fatal index
    // replaces an earlier one.
    if (pReport->dwClass > kErrClassFatal)
        return kErrClassFatal;
    pReport->dwClass = kErrClassFatal;
    pReport->dwCode = static_cast<DWORD>(nIndex);
    // Showing at once answers the code that was shown; an error left pending answers 0.
    if (AppErrorShowNow(kErrClassFatal))
        return AppErrorReport(pReport, TRUE);
    return 0;
}

int AppErrorSetFatal(int nIndex)
{
    return AppErrorSetFatal(g_pAppErrorReport, nIndex);
}

int AppErrorLastFatal()
{
    return s_nLastFatal;
}

void AppErrorClearFatal()
{
    s_nLastFatal = -1;
}

int AppErrorSetWithArgs(ERRORREPORT* pReport, int nClass, int nCode, DWORD dwStyle,
                        std::initializer_list<APPERRARG> args)
{
    return AppErrorSetWithArgs(pReport, nClass, nCode, dwStyle, args.begin(), args.size());
}

int AppErrorSetWithArgs(ERRORREPORT* pReport, int nClass, int nCode, DWORD dwStyle, const APPERRARG* pArgs,
                        size_t cArgs)
{
    if (pReport == nullptr || pReport->fSuppress || nClass == 0)
        return 0;
    // A lower class never displaces a higher one, while an equal class does: with class 4 pending,
    // class 3 is dropped and a new class 4 takes over.
    if (static_cast<DWORD>(nClass) < pReport->dwClass)
        return 0;
    // For the fatal class the code is an index into the built-in messages, and the style and
    // arguments are not used.
    if (nClass == kErrClassFatal)
        return AppErrorSetFatal(pReport, nCode);
    pReport->dwClass = static_cast<DWORD>(nClass);
    pReport->dwCode = static_cast<DWORD>(nCode);
    pReport->dwStyle = dwStyle;
    // The count stays 0 until the slots are filled, so it never covers a slot that still holds an
    // older argument. Arguments beyond kErrArgsMax are ignored.
    pReport->cArgs = 0;
    const size_t cTake = std::min<size_t>(cArgs, kErrArgsMax);
    for (size_t i = 0; i < cTake; ++i)
        StoreArg(pReport->args[i], pArgs[i]);
    pReport->cArgs = static_cast<WORD>(cTake);
    if (AppErrorShowNow(nClass))
        return AppErrorReport(pReport, TRUE);
    return 0;
}

int AppErrorSet(ERRORREPORT* pReport, int nClass, int nCode, DWORD dwStyle)
{
    return AppErrorSetWithArgs(pReport, nClass, nCode, dwStyle, nullptr, 0);
}

BOOL AppErrorIsPending(const ERRORREPORT* pReport)
{
    return pReport != nullptr && pReport->dwClass != 0;
}

int AppErrorSuppress(ERRORREPORT* pReport, int nValue)
{
    // The previous value is returned so that nested callers can restore it. Errors arriving while
    // suppression is on are dropped, not kept for later. pReport must not be null.
    const int nPrevious = static_cast<int>(pReport->fSuppress);
    pReport->fSuppress = static_cast<DWORD>(nValue);
    return nPrevious;
}

// ---- Showing --------------------------------------------------------------------------------

DWORD AppErrorTakeStylePrefix(char* pszText)
{
    const size_t cch = std::strlen(pszText);
    // A prefix is two colons around three letters, and at least one character of text must follow.
    // ":BCA:Disk" gives system-modal, the exclamation icon and no focus, and leaves "Disk";
    // ":BCA:" alone stays as it is.
    if (cch < 6 || pszText[0] != ':' || pszText[4] != ':')
        return 0;
    DWORD dwStyle = 0;
    switch (pszText[1]) {
    case 'B': case 'b': dwStyle |= MB_SYSTEMMODAL; break;
    case 'C': case 'c': dwStyle |= MB_TASKMODAL; break;
    default: break;
    }
    switch (pszText[2]) {
    case 'A': case 'a': dwStyle |= MB_ICONHAND; break;
    case 'B': case 'b': dwStyle |= MB_ICONQUESTION; break;
    case 'C': case 'c': dwStyle |= MB_ICONEXCLAMATION; break;
    case 'D': case 'd': dwStyle |= MB_ICONASTERISK; break;
    default: break;
    }
    if (pszText[3] == 'A' || pszText[3] == 'a')
        dwStyle |= MB_NOFOCUS;
    // The regions overlap, hence memmove; the extra 1 carries the terminator along.
    std::memmove(pszText, pszText + 5, cch - 5 + 1);
    return dwStyle;
}

// Replaces the first occurrence only and answers 1, or answers 0 with the text untouched. The
// argument is a wide text to convert (fIsText with fConvert), an 8-bit text (fIsText alone) or the
// text of a string number.
int AppErrorReplacePlaceholder(char* pszText, size_t cbText, const char* pszPlaceholder, BOOL fConvert,
                               BOOL fIsText, UINT uStringNumber, const void* pArgText, BOOL fUpper, BOOL fLower)
{
    if (pszText == nullptr || pszPlaceholder == nullptr || cbText == 0)
        return 0;
    if (fIsText && pArgText == nullptr)
        return 0;
    if (!fIsText && uStringNumber == 0)
        return 0;
    char* pAt = std::strstr(pszText, pszPlaceholder);
    if (pAt == nullptr)
        return 0;

    std::string strArg;
    if (fIsText && fConvert) {
        char sz[kTpiAnsiBuffMax];
        TpiQmToAnsiBuff(static_cast<LPCWSTR16>(pArgText), sz, sizeof sz);
        strArg = sz;
    } else if (fIsText) {
        strArg = static_cast<const char*>(pArgText);
    } else {
        LPSTR psz = LoadMessage(uStringNumber);
        // A string number without text shows as asterisks, so the reader sees that something
        // belongs there.
        strArg = (psz != nullptr && psz[0] != '\0') ? psz : kEmptyArgText;
        WresFreeString(psz);
    }
    // Asking for both cases at once changes nothing, as each test excludes the other.
    if (fUpper && !fLower)
        CharUpperA(strArg.data());
    if (fLower && !fUpper)
        CharLowerA(strArg.data());

    // The result is put together in separate strings because pAt points into pszText, which is
    // also the destination. A result too long for cbText loses its end, at a whole character.
    const std::string strRest(pAt + std::strlen(pszPlaceholder));
    std::string strAll(pszText, pAt);
    strAll += strArg;
    strAll += strRest;
    CopyCut(pszText, cbText, strAll.c_str());
    return 1;
}

void AppErrorShowFatal(ERRORREPORT* pReport, int nIndex)
{
    // The index is checked before it is used on msgs: a missing or uninitialised report and an
    // index out of range each get a built-in index of their own.
    if (pReport == nullptr || !pReport->fInitialised)
        nIndex = kFatalNotInitialised;
    else if (nIndex < 0 || nIndex >= kErrMessagesBuiltIn)
        nIndex = kFatalBadIndex;
    if (g_fAppBeepOnError)
        MessageBeep(MB_ICONHAND);
    const char* pszText = s_szDefaultMessage;
    if (pReport != nullptr && pReport->msgs[nIndex].pszText != nullptr)
        pszText = pReport->msgs[nIndex].pszText;
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, pszText, g_szAppErrorCaption, MB_ICONHAND | MB_SYSTEMMODAL, OwnerWindow());
    DlgMsgBoxShow(&box);
}

int AppErrorReport(ERRORREPORT* pReport, BOOL fShow)
{
    if (pReport == nullptr || pReport->dwClass == 0)
        return 0;
    const int nCode = static_cast<int>(pReport->dwCode);
    // Without fShow the pending error is discarded, yet its code is still answered.
    if (!fShow) {
        AppErrorClear(pReport);
        return nCode;
    }
    // During start-up only the first request shows a box: a chain of start-up failures
    // reports its first error only.
    if (g_fAppStartupUnfinished) {
        ++pReport->cShown;
        // A later start-up error is cleared without a box, and its code is still answered.
        if (pReport->cShown > 1) {
            AppErrorClear(pReport);
            return nCode;
        }
    }
    const DWORD dwClass = pReport->dwClass;
    if (dwClass == kErrClassFatal) {
        AppErrorShowFatal(pReport, nCode);
        AppErrorClear(pReport);
        return nCode;
    }

    // Classes 0 and 7 have been dealt with above; the clamp keeps any other value inside the six
    // rows.
    const ERRCLASSINFO& info = kClassInfo[std::clamp<DWORD>(dwClass, 1, 6) - 1];
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, info.idCaption);
    if (pszCaption == nullptr) {
        // Clearing first removes the style and arguments, which a fatal error does not overwrite.
        // The fatal path loads no resources, so a failed load here cannot lead back to this point.
        // The answer is 0, since the original error was not shown.
        AppErrorClear(pReport);
        AppErrorSetFatal(pReport, kFatalNoText);
        return 0;
    }
    char szCaption[kErrCaptionSize];
    CopyCut(szCaption, sizeof szCaption, pszCaption);
    WresFreeString(pszCaption);

    LPSTR pszMessage = LoadMessage(static_cast<UINT>(nCode));
    if (pszMessage == nullptr || pszMessage[0] == '\0') {
        WresFreeString(pszMessage);
        AppErrorClear(pReport);
        AppErrorSetFatal(pReport, kFatalNoText);
        return 0;
    }
    char szText[kErrMessageSize];
    CopyCut(szText, sizeof szText, pszMessage);
    WresFreeString(pszMessage);

    // The prefix is taken before the placeholders are filled, so an argument's text can never be
    // read as a style prefix.
    UINT uStyle = AppErrorTakeStylePrefix(szText);
    uStyle |= info.uIcon | pReport->dwStyle;

    static const char* const kPlaceholders[kErrArgsMax] = {"^0", "^1", "^2", "^3", "^4",
                                                           "^5", "^6", "^7", "^8", "^9"};
    // A placeholder with no matching argument stays in the text as written.
    for (int i = 0; i < pReport->cArgs && i < kErrArgsMax; ++i) {
        const ERRARG& a = pReport->args[i];
        if (!a.fText) {
            // A numeric argument is not printed as a number: it is the number of another string,
            // whose text goes in.
            AppErrorReplacePlaceholder(szText, sizeof szText, kPlaceholders[i], FALSE, FALSE,
                                       static_cast<UINT>(a.lValue) & 0xFFFF, nullptr, FALSE, FALSE);
            continue;
        }
        if (a.lValue) {
            const std::basic_string<WCHAR16> wide = WideArg(a.abText);
            AppErrorReplacePlaceholder(szText, sizeof szText, kPlaceholders[i], TRUE, TRUE, 0, wide.c_str(), FALSE,
                                       FALSE);
            continue;
        }
        AppErrorReplacePlaceholder(szText, sizeof szText, kPlaceholders[i], FALSE, TRUE, 0, a.abText, FALSE, FALSE);
    }
    // All that the box needs is in locals by now. Emptying the report first means that an error
    // recorded while the box is up neither competes with this one nor is wiped with it.
    AppErrorClear(pReport);

    HWND hOwner = OwnerWindow();
    // The value answered here must go back to EngRefreshHoldResume once the box has closed, so a
    // return added in between would have to resume as well.
    const int nHold = EngRefreshHoldSuspend();
    Beep(uStyle);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, szText, szCaption, uStyle, hOwner);
    DlgMsgBoxShow(&box);
    EngRefreshHoldResume(nHold);
    return nCode;
}

// ---- Results --------------------------------------------------------------------------------

int AppClassifyResult(int nCode, int* pnClass)
{
    int nClass = 0;
    int nMessage = 0;
    // Small codes map onto consecutive strings: code 1 gives kIdsErrResultFirst and code 5 the
    // string four further on.
    if (nCode >= 1 && nCode <= 37) {
        nClass = kErrClassInfo;
        nMessage = nCode + static_cast<int>(kIdsErrResultFirst) - 1;
    } else if (nCode >= 0x5000 && nCode <= 0x509E) {
        nClass = kErrClassNotice;
        nMessage = nCode;
    } else if (nCode > 0x800) {
        // Tested last, because the notice range also lies above 0x800. Codes from 38 to 0x800
        // match nothing and keep class 0 and message 0.
        nClass = kErrClassEngine;
        nMessage = nCode;
    }
    // These two keep the information class but have no message, which callers take as nothing to
    // show.
    if (nCode == 20 || nCode == 21)
        nMessage = 0;
    if (pnClass != nullptr)
        *pnClass = nClass;
    return nMessage;
}

namespace {

// One popped entry: its code, severity, message number and text.
struct POPPED {
    int nCode = 0;
    int nSeverity = 0;
    int nMessage = 0;
    WCHAR16 awzText[kErrResultTextSize / 2] = {};
};

WORD SourceCount(BOOL fFromEngine)
{
    return fFromEngine ? DspErrorCount() : g_eng.cNotices;
}

void PopOne(BOOL fFromEngine, POPPED& e)
{
    // The entry is emptied first so that no text of an earlier one remains.
    e = POPPED{};
    if (fFromEngine) {
        e.nCode = DspPopError(e.awzText, sizeof e.awzText);
    } else {
        WORD wCode = 0;
        EngPopNotice(&wCode, e.awzText, sizeof e.awzText, TRUE);
        e.nCode = wCode;
    }
    e.nMessage = AppClassifyResult(e.nCode, &e.nSeverity);
}

}  // namespace

int AppReportCommandResult(WORD wSavedCount, int nKind, BOOL fFromEngine)
{
    // Any other kind is itself the answer, and nothing is popped.
    if (nKind != kResultReportKind)
        return nKind;
    // Only entries the command added are popped: an older entry belongs to an earlier report.
    if (SourceCount(fFromEngine) <= wSavedCount)
        return 0;
    POPPED kept;
    PopOne(fFromEngine, kept);
    // Every entry the command added is popped, even those not reported, so none is left for a
    // later command. The guard ends the loop should the count not go down.
    for (int nGuard = 0; SourceCount(fFromEngine) > wSavedCount && nGuard < 0x10000; ++nGuard) {
        POPPED next;
        PopOne(fFromEngine, next);
        // Among equals the one popped later wins: severities 3, 2, 3 keep the third entry.
        if (next.nSeverity >= kept.nSeverity)
            kept = next;
    }
    const int nCode = kept.nCode;
    if (nCode == kResultQuietA || nCode == kResultQuietB)
        return nCode;
    if (nCode == kResultBarRecover) {
        (void)BarRetryTableFormatInBox();
        return kTokFailed;
    }
    // This code lies in the range that has messages, so it must be caught before the reporting
    // below.
    if (nCode == kResultFailSilently)
        return kTokFailed;
    // Only the replay bit changes here; the error itself is still reported.
    if (nCode == kResultClearsReplay)
        g_dwAppMode &= ~kAppModeCommandReplay;
    if (kept.nMessage == 0 || g_fAppReplaying)
        return nCode;
    if ((g_dwAppMode & kAppModeReportMask) == kAppModeNoReport || g_pAppErrorReport == nullptr)
        return nCode;
    // The class comes from the source of the entry; the severity found earlier only served to
    // choose among entries.
    const int nClass = fFromEngine ? kErrClassEngine : kErrClassNotice;
    // The entry's own text becomes argument 0 and fills "^0" in the message.
    AppErrorSetWithArgs(g_pAppErrorReport, nClass, kept.nMessage, MB_ICONASTERISK, {AppErrArgWide(kept.awzText)});
    return nCode;
}
