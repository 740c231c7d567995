// winlocale.cpp: locale identifiers from POSIX locale names, and locale information from the
// C library's locale data (newlocale, nl_langinfo_l), with built-in English (United States)
// values where a locale is not installed.
#include "platform/win/winlocale.h"

#include "platform/win/process.h"

#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct LCIDNAME {
    LCID lcid;
    const char* pszName;     // language and territory, as POSIX names them
};

// Identifiers and POSIX names; the first entry of a language is its default.
constexpr LCIDNAME kLocales[] = {
    {0x0409, "en_US"}, {0x0809, "en_GB"}, {0x0C09, "en_AU"}, {0x1009, "en_CA"}, {0x1409, "en_NZ"},
    {0x1809, "en_IE"}, {0x1C09, "en_ZA"}, {0x2009, "en_JM"}, {0x4009, "en_IN"},
    {0x0407, "de_DE"}, {0x0807, "de_CH"}, {0x0C07, "de_AT"}, {0x1007, "de_LU"},
    {0x040C, "fr_FR"}, {0x0C0C, "fr_CA"}, {0x080C, "fr_BE"}, {0x100C, "fr_CH"},
    {0x0C0A, "es_ES"}, {0x080A, "es_MX"}, {0x2C0A, "es_AR"},
    {0x0410, "it_IT"}, {0x0810, "it_CH"}, {0x0413, "nl_NL"}, {0x0813, "nl_BE"},
    {0x0416, "pt_BR"}, {0x0816, "pt_PT"}, {0x0406, "da_DK"}, {0x0414, "nb_NO"}, {0x041D, "sv_SE"},
    {0x040B, "fi_FI"}, {0x0405, "cs_CZ"}, {0x0415, "pl_PL"}, {0x0419, "ru_RU"}, {0x041B, "sk_SK"},
    {0x0424, "sl_SI"}, {0x041A, "hr_HR"}, {0x040E, "hu_HU"}, {0x0408, "el_GR"}, {0x040D, "he_IL"},
    {0x0401, "ar_SA"}, {0x0411, "ja_JP"}, {0x0412, "ko_KR"}, {0x0404, "zh_TW"}, {0x0804, "zh_CN"},
    {0x041E, "th_TH"}, {0x041F, "tr_TR"}, {0x0422, "uk_UA"}, {0x0425, "et_EE"}, {0x0426, "lv_LV"},
    {0x0427, "lt_LT"}, {0x040F, "is_IS"}, {0x0436, "af_ZA"}, {0x0403, "ca_ES"}, {0x043C, "ga_IE"},
};
constexpr LCID kLcidEnglishUs = 0x0409;

// English (United States), for a locale the C library does not have.
constexpr const char* kUsDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kUsAbbrevDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kUsMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kUsAbbrevMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The C library's locale of that name, made once (null when it is not installed).
locale_t PlatCLocale(const std::string& strName)
{
    static std::mutex* s_pLock = new std::mutex;
    static auto* s_pLocales = new std::map<std::string, locale_t>;
    std::lock_guard<std::mutex> guard(*s_pLock);
    if (auto it = s_pLocales->find(strName); it != s_pLocales->end())
        return it->second;
    locale_t loc = nullptr;
    for (const char* pszSuffix : {".UTF-8", ".utf8", ""}) {
        loc = newlocale(LC_ALL_MASK, (strName + pszSuffix).c_str(), nullptr);
        if (loc != nullptr)
            break;
    }
    (*s_pLocales)[strName] = loc;
    return loc;
}

std::string Langinfo(locale_t loc, nl_item item)
{
    const char* psz = nl_langinfo_l(item, loc);
    return psz == nullptr ? std::string() : std::string(psz);
}

// A one-byte number of the C library's data (CHAR_MAX, "not given", counts as 0).
int LanginfoByte(locale_t loc, nl_item item)
{
    const char* psz = nl_langinfo_l(item, loc);
    if (psz == nullptr || static_cast<unsigned char>(psz[0]) == 127)
        return 0;
    return static_cast<unsigned char>(psz[0]);
}

