// filedialogs.h: every file choice of the program through the object broker's file dialog: the
// dialog's remembered position, size and view per kind, the open, save and browse set-ups, the
// sorted list of save types and the format a chosen type gives, the last-folder values, the
// registry lists of recent values, and the open and insert dialog commands.
#pragma once

#include "core/broker.h"
#include "files/docfiles.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// Path buffers handed to the dialogs hold kFilPathMax (300) bytes with the terminator.

// Providers of type codes (a null buffer answers the count) and namers (WcvtQueryTypeNameAndExt's shape).
using FILTYPEPROVIDER = int (*)(WORD* pwCodes, int cCodes, DWORD dwKind);
using FILTYPENAMER = int (*)(int nFormat, LPSTR pszBuffer, int cbBuffer);

// ---- The remembered settings --------------------------------------------------------------------
// "Open Dialog Settings" under the program's key; two binary values of 52 bytes, little-endian:
// flags, position rectangle, view mode, sort value, size rectangle, two view values.
inline constexpr char kFilDlgSettingsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Open Dialog Settings";
inline constexpr char kFilDlgPositionValue[] = "Dialog Position";
inline constexpr char kFilDlgFolderPositionValue[] = "Select Dir Position";
inline constexpr DWORD kFilDlgSettingsBytes = 52;

struct FILDLGSETTINGS {
    DWORD dwFlags;
    RECT rcPosition;
    LONG lViewMode;       // property 139293
    LONG lSort;           // property 139299
    RECT rcSize;
    LONG lView1;          // property 139284
    LONG lView2;          // property 139285
};

// Bits of the dialog's flags word (property 8704) and of the callers' flags.
enum : DWORD {
    kFilDlgShowCheck = 0x1,           // the check box is shown
    kFilDlgClearedOnLoad = 0x2,
    kFilDlgMultiple = 0x4,            // several files may be chosen; a save: the selection is saved
    kFilDlgOldStyle = 0x40,           // the explorer-style dialogs are off
    kFilDlgSaveBit80 = 0x80,
    kFilDlgBits300 = 0x300,           // 0x100 and 0x200: a save's; a caller's own on an open
    kFilDlgBit100 = 0x100,            // a caller's: the choice is a folder
    kFilDlgBit400 = 0x400,
    kFilDlgCallerOption = 0x800,
    kFilDlgFolderChanged = 0x1000,    // read back: the user went to another folder
    kFilDlgDefaultExt = 0x8000,       // a bare name gains the default extension's pattern
    kFilDlgOdma = 0x10000,            // document-management integration
    kFilDlgOpenAlways = 0x80000,
    kFilDlgSaveAlways = 0x100000,     // never stored
    kFilDlgKeep400Clear = 0x10000000, // a caller's: do not set 0x400
};

// Kind flags of the browse and save set-ups.
enum : DWORD {
    kFilKindGraphics = 0x8,
    kFilKindNativeTypes = 0x200,      // the save types are the native ones (4, 6, 7)
};

// The dialogs' own state (main thread only).
struct FILDIALOGSTATE {
    BOOL fViewResetPending;           // the next open dialog starts in view mode 2
    std::string strCurrentMacroFolder; // the folder a macro dialog ended in
    LONG_PTR lContext;                // the context value of a running FilRunOpenFileDialogEx
    HWND hWndOwnerRecord;             // the window kept by the dialogs' owner record (139278)
};
extern FILDIALOGSTATE g_filDialogs;

// Reads the 52-byte value (fFolder: "Select Dir Position") into *pSettings. TRUE when a value
// of exactly 52 bytes was read; any other size, another type or a missing value answer FALSE
// and leave *pSettings all zero, so the dialog keeps its own defaults.
BOOL FilReadDialogSettings(FILDLGSETTINGS* pSettings, BOOL fFolder);

// Configures an open or browse dialog from the remembered settings and the caller's flags (see
// filedialogs.cpp for the flag rules) and answers the settings given.
void FilLoadOpenDialogSettings(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pSettings, DWORD dwCallerFlags, BOOL fFolder);
// The same for a save dialog.
void FilLoadSaveDialogSettings(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pSettings, DWORD dwCallerFlags);
// After a run: the dialog's position, view, sort, flags (without 0x100000), size and view
// values written back under the matching value.
void FilStoreDialogSettings(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pSettings, BOOL fFolder);

