// settings.cpp: the settings bootstrap and the choice of the language resource pack.
#include "core/settings.h"

#include "bars/controls/glb.h"
#include "dialogs/22/popoutclasses.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/linkwnd.h"
#include "core/locale.h"
#include "core/optlibs.h"
#include "core/token.h"
#include "docwnd/ime.h"
#include "docwnd/startseams.h"
#include "objects/appobjseams.h"
#include "objects/loopseams.h"
#include "platform/maker/shapekit/shapekit.h"
#include "platform/maker/tvxctl/welcome.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wsh/wshload.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/afx/winapp.h"
#include "platform/path.h"
#include "platform/win/atom.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/filefind.h"
#include "platform/win/heap.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/wingdi.h"
#include "platform/win/winlocale.h"
#include "platform/win/winuser.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// The extra byte holds the terminator, so the title itself has at most 65 characters.
// AppInitSettings fills it before the object model starts, because ObjAppRecordInit is given it.
char g_szAppTitle[kAppTitleMax + 1];
BYTE g_bAppCountryId;
WORD g_wAppAnsiCodePage;
WORD g_wAppOemCodePage;
BOOL g_fAppCleanRegistry;
BOOL g_fAppSgmlEnabled;
BOOL g_fAppMonochrome;
GIWINPALETTE* g_pAppPalette;
HWND g_hWndAppWelcome;
HWND g_hWndAppLink;
ATOM g_atomApp;

// Row 0 stands for every character set the table does not hold: the 8-bit texts are UTF-8.
APPCHARSETROW g_appCharsetRows[kAppCharsetRows] = {
    {DEFAULT_CHARSET, 65001, FALSE, 0}, {ANSI_CHARSET, 1252, FALSE, 0},
    {EASTEUROPE_CHARSET, 1250, FALSE, 0}, {RUSSIAN_CHARSET, 1251, FALSE, 0},
    {GREEK_CHARSET, 1253, FALSE, 0},    {TURKISH_CHARSET, 1254, FALSE, 0},
    {HEBREW_CHARSET, 1255, FALSE, 0},   {ARABIC_CHARSET, 1256, FALSE, 0},
    {BALTIC_CHARSET, 1257, FALSE, 0},   {222, 874, FALSE, 0},
    {SHIFTJIS_CHARSET, 932, FALSE, 0},  {GB2312_CHARSET, 936, FALSE, 0},
    {HANGUL_CHARSET, 949, FALSE, 0},    {CHINESEBIG5_CHARSET, 950, FALSE, 0},
};
// An index into g_appCharsetRows, not a character set number. Its initial 0 is also the fallback
// row, so it is a valid index before AppSetKeyboardCodePage has run.
int g_iAppKeyboardCharset;