// Win32's negative-currency format (0 to 15) from where the symbol and the sign go: indexed by
// symbol-first and space, then by the C library's sign position 0 (parentheses) to 4.
int NegativeCurrencyFormat(int nPrecedes, int nSpace, int nSignPosn)
{
    static constexpr int kFormats[2][2][5] = {
        {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},   // symbol after the number: no space, space
        {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},    // symbol before the number
    };
    const int iPosn = nSignPosn >= 0 && nSignPosn <= 4 ? nSignPosn : 1;
    return kFormats[nPrecedes != 0][nSpace != 0][iPosn];
}

// Win32's grouping text ("3;0": groups of three throughout) from the C library's bytes, where
// the last size repeats unless it is CHAR_MAX.
std::string GroupingText(const std::string& strGrouping)
{
    if (strGrouping.empty())
        return "0";
    std::string str;
    for (const char ch : strGrouping) {
        if (ch == 127 || ch <= 0)
            return str.empty() ? "0" : str;
        if (!str.empty())
            str += ';';
        str += std::to_string(int(ch));
    }
    return str + ";0";
}

// A date or time picture of Win32's form from a strftime format.
std::string PictureFromStrftime(const std::string& strFormat)
{
    std::string str;
    for (size_t i = 0; i < strFormat.size(); ++i) {
        if (strFormat[i] != '%' || i + 1 == strFormat.size()) {
            str += strFormat[i];
            continue;
        }
        char ch = strFormat[++i];
        if ((ch == 'E' || ch == 'O' || ch == '-') && i + 1 < strFormat.size())
            ch = strFormat[++i];
        switch (ch) {
        case 'd': str += "dd"; break;
        case 'e': str += "d"; break;
        case 'm': str += "MM"; break;
        case 'y': str += "yy"; break;
        case 'Y': str += "yyyy"; break;
        case 'b': case 'h': str += "MMM"; break;
        case 'B': str += "MMMM"; break;
        case 'a': str += "ddd"; break;
        case 'A': str += "dddd"; break;
        case 'H': str += "HH"; break;
        case 'I': str += "hh"; break;
        case 'M': str += "mm"; break;
        case 'S': str += "ss"; break;
        case 'p': str += "tt"; break;
        case 'T': str += "HH:mm:ss"; break;
        case 'R': str += "HH:mm"; break;
        case 'r': str += "hh:mm:ss tt"; break;
        case 'D': str += "MM/dd/yy"; break;
        case 'F': str += "yyyy-MM-dd"; break;
        case '%': str += '%'; break;
        default: break;
        }
    }
    return str;
}

// The first character of a strftime format that separates its fields.
std::string SeparatorOf(const std::string& strFormat, const char* pszDefault)
{
    for (size_t i = 0; i < strFormat.size(); ++i) {
        if (strFormat[i] == '%') {
            ++i;
            continue;
        }
        return std::string(1, strFormat[i]);
    }
    return pszDefault;
}

// Where a name type lies: its list (0 day names, 1 abbreviated day names, 2 month names, 3
// abbreviated month names; -1 for any other type) and its place in the list (Monday and January
// first).
struct NAMESLOT {
    int iList;
    int iName;
};
NAMESLOT NameSlotOf(LCTYPE type)
{
    struct RANGE {
        LCTYPE first;
        int count;
    };
    static constexpr RANGE kRanges[] = {
        {LOCALE_SDAYNAME1, 7}, {LOCALE_SABBREVDAYNAME1, 7}, {LOCALE_SMONTHNAME1, 12}, {LOCALE_SABBREVMONTHNAME1, 12}};
    for (int i = 0; i < 4; ++i) {
        if (type >= kRanges[i].first && type < kRanges[i].first + LCTYPE(kRanges[i].count))
            return NAMESLOT{i, int(type - kRanges[i].first)};
    }
    return NAMESLOT{-1, 0};
}

