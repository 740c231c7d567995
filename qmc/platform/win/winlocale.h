// winlocale.h: locale identifiers and locale information: the user's default locale from the
// environment, GetLocaleInfoA from the C library's data of that locale (built-in English
// (United States) values where the locale is not installed), and the 8-bit code page.
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

using LCTYPE = DWORD;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3FF)
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))

// The locale-information types answered.
#define LOCALE_ILANGUAGE 0x0001
#define LOCALE_SLIST 0x000C
#define LOCALE_IMEASURE 0x000D
#define LOCALE_SDECIMAL 0x000E
#define LOCALE_STHOUSAND 0x000F
#define LOCALE_SGROUPING 0x0010
#define LOCALE_IDIGITS 0x0011
#define LOCALE_SCURRENCY 0x0014
#define LOCALE_ICURRENCY 0x001B
#define LOCALE_INEGCURR 0x001C
#define LOCALE_SDATE 0x001D
#define LOCALE_STIME 0x001E
#define LOCALE_SSHORTDATE 0x001F
#define LOCALE_SLONGDATE 0x0020
#define LOCALE_S1159 0x0028
#define LOCALE_S2359 0x0029
#define LOCALE_SDAYNAME1 0x002A          // Monday; SDAYNAME7 (0x30) is Sunday
#define LOCALE_SABBREVDAYNAME1 0x0031
#define LOCALE_SMONTHNAME1 0x0038
#define LOCALE_SABBREVMONTHNAME1 0x0044
#define LOCALE_IPOSSYMPRECEDES 0x0054
#define LOCALE_IPOSSEPBYSPACE 0x0055
#define LOCALE_INEGSYMPRECEDES 0x0056
#define LOCALE_INEGSEPBYSPACE 0x0057
#define LOCALE_STIMEFORMAT 0x1003
#define LOCALE_IDEFAULTANSICODEPAGE 0x1004
#define LOCALE_IFIRSTDAYOFWEEK 0x100C    // 0 Monday to 6 Sunday
#define LOCALE_SMONTHNAME13 0x100E       // empty: the calendar has twelve months
#define LOCALE_SABBREVMONTHNAME13 0x100F

// The user's default locale: the first of LC_ALL, LC_MESSAGES and LANG that is set, its
// language and territory ("de_DE" of "de_DE.UTF-8@euro") looked up in the table of locale
// identifiers (a known language with an unknown territory gives the language's first entry);
// "C", "POSIX", none, or an unknown language give 0x409.
LCID WINAPI GetUserDefaultLCID();
LCID WINAPI GetSystemDefaultLCID();
// The 8-bit code page: 65001, the 8-bit texts here are UTF-8.
UINT WINAPI GetACP();
// The console's code page: 65001 as well.
UINT WINAPI GetOEMCP();

// A keyboard layout: the input language in the low word, the layout in the high word.
using HKL = void*;
// The keyboard layout of a thread (any id): the user's default locale's language in both words.
HKL WINAPI GetKeyboardLayout(DWORD idThread);

// TranslateCharsetInfo's record and source kinds.
struct FONTSIGNATURE {
    DWORD fsUsb[4];
    DWORD fsCsb[2];
};
struct CHARSETINFO {
    UINT ciCharset;
    UINT ciACP;
    FONTSIGNATURE fs;
};
#define TCI_SRCCHARSET 1
#define TCI_SRCCODEPAGE 2
#define TCI_SRCFONTSIG 3
// Translates between a Windows code page (the value of lpSrc itself, TCI_SRCCODEPAGE), a
// character set (TCI_SRCCHARSET) or a code-page bit (TCI_SRCFONTSIG, lpSrc points at the two
// code-page words) and the matching record. FALSE for anything the table does not hold, such as
// 65001, or another kind.
BOOL WINAPI TranslateCharsetInfo(DWORD* lpSrc, CHARSETINFO* lpCs, DWORD dwFlags);

// The text of one type of locale information, with Win32's meaning of the type, for a locale
// identifier of the table (LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT and 0 mean the user's
// default; LOCALE_NOUSEROVERRIDE is accepted). Answers the characters written with the
// terminator; with cchData 0 the size needed and nothing written; 0 with
// ERROR_INSUFFICIENT_BUFFER when it does not fit, ERROR_INVALID_PARAMETER for an unknown
// identifier or a null buffer, ERROR_INVALID_FLAGS for a type not answered.
int WINAPI GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);

// The identifier of a POSIX locale name ("de_DE", "fr_CA.UTF-8"), 0x409 for "C" or an unknown
// language; the POSIX name of an identifier, null for one not in the table.
LCID PlatLcidFromLocaleName(const char* pszName);
const char* PlatLocaleNameFromLcid(LCID lcid);