namespace {

// The cryptography library's entry points, all or none.
constexpr const char* kCryptoEntries[] = {
    "CertGetNameStringA",          "CertGetIntendedKeyUsage",           "CertGetValidUsages",
    "CertOpenSystemStoreA",        "CertCloseStore",                    "CertEnumCertificatesInStore",
    "CertFindCertificateInStore",  "CertCompareCertificateName",        "CertCompareIntegerBlob",
    "CertCompareCertificate",      "CertComparePublicKeyInfo",          "CertGetCertificateChain",
    "CertFreeCertificateChain",    "CryptAcquireCertificatePrivateKey", "CertDuplicateCertificateContext",
    "CertFreeCertificateContext",  "CryptSignMessage",                  "CryptVerifyDetachedMessageSignature",
};
constexpr int kCryptoEntryCount = static_cast<int>(sizeof kCryptoEntries / sizeof kCryptoEntries[0]);
// Runs parallel to kCryptoEntries: slot i holds the address of name i. Either every slot is filled
// or every slot is null.
FARPROC s_apfnCrypto[kCryptoEntryCount];

// The packs made the resource file in use, by handle: the handle of entry i is i + kPackBase.
constexpr UINT_PTR kPackBase = 0x100;
// Entries are appended and not removed, so a handle given out earlier keeps its index. The first
// pack used gets 0x100, the second 0x101. Removing or reordering entries would make old handles
// name other files.
std::vector<std::string>& PackPaths()
{
    static std::vector<std::string> s_paths;
    return s_paths;
}

// The folder of the installation's resources: where the build's resource file lies.
std::string ResourceFolder()
{
    const std::string strPath = WresDefaultPath();
    const size_t nSlash = strPath.find_last_of('/');
    // Cuts at the last forward slash: "a/b/x.dat" gives "a/b". A bare file name means the current
    // folder.
    return nSlash == std::string::npos ? std::string(".") : strPath.substr(0, nSlash);
}

bool FileExists(const std::string& strPath)
{
    WIN32_FIND_DATAA fd{};
    const HANDLE h = FindFirstFileA(strPath.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

// Makes the resource file at strPath the one in use and hands out its handle; null (with the
// last error) when it cannot be read.
HMODULE UsePackFile(const std::string& strPath)
{
    // The system's own "cannot open" box stays away while the file is tried, since the callers
    // decide what the user is told. The old mode comes back on success and failure alike.
    const UINT uOldMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const BOOL fUsed = WresUseFile(strPath.c_str());
    SetErrorMode(uOldMode);
    if (!fUsed)
        return nullptr;
    std::vector<std::string>& paths = PackPaths();
    size_t i = 0;
    // A pack used before keeps its entry, so asking for the same path twice gives the same handle.
    while (i < paths.size() && paths[i] != strPath)
        ++i;
    if (i == paths.size())
        paths.push_back(strPath);
    return reinterpret_cast<HMODULE>(kPackBase + i);
}

// Sets the language code (at most three characters).
void SetLanguageCode(LPCSTR pszCode)
{
    // strncpy writes no terminator when the code has three or more characters, so the fourth byte
    // is set by hand. "english" becomes "eng".
    std::strncpy(g_szAppLanguage, pszCode, 3);
    g_szAppLanguage[3] = '\0';
}

bool Loaded(HMODULE hModule)
{
    // Values up to 32 are error codes in AppTryLanguageLibrary's answer. Pack handles start at
    // 0x100, so the two ranges cannot meet.
    return reinterpret_cast<UINT_PTR>(hModule) > 32;
}

// The default value of a key under HKEY_CLASSES_ROOT can be read; a value longer than the
// buffer is there all the same.
bool ClassesDefaultPresent(LPCSTR pszKey)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    BYTE abValue[128];
    DWORD cb = sizeof abValue;
    // The null value name asks for the key's default value. A key that exists without a default
    // value therefore counts as absent.
    const LSTATUS lStatus = RegQueryValueExA(hKey, nullptr, nullptr, nullptr, abValue, &cb);
    RegCloseKey(hKey);
    return lStatus == ERROR_SUCCESS || lStatus == ERROR_MORE_DATA;
}

}   // namespace

// ---- The language resource pack ----

HMODULE AppTryLanguageLibrary(LPCSTR pszCode)
{
    char szName[32];
    std::snprintf(szName, sizeof szName, kAppLanguagePackPattern, pszCode);
    const std::string strFolder = ResourceFolder();
    std::string strPath = PathJoin(strFolder, szName);
    if (!FileExists(strPath)) {
        // Where file names are case-sensitive, "EN" first looks for "zaroEN.dll" and then for
        // "zaroen.dll". The code itself keeps its spelling; just the path changes.
        std::string strLower = szName;
        for (char& c : strLower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        strPath = PathJoin(strFolder, strLower);
    }
    // The build's own resource file is the English pack.
    if (!FileExists(strPath) && (std::strcmp(pszCode, "en") == 0 || std::strcmp(pszCode, "EN") == 0))
        strPath = WresDefaultPath();
    if (!FileExists(strPath)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(2));
    }
    const HMODULE hModule = UsePackFile(strPath);
    // The mask keeps the answer within 0 to 31, so an error cannot pass for a handle: error 1392
    // (0x570) becomes 16. The full number is still there through GetLastError.
    return hModule != nullptr ? hModule : reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(GetLastError() & 0x1F));
}

const char* AppLanguagePackPath(HMODULE hModule)
{
    const auto u = reinterpret_cast<UINT_PTR>(hModule);
    // The lower bound is tested first because the subtraction is unsigned and would wrap for a
    // smaller handle. With two packs recorded, 0x101 gives entry 1 and 0x102 gives the empty text.
    if (u < kPackBase || u - kPackBase >= PackPaths().size())
        return "";
    // The pointer belongs to the recorded string. Use or copy it before another pack is recorded,
    // since growing the list can move the strings.
    return PackPaths()[u - kPackBase].c_str();
}