// A resource value of the component: {string number, 0, 160, 0x70000000}, written as four
// 32-bit integers (the form of a rectangle), which the dialog's user interface reads back.
inline constexpr LONG kFilComponentResourceTag = 0x70000000;
HRESULT FilPutComponentResource(SYSBROKEROBJ* pDlg, DWORD dwPropId, LONG lString);

// ---- Type lists ---------------------------------------------------------------------------------
// The type codes the dialog offers for a kind: kind flag 8 the picture types 551, 550, 563,
// kind flag 0x200 the native types 4, 6, 7, each kept when the conversion service names it;
// every other kind FilQuerySaveTypes. A null buffer answers the count; else at most cCodes
// codes are written and the count of all is answered.
int FilQueryFileTypes(WORD* pwCodes, int cCodes, DWORD dwKind);
// The formats the conversion service writes.
int FilQuerySaveTypes(WORD* pwCodes, int cCodes, DWORD dwKind);
// The conversion service's import types, as a provider.
int FilQueryImportTypes(WORD* pwCodes, int cCodes, DWORD dwKind);
// Two type records (or texts: the name comes first) compared by their names under the user's
// language, full-width and half-width forms alike: -1, 0 or 1.
int FilCompareTypeNames(const void* pA, const void* pB);
// The named types of the provider, sorted by name: the names joined by "|" into *pNames, the
// codes in the same order into *pCodes. Answers the count (0: both empty); -1 when the work
// file cannot be made, written or sorted.
int FilBuildTypeList(FILTYPEPROVIDER pfnProvider, FILTYPENAMER pfnNamer, std::vector<WORD>* pCodes,
                     std::string* pNames, DWORD dwKind);

// ---- Set-ups and runs ---------------------------------------------------------------------------
// Configures a dialog for a kind of file (see filedialogs.cpp for the pattern rules).
void FilSetupBrowseRequest(SYSBROKEROBJ* pDlg, LPCSTR pszFolder, LPCSTR pszFileName, LPCSTR pszPattern,
                           LPCSTR pszTitle, LPCSTR pszButton, DWORD dwFlags, DWORD dwKind, BOOL fFolder);
// After the dialog closed: stores its settings and, when its folder changed, copies it (at
// most kFilPathMax bytes) into pszFolder. TRUE when the folder changed.
BOOL FilReadBrowseFolder(SYSBROKEROBJ* pDlg, LPSTR pszFolder, BOOL fFolder);

int FilRunOpenFileDialog(HWND hWndOwner, char* pszFolder, char* pszPath, QMFNAME** ppName, LPCSTR pszPattern,
                         char* pszFileName, LPCSTR pszTitle, LPCSTR pszButton, DWORD dwFlags, DWORD* pdwResultFlags,
                         DWORD dwKind);
// The values of FilRunOpenFileDialog in one record.
struct FILOPENDLGREQUEST {
    HWND hWndOwner;
    char* pszFolder;
    char* pszPath;
    QMFNAME** ppName;
    LPCSTR pszPattern;
    char* pszFileName;
    LPCSTR pszTitle;
    LPCSTR pszButton;
    DWORD dwFlags;
    DWORD* pdwResultFlags;
};
// FilRunOpenFileDialog with flag 0x80000 and kind 2, the context value kept in
// g_filDialogs.lContext while it runs.
int FilRunOpenFileDialogEx(const FILOPENDLGREQUEST* pRequest, LONG_PTR lContext);

// Result flag of FilRunOpenFileDialog: the file is to be opened read-only.
inline constexpr DWORD kFilOpenResultReadOnly = 0x4;

int FilRunSaveFileDialog(HWND hWndOwner, char* pszFolder, char* pszTarget, LPCSTR pszFilter, char* pszChosenPath,
                         DWORD dwReserved1, LPCSTR pszTitle, LPCSTR pszButton, DWORD dwReserved2, WORD* pwFormat,
                         DWORD dwFlags, BOOL* pfPassword, FILTYPEPROVIDER pfnProvider, FILTYPENAMER pfnNamer,
                         DWORD dwKind);   // buffers of kFilPathMax (300); 1 chosen, 0 cancelled
