// errreport.h: ERRORREPORT, the application's one error report: at most one pending error with
// its class, code, style and arguments, shown as a message box with its class's caption and
// icon; the built-in messages; and the turning of a command's engine errors into a report.
#pragma once

#include "core/errclasses.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <initializer_list>

// Indexes of the built-in messages that callers pass to AppErrorSetFatal.
enum : int {
    kFatalNoText = 0,          // a message or caption could not be loaded
    kFatalNotInitialised = 6,  // the report could not load its own texts
    kFatalBadIndex = 7,
    kFatalLibraryNoMemory = 9, // an optional library could not be loaded for lack of memory
};

inline constexpr int kErrArgsMax = 10;
inline constexpr int kErrMessagesBuiltIn = 10;
inline constexpr size_t kErrArgTextSize = 513;   // bytes of an argument's text, terminator included
inline constexpr size_t kErrMessageSize = 516;   // bytes of the shown text, terminator included
inline constexpr size_t kErrCaptionSize = 81;    // bytes of a caption, terminator included
inline constexpr size_t kErrResultTextSize = 300;   // bytes of a command result's argument text

// String numbers of the report's own texts.
inline constexpr UINT kIdsErrCaptionBuiltIn = 5487;
inline constexpr UINT kIdsErrEngineException = 4034;
inline constexpr UINT kIdsErrResultFirst = 256;  // messages of the result codes 1 to 37 (code + 255)

// One argument slot.
struct ERRARG {
    DWORD fText;                      // 1: abText holds a text; 0: lValue is a number
    LONG lValue;                      // the number (sign-extended from 16 bits), or for a text
                                      // the wide flag: 1 when abText holds engine characters
    BYTE abText[kErrArgTextSize];     // 8-bit text, or 16-bit engine characters low byte first
};

// One built-in message: its string number and a private-heap copy of its text (or, for slot 6
// before it is loaded, the literal default).
struct ERRMSG {
    DWORD idString;
    LPSTR pszText;
};

struct ERRORREPORT {
    DWORD dwFirst;                    // not used
    DWORD fInitialised;               // 1 when every built-in message and the caption loaded
    DWORD fSuppress;                  // non-zero while errors are dropped
    WORD cShown;                      // display requests while start-up is unfinished
    DWORD fBusy;                      // 1 while the report is being built
    DWORD dwClass;                    // class of the pending error, 0 when none
    DWORD dwCode;                     // its code (a message number, or a built-in index for 7)
    DWORD dwStyle;                    // extra message box style bits of the recorder
    WORD cArgs;                       // 0 to kErrArgsMax
    ERRARG args[kErrArgsMax];
    ERRMSG msgs[kErrMessagesBuiltIn];
};

// One argument of AppErrorSetWithArgs: a number, an 8-bit text or an engine text.
struct APPERRARG {
    enum KIND { kNumber, kAnsi, kWide } kind;
    LONG lNumber;
    const char* psz;
    LPCWSTR16 pwz;
};
inline APPERRARG AppErrArgNumber(LONG l) { return {APPERRARG::kNumber, l, nullptr, nullptr}; }
inline APPERRARG AppErrArgText(const char* psz) { return {APPERRARG::kAnsi, 0, psz, nullptr}; }
inline APPERRARG AppErrArgWide(LPCWSTR16 pwz) { return {APPERRARG::kWide, 0, nullptr, pwz}; }

// The application's report, made at start-up and freed at exit; null when there is none.
extern ERRORREPORT* g_pAppErrorReport;
// The caption of the built-in messages: "Error" until string 5487 is loaded.
extern char g_szAppErrorCaption[kErrCaptionSize];

// A new report on the private heap, built by AppErrorReportInit; null when memory runs out.
// The caller tests fInitialised and frees it with AppErrorReportFree.
ERRORREPORT* AppErrorReportCreate();
// Builds the report: loads the ten built-in messages and the caption. fInitialised is 1 only
// when all of them loaded with a non-empty text; a failure frees every copy and records fatal
// 6 (a message) or 0 (the caption).
void AppErrorReportInit(ERRORREPORT* pReport);
// Frees every heap copy of the built-in messages and puts the literal default back in slot 6.
void AppErrorFreeMessages(ERRORREPORT* pReport);
// Frees the built-in messages and the report (and forgets it when it is g_pAppErrorReport).
void AppErrorReportFree(ERRORREPORT* pReport);