// The built-in answers: English (United States).
bool BuiltInInfo(LCID lcid, LCTYPE type, std::string* pstr)
{
    // One list each of day names, abbreviated day names, month names, abbreviated month names.
    static constexpr const char* const* kLists[] = {kUsDays, kUsAbbrevDays, kUsMonths, kUsAbbrevMonths};
    if (const NAMESLOT slot = NameSlotOf(type); slot.iList >= 0) {
        *pstr = kLists[slot.iList][slot.iName];
        return true;
    }
    switch (type) {
    case LOCALE_ILANGUAGE: {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%04x", unsigned(LANGIDFROMLCID(lcid)));
        *pstr = sz;
        return true;
    }
    case LOCALE_SLIST: *pstr = ","; return true;
    case LOCALE_IMEASURE: *pstr = "1"; return true;
    case LOCALE_SDECIMAL: *pstr = "."; return true;
    case LOCALE_STHOUSAND: *pstr = ","; return true;
    case LOCALE_SGROUPING: *pstr = "3;0"; return true;
    case LOCALE_IDIGITS: *pstr = "2"; return true;
    case LOCALE_SCURRENCY: *pstr = "$"; return true;
    case LOCALE_ICURRENCY: *pstr = "0"; return true;
    case LOCALE_INEGCURR: *pstr = "0"; return true;
    case LOCALE_SDATE: *pstr = "/"; return true;
    case LOCALE_STIME: *pstr = ":"; return true;
    case LOCALE_SSHORTDATE: *pstr = "M/d/yyyy"; return true;
    case LOCALE_SLONGDATE: *pstr = "dddd, MMMM d, yyyy"; return true;
    case LOCALE_S1159: *pstr = "AM"; return true;
    case LOCALE_S2359: *pstr = "PM"; return true;
    case LOCALE_IPOSSYMPRECEDES: *pstr = "1"; return true;
    case LOCALE_IPOSSEPBYSPACE: *pstr = "0"; return true;
    case LOCALE_INEGSYMPRECEDES: *pstr = "1"; return true;
    case LOCALE_INEGSEPBYSPACE: *pstr = "0"; return true;
    case LOCALE_STIMEFORMAT: *pstr = "h:mm:ss tt"; return true;
    case LOCALE_IDEFAULTANSICODEPAGE: *pstr = "65001"; return true;
    case LOCALE_IFIRSTDAYOFWEEK: *pstr = "6"; return true;
    case LOCALE_SMONTHNAME13:
    case LOCALE_SABBREVMONTHNAME13: pstr->clear(); return true;
    default: return false;
    }
}