// Configures a save dialog; the codes of its type list (in list order) go into *pCodes.
void FilSetupSaveTypeList(SYSBROKEROBJ* pDlg, LPCSTR pszFolder, LPCSTR pszTarget, LPCSTR pszFilter, LPCSTR pszTitle,
                          LPCSTR pszButton, DWORD dwFlags, BOOL fPassword, FILTYPEPROVIDER pfnProvider,
                          FILTYPENAMER pfnNamer, DWORD dwKind, std::vector<WORD>* pCodes);
// The format of a chosen save type: nType is 1-based into the list's codes; 0 (or a type the
// list does not hold) gives the default save format's code (index 0 to 4: 6, 4, 3, 67, 69; any
// other 4); a selection save always 4; 4 when there is no list.
WORD FilSaveFormatOfType(LONG nType, const std::vector<WORD>& codes, BOOL fSelection);

// ---- Registry lists and values ------------------------------------------------------------------
// Keeps a most-recently-used list of values "a" to "i" with "MRUList" in the key pszKeyPath.
// 0 done (or nothing to do), -1 when the key cannot be opened or a value written.
int FilAddToRegistryMru(LPCSTR pszValue, LPCSTR pszKeyPath);
// The registry value path that remembers the last folder of documents, cut to cbBuffer - 1
// bytes. TRUE when there is one.
BOOL FilLastOpenedValuePath(LPSTR pszBuffer, int cbBuffer);
// The last-folder values of the other kinds.
inline constexpr char kFilLastGraphicsValue[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Last Opened Graphics";
inline constexpr char kFilLastMacrosValue[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Last Macros";
inline constexpr char kFilLastClassValue[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Last Class Files";

// What the program answers when a broker component asks it for a property: 139278 the owner
// record's window (VT_I4 of its handle bits), 139279 "Quillmark", 139288 the activity log's on
// flag, 139289 the log's path. TRUE when answered; any other property FALSE, *pvar untouched.
BOOL FilAnswerDialogProperty(DWORD dwPropId, VARIANT* pvar);
// The owner record every file dialog of the program is connected to: a component's reads through
// it (IOfobProps::Access with kOfobRead) are answered by FilAnswerDialogProperty
// (DISP_E_MEMBERNOTFOUND for any other property); writes are refused (E_NOTIMPL). It lives as
// long as the process; its references are counted but never free it.
IOfobProps* FilDialogOwner();
// Makes a file dialog connected to that owner; FALSE (the wrapper empty) when the component
// cannot be made.
BOOL FilCreateDialog(SYSBROKEROBJ* pDlg);
inline constexpr DWORD kFilAskOwnerWindow = 139278;
inline constexpr DWORD kFilAskAppName = 139279;
inline constexpr DWORD kFilAskLogOn = 139288;
inline constexpr DWORD kFilAskLogPath = 139289;

// ---- Commands -----------------------------------------------------------------------------------
// The open dialog (rows 0x80DF and 0x80EA): every chosen file sent to FileOpen; -97 cancelled.
int FileOpenDlg(CQMToken* pToken);
// The insert dialog (rows 0x80D6 and 0x80E0): the chosen file sent to FileInsert; 159 cancelled.
int EquationRetrieveDlg(CQMToken* pToken);
inline constexpr int kFilInsertDlgCancelled = 159;

// Strings of the dialogs.
enum : UINT {
    kFilStrInsertTitle = 4502,
    kFilStrInsertButton = 4503,
    kFilStrOpenTitle = 4506,
    kFilStrOpenTypes = 4688,          // the open dialog's type list
    kFilStrPatternTypes = 4689,       // the type list of a pattern other than "*.*"
    kFilStrMacroTypes = 4690,
    kFilStrReadOnlyLabel = 4691,
    kFilStrMergeFormType = 4692,
    kFilStrMergeDataType = 4693,
    kFilStrDisplayEntryEnd = 4694,
    kFilStrGraphicsType = 4698,
    kFilStrPasswordLabel = 4704,
    kFilStrSummaryLabel = 4705,
    kFilStrPrintTypes = 4706,
    kFilStrPdfTypes = 4707,
    kFilStrHtmlType = 4708,
    kFilStrOpenButton = 4714,
};
// The component's own resources named by the browse set-up.
enum : LONG {
    kFilResNone = 0,
    kFilResClassFiles = 14,
    kFilResTemplates = 4097,
    kFilResMergeData = 4098,
    kFilResMergeForms = 4099,
    kFilResMacros = 4100,
};