HMODULE AppUseLanguageLibrary(HMODULE hModule, UINT uWarning)
{
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(hModule));
    if (uWarning != 0) {
        // The pack must already be the resource file in use when this runs, as the warning and its
        // caption are loaded as texts. The code is put in by replacing the first "%s", not by
        // formatting, so other percent signs in the text do no harm.
        std::string strText = WresLoadText(kWresModuleLanguage, uWarning);
        const size_t nArg = strText.find("%s");
        if (nArg != std::string::npos)
            strText.replace(nArg, 2, g_szAppLanguage);
        const std::string strCaption = WresLoadText(kWresModuleLanguage, kIdsLanguageCaption);
        MessageBoxA(nullptr, strText.c_str(), strCaption.c_str(), kAppMessageStyle);
    }
    // Comes after the message, which therefore shows the code as it was set. A shorter code is
    // fine, because toupper leaves the zero bytes as they are.
    for (int i = 0; i < 3; ++i)
        g_szAppLanguage[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(g_szAppLanguage[i])));
    return hModule;
}

// Each step overwrites g_szAppLanguage before trying its pack, so the code always belongs to the
// latest attempt. A failed request is remembered in uWarning and reported once a later step
// succeeds: with "fr" asked for but absent and a suite language of "de", the German pack loads,
// the warning names "de", and the code ends as "DE".
HMODULE AppLoadLanguageLibrary()
{
    UINT uWarning = 0;
    // 1. The language the command line asks for.
    if (LPCSTR pszWanted = AppSwitchValue("l"); pszWanted != nullptr) {
        SetLanguageCode(pszWanted);
        const HMODULE h = AppTryLanguageLibrary(g_szAppLanguage);
        if (Loaded(h))
            return AppUseLanguageLibrary(h, 0);
        uWarning = kIdsLanguageWarning;
    }
    // 2. The suite's language.
    char szSuite[16] = {};
    SysGetSuiteLanguage(szSuite);
    // An empty suite language is no request, so it raises no warning. With no switch either, steps
    // 3 and 4 pick a pack silently.
    if (szSuite[0] != '\0') {
        SetLanguageCode(szSuite);
        const HMODULE h = AppTryLanguageLibrary(g_szAppLanguage);
        if (Loaded(h))
            return AppUseLanguageLibrary(h, uWarning);
        uWarning = kIdsLanguageWarning;
    }
    // 3. Any pack of the installation's resource folder (never the current folder: the texts
    // would come from wherever the program was started).
    const std::string strFolder = ResourceFolder();
    WIN32_FIND_DATAA fd{};
    const HANDLE hFind = FindFirstFileA(PathJoin(strFolder, "zaro??.dll").c_str(), &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        FindClose(hFind);
        // The two characters after "zaro" are the code: "zarode.dll" gives "de". The first match
        // alone is tried; if it cannot be read, the English pack follows.
        const char szCode[3] = {fd.cFileName[4], fd.cFileName[5], '\0'};
        SetLanguageCode(szCode);
        const HMODULE h = UsePackFile(PathJoin(strFolder, fd.cFileName));
        if (h != nullptr)
            return AppUseLanguageLibrary(h, uWarning);
    }
    // 4. The English pack.
    SetLanguageCode("en");
    const std::string strEnglish = PathJoin(strFolder, kAppEnglishPack);
    HMODULE h = UsePackFile(FileExists(strEnglish) ? strEnglish : WresDefaultPath());
    if (h != nullptr)
        return AppUseLanguageLibrary(h, uWarning);
    // 5. Nothing to show texts from.
    if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY && g_pAppErrorReport != nullptr)
        AppErrorSetFatal(kFatalNoLanguage);
    // Caption and text are built-in constants because no pack is there to load them from.
    MessageBoxA(nullptr, kAppNoLanguageText, kAppNoLanguageCaption, kAppMessageStyle);
    return nullptr;
}

// ---- The other steps ----

BOOL AppLoadCryptoFunctions()
{
    const HMODULE hCrypt = LoadLibraryA("CRYPT32.DLL");
    bool bAll = hCrypt != nullptr;
    // Stops at the first name that is not found. On success the library stays loaded, which keeps
    // the stored addresses valid.
    for (int i = 0; i < kCryptoEntryCount && bAll; ++i) {
        s_apfnCrypto[i] = GetProcAddress(hCrypt, kCryptoEntries[i]);
        bAll = s_apfnCrypto[i] != nullptr;
    }
    if (bAll)
        return TRUE;
    if (hCrypt != nullptr)
        FreeLibrary(hCrypt);
    // Addresses found before the missing one point into the library just freed. Slot 0 must also
    // be null, or AppCryptoAvailable would answer TRUE.
    for (FARPROC& pfn : s_apfnCrypto)
        pfn = nullptr;
    return FALSE;
}

