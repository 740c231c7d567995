// langnames.cpp: the display names of the program's language codes.
#include "platform/maker/wutl/langnames.h"

#include <cctype>
#include <cstring>
#include <iterator>

namespace {

// Pairs a code in capitals with its name. WutlGetLanguageName searches the rows by code and
// WutlLanguageCode answers them by position, so counting i up from 0 until null lists them all in
// table order.
struct WUTLLANGNAME {
    // Two letters and the terminator, so WutlLanguageCode can hand the array out as a C string.
    char szCode[3];
    const char* pszName;
};

// Every code of the program's language table that stands for a language of its own.
constexpr WUTLLANGNAME kLangNames[] = {
    {"EN", "English"},
    {"US", "English (United States)"},
    {"UK", "English (United Kingdom)"},
    {"OZ", "English (Australia)"},
    {"CE", "English (Canada)"},
    {"EJ", "English (Japan)"},
    {"AF", "Afrikaans"},
    {"AR", "Arabic"},
    {"CA", "Catalan"},
    {"CT", "Chinese (Traditional)"},
    {"CS", "Chinese (Simplified)"},
    {"HR", "Croatian"},
    {"CZ", "Czech"},
    {"DK", "Danish"},
    {"NL", "Dutch"},
    {"SU", "Finnish"},
    {"FR", "French"},
    {"CF", "French (Canada)"},
    {"GA", "Gaelic"},
    {"DE", "German"},
    {"SD", "German (Switzerland)"},
    {"GR", "Greek"},
    {"HE", "Hebrew"},
    {"ET", "Estonian"},
    {"LV", "Latvian"},
    {"LT", "Lithuanian"},
    {"MA", "Hungarian"},
    {"IS", "Icelandic"},
    {"IT", "Italian"},
    {"JP", "Japanese"},
    {"KR", "Korean"},
    {"NO", "Norwegian"},
    {"PL", "Polish"},
    {"PO", "Portuguese"},
    {"BR", "Portuguese (Brazil)"},
    {"RU", "Russian"},
    {"SK", "Slovak"},
    {"SL", "Slovenian"},
    {"EA", "Spanish"},
    {"ES", "Spanish (Traditional)"},
    {"SV", "Swedish"},
    {"TH", "Thai"},
    {"TR", "Turkish"},
    {"YK", "Ukrainian"},
};

}  // namespace

int WutlGetLanguageName(LPCSTR pszCode, LPSTR pszName, int cchMax)
{
    // Done before the checks, so the buffer holds an empty text when the code is not found.
    if (pszName != nullptr && cchMax > 0)
        pszName[0] = 0;
    // The tests run left to right and stop at the first zero, so a shorter code is not read past
    // its end.
    if (pszCode == nullptr || pszCode[0] == 0 || pszCode[1] == 0 || pszCode[2] != 0)
        return 0;
    // The cast keeps bytes above 0x7F from reaching toupper as negative values, which it does not
    // allow.
    const char c0 = char(std::toupper(BYTE(pszCode[0])));
    const char c1 = char(std::toupper(BYTE(pszCode[1])));
    for (const WUTLLANGNAME& n : kLangNames) {
        if (n.szCode[0] != c0 || n.szCode[1] != c1)
            continue;
        const int cch = int(std::strlen(n.pszName));
        // Without a buffer the answer is the full length; the terminator needs one more.
        if (pszName == nullptr || cchMax <= 0)
            return cch;
        // One place is kept for the terminator: "German" with cchMax 4 is cut to "Ger" and answers
        // 3.
        const int cchCopy = cch < cchMax - 1 ? cch : cchMax - 1;
        std::memcpy(pszName, n.pszName, size_t(cchCopy));
        pszName[cchCopy] = 0;
        return cchCopy;
    }
    return 0;
}

LPCSTR WutlLanguageCode(int i)
{
    // The pointer leads into the static table, so it stays valid and is not to be freed.
    return i >= 0 && size_t(i) < std::size(kLangNames) ? kLangNames[i].szCode : nullptr;
}
