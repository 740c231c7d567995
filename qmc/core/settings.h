// settings.h: the settings bootstrap that InitInstance runs before the main window exists: the
// recorded switches, the language resource pack, the error report, the object model's
// application record, the link window and the start-up task; and the process-wide values it
// keeps.
#pragma once

#include "core/kbcharsets.h"
#include "core/applanguage.h"
#include "platform/win/wintypes.h"

struct GIWINPALETTE;

// ---- Process-wide values of the settings layer ----
inline constexpr int kAppTitleMax = 65;
extern char g_szAppTitle[kAppTitleMax + 1];   // string 5477: the main window's title
extern BYTE g_bAppCountryId;                  // the installation's country; non-zero asks for IME
extern WORD g_wAppAnsiCodePage;
extern WORD g_wAppOemCodePage;
extern BOOL g_fAppCleanRegistry;              // "cleanreg": seeding overwrites the user's values
extern BOOL g_fAppSgmlEnabled;                // SGML support; once on it stays on
extern BOOL g_fAppMonochrome;                 // the desktop shows exactly 2 colours
extern GIWINPALETTE* g_pAppPalette;
extern HWND g_hWndAppWelcome;                 // the welcome screen, null when none is shown
extern HWND g_hWndAppLink;                    // the hidden link window
extern ATOM g_atomApp;                        // the global atom "Quillmark"

// ---- The character-set conversions of the keyboard: core/kbcharsets.h ----

// ---- Texts and numbers ----
inline constexpr UINT kIdsAppTitle = 5477;
inline constexpr UINT kIdsLanguageWarning = 3929;   // "%s" the language code used instead
inline constexpr UINT kIdsLanguageCaption = 4078;
inline constexpr UINT kIdsErrOleRegistration = 4238;
inline constexpr UINT kIdsErrDocRegistration = 4237;
inline constexpr int kErrClassOleRegistration = 5;
inline constexpr int kErrClassDocRegistration = 4;
inline constexpr int kFatalStartup = 6;
inline constexpr int kFatalNoLanguage = 9;
inline constexpr UINT kAppLinkCommand = 33394;
inline constexpr int kAppWelcomeStyle = 5;
inline constexpr UINT kAppMessageStyle = 0x2040;    // MB_TASKMODAL | MB_ICONINFORMATION
inline constexpr char kAppNoLanguageText[] = "Cannot load language resource DLL.";
inline constexpr char kAppNoLanguageCaption[] = "Quillmark for Windows";
inline constexpr char kAppOleClsidKey[] = "CLSID\\{00000300-0000-0000-C000-000000000046}";
inline constexpr char kAppDocClassKey[] = "QM10Doc";
inline constexpr char kAppLanguagePackPattern[] = "zaro%s.dll";
inline constexpr char kAppEnglishPack[] = "qmqmen.dll";
inline constexpr char kAppProductName[] = "Quillmark";
inline constexpr char kAppProductVersion[] = "10";

// Sets up the settings layer, in order; FALSE at the first step that fails (its error recorded
// or shown). May change the show command: 7 for "smin", 0 for an embedded start.
BOOL AppInitSettings(LPCSTR lpCmdLine, int* pnCmdShow);

// Lets go of what the bootstrap made: the link window and its atom, the object model's record,
// the input-method object and the palette (exit, tests).
void AppFreeSettings();
// Releases the application palette and forgets it; nothing when there is none.
void AppReleasePalette();

// The language resource pack: the "l" switch, then the suite language, then any "zaro??.dll" of
// the installation's resource folder, then the English pack; null after telling the user.
HMODULE AppLoadLanguageLibrary();
// Makes the pack of a code the resource file in use; a handle above 32 for it, or a value of
// 32 and below (with the last error) when it cannot be read. The pack of "en" is the build's
// own resource file when no pack of that name lies beside it.
HMODULE AppTryLanguageLibrary(LPCSTR pszCode);
// Makes the module the resource handle, shows the warning (a string number; 0 none) with the
// code, upper-cases the code and answers the module.
HMODULE AppUseLanguageLibrary(HMODULE hModule, UINT uWarning);
// The resource file of a module handle AppTryLanguageLibrary gave, empty for another.
[[nodiscard]] const char* AppLanguagePackPath(HMODULE hModule);

// The cryptography entry points of "CRYPT32.DLL": all or none (the program registers that
// component over OpenSSL, platform/win/crypt, so all are found). Answers whether they are there.
BOOL AppLoadCryptoFunctions();
// Whether document signatures can be made (the cryptography entry points are there).
[[nodiscard]] BOOL AppCryptoAvailable();
// Shows the welcome screen while its flag is set; the handle is kept (null: none shown).
void AppShowWelcome();
// The hidden link window and the atom; FALSE (fatal 6) when it cannot be made.
BOOL AppCreateLinkWindow();
// Destroys the link window and deletes the atom (exit, tests).
void AppDestroyLinkWindow();
// The object model's checks and its application record; FALSE when start-up must stop.
BOOL AppInitObjectModel(int* pnCmdShow);
// Frees the object model's application record (exit, tests).
void AppFreeObjectModel();
// The character set of a locale's default code page; DEFAULT_CHARSET when it has none.
UINT AppCharsetForLocale(WORD wLocale);
// Makes the row of a character set (row 0 when unknown) the keyboard's, setting its code page
// up once; answers the row.
int AppSetKeyboardCodePage(UINT uCharset);