// The answers from the C library's data of an installed locale; the types it has no data for
// keep their built-in answers.
bool CLibraryInfo(locale_t loc, LCID lcid, LCTYPE type, std::string* pstr)
{
    if (const NAMESLOT slot = NameSlotOf(type); slot.iList >= 0) {
        // Win32 counts days from Monday, the C library from Sunday.
        static constexpr nl_item kFirst[] = {DAY_1, ABDAY_1, MON_1, ABMON_1};
        const int iName = slot.iList < 2 ? (slot.iName + 1) % 7 : slot.iName;
        *pstr = Langinfo(loc, nl_item(kFirst[slot.iList] + iName));
        return true;
    }
    const std::string strDate = Langinfo(loc, D_FMT);
    switch (type) {
    case LOCALE_SLIST:
        *pstr = Langinfo(loc, RADIXCHAR) == "," ? ";" : ",";
        return true;
    case LOCALE_IMEASURE:
        // The C library says 1 for metric, 2 for the US system; Win32 says 0 and 1.
        *pstr = LanginfoByte(loc, _NL_MEASUREMENT_MEASUREMENT) == 1 ? "0" : "1";
        return true;
    case LOCALE_SDECIMAL: *pstr = Langinfo(loc, RADIXCHAR); return true;
    case LOCALE_STHOUSAND: *pstr = Langinfo(loc, THOUSEP); return true;
    case LOCALE_SGROUPING: *pstr = GroupingText(Langinfo(loc, GROUPING)); return true;
    case LOCALE_SCURRENCY: *pstr = Langinfo(loc, CURRENCY_SYMBOL); return true;
    case LOCALE_ICURRENCY:
        *pstr = std::to_string((LanginfoByte(loc, P_CS_PRECEDES) != 0 ? 0 : 1) +
                               (LanginfoByte(loc, P_SEP_BY_SPACE) != 0 ? 2 : 0));
        return true;
    case LOCALE_INEGCURR:
        *pstr = std::to_string(NegativeCurrencyFormat(LanginfoByte(loc, N_CS_PRECEDES),
                                                      LanginfoByte(loc, N_SEP_BY_SPACE), LanginfoByte(loc, N_SIGN_POSN)));
        return true;
    case LOCALE_SDATE: *pstr = SeparatorOf(strDate, "/"); return true;
    case LOCALE_STIME: *pstr = SeparatorOf(Langinfo(loc, T_FMT), ":"); return true;
    case LOCALE_SSHORTDATE: *pstr = PictureFromStrftime(strDate); return true;
    case LOCALE_SLONGDATE: {
        // The C library has no long date: the short one's order with the month's name.
        const size_t iMonth = strDate.find("%m");
        const size_t iDay = strDate.find("%d");
        if (strDate.rfind("%Y", 0) == 0 || strDate.rfind("%y", 0) == 0)
            *pstr = "yyyy MMMM d";
        else if (iMonth != std::string::npos && iDay != std::string::npos && iMonth < iDay)
            *pstr = "dddd, MMMM d, yyyy";
        else
            *pstr = "dddd, d MMMM yyyy";
        return true;
    }
    case LOCALE_S1159: *pstr = Langinfo(loc, AM_STR); return true;
    case LOCALE_S2359: *pstr = Langinfo(loc, PM_STR); return true;
    case LOCALE_IPOSSYMPRECEDES: *pstr = std::to_string(LanginfoByte(loc, P_CS_PRECEDES)); return true;
    case LOCALE_IPOSSEPBYSPACE: *pstr = std::to_string(LanginfoByte(loc, P_SEP_BY_SPACE)); return true;
    case LOCALE_INEGSYMPRECEDES: *pstr = std::to_string(LanginfoByte(loc, N_CS_PRECEDES)); return true;
    case LOCALE_INEGSEPBYSPACE: *pstr = std::to_string(LanginfoByte(loc, N_SEP_BY_SPACE)); return true;
    case LOCALE_STIMEFORMAT: *pstr = PictureFromStrftime(Langinfo(loc, T_FMT)); return true;
    case LOCALE_IFIRSTDAYOFWEEK: {
        // The C library's first weekday counts from Sunday (1); Win32's from Monday (0).
        const int nFirst = LanginfoByte(loc, _NL_TIME_FIRST_WEEKDAY);
        *pstr = std::to_string(nFirst == 0 ? 6 : (nFirst + 5) % 7);
        return true;
    }
    default:
        return BuiltInInfo(lcid, type, pstr);
    }
}

// The language and territory of a POSIX locale name: "de_DE" of "de_DE.UTF-8@euro".
std::string LanguageAndTerritory(const char* pszName)
{
    std::string str(pszName);
    const size_t iEnd = str.find_first_of(".@");
    if (iEnd != std::string::npos)
        str.resize(iEnd);
    return str;
}

} // namespace

LCID PlatLcidFromLocaleName(const char* pszName)
{
    if (pszName == nullptr)
        return kLcidEnglishUs;
    const std::string strName = LanguageAndTerritory(pszName);
    for (const LCIDNAME& e : kLocales) {
        if (strName == e.pszName)
            return e.lcid;
    }
    // A known language in a territory the table does not name: the language's first entry.
    const std::string strLanguage = strName.substr(0, strName.find('_'));
    if (strLanguage.empty())
        return kLcidEnglishUs;
    for (const LCIDNAME& e : kLocales) {
        if (std::strncmp(e.pszName, strLanguage.c_str(), strLanguage.size()) == 0 && e.pszName[strLanguage.size()] == '_')
            return e.lcid;
    }
    return kLcidEnglishUs;
}

