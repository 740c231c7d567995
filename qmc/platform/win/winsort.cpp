// winsort.cpp: CompareStringA over the C library's collation of the locale (wcscoll_l), with the
// width folding done first.
#include "platform/win/winsort.h"

#include "platform/win/winerror.h"

#include <clocale>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <map>
#include <mutex>
#include <string>

namespace {

// The half-width katakana U+FF61 to U+FF9F and their full-width forms (punctuation, the letters,
// the prolonged sound mark and the two sound marks).
constexpr char16_t kHalfKatakana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
static_assert(sizeof kHalfKatakana / sizeof kHalfKatakana[0] == 0xFF9F - 0xFF61 + 1);

// The full-width signs U+FFE0 to U+FFE6 and their ordinary forms.
constexpr char32_t kFullSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};

// The collation of a locale name, made once; null when the locale is not installed.
locale_t CollationOf(const char* pszName)
{
    static std::mutex* s_pLock = new std::mutex;
    static auto* s_pCache = new std::map<std::string, locale_t>;
    std::lock_guard<std::mutex> guard(*s_pLock);
    const std::string strName = pszName != nullptr ? pszName : "";
    if (auto it = s_pCache->find(strName); it != s_pCache->end())
        return it->second;
    locale_t loc = nullptr;
    if (!strName.empty()) {
        for (const char* pszSuffix : {".UTF-8", ".utf8"}) {
            loc = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, (strName + pszSuffix).c_str(), nullptr);
            if (loc != nullptr)
                break;
        }
    }
    (*s_pCache)[strName] = loc;
    return loc;
}

// The characters of a UTF-8 text of at most cb bytes (cb < 0: to the terminator), stopping at a
// terminator; a byte that starts no valid sequence is taken as U+FFFD.
std::u32string Decode(const char* psz, int cb)
{
    std::u32string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    const size_t cbMax = cb < 0 ? SIZE_MAX : size_t(cb);
    size_t i = 0;
    while (i < cbMax && p[i] != 0) {
        const unsigned char b = p[i];
        int cTrail = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t ch = cTrail == 0 ? b : cTrail == 1 ? (b & 0x1F) : cTrail == 2 ? (b & 0x0F) : (b & 0x07);
        bool fOk = cTrail >= 0;
        for (int k = 1; fOk && k <= cTrail; ++k) {
            if (i + k >= cbMax || (p[i + k] & 0xC0) != 0x80) {
                fOk = false;
                break;
            }
            ch = (ch << 6) | (p[i + k] & 0x3F);
        }
        if (!fOk) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(ch);
        i += size_t(cTrail) + 1;
    }
    return out;
}

int Sign(int n)
{
    return n < 0 ? CSTR_LESS_THAN : n > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

}  // namespace

char32_t PlatFoldWidth(char32_t ch)
{
    if (ch >= 0xFF01 && ch <= 0xFF5E)
        return ch - 0xFF01 + 0x21;           // full-width ASCII
    if (ch == 0x3000)
        return 0x20;                         // the ideographic space
    if (ch >= 0xFFE0 && ch <= 0xFFE6)
        return kFullSigns[ch - 0xFFE0];
    if (ch >= 0xFF61 && ch <= 0xFF9F)
        return kHalfKatakana[ch - 0xFF61];
    return ch;
}

int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2,
                          int cchCount2)
{
    if (lpString1 == nullptr || lpString2 == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((dwCmpFlags & ~DWORD(NORM_IGNORECASE | NORM_IGNOREWIDTH)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT || Locale == 0)
        Locale = GetUserDefaultLCID();
    const locale_t loc = CollationOf(PlatLocaleNameFromLcid(Locale));

    std::u32string a = Decode(lpString1, cchCount1);
    std::u32string b = Decode(lpString2, cchCount2);
    std::wstring wa, wb;
    for (std::u32string* ps : {&a, &b}) {
        std::wstring& w = ps == &a ? wa : wb;
        for (char32_t& ch : *ps) {
            if ((dwCmpFlags & NORM_IGNOREWIDTH) != 0)
                ch = PlatFoldWidth(ch);
            if ((dwCmpFlags & NORM_IGNORECASE) != 0)
                ch = char32_t(loc != nullptr ? towlower_l(wint_t(ch), loc) : std::towlower(wint_t(ch)));
            w.push_back(wchar_t(ch));
        }
    }
    if (loc != nullptr) {
        const int n = wcscoll_l(wa.c_str(), wb.c_str(), loc);
        if (n != 0)
            return Sign(n);
    }
    // No collation, or one that finds the texts equal: the characters decide.
    return Sign(a.compare(b));
}