BOOL AppCryptoAvailable()
{
    // One slot is enough to test, because AppLoadCryptoFunctions leaves the table full or empty.
    return s_apfnCrypto[0] != nullptr;
}

void AppShowWelcome()
{
    if (!g_fAppWelcomeScreen)
        return;
    // The record carries the current resource handle, so the language pack has to be chosen before
    // the welcome screen is shown.
    const auto hRes = reinterpret_cast<UINT_PTR>(AfxGetResourceHandle());
    const WLCWELCOMEREC rec = {{reinterpret_cast<UINT_PTR>(g_hWndMain), hRes, 7347, 0, 7344, 0, 7345, 0, 0, hRes, 0,
                                kIdsAppTitle, 6638, 6639, 1, 6641, 0, 6640, 0x00FFFFFF, 0, 0, 1}};
    g_hWndAppWelcome = WLCWelcomeBox(&rec, kAppWelcomeStyle);
}

BOOL AppCreateLinkWindow()
{
    const ATOM atom = GlobalAddAtomA(kTokAppAtomName);
    WUTLLINKCREATE rec{};
    rec.hResource = AfxGetResourceHandle();
    rec.pfnProc = AppLinkWndProc;
    rec.pfnCallback = WutlLinkClassProc;
    rec.dwCommand = kAppLinkCommand;
    // Copies as many bytes as the record's field holds, so that field must not be larger than
    // g_szAppLanguage. The code is already in upper case by now.
    std::memcpy(rec.szLanguage, g_szAppLanguage, sizeof rec.szLanguage);
    HWND hWnd = nullptr;
    // The record lives on the stack, which is enough for the creation messages, since they are
    // handled before CreateWindowExA returns. Without WS_VISIBLE the window stays hidden.
    if (atom != 0 && WutlRegisterLinkWndClass())
        hWnd = CreateWindowExA(0, kLinkWndClass, kLinkWndTitle, WS_POPUP, -10, -10, 1, 1, nullptr, nullptr,
                               AfxGetInstanceHandle(), &rec);
    if (hWnd == nullptr) {
        // A global atom outlives the process that added it, so a failed start has to give it back.
        // The two globals are set only when both parts exist.
        if (atom != 0)
            GlobalDeleteAtom(atom);
        AppErrorSetFatal(kFatalStartup);
        return FALSE;
    }
    g_hWndAppLink = hWnd;
    g_atomApp = atom;
    return TRUE;
}

void AppDestroyLinkWindow()
{
    // The window may have been destroyed already, hence the IsWindow test. Clearing both globals
    // makes a second call harmless.
    if (g_hWndAppLink != nullptr && IsWindow(g_hWndAppLink))
        DestroyWindow(g_hWndAppLink);
    g_hWndAppLink = nullptr;
    if (g_atomApp != 0)
        GlobalDeleteAtom(g_atomApp);
    g_atomApp = 0;
}

