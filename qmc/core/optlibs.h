// optlibs.h: the suite's optional libraries, loaded by name only when needed and possibly
// missing: the application manager's feature library, the deployment tool, the libraries that
// supply a mapped window class's procedure, the notes-database hook and the hyphenation module.
// How each is found, loaded, checked and released; docs/components.md names the files, entries
// and keys.
#pragma once

#include "platform/maker/proofwell/request.h"
#include "platform/win/winuser.h"
#include "platform/win/wintypes.h"

#include <string>

struct HYPHENPROMPT;   // commands/hyphenprompt.h

// ---- The application manager and its feature library ----

// The application manager's key; "PreferredLanguage" there names the suite's preferred code.
inline constexpr char kSysAppManagerKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavix\\Application Manager\\10";
inline constexpr char kSysPreferredLanguageValue[] = "PreferredLanguage";
// The feature library's file is this prefix, a two-letter language code and ".dll".
inline constexpr char kSysFeatureLibPrefix[] = "amfeat";
inline constexpr char kSysFeatureLibExtension[] = ".dll";
// The callback entry: int FeatureQuery(int nMode, int nFeature, int nValue1, int nValue2).
inline constexpr char kSysFeatureCallbackEntry[] = "FeatureQuery";
using SYSFEATUREPROC = int (*)(int nMode, int nFeature, int nValue1, int nValue2);

// Feature numbers the program asks about (mode 0), and the answer that means "present".
enum : int {
    kSysFeatureEquationServer = 103,
    kSysFeatureScrapbook = 107,
    kSysFeatureStructured = 108,     // SGML and XML editing
    kSysFeatureTextEffects = 109,
    kSysFeaturePageBorders = 201,
    kSysFeatureHelp = 202,           // the help files and their viewer
    kSysFeatureJava = 203,
    kSysFeatureCharts = 410,
};
inline constexpr int kSysFeaturePresent = 2;
// The mode that unloads the library.
inline constexpr int kSysFeatureModeUnload = 3;
// SysLoadFeatureLibrary's own answers.
enum : int {
    kSysFeatureNoFolder = 7,         // the program's folder or the current folder cannot be read
    kSysFeatureUnloaded = 8,         // mode 3: the library was let go
    kSysFeatureNoLibrary = 19,       // no library file, or it does not load
    kSysFeatureNoCallback = 20,      // the library has no callback entry
};

// Asks the feature library about a feature. Mode 3 unloads the library and answers 8. Any other
// mode loads the library on first use and answers its callback's answer for (mode, feature,
// value, value); 7, 19 or 20 as above. On first use the language code is "PreferredLanguage"
// (at most 11 bytes) of the application manager's key, else "EN"; the file is named without a
// folder when the current folder is the program's folder, else with the program's folder in
// front; when that file cannot be read, the first file of the program's folder matching the
// prefix, any two characters and ".dll" is taken. The callback is looked up once per load.
int SysLoadFeatureLibrary(int nMode, int nFeature, int nValue1, int nValue2);

// The program's own feature library: registers "amfeatEN.dll" in the loader's list. Its
// callback answers 2 for the features the product has (one table, docs/components.md).
void SysRegisterFeatureComponent();
// That callback, for the features table's tests.
int SysProductFeatureQuery(int nMode, int nFeature, int nValue1, int nValue2);

// ---- The deployment tool ----

// The tool is found through its value in the start-up "Run" key: a command (at most 260
// characters) that ends with the tool's executable name; the folder before that name is the
// tool's folder, which holds its library.
inline constexpr char kSysRunKey[] = "HKEY_CURRENT_USER\\Software\\MicroSoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kSysDeployRunValue[] = "TavixDeployment";
inline constexpr char kSysDeployExecutable[] = "tvdeploy.exe";
inline constexpr char kSysDeployLibrary[] = "tvdeploy.dll";
// Pending deployments: a key per product, with a key per version below it.
inline constexpr char kSysDeployProductsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Application Manager\\Deployment";
// The tool library's entries: its user interface (non-zero: a deployment is pending and the
// user chose to go on), the next pending item (1 when there is one) and the setup of an item.
inline constexpr char kSysDeployUiEntry[] = "DeployPendingUI";
inline constexpr char kSysDeployNextEntry[] = "DeployNextItem";
inline constexpr char kSysDeploySetupEntry[] = "DeployRunSetup";
using SYSDEPLOYUIPROC = int (*)(LPCSTR pszProduct, LPCSTR pszVersion);
using SYSDEPLOYNEXTPROC = int (*)(void** ppItem);
using SYSDEPLOYSETUPPROC = int (*)(void* pItem);

