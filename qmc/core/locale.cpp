// locale.cpp: the suite language, the code tables, the writing tools' dialect, the language
// defaults and locale texts, and the international strings.
#include "core/locale.h"

#include "core/folders.h"
#include "core/optlibs.h"
#include "core/regkey.h"
#include "engine/textutil.h"
#include "platform/win/codepage.h"
#include "reference/intlsvc.h"
#include "platform/win/filefind.h"
#include "platform/win/profile.h"
#include "platform/win/winlocale.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

const SYSLANGCODE g_sysLangCodes[kSysLangCodeCount] = {
    {"EN", 0},      {"US", 0x409},  {"AF", 0x436},  {"AR", 0x401},  {"CA", 0x403},  {"CT", 0x404},
    {"CS", 0x804},  {"HR", 0x41A},  {"CZ", 0x405},  {"DK", 0x406},  {"NL", 0x413},  {"OZ", 0xC09},
    {"CE", 0x1009}, {"UK", 0x809},  {"SU", 0x40B},  {"CF", 0xC0C},  {"FR", 0x40C},  {"GA", 0x43C},
    {"DE", 0x407},  {"SD", 0x807},  {"GR", 0x408},  {"HE", 0x40D},  {"ET", 0x425},  {"LV", 0x426},
    {"LT", 0x427},  {"MA", 0x40E},  {"IS", 0x40F},  {"IT", 0x410},  {"JP", 0x411},  {"EJ", 0x409},
    {"KR", 0x412},  {"NO", 0x414},  {"PL", 0x415},  {"BR", 0x416},  {"PO", 0x816},  {"RU", 0x419},
    {"SK", 0x41B},  {"SL", 0x424},  {"EA", 0xC0A},  {"ES", 0x40A},  {"SV", 0x41D},  {"TH", 0x41E},
    {"TR", 0x41F},  {"YK", 0x422},  {"T1", 0x409},  {"T2", 0x409},
};

