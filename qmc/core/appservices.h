// appservices.h: services the application core carries for the rest of the program: the
// VuvuvIvovevo settings applied to the engine's correction flags, the input-method tracker of
// the dispatcher, the loaders of the writing tools and of the HTML converter, the About box,
// the platform test and a few text helpers.
#pragma once

#include "core/shellcmds.h"
#include "platform/maker/proofwell/loader.h"
#include "platform/win/library.h"
#include "platform/win/winuser.h"

#include <string>

class CQMToken;

// ---- VuvuvIvovevo ----

// The VuvuvIvovevo settings as the settings reader fills them, in the order of the registry
// key's values. Every flag is set when its value is not 0.
struct VUVUVRECORD {
    DWORD fVuvuv;                  // "VuvuvIvovevo"
    DWORD fCapitalize;             // "Capitalize First Letter of Sentence"
    DWORD fTwoCapitals;            // "Two Initial Capitals"
    DWORD fSingleSpace;            // "Double to Single Space in Sentence"
    DWORD dwSentenceSpaces;        // "Space(s) at End of Sentence"
    DWORD fQuotesNumbers;          // "Regular Quotes with Numbers"
    DWORD fSingleQuotes;           // "Single SmartQuotes"
    DWORD dwSingleOpen;            // "Single SmartQuote Open": the low 16 bits are the character
    DWORD dwSingleClose;           // "Single SmartQuote Close"
    DWORD fDoubleQuotes;           // "Double SmartQuotes"
    DWORD dwDoubleOpen;            // "Double SmartQuote Open"
    DWORD dwDoubleClose;           // "Double SmartQuote Close"
    DWORD fQuickOrdinals;          // "QuickOrdinals Format-As-You-Go"
    DWORD fQuickLines;             // "QuickLines Format-As-You-Go"
    DWORD fQuickBullets;           // "QuickBullets Format-As-You-Go"
    DWORD fCapsFix;                // "CapsFix Format-As-You-Go"
    DWORD fTabsIndent;             // "Tabs to Indent"
    BYTE bProofAsYouGo;            // "ProofReadAsYouGo": 0 off, 1 spelling, 2 spelling and grammar
    DWORD fPromptAsYouGo;          // "PromptAsYouGo"
    DWORD dwUnused;
    DWORD fExceptionList;          // "Create Exception list automatically"
    DWORD fDavidOvezs;             // "DavidOvezs"
    DWORD fZovezUderi;             // "ZovezUderi"
    DWORD fReplaceWord;            // "Replace word if we can"
    DWORD fQuickSymbols;           // "QuickSymbols"
};

// The word-end features and AppProofNeedWordHook are the as-you-go state's (tools/asyougo.h).

// Sets or clears the engine's correction flags from the record and copies its count and quote
// characters; setting a flag that works at a word's end adds its feature to the as-you-go
// feature byte (clearing never removes one). "ProofReadAsYouGo" 0 switches as-you-go proofing
// off for every kind.
void AppApplyVuvuvIvovevo(const VUVUVRECORD& rec);
// ORs the mode into the as-you-go mode byte (2 counts as 3); answers 1.
int AppProofSetMode(BYTE bMode);

// ---- The default file format ----

// The default file-format word that new saves take.
extern WORD g_wAppDefaultFileFormat;
// SetDefaultFileFormat (0x82AB): parameter 0 becomes the default file-format word (written only
// when it differs); 0. Another number, or no parameter: -95.
int SetDefaultFileFormat(CQMToken* pToken);

// ---- The input-method tracker ----

// The tracker's own state.
struct APPIMETRACKER {
    BOOL fEndPending;              // the state was ended by a command and not yet gone on from
    WORD wLastCommand;             // the number of the last command that went on
};
extern APPIMETRACKER g_appImeTracker;
// Follows the command that runs (the dispatcher calls it for every command): see appservices.cpp.
// Answers 0.
int AppImeNoteCommand(WORD wNumber);
// Changes the edit-mode word by code: 0 clears it and both composition words; 16 keeps 0x51E01
// and sets 0x8100; 32 and 48 keep 0x51F01, set 0x100 and clear the composition words. Nothing
// (answer 0) while bit 0x01 is set, and nothing but code 0 while bit 0x02 is set. Answers the
// code, for 16 the new word.
DWORD AppUpdateModeFlags(DWORD dwCode);

// ---- The movement selection ----

// Ends one level of the selection a movement command opened (ENGSTATE::selBracket): nothing
// while it is held open (bit 0x02); a depth still above 0 after lowering ends the call; then the
// remembered place is returned to and forgotten, the end-of-command housekeeping runs when a
// selection is active and its end is pending, the pending mark is cleared, and the
// deferred-refresh count is lowered when the bracket opened it.
void AppEndModalState();
// With a selection, the marker handles of its two ends in document order: the later into
// *pbLater, the earlier into *pbEarlier (the cursor's end counts as later when both lie at the
// same place); nothing without a selection. Answers pbEarlier.
BYTE* AppSelectionEndsOrdered(BYTE* pbLater, BYTE* pbEarlier);