BOOL AppInitObjectModel(int* pnCmdShow)
{
    // 1. The object linking registration and the document class.
    if (!ClassesDefaultPresent(kAppOleClsidKey)) {
        AppErrorSet(g_pAppErrorReport, kErrClassOleRegistration, kIdsErrOleRegistration, 0);
        return FALSE;
    }
    if (!ClassesDefaultPresent(kAppDocClassKey)) {
        AppErrorSet(g_pAppErrorReport, kErrClassDocRegistration, kIdsErrDocRegistration, 0);
        return FALSE;
    }
    // From here on bOk short-circuits: after the first failure the remaining registrations and the
    // record are skipped, and step 5 reports one common error.
    bool bOk = true;
    // 2. The dialogs' messages and the linking formats.
    static const char* const kMessages[] = {"BODLG_MSG_BROWSE", "BODLG_MSG_CHANGEICON", "BODLG_MSG_CLOSEBUSYDIALOG",
                                            "BODLG_MSG_ENDDIALOG", "commdlg_FileNameOK"};
    static const char* const kFormats[] = {"Custom Link Source", "Embedded Object", "Embed Source",
                                           "FileName",           "Link Source",     "Link Source Descriptor",
                                           "Object Descriptor",  "OwnerLink"};
    for (const char* psz : kMessages)
        bOk = bOk && RegisterWindowMessageA(psz) != 0;
    for (const char* psz : kFormats)
        bOk = bOk && RegisterClipboardFormatA(psz) != 0;
    // 3. The application record.
    if (bOk) {
        auto* pRecord = static_cast<OBJAPPRECORD*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(OBJAPPRECORD)));
        if (pRecord != nullptr && !ObjAppRecordInit(pRecord, g_szAppTitle)) {
            // The pointer is cleared as well as freed, so the clean-up below does not free the
            // record a second time.
            HeapFree(AppHeap(), 0, pRecord);
            pRecord = nullptr;
        }
        // 4. The application object, kept only when usable.
        bOk = pRecord != nullptr && ObjAppCreateObject(pRecord);
        if (bOk && (pRecord->dwState & kObjAppStateUsable) == 0) {
            // The object goes before the record it was made from; the record itself is freed by
            // the common failure branch. Until g_pObjAppRecord is set, this function owns the
            // record.
            ObjAppDeleteObject(pRecord);
            bOk = false;
        }
        if (bOk)
            g_pObjAppRecord = pRecord;
        else if (pRecord != nullptr)
            HeapFree(AppHeap(), 0, pRecord);
    }
    // 5. A failure without a reason of its own.
    if (!bOk) {
        AppErrorSetFatal(kFatalStartup);
        return FALSE;
    }
    // 6. An embedded start keeps the main window hidden.
    if (AppSwitchGiven("Embedding")) {
        *pnCmdShow = 0;
        // Stays set until ShoHandOverEmbedding gives control to the user. The show command 0 also
        // replaces the 7 of "smin", which AppInitSettings applied earlier.
        g_fAppEmbeddingStart = TRUE;
    }
    return TRUE;
}

void AppFreeObjectModel()
{
    if (g_pObjAppRecord == nullptr)
        return;
    // A record can exist without its object, so the flag decides. The object is deleted first
    // because the call still needs the record.
    if (g_pObjAppRecord->fHasObject)
        ObjAppDeleteObject(g_pObjAppRecord);
    HeapFree(AppHeap(), 0, g_pObjAppRecord);
    g_pObjAppRecord = nullptr;
}

UINT AppCharsetForLocale(WORD wLocale)
{
    // The locale's code page arrives as decimal text: locale 0x0419 gives "1251", which becomes
    // RUSSIAN_CHARSET.
    char szCodePage[7] = {};
    UINT uCodePage = 0;
    if (GetLocaleInfoA(wLocale, LOCALE_IDEFAULTANSICODEPAGE, szCodePage, sizeof szCodePage) > 0)
        uCodePage = static_cast<UINT>(std::strtoul(szCodePage, nullptr, 10));
    else
        uCodePage = GetACP();
    CHARSETINFO csi{};
    // With TCI_SRCCODEPAGE the first argument is the code page number itself in the pointer's
    // place, not the address of one.
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(uCodePage)), &csi, TCI_SRCCODEPAGE))
        return DEFAULT_CHARSET;
    return csi.ciCharset;
}

int AppSetKeyboardCodePage(UINT uCharset)
{
    int iRow = 0;
    for (int i = 0; i < kAppCharsetRows; ++i) {
        if (g_appCharsetRows[i].wCharset == uCharset) {
            iRow = i;
            break;
        }
    }
    g_iAppKeyboardCharset = iRow;
    APPCHARSETROW& row = g_appCharsetRows[iRow];
    // Each row is set up once per process; choosing it again just changes the index.
    // RUSSIAN_CHARSET stops at row 3 and sets up code page 1251.
    if (!row.fLoaded && row.wCodePage != 0) {
        WcvtSetCodepage(row.wCodePage, 2, row.dwParams);
        row.fLoaded = TRUE;
    }
    return iRow;
}

// ---- The bootstrap ----

void AppFreeSettings()
{
    // Also fits a start that stopped halfway: the first two calls test their globals, and delete
    // ignores null.
    AppDestroyLinkWindow();
    AppFreeObjectModel();
    delete g_pAppIme;
    g_pAppIme = nullptr;
    AppReleasePalette();
}