const char* PlatLocaleNameFromLcid(LCID lcid)
{
    for (const LCIDNAME& e : kLocales) {
        if (e.lcid == lcid)
            return e.pszName;
    }
    return nullptr;
}

LCID WINAPI GetUserDefaultLCID()
{
    for (const char* pszVar : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        char sz[256] = {};
        const DWORD n = GetEnvironmentVariableA(pszVar, sz, sizeof sz);
        if (n == 0 || n >= sizeof sz)
            continue;
        return PlatLcidFromLocaleName(sz);
    }
    return kLcidEnglishUs;
}

LCID WINAPI GetSystemDefaultLCID()
{
    return GetUserDefaultLCID();
}

UINT WINAPI GetACP()
{
    return 65001;
}

UINT WINAPI GetOEMCP()
{
    return 65001;
}

HKL WINAPI GetKeyboardLayout(DWORD /*idThread*/)
{
    const DWORD wLang = LANGIDFROMLCID(GetUserDefaultLCID());
    return reinterpret_cast<HKL>(static_cast<UINT_PTR>((wLang << 16) | wLang));
}

namespace {
// The Windows code pages that have a character set, with their bit in the code-page word.
struct CHARSETROW {
    UINT uCharset;
    UINT uCodePage;
    DWORD dwCsb;
};
constexpr CHARSETROW kCharsetRows[] = {
    {0, 1252, 0x00000001},   {238, 1250, 0x00000002}, {204, 1251, 0x00000004}, {161, 1253, 0x00000008},
    {162, 1254, 0x00000010}, {177, 1255, 0x00000020}, {178, 1256, 0x00000040}, {186, 1257, 0x00000080},
    {163, 1258, 0x00000100}, {222, 874, 0x00010000},  {128, 932, 0x00020000},  {134, 936, 0x00040000},
    {129, 949, 0x00080000},  {136, 950, 0x00100000},  {130, 1361, 0x00200000}, {2, 42, 0x80000000},
};
}   // namespace

BOOL WINAPI TranslateCharsetInfo(DWORD* lpSrc, CHARSETINFO* lpCs, DWORD dwFlags)
{
    if (lpCs == nullptr)
        return FALSE;
    const auto uValue = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(lpSrc));
    for (const CHARSETROW& row : kCharsetRows) {
        bool bMatch = false;
        if (dwFlags == TCI_SRCCODEPAGE)
            bMatch = row.uCodePage == uValue;
        else if (dwFlags == TCI_SRCCHARSET)
            bMatch = row.uCharset == uValue;
        else if (dwFlags == TCI_SRCFONTSIG)
            bMatch = lpSrc != nullptr && (lpSrc[0] & row.dwCsb) != 0;
        if (!bMatch)
            continue;
        *lpCs = CHARSETINFO{};
        lpCs->ciCharset = row.uCharset;
        lpCs->ciACP = row.uCodePage;
        lpCs->fs.fsCsb[0] = row.dwCsb;
        return TRUE;
    }
    return FALSE;
}

int WINAPI GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData)
{
    if (cchData < 0 || (cchData > 0 && lpLCData == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const LCTYPE type = LCType & ~LCTYPE(LOCALE_NOUSEROVERRIDE);
    LCID lcid = Locale;
    if (lcid == 0 || lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT)
        lcid = GetUserDefaultLCID();
    const char* pszName = PlatLocaleNameFromLcid(lcid);
    if (pszName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string strValue;
    const locale_t loc = PlatCLocale(pszName);
    const bool bKnown = loc != nullptr ? CLibraryInfo(loc, lcid, type, &strValue) : BuiltInInfo(lcid, type, &strValue);
    if (!bKnown) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const int cchNeeded = int(strValue.size() + 1);
    if (cchData == 0)
        return cchNeeded;
    if (cchData < cchNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpLCData, strValue.c_str(), strValue.size() + 1);
    return cchNeeded;
}