// ---- Editing for the writing tools and closing embedded parts (appedit.cpp) ----

struct PRFWORD;
struct OBJPART;
// Replaces a word's text: from the word's place, deletes nLength characters (when above 0) and
// inserts the counted replacement (when not empty), keeping the word record's character count;
// ends the pending code pair, updates the display, returns to where the cursor was and
// reformats there. Answers the first error of the delete or the insert, else 0.
int AppReplaceWordText(void* pContext, PRFWORD* pWord, const BYTE* pReplacement, int nLength);
// Closes an embedded part: an active part with an open view is deactivated; otherwise, once,
// its children (not a link's) close first, a notes part writes its fields back, an object closes
// in two phases with its window's document current, the unsaved mark and the extra reference
// go. The part's site is held for the whole call.
void ObjClosePartTree(OBJPART* pPart);

// ---- The writing tools and the HTML converter ----

// The writing tools' library: the loaded module and what it was loaded for.
inline constexpr const char* kAppProofwellEntry = kPwlRequestEntry;
inline constexpr const char* kAppProofwellFallback = kPwlModuleFallback;
inline constexpr int kAppProofwellFailures = 10;
struct APPPROOFWELL {
    HMODULE hModule;
    int nLanguage;                 // the language it was loaded for (two letters, first low); -1 none
    FARPROC pfnRequest;            // "CC_RQHandler"
    void* pRequest;                // the request block (HYREQUEST), private heap
    void* pWork;                   // the module's work area, private heap
    WORD awFailed[kAppProofwellFailures + 1];   // languages whose load failed, zero-ended
    int iNextFailure;              // the slot the next failure takes
};
extern APPPROOFWELL g_appProofwell;
// The writing tools' language of a two-letter code (US, UK, CE, EJ, OZ: EN; FR, CF: FR; DE, SD:
// DE; BR, PO: PO; ES, EA: ES; any other: itself), both packed first letter low.
WORD AppProofwellLanguage(WORD wCode);
// Loads the writing tools for the current document language: 0 loaded (or loaded already), 2
// loaded through the fallback library, 1 not available.
int AppLoadProofwell();
// Puts the writing tools' state back as at start, letting a loaded module go (for tests).
void AppProofwellReset();

inline constexpr char kAppHtmlLibrary[] = "htmlqm10.dll";
struct APPHTMLCVT {
    HMODULE hModule;
    FARPROC pfnToHtml;             // "CvtQMtoHTML", or null
    FARPROC pfnFromHtml;           // "HTMLConvertToQM", or null
    BOOL fTried;                   // a load was tried this run
};
extern APPHTMLCVT g_appHtmlCvt;
// Loads the HTML converter once per run; 1 when it is loaded (even without an entry), else 0.
int AppLoadHtmlConverter(BOOL fReport);
// LoadLibraryA, then the shared library's second try; when both fail, a lack of memory records
// the fatal error 9 and, with fReport, error 3787 (class 4, style 0x40) names the library.
// Answers the module or null.
HMODULE AppLoadLibraryReporting(LPCSTR pszName, BOOL fReport);
inline constexpr int kIdsErrLibraryLoad = 3787;
inline constexpr DWORD kErrStyleLibrary = 0x40;

// ---- The About box ----

inline constexpr UINT kIdsAboutCaption = 5477;
inline constexpr UINT kIdsAboutText1 = 7346;
inline constexpr UINT kIdsAboutText2 = 6644;
inline constexpr char kAppVersionBlock[] = "\\StringFileInfo\\040904E4\\FileVersion";
// The longest module file name the version text takes, in characters.
inline constexpr size_t kAppModuleNameMax = 81;
// The version text: the file version, two spaces and the library's file name in parentheses;
// empty when any step fails.
std::string AppVersionText();
// AboutDlg (0x80E8): the About box with the version text, run with the modal depth raised; 0.
int AboutDlg(CQMToken* pToken);

// ---- The platform and text helpers ----

// 1 on the 9x family, 2 on NT (3 below version 4), 0 otherwise.
int SysGetPlatform();
// EnableWindow on the dialog's control; 0 when the control does not exist.
BOOL DlgEnableItem(HWND hDlg, int nId, BOOL bEnable);
// Cuts the text to at most limit - reserve bytes, stepping back a whole character at a time; a
// text that fits is left as it is.
void AppCutTextTail(LPSTR pszText, int nLimit, int nReserve);
// A counted text (a 16-bit count, then that many bytes) into a text ended by two zero bytes;
// a count of 0 or less gives the empty text. pOut holds at least count + 2 bytes.
void AppCountedToText(const BYTE* pCounted, BYTE* pOut);