void AppReleasePalette()
{
    giWinPaletteFree(g_pAppPalette);
    g_pAppPalette = nullptr;
}

// The order matters, as later steps use what earlier ones leave in the globals. A FALSE undoes
// little here: what was already made stays in its globals, where AppFreeSettings can release it.
BOOL AppInitSettings(LPCSTR lpCmdLine, int* pnCmdShow)
{
    // 1. The application-starting cursor.
    VwSetMouseCursor(kVwCursorAppStarting, IDC_APPSTARTING);
    // 2. The private heap, the module handles and the country.
    AppHeap();
    g_bAppCountryId = WshGetCountryID();
    // 3. The switches.
    if (!AppParseCommandSwitches(lpCmdLine))
        return FALSE;
    // 4. A minimised start, and a seeding that overwrites.
    if (AppSwitchGiven("smin"))
        *pnCmdShow = SW_SHOWMINNOACTIVE;
    if (AppSwitchGiven("cleanreg"))
        g_fAppCleanRegistry = TRUE;
    // 5. The language resource pack.
    if (AppLoadLanguageLibrary() == nullptr)
        return FALSE;
    // 6. Document signatures, when the cryptography library is there.
    AppLoadCryptoFunctions();
    // 7. The palette.
    g_pAppPalette = giWinPaletteCreate(GetDesktopWindow());
    // 8. The welcome screen.
    if (AppSwitchGiven("Embedding"))
        g_fAppWelcomeScreen = FALSE;
    AppShowWelcome();
    // 9. SGML support.
    if (!AppSwitchGiven("NoSgml"))
        g_fAppSgmlEnabled = TRUE;
    // 10. The shapes library.
    SuiteInit(g_szAppLanguage);
    // 11. The title.
    const std::string strTitle = WresLoadText(kWresModuleLanguage, kIdsAppTitle);
    // A title of 65 or more characters fills the copy without a terminator, so the last byte is
    // set separately.
    std::strncpy(g_szAppTitle, strTitle.c_str(), kAppTitleMax);
    g_szAppTitle[kAppTitleMax] = '\0';
    // 12. The error report.
    g_pAppErrorReport = AppErrorReportCreate();
    if (g_pAppErrorReport == nullptr || !g_pAppErrorReport->fInitialised) {
        // A report that exists but did not initialise is freed, and the pointer cleared so that
        // nothing uses it. The report has to stand before step 13, which records its errors in it.
        if (g_pAppErrorReport != nullptr)
            AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = nullptr;
        return FALSE;
    }
    // 13. The object model.
    if (!AppInitObjectModel(pnCmdShow))
        return FALSE;
    // 14. The macro system's DDE server at once.
    if (AppSwitchGiven("ddeex"))
        MacStartSystemWindow(FALSE);
    // 15. The link window.
    if (!AppCreateLinkWindow())
        return FALSE;
    // 16. A pending deployment takes over.
    if (SysDeploymentPending(kAppProductName, kAppProductVersion) != 0)
        return FALSE;
    // 17. Input-method support.
    if (g_bAppCountryId != 0 && g_pAppIme == nullptr)
        g_pAppIme = new (std::nothrow) CIME32;
    // 18. The code pages and the keyboard's character set.
    g_wAppAnsiCodePage = static_cast<WORD>(GetACP());
    g_wAppOemCodePage = static_cast<WORD>(GetOEMCP());
    // The low word of a keyboard layout handle is its language identifier: 0x04190419 gives
    // 0x0419, which leads to row 3.
    const auto wLayout = static_cast<WORD>(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)) & 0xFFFF);
    AppSetKeyboardCodePage(AppCharsetForLocale(wLayout));
    // 19. The graphic list box's class.
    GlbRegisterClass(AfxGetInstanceHandle());
    // The popout buttons' classes, registered together.
    (void)BarPopoutRegisterClasses(AfxGetInstanceHandle());
    // 20. The start-up task.
    CQMApp* pApp = AppGetApp();
    // Created this late so that it receives the final show command, after "smin" and "Embedding"
    // have had their say.
    auto* pTask = new (std::nothrow) CStartupIdleTask(*pnCmdShow);
    if (pTask == nullptr)
        return FALSE;
    // The application takes the task over; without an application nobody would, so it is deleted
    // here and the start still succeeds.
    if (pApp != nullptr)
        pApp->AddIdleTask(pTask);
    else
        delete pTask;
    return TRUE;
}
