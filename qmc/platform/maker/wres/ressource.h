// ressource.h: the pieces the readers of resource sources (texts, menus, dialogs) share: line
// reading, blanks, numbers, escapes and quoted texts, UTF-8 checks and "name:line: what"
// messages. Internal to this folder and the resource compiler.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of a source in order, each without its line end ("\n" or "\r\n"), counted from 1.
struct RESLINES {
    std::string_view rest;
    size_t nLine = 0;

    // The next line into line; false at the end of the source.
    bool Next(std::string_view& line);
    // The next line that holds a statement, without its leading and trailing blanks; blank lines
    // and lines starting with '#' are passed over. False at the end of the source.
    bool NextStatement(std::string_view& line);
};

bool ResIsBlank(char ch);

// The value of a hexadecimal digit (either case), or -1.
int ResHexDigit(char ch);

// The whole of s as a decimal or 0x hexadecimal number no larger than nMax; false when s is
// empty, holds anything else, or the value passes nMax.
bool ResParseNumber(std::string_view s, uint64_t nMax, uint64_t& n);

// Resolves the escape whose letter stands at s[i] (just after a backslash) and moves i past
// it. escapes lists the letters the caller's syntax allows among n (line break), t (tab),
// s (space), " and \ (themselves) and u (four hexadecimal digits naming a character other than
// zero or a surrogate). False with a message for a letter not allowed or a bad \u.
bool ResUnescape(std::string_view s, size_t& i, std::string_view escapes, std::string& out, std::string& strWhat);

// Reads a quoted text whose opening quote stands just before s[i], up to and past its closing
// quote, resolving the allowed escapes. False with pszUnclosed when the line ends first, or
// with the message for a lone backslash or a bad escape.
bool ResReadQuoted(std::string_view s, size_t& i, std::string_view escapes, const char* pszUnclosed,
                   std::string& out, std::string& strWhat);

// True when s is well-formed UTF-8 without a zero byte.
bool ResIsUtf8(std::string_view s);

// Appends the low 16 bits of n, low byte first.
void ResPut16(std::vector<uint8_t>& v, uint32_t n);

// The bytes as hexadecimal byte pairs ("0A1B..."), the form binary resources keep in the file.
std::string ResHexText(const std::vector<uint8_t>& bytes);

// Adds "name:line: what" and a line end to strErrors.
void ResAddError(std::string& strErrors, std::string_view name, size_t nLine, const std::string& what);

// Sorts records by their nNumber, keeping the source's order among equals, and reports each
// number given twice as "name: what number is given twice".
template <class T>
void ResSortByNumber(std::vector<T>& records, std::string_view name, const char* pszWhat, std::string& strErrors)
{
    std::stable_sort(records.begin(), records.end(), [](const T& a, const T& b) { return a.nNumber < b.nNumber; });
    for (size_t i = 1; i < records.size(); ++i) {
        if (records[i].nNumber == records[i - 1].nNumber)
            strErrors += std::string(name) + ": " + pszWhat + " " + std::to_string(records[i].nNumber) +
                         " is given twice\n";
    }
}