// Records class 7 with a built-in message index and shows it at once when AppErrorShowNow(7).
// 0 while suppressed; 7 when a higher class is pending; else 0 or the result of showing it.
int AppErrorSetFatal(ERRORREPORT* pReport, int nIndex);
// The same on g_pAppErrorReport; the index is kept for AppErrorLastFatal even without a report.
int AppErrorSetFatal(int nIndex);
// The index of the last AppErrorSetFatal call, or -1 when none since AppErrorClearFatal.
int AppErrorLastFatal();
void AppErrorClearFatal();

// Records an error with up to ten arguments (further ones are ignored): nothing (0) while
// suppressed, for class 0, or when a higher class is pending; class 7 goes to AppErrorSetFatal.
// A number is stored sign-extended from its low 16 bits whatever its value; a text is cut to
// its slot at a whole character. Shows it at once when AppErrorShowNow says so and answers
// that result; else 0.
int AppErrorSetWithArgs(ERRORREPORT* pReport, int nClass, int nCode, DWORD dwStyle,
                        std::initializer_list<APPERRARG> args);
int AppErrorSetWithArgs(ERRORREPORT* pReport, int nClass, int nCode, DWORD dwStyle, const APPERRARG* pArgs,
                        size_t cArgs);
// AppErrorSetWithArgs without arguments.
int AppErrorSet(ERRORREPORT* pReport, int nClass, int nCode, DWORD dwStyle);
// Shows the pending error when fShow and clears it in any case; answers its code, 0 when none
// is pending (or when its texts could not be loaded: built-in message 0 is then recorded).
int AppErrorReport(ERRORREPORT* pReport, BOOL fShow);
[[nodiscard]] BOOL AppErrorIsPending(const ERRORREPORT* pReport);
// Stores nValue in the suppress field and answers the previous value.
int AppErrorSuppress(ERRORREPORT* pReport, int nValue);
// The built-in message box: index 6 when the report is not initialised, 7 for an index outside
// 0 to 9; style MB_ICONHAND | MB_SYSTEMMODAL with the built-in caption.
void AppErrorShowFatal(ERRORREPORT* pReport, int nIndex);
// Clears the pending error: class, code, style, argument count and every slot become 0.
void AppErrorClear(ERRORREPORT* pReport);

// The message number of a result code, and its class through pnClass: 1 to 37 class 1 with
// message code + 255; 0x5000 to 0x509E class 2 with the code; above 0x800 class 3 with the
// code; else class 0 and message 0. 20 and 21 give message 0 whatever their class.
[[nodiscard]] int AppClassifyResult(int nCode, int* pnClass);
// Turns the errors a command left behind into the pending error. Any kind but 4 is answered
// unchanged. Kind 4 pops, newest first, the entries above wSavedCount of the engine's
// pending-error stack (fFromEngine, class 3) or of the deferred-notice list (class 2), keeps
// the most severe (a later pop of equal severity replaces the kept one) and answers its code
// (0 when nothing lay above the saved count); see errreport.cpp for the codes handled apart.
int AppReportCommandResult(WORD wSavedCount, int nKind, BOOL fFromEngine);

// Replaces the first occurrence of pszPlaceholder in the text (a buffer of cbText bytes) by an
// argument: for fIsText the text at pArgText (engine text through TpiQmToAnsiBuff when
// fConvert, else 8-bit), otherwise the resource string uStringNumber (module 0xFFFB when its
// 16-bit value has bit 0x8000; an empty one shows as "*****"). fUpper alone upper-cases the
// inserted text, fLower alone lower-cases it. The result is cut at a whole character to fit
// the buffer. Answers 1 when a placeholder was replaced, else 0.
int AppErrorReplacePlaceholder(char* pszText, size_t cbText, const char* pszPlaceholder, BOOL fConvert,
                               BOOL fIsText, UINT uStringNumber, const void* pArgText, BOOL fUpper, BOOL fLower);
// The style bits of a text's style prefix (":XYZ:"), and the text without it; 0 and the text
// unchanged when it has none (a prefix needs at least one character after it).
DWORD AppErrorTakeStylePrefix(char* pszText);