namespace {

// The fallback by primary language (the identifier's low 10 bits).
struct SYSLANGPRIMARY {
    WORD wPrimary;
    char szCode[3];
};
constexpr SYSLANGPRIMARY kLangPrimary[] = {{9, "UK"}, {12, "FR"}, {10, "EA"}, {7, "DE"}, {1, "AR"}};

// The writing tools' own code set (HR, HF, SL, TA and PO differ from the code table).
constexpr SYSLANGCODE kProofLangs[] = {
    {"AF", 0x436},  {"AR", 0x401},  {"BR", 0x416}, {"CA", 0x403}, {"CE", 0x1009}, {"CF", 0xC0C}, {"CS", 0x804},
    {"CT", 0x404},  {"CZ", 0x405},  {"DE", 0x407}, {"DK", 0x406}, {"EA", 0xC0A},  {"ES", 0x40A}, {"FR", 0x40C},
    {"GA", 0x43C},  {"GR", 0x408},  {"HR", 0x40D}, {"HF", 0x41A}, {"IS", 0x40F},  {"IT", 0x410}, {"JP", 0x411},
    {"KR", 0x412},  {"MA", 0x40E},  {"NL", 0x413}, {"NO", 0x414}, {"OZ", 0xC09},  {"PL", 0x415}, {"PO", 0x816},
    {"RU", 0x419},  {"SD", 0x807},  {"SL", 0x41B}, {"SU", 0x40B}, {"SV", 0x41D},  {"TA", 0x41E}, {"UK", 0x809},
    {"US", 0x409},  {"TR", 0x41F},  {"YK", 0x422},
};
static_assert(std::size(kProofLangs) == 38);

// {code, language, dialect}; every other code is its own language without a dialect.
struct LANGDIALECTROW {
    char szCode[3];
    char szLanguage[3];
    char szDialect[3];
};
constexpr LANGDIALECTROW kLangDialects[] = {
    {"EA", "ES", "EA"}, {"SD", "DE", "SD"}, {"CE", "EN", "CE"}, {"DE", "DE", "DE"}, {"CF", "FR", "CF"},
    {"EJ", "EN", "JP"}, {"UK", "EN", "UK"}, {"PO", "PO", "PO"}, {"BR", "PO", "BR"}, {"FR", "FR", "FR"},
    {"CS", "CS", "CS"}, {"ES", "ES", "ES"}, {"US", "EN", "US"}, {"CT", "CS", "CT"}, {"OZ", "EN", "OZ"},
};

// The language defaults items and their key names in the file.
struct LANGDEFITEM {
    int nItem;
    const char* pszKey;
};
constexpr LANGDEFITEM kLangDefItems[] = {
    {201, "Credit"},      {225, "Debit"},       {231, "MarginTop"},     {232, "MarginBottom"},
    {233, "MarginLeft"},  {234, "MarginRight"}, {261, "PaperSize"},     {270, "Language"},
    {271, "Thousands"},   {272, "Decimal"},     {273, "Justification"}, {274, "Hyphonoff"},
    {275, "LeftHZone"},   {276, "RightHZone"},  {277, "InitialTab"},    {278, "NextTab"},
    {279, "MinSpace"},    {280, "MaxSpace"},    {281, "WidowOrphan"},   {282, "Leading"},
    {283, "AsiaWrap"},    {284, "TitleState"},
};

// The locale-information type of a locale item, 0 for an item of no locale.
LCTYPE LocaleTypeOfItem(int nItem)
{
    struct ROW {
        int nItem;
        LCTYPE type;
    };
    static constexpr ROW kSingles[] = {
        {202, 0x1C}, {203, 0x57}, {204, 0x56}, {205, 0x1B}, {206, 0x55}, {207, 0x54}, {208, 0x14}, {209, 0x20},
        {210, 0x1D}, {228, 0x10}, {226, 0x11}, {227, 0x0E}, {229, 0x100C}, {230, 0x0C}, {247, 0x100E},
        {260, 0x100F}, {263, 0x28}, {264, 0x29}, {265, 0x1003}, {266, 0x1E}, {262, 0x0F}, {267, 0x0D},
        {268, 0x1004},
    };
    for (const ROW& row : kSingles) {
        if (row.nItem == nItem)
            return row.type;
    }
    if (nItem >= 211 && nItem <= 224)
        return LCTYPE(0x2A + (nItem - 211));     // day names, then abbreviated day names
    if (nItem >= 235 && nItem <= 246)
        return LCTYPE(0x38 + (nItem - 235));     // month names
    if (nItem >= 248 && nItem <= 259)
        return LCTYPE(0x44 + (nItem - 248));     // abbreviated month names
    return 0;
}

const char* LangDefKeyOfItem(int nItem)
{
    for (const LANGDEFITEM& row : kLangDefItems) {
        if (row.nItem == nItem)
            return row.pszKey;
    }
    return nullptr;
}

bool SameCode(const char* a, const char* b)
{
    return a[0] == b[0] && a[0] != '\0' && a[1] == b[1];
}

void PutCode(LPSTR pszOut, const char* pszCode)
{
    pszOut[0] = pszCode[0];
    pszOut[1] = pszCode[1];
    pszOut[2] = '\0';
}

// True for the codes the "UK" replacement leaves alone: OZ, US, CE, CF and FR.
bool KeepsOwnEnglish(const char* pszCode)
{
    for (const char* psz : {"OZ", "US", "CE", "CF", "FR"}) {
        if (SameCode(pszCode, psz))
            return true;
    }
    return false;
}

// The run's suite language, once known.
struct SUITELANGUAGE {
    bool bKnown;
    int nResult;
    char szCode[16];
};
SUITELANGUAGE g_suiteLanguage{};

// True when the folder holds a file matching the pattern (letters compare without regard to
// case, as the suite's file names do).
bool FolderHasFile(const std::string& strFolder, const std::string& strPattern)
{
    WIN32_FIND_DATAA fd{};
    const HANDLE hFind = FindFirstFileA((strFolder + strPattern).c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    return true;
}

std::string SuiteLibraryName(const char* pszCode)
{
    return std::string(kSysSuiteLibraryPrefix) + std::string(pszCode, 2) + ".DLL";
}

// The preferred language accepted by the installed libraries, or an empty text.
std::string AcceptedPreferredLanguage(const std::string& strProgramFolder)
{
    std::string strPreferred;
    if (!SysRegReadTextAt(kSysAppManagerKey, kSysPreferredLanguageValue, 16, /*bFollowLinks=*/FALSE, &strPreferred) ||
        strPreferred.size() < 2)
        return std::string();
    if (FolderHasFile(strProgramFolder, SuiteLibraryName(strPreferred.c_str())))
        return strPreferred;
    for (const SYSLANGCODE& row : g_sysLangCodes) {
        if (FolderHasFile(strProgramFolder, SuiteLibraryName(row.szCode)))
            return row.szCode;
    }
    if (FolderHasFile(strProgramFolder, std::string(kSysSuiteLibraryPrefix) + "??.DLL"))
        return strPreferred;
    return std::string();
}

// Writes the code as the program's own value (text type, with its terminator).
bool WriteSuiteLanguage(const std::string& strValueName, const char* pszCode)
{
    CSysRegKey key(kSysSuiteLanguageKey, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return false;
    return key.SetValue(strValueName.c_str(), REG_SZ, reinterpret_cast<const BYTE*>(pszCode),
                        DWORD(std::strlen(pszCode) + 1), /*bFollowLinks=*/TRUE, /*bForce=*/FALSE) == ERROR_SUCCESS;
}

int Answer(LPSTR pszOut, int nResult)
{
    std::strcpy(pszOut, g_suiteLanguage.szCode);
    return nResult;
}

// Widens an 8-bit (UTF-8) text into 16-bit characters with a terminator.
std::vector<WCHAR16> Widen(const char* psz)
{
    std::vector<WCHAR16> wide;
    const int cch = MultiByteToWideChar(CP_UTF8, 0, psz, -1, nullptr, 0);
    if (cch <= 0)
        return {0};
    std::vector<WCHAR> buf(size_t(cch), 0);
    MultiByteToWideChar(CP_UTF8, 0, psz, -1, buf.data(), cch);
    wide.assign(buf.begin(), buf.end());
    if (wide.empty() || wide.back() != 0)
        wide.push_back(0);
    return wide;
}

LPWSTR16 CopyOut(const std::vector<WCHAR16>& wide)
{
    return EngCopyWideString(wide.data());
}

bool IsIntlObjectItem(int nItem)
{
    return (nItem >= 3 && nItem <= 9) || nItem == 60 || nItem == 61 || (nItem >= 76 && nItem <= 78);
}

bool IsIntlLocaleItem(int nItem)
{
    return (nItem >= 210 && nItem <= 224) || nItem == 226 || nItem == 227 || nItem == 230 ||
           (nItem >= 235 && nItem <= 246) || (nItem >= 248 && nItem <= 259) || (nItem >= 262 && nItem <= 264) ||
           nItem == 266;
}

// The 8-bit text of one international item (without the private-heap copy); false when the
// international services object cannot be made.
bool IntlItemText(int nItem, LPCSTR pszCode, std::string* pstr)
{
    pstr->clear();
    if (IsIntlObjectItem(nItem)) {
        if (EngCreateComHelper() != 0)
            return false;
        const LPCSTR psz = RefIntlServices()->GetItemText(UINT(nItem), SysPackCode(pszCode));
        if (psz != nullptr)
            *pstr = psz;
        return true;
    }
    if (IsIntlLocaleItem(nItem)) {
        char sz[80] = {};
        if (SysGetLocaleText(pszCode, nItem, sz, sizeof sz) == kSysLocaleTextOk)
            *pstr = sz;
    }
    return true;
}

} // namespace

WORD SysPackCode(const char* pszCode)
{
    if (pszCode == nullptr || pszCode[0] == '\0')
        return 0;
    return SysPackCode(pszCode[0], pszCode[1]);
}

std::string SysSuiteLanguageValueName(const std::string& strProgramPath)
{
    std::string str = strProgramPath;
    for (char& ch : str) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
        if (ch == '.' || ch == ':' || ch == '/' || ch == '\\')
            ch = '_';
    }
    return str;
}

int SysGetSuiteLanguage(LPSTR pszOut)
{
    // 1. Known in this run.
    if (g_suiteLanguage.bKnown)
        return Answer(pszOut, g_suiteLanguage.nResult);
    g_suiteLanguage.bKnown = true;
    const std::string strProgram = SysProgramPath();
    const std::string strValueName = SysSuiteLanguageValueName(strProgram);

    // 2. The program's own value.
    std::string strCode;
    if (!strProgram.empty()) {
        CSysRegKey key(kSysSuiteLanguageKey, kSysRegDefaultAccess);
        char sz[16] = {};
        DWORD cb = sizeof sz;
        if (key.IsOpen() &&
            key.QueryValue(strValueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(sz), &cb, TRUE) ==
                ERROR_SUCCESS &&
            cb <= sizeof sz && sz[0] != '\0') {
            sz[sizeof sz - 1] = '\0';   // a value of 16 bytes without its terminator is cut
            std::memcpy(g_suiteLanguage.szCode, sz, sizeof sz);
            g_suiteLanguage.nResult = 0;
            return Answer(pszOut, 0);
        }
    }

    // 3. The application manager's preference, as far as its libraries are installed; written
    // back as the program's value.
    const std::string strFolder = SysProgramFolder();
    if (!strFolder.empty())
        strCode = AcceptedPreferredLanguage(strFolder);
    if (!strCode.empty()) {
        std::snprintf(g_suiteLanguage.szCode, sizeof g_suiteLanguage.szCode, "%s", strCode.c_str());
        g_suiteLanguage.nResult = 0;
        WriteSuiteLanguage(strValueName, g_suiteLanguage.szCode);
        return Answer(pszOut, 0);
    }

    // 4. English.
    std::strcpy(g_suiteLanguage.szCode, "EN");
    g_suiteLanguage.nResult = 1;
    return Answer(pszOut, 1);
}

int SysSetSuiteLanguage(LPCSTR pszCode)
{
    if (pszCode == nullptr)
        return 1;
    g_suiteLanguage.bKnown = true;
    g_suiteLanguage.nResult = 0;
    std::snprintf(g_suiteLanguage.szCode, sizeof g_suiteLanguage.szCode, "%s", pszCode);
    const std::string strProgram = SysProgramPath();
    if (strProgram.empty())
        return 1;
    WriteSuiteLanguage(SysSuiteLanguageValueName(strProgram), g_suiteLanguage.szCode);
    return 0;
}

void SysResetSuiteLanguageForTest()
{
    g_suiteLanguage = SUITELANGUAGE{};
}

int SysGetTextDialect(LPSTR pszOut)
{
    std::string strDialect;
    if (SysRegReadTextAt(kSysProofDialectKeyUser, kSysTextDialectValue, 16, FALSE, &strDialect) ||
        SysRegReadTextAt(kSysProofDialectKeyMachine, kSysTextDialectValue, 16, FALSE, &strDialect)) {
        // At most 16 bytes were read, terminator included.
        const size_t cch = strDialect.copy(pszOut, 15);
        pszOut[cch] = '\0';
        return 0;
    }
    char szUser[3] = {};
    SysUserLocaleCode(szUser);
    char szSuite[16] = {};
    SysGetSuiteLanguage(szSuite);
    if (SameCode(szSuite, "EN") && !KeepsOwnEnglish(szUser))
        PutCode(szUser, "UK");
    std::strcpy(pszOut, szUser);
    return 0;
}

int SysUserLocaleCode(LPSTR pszOut)
{
    return SysCodeFromLcid(GetUserDefaultLCID(), pszOut);
}

int SysCodeFromLcid(LCID lcid, LPSTR pszOut)
{
    for (const SYSLANGCODE& row : g_sysLangCodes) {
        if (row.lcid == lcid) {
            PutCode(pszOut, row.szCode);
            return 0;
        }
    }
    // 0x2009 is an English locale that must not become "UK".
    if (lcid != 0x2009) {
        const WORD wPrimary = PRIMARYLANGID(lcid);
        for (const SYSLANGPRIMARY& row : kLangPrimary) {
            if (row.wPrimary == wPrimary) {
                PutCode(pszOut, row.szCode);
                return 0;
            }
        }
    }
    PutCode(pszOut, "US");
    return lcid == 0x2009 ? 0 : 6;
}

LCID SysLcidFromCode(WORD wCode)
{
    const LCID lcidUser = GetUserDefaultLCID();
    const char szCode[3] = {char(wCode & 0xFF), char(wCode >> 8), '\0'};
    // EN and EA name the language, so a user's variant of it is kept.
    if (SameCode(szCode, "EN") || SameCode(szCode, "EA")) {
        const LCID lcid = SameCode(szCode, "EN") ? 0x809 : 0xC0A;
        return PRIMARYLANGID(lcidUser) == PRIMARYLANGID(lcid) ? lcidUser : lcid;
    }
    for (const SYSLANGCODE& row : g_sysLangCodes) {
        if (SameCode(szCode, row.szCode))
            return row.lcid;
    }
    return lcidUser;
}

LCID SysProofLcid(LPCSTR pszCode)
{
    if (pszCode == nullptr || pszCode[0] == '\0')
        return 0x409;
    for (const SYSLANGCODE& row : kProofLangs) {
        if (SameCode(pszCode, row.szCode))
            return row.lcid;
    }
    return 0x409;
}

int SysLanguageDialect(WORD wCode, SYSLANGDIALECT* pOut)
{
    const char szCode[3] = {char(wCode & 0xFF), char(wCode >> 8), '\0'};
    SYSLANGDIALECT result{wCode, 0};
    for (const LANGDIALECTROW& row : kLangDialects) {
        if (SameCode(szCode, row.szCode)) {
            result = SYSLANGDIALECT{SysPackCode(row.szLanguage), SysPackCode(row.szDialect)};
            break;
        }
    }
    if (pOut != nullptr)
        *pOut = result;
    return 1;
}

std::string SysLanguageDefaultsPath()
{
    return SysProgramFolder() + kSysLanguageDefaultsFile;
}

int SysGetLocaleText(LPCSTR pszCode, int nItem, LPSTR pszOut, int cbOut)
{
    if (cbOut <= 0 || pszOut == nullptr)
        return kSysLocaleTextNoRoom;
    const char* pszKey = LangDefKeyOfItem(nItem);
    const LCTYPE type = LocaleTypeOfItem(nItem);
    if (pszKey == nullptr && type == 0 && nItem != kSysLocaleItemLcid)
        return kSysLocaleTextUnknown;

    // 1. "EN" stands for the user's English: the user locale's code, "UK" unless it is one of
    // the English or French variants that keep their own.
    char szCode[3] = {};
    if (pszCode != nullptr && pszCode[0] != '\0')
        PutCode(szCode, pszCode);
    if (SameCode(szCode, "EN")) {
        SysUserLocaleCode(szCode);
        if (!KeepsOwnEnglish(szCode))
            PutCode(szCode, "UK");
    }
    const LCID lcidUser = GetUserDefaultLCID();

    // 2. Language defaults, from the language defaults file.
    if (pszKey != nullptr) {
        if (SameCode(szCode, "EA") && lcidUser == 0xC0A)
            PutCode(szCode, "ES");
        GetPrivateProfileStringA(szCode, pszKey, "", pszOut, DWORD(cbOut), SysLanguageDefaultsPath().c_str());
        return pszOut[0] == '\0' ? kSysLocaleTextEmpty : kSysLocaleTextOk;
    }

    // 3. The user's locale identifier.
    if (nItem == kSysLocaleItemLcid) {
        char sz[16];
        const int cch = std::snprintf(sz, sizeof sz, "%X", unsigned(lcidUser));
        if (cch + 1 > cbOut)
            return kSysLocaleTextNoRoom;
        std::memcpy(pszOut, sz, size_t(cch) + 1);
        return kSysLocaleTextOk;
    }

    // 4. A locale text of the user's default locale, whatever the code.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, pszOut, cbOut) > 0)
        return kSysLocaleTextOk;
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        return kSysLocaleTextNoRoom;
    if (GetLocaleInfoA(lcidUser, type, pszOut, cbOut) > 0)
        return kSysLocaleTextOk;
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? kSysLocaleTextNoRoom : kSysLocaleTextEmpty;
}

LPWSTR16 SysGetIntlString(int nItem, LPCSTR pszCode)
{
    if (nItem == 104) {
        std::vector<WCHAR16> joined;
        for (int i = 3; i <= 19; ++i) {
            std::string str;
            if (!IntlItemText(i, pszCode, &str))
                return nullptr;
            if (str.empty())
                continue;
            std::vector<WCHAR16> wide = Widen(str.c_str());
            joined.insert(joined.end(), wide.begin(), wide.end() - 1);
            joined.push_back(0xFFFF);
        }
        if (joined.empty())
            return nullptr;
        joined.push_back(0);
        return CopyOut(joined);
    }
    std::string str;
    if (!IntlItemText(nItem, pszCode, &str))
        return nullptr;
    return CopyOut(Widen(str.c_str()));
}
