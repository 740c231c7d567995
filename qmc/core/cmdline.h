// cmdline.h: the command line a second start hands to the running instance, with every
// readable relative file name made absolute against this process's current folder.
#pragma once

#include "core/errclasses.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// A new text on the application's private heap (AppHeap, freed with HeapFree) holding the
// tokens of lpCmdLine joined by single spaces. Tokens are split at space, tab, line feed and
// carriage return; a double-quoted run (to the closing quote, or to the end of the line) belongs
// to its token, blanks and quotes included. A token whose name (its quotes taken away) holds
// ':', begins with '-' or '/', or cannot be read is copied unchanged; a readable name gets the
// current folder and one '/' in front (inside an opening quote; a folder holding a blank is
// quoted so that the name stays one token). lpCmdLine is only read; null
// counts as empty. NULL with ERROR_NOT_ENOUGH_MEMORY (or the folder query's error) on failure.
[[nodiscard]] LPSTR AppQualifyCommandLine(LPCSTR lpCmdLine);
// The arguments of a command line, split into tokens as AppQualifyCommandLine splits them, each
// with its quotes taken away (so quotes group blanks and are not passed on). Null counts as empty.
[[nodiscard]] std::vector<std::string> AppSplitCommandLine(LPCSTR lpCmdLine);

// ---- The switch table and the start-up file list (filled at start-up from the command line) ----

// The 26 switches by index; the names in kAppSwitchNames are in this order.
enum : int {
    kSwitchAtm, kSwitchBk, kSwitchDbgTrace, kSwitchDdeEx, kSwitchDm, kSwitchDole, kSwitchFl, kSwitchL,
    kSwitchM, kSwitchMt, kSwitchNb, kSwitchNoOle, kSwitchEmbedding, kSwitchRecover, kSwitchDtf,
    kSwitchNoSgml, kSwitchSmin, kSwitchWi, kSwitchFormat5x, kSwitchT, kSwitchNewDoc, kSwitchNoPreload,
    kSwitchCpr, kSwitchCprOpt, kSwitchShowOffscreen, kSwitchCleanReg,
    kSwitchCount
};
extern const char* const kAppSwitchNames[kSwitchCount];

// One switch: given or not, its value (a private-heap text, null when it had none) and the
// ordering keys of the argument that set it.
struct CMDSWITCH {
    BOOL fSet;
    LPSTR pszValue;
    DWORD dwMajor;
    DWORD dwMinor;
};
extern CMDSWITCH g_appSwitches[kSwitchCount];

// STARTFILE::nKind.
enum : int {
    kStartFileBookmark = 0,   // a bookmark name given with "bk", found in the file before it
    kStartFileName = 1,       // a file argument
};
// One node of the start-up file list, one private-heap block with its name at the end.
struct STARTFILE {
    STARTFILE* pNext;
    int nKind;                // kStartFile*
    DWORD dwMajor;
    DWORD dwMinor;
    char szName[1];           // the name and its terminator run past the record's end
};
// The list, ascending by (major, minor); null when empty.
extern STARTFILE* g_pAppStartFiles;
// Set when a file argument was recorded.
extern BOOL g_fAppFileArgument;

// Error texts of the command line (class 2).
inline constexpr int kIdsErrBookmarkEmpty = 3459;       // "bk" without a value
inline constexpr int kIdsErrBookmarkNoFile = 3460;      // no file argument before it
inline constexpr int kIdsErrBookmarkNextTo = 3461;      // next to another bookmark name
inline constexpr int kErrClassCommandLine = 2;
inline constexpr int kFatalNoTaskParams = 5;

// The scanner's callback for one argument: a switch (its name without the '-', or null for a
// bare argument) and its value (or null). A bare "-Embedding" counts as that switch; a bare
// ":" clears the welcome-screen flag; any other bare argument is a file. An unknown switch is
// ignored. Answers 1.
int AppParamCallback(LPCSTR pszSwitch, LPCSTR pszValue, DWORD dwMajor, DWORD dwMinor);
// Records a switch unless the record holds one from a later argument (a larger (major, minor)).
// An empty value leaves the value null.
void AppSetSwitch(LPCSTR pszValue, int iSwitch, DWORD dwMajor, DWORD dwMinor);
// Adds a file or bookmark name at its place in the list. 0 when nothing was added: an empty
// name (quietly for a file, error 3459 for a bookmark), a bookmark with no file before it
// (3460) or next to another bookmark (3461), or no memory (fatal error 3).
int AppAddStartFile(LPCSTR pszName, int nKind, DWORD dwMajor, DWORD dwMinor);
// The last node whose keys are not greater than (major, minor); null when there is none.
[[nodiscard]] STARTFILE* AppFindFileSlot(DWORD dwMajor, DWORD dwMinor);

// Index of a switch name (any case), or -1.
[[nodiscard]] int AppSwitchIndex(LPCSTR pszSwitch);
// The value of a switch, or null when it was not given or given without a value.
[[nodiscard]] LPCSTR AppSwitchValue(LPCSTR pszSwitch);
// Whether a switch was given.
[[nodiscard]] BOOL AppSwitchGiven(LPCSTR pszSwitch);

// Scans the start-up command line into the switch table and the file list through the shared
// library's scanner, whose block is kept until AppFreeCommandSwitches. FALSE when the block
// cannot be made (fatal error 5 recorded). Afterwards "recover" sets the engine's recovery bit.
BOOL AppParseCommandSwitches(LPCSTR pszCmdLine);
// The exit's clean-up of the command line: every switch record cleared and its value freed,
// the scanner's block released.
void AppFreeCommandSwitches();
// Empties the start-up file list.
void AppFreeStartFiles();