// Non-zero when the product and version have a key under the deployment products key and the
// tool's user interface says to go on; 0 without the key, the tool, its library or its entry.
int SysDeploymentPending(LPCSTR pszProduct, LPCSTR pszVersion);
// Runs the tool's next pending setup and answers its result; 0 without a tool, without both
// entries, or when nothing is pending.
int SysDeploymentLaunch();

// ---- Mapped window classes ----

// Where a class name is mapped to its library (value name: the class name; text: the file).
inline constexpr char kSysClassMappingsKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavix\\Omnifold\\10\\ClassNameMappings";
inline constexpr char kSysClassMappingsCurrentKey[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavix\\Omnifold\\CurrentVersion\\ClassNameMappings";
// The window property that keeps the mapped library's module handle.
inline constexpr char kSysMappedLibraryProp[] = "OF_WNDPPROC_HINST";
inline constexpr char kSysColumnManagerClass[] = "OFC_COLMAN";

// The mapping window procedures (the first reads kSysClassMappingsKey, the second
// kSysClassMappingsCurrentKey): on every message until they are replaced, they look the
// window's class name up, load its library, keep the handle in the window property, make
// "<class name>WndProc" the window's and the class's procedure and pass it the message. Any
// failure answers 0, changes nothing, and the next message tries again.
LRESULT CALLBACK SysMappedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SysMappedWndProcCurrent(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Registers a class in this program's module with the mapping procedure; always 1.
int SysRegisterMappedClass(UINT uStyle, int cbClsExtra, int cbWndExtra, HICON hIcon, HCURSOR hCursor,
                           HBRUSH hbrBackground, LPCSTR pszMenuName, LPCSTR pszClassName);
// Registers "OFC_COLMAN" as a copy of the common control "SysHeader32" with the mapping
// procedure; FALSE when the copy cannot be read or registered (an existing class counts as done).
BOOL SysRegisterColumnManagerClass(HINSTANCE hInstance);

// The current document language's two letters (the suite language while none is set).
std::string SysDocLanguage();

// ---- The notes-database hook ----

inline constexpr char kSysNotesHookLibrary[] = "OSFXHOOK.DLL";
inline constexpr int kSysNotesHookEntryCount = 8;
extern const char* const g_apszNotesHookEntries[kSysNotesHookEntryCount];
// The hook library's handle when it loads and has all eight entries, else null (the library
// is let go again). A load that fails for lack of memory records the fatal error 9.
HMODULE EngLoadNotesHook();

// ---- The hyphenation module ----

// The writing tools' key; "Location" there is the folder of the hyphenation module.
inline constexpr char kSysProofKey[] = "HKEY_LOCAL_MACHINE\\Software\\Tavix\\Proofwell\\10";
inline constexpr char kSysProofLocationValue[] = "Location";
inline constexpr char kSysHyphenPrefix[] = "PW10LD";
inline constexpr char kSysHyphenEntry[] = "HY_RQHandler";
inline constexpr UINT kIdsHyphenationModule = 3817;   // "%s" takes the module's file name
inline constexpr WORD kHyOutputCapacity = 60;

// The request block and the requests: platform/maker/proofwell/request.h.

// Loads and opens the module of the current document language: 0 when ready, 1 when not (no
// "Location", no file, no entry, a failed open). A file that cannot be loaded shows message
// 3817 with its name once per run (a lack of memory also records the fatal error 9); an open
// that fails shows 3817 with the name the module gave.
int EngLoadHyphenation();
// Hyphenates one word into pOutput (at least 60 bytes; its first byte is cleared first): 0
// when the module gave a hyphenation, 1 when the word cannot be hyphenated or no module is open.
int EngHyphenateWord(const void* pWord, BYTE* pOutput);
// Closes the module (request 3 when it was opened), frees its blocks and unloads it.
void EngUnloadHyphenation();
// True while a module is loaded and open.
BOOL EngHyphenationReady();
// Runs the hyphenation prompt (EdtPromptHyphenation) over the word and its breaks and answers
// its answer; when bit 0x04 of the engine's
// hyphenation flags is set, bit 0x10 is set there too.
int EngHyphenationPrompt(HYPHENPROMPT* pPrompt);
