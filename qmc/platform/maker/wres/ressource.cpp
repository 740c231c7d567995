// ressource.cpp: the line, number, escape and UTF-8 readers the resource sources share.
#include "platform/maker/wres/ressource.h"

#include "platform/win/codepage.h"

// Cuts a resource source into lines and turns the pieces of a line into numbers, characters and
// bytes. The escape and quote readers share one index into the line: ResReadQuoted copies plain
// characters and hands each backslash to ResUnescape, which leaves the index just past the escape.
// Both report a failure as false with only the "what" part of a message, and ResAddError puts the
// source's name and line number in front of it.
bool RESLINES::Next(std::string_view& line)
{
    if (rest.empty())
        return false;
    ++nLine;
    const size_t iEnd = rest.find('\n');
    line = rest.substr(0, iEnd);
    // When no '\n' is left the whole rest is consumed; npos + 1 would wrap to 0, remove nothing
    // and return the last line for ever. A source that ends in '\n' gives no extra empty line
    // after it.
    rest.remove_prefix(iEnd == std::string_view::npos ? rest.size() : iEnd + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

// Skipped lines also go through Next, so nLine stays the true line of the statement returned.
// Blanks are trimmed before the '#' test, so an indented '#' starts a comment too.
bool RESLINES::NextStatement(std::string_view& line)
{
    while (Next(line)) {
        while (!line.empty() && ResIsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && ResIsBlank(line.back()))
            line.remove_suffix(1);
        if (!line.empty() && line.front() != '#')
            return true;
    }
    return false;
}

bool ResIsBlank(char ch) { return ch == ' ' || ch == '\t'; }

void ResPut16(std::vector<uint8_t>& v, uint32_t n)
{
    v.push_back(static_cast<uint8_t>(n));
    v.push_back(static_cast<uint8_t>(n >> 8));
}

int ResHexDigit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool ResParseNumber(std::string_view s, uint64_t nMax, uint64_t& n)
{
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal and fails at the
    // 'x'.
    const bool bHex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const uint64_t nBase = bHex ? 16 : 10;
    if (s.empty())
        return false;
    uint64_t v = 0;
    for (size_t i = bHex ? 2 : 0; i < s.size(); ++i) {
        const int d = ResHexDigit(s[i]);
        // One digit reader serves both bases: 'a' gives 10, which this test refuses in a decimal
        // number.
        if (d < 0 || static_cast<uint64_t>(d) >= nBase)
            return false;
        v = v * nBase + static_cast<uint64_t>(d);
        // Tested after each digit, so reading stops at the first one that passes the limit: with
        // nMax 255, "256" goes 2, 25, 256 and fails. n is written only on success.
        if (v > nMax)
            return false;
    }
    n = v;
    return true;
}

bool ResUnescape(std::string_view s, size_t& i, std::string_view escapes, std::string& out, std::string& strWhat)
{
    const char esc = s[i++];
    if (escapes.find(esc) == std::string_view::npos) {
        strWhat = std::string("unknown escape \\") + esc;
        return false;
    }
    switch (esc) {
    case 'n': out += '\n'; return true;
    case 't': out += '\t'; return true;
    case 's': out += ' '; return true;
    case 'u': break;
    default: out += esc; return true;               // a quote or a backslash stands for itself
    }
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) {
        // A text that ends early counts as a bad digit, so s[i] is not read past the end.
        const int d = i < s.size() ? ResHexDigit(s[i]) : -1;
        if (d < 0) {
            strWhat = "\\u needs four hexadecimal digits";
            return false;
        }
        u = (u << 4) | static_cast<uint32_t>(d);
        ++i;
    }
    // Surrogates have no well-formed UTF-8 encoding, and a zero would end the text early for
    // whoever reads it as a C string.
    if (u == 0 || (u >= 0xD800 && u <= 0xDFFF)) {
        strWhat = "\\u names no character";
        return false;
    }
    PlatAppendUtf8(out, u);
    return true;
}

bool ResReadQuoted(std::string_view s, size_t& i, std::string_view escapes, const char* pszUnclosed,
                   std::string& out, std::string& strWhat)
{
    for (;;) {
        if (i >= s.size()) {
            strWhat = pszUnclosed;
            return false;
        }
        const char ch = s[i++];
        if (ch == '"')
            return true;
        if (ch != '\\') {
            out += ch;
            continue;
        }
        // ResUnescape reads s[i] without a check, so this test has to come first.
        if (i >= s.size()) {
            strWhat = "a lone backslash ends the line";
            return false;
        }
        if (!ResUnescape(s, i, escapes, out, strWhat))
            return false;
    }
}

bool ResIsUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const PLATUTF8CHAR c = PlatDecodeUtf8(s.data() + i, s.size() - i);
        if (!c.bOk || c.cp == 0)
            return false;
        i += c.cb;
    }
    return true;
}

std::string ResHexText(const std::vector<uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string strHex;
    strHex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half goes first, the order in which WresLoadData reads the pairs back: 0x1B
        // becomes "1B".
        strHex += kDigits[b >> 4];
        strHex += kDigits[b & 0x0F];
    }
    return strHex;
}

void ResAddError(std::string& strErrors, std::string_view name, size_t nLine, const std::string& what)
{
    strErrors += std::string(name) + ":" + std::to_string(nLine) + ": " + what + "\n";
}
