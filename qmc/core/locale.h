// locale.h: the suite language (a two-letter code chosen once per run), the tables that tie
// codes to locale identifiers, the writing tools' dialect, the language defaults and the
// international texts of dates and numbers.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// Where the suite language of each installation is kept: one value per program path.
inline constexpr char kSysSuiteLanguageKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Omnifold\\10\\SuiteLanguage";
// The suite's shared library of a language: this prefix, the code, ".DLL".
inline constexpr char kSysSuiteLibraryPrefix[] = "OMFD100";
// The writing tools' settings, under HKEY_CURRENT_USER first, then HKEY_LOCAL_MACHINE.
inline constexpr char kSysProofDialectKeyUser[] = "HKEY_CURRENT_USER\\SOFTWARE\\Tavix\\Proofwell\\10";
inline constexpr char kSysProofDialectKeyMachine[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavix\\Proofwell\\10";
inline constexpr char kSysTextDialectValue[] = "DefaultTextDialect";
// The language defaults file, in the installation's data folder (the program's folder).
inline constexpr char kSysLanguageDefaultsFile[] = "langdefs.ini";

// A code packed into 16 bits, the first letter in the low byte.
constexpr WORD SysPackCode(char c0, char c1)
{
    return WORD(BYTE(c0) | (BYTE(c1) << 8));
}
WORD SysPackCode(const char* pszCode);

// The code table: 46 {code, locale identifier} in search order (first match wins).
struct SYSLANGCODE {
    char szCode[3];
    LCID lcid;
};
inline constexpr int kSysLangCodeCount = 46;
extern const SYSLANGCODE g_sysLangCodes[kSysLangCodeCount];

// {language, dialect} of a code, each packed; dialect 0 when the code has none.
struct SYSLANGDIALECT {
    WORD wLanguage;
    WORD wDialect;
};

// The suite language into pszOut (at least 16 bytes): 0 when it came from the registry (the
// program's own value, or the application manager's preferred language with its library
// installed, which is then written to the program's value), 1 when "EN" was taken. The first
// answer is kept for the run.
int SysGetSuiteLanguage(LPSTR pszOut);
// Makes the code the run's suite language and writes it to the program's value; 1 only when
// the program's path cannot be read (the code is kept for the run all the same), else 0.
int SysSetSuiteLanguage(LPCSTR pszCode);
// Forgets the run's suite language, so the next SysGetSuiteLanguage looks again. For tests.
void SysResetSuiteLanguageForTest();
// The value name the program's path gives: lower-cased, '.', ':', '/' and '\' made '_'.
std::string SysSuiteLanguageValueName(const std::string& strProgramPath);

// The writing tools' default dialect into pszOut (at least 16 bytes); always 0.
int SysGetTextDialect(LPSTR pszOut);
// The code of the user's default locale into pszOut (3 bytes); SysCodeFromLcid's answer.
int SysUserLocaleCode(LPSTR pszOut);
// The code of a locale identifier into pszOut (3 bytes): the first exact match of the code
// table, else (unless it is 0x2009) the fallback of its primary language; 0, or 6 when only
// "US" could be given (0x2009 gives "US" with 0).
int SysCodeFromLcid(LCID lcid, LPSTR pszOut);
// The locale identifier of a packed code: "EN" 0x809 and "EA" 0xC0A unless the user's locale
// has the same primary language (then the user's identifier); other codes from the code
// table; an unknown code gives the user's identifier.
LCID SysLcidFromCode(WORD wCode);
// The writing tools' locale identifier of a code: 0x409 for "US", an empty or unknown code.
LCID SysProofLcid(LPCSTR pszCode);
// The language and dialect of a packed code; always 1.
int SysLanguageDialect(WORD wCode, SYSLANGDIALECT* pOut);

// Results of SysGetLocaleText.
enum : int {
    kSysLocaleTextOk = 0,
    kSysLocaleTextEmpty = 1,      // an empty language default, or the locale could not answer
    kSysLocaleTextUnknown = 3,    // an item of neither table
    kSysLocaleTextNoRoom = 5,     // a size of 0, or a buffer too small
};
inline constexpr int kSysLocaleItemLcid = 269;   // the user's locale identifier in hexadecimal
// An item's text into pszOut (cbOut bytes): a language default of the code from the language
// defaults file, the user's locale identifier (item 269), or a locale text of the user's
// default locale. See the results above.
int SysGetLocaleText(LPCSTR pszCode, int nItem, LPSTR pszOut, int cbOut);
// The language defaults file's path.
std::string SysLanguageDefaultsPath();

// A new 16-bit text on the private heap (EngCopyWideString) for an international item of the
// code: items 3 to 9, 60, 61 and 76 to 78 from the international services object (null when it
// cannot be made), item 104 the non-empty items 3 to 19 each followed by 0xFFFF and the whole
// by a 0 (null when all are empty), the locale items from SysGetLocaleText; any other item an
// empty text.
LPWSTR16 SysGetIntlString(int nItem, LPCSTR pszCode);
