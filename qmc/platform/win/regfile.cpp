// regfile.cpp: writing a registry root as text, reading it back with every line checked, and
// replacing the file atomically.
#include "platform/win/regfile.h"

#include "platform/path.h"
#include "platform/win/codepage.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace {

// A write goes out in pieces of this size, so the test hook can stop it part way.
constexpr size_t kWritePiece = 16 * 1024;

void (*s_pfnWriteHook)(size_t, size_t) = nullptr;

// How much of a damaged line an error message quotes.
constexpr size_t kErrorLineShown = 80;

const char kHex[] = "0123456789ABCDEF";

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at p, or 0 when the bytes
// there are not one (ASCII included).
size_t Utf8MultiLen(const unsigned char* p, size_t cb)
{
    const PLATUTF8CHAR d = PlatDecodeUtf8(reinterpret_cast<const char*>(p), cb);
    return d.bOk && d.cb > 1 ? d.cb : 0;
}

void AppendHexByte(std::string& s, unsigned char b)
{
    s += kHex[b >> 4];
    s += kHex[b & 15];
}

// Bytes as a quoted text: printable ASCII and well-formed UTF-8 as they are, the quote and the
// backslash escaped, every other byte as \xHH, so any bytes come back unchanged.
void AppendQuotedBytes(std::string& s, const BYTE* p, size_t cb)
{
    s += '"';
    for (size_t i = 0; i < cb;) {
        const unsigned char c = p[i];
        if (c == '"' || c == '\\') { s += '\\'; s += char(c); ++i; continue; }
        if (c == '\n') { s += "\\n"; ++i; continue; }
        if (c == '\t') { s += "\\t"; ++i; continue; }
        if (c == '\r') { s += "\\r"; ++i; continue; }
        if (c >= 0x20 && c < 0x7F) { s += char(c); ++i; continue; }
        const size_t n = c >= 0x80 ? Utf8MultiLen(p + i, cb - i) : 0;
        if (n != 0) {
            s.append(reinterpret_cast<const char*>(p + i), n);
            i += n;
            continue;
        }
        s += "\\x";
        AppendHexByte(s, c);
        ++i;
    }
    s += '"';
}

// 16-bit text (low byte first, an even number of bytes) as a quoted UTF-8 text; control
// characters and lone surrogates as \uHHHH, so every code unit comes back unchanged.
void AppendQuotedWide(std::string& s, const BYTE* p, size_t cb)
{
    s += '"';
    std::u16string units(cb / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
    for (size_t i = 0; i < units.size();) {
        const PLATUTF16CHAR d = PlatDecodeUtf16(units.data() + i, units.size() - i);
        const char32_t u = d.cp;
        i += d.cch;
        if (u == u'"' || u == u'\\') { s += '\\'; s += char(u); continue; }
        if (u == u'\n') { s += "\\n"; continue; }
        if (u == u'\t') { s += "\\t"; continue; }
        if (u == u'\r') { s += "\\r"; continue; }
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || PlatIsSurrogate(u)) {
            s += "\\u";
            AppendHexByte(s, static_cast<unsigned char>(u >> 8));
            AppendHexByte(s, static_cast<unsigned char>(u & 0xFF));
            continue;
        }
        PlatAppendUtf8(s, u);
    }
    s += '"';
}

// A key name in a section line: '%', control bytes and bytes that are not well-formed UTF-8
// become %HH; a key name never holds a backslash, which separates the levels.
void AppendKeyName(std::string& s, const std::string& strName)
{
    const auto* p = reinterpret_cast<const unsigned char*>(strName.data());
    for (size_t i = 0; i < strName.size();) {
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x7F && c != '%') { s += char(c); ++i; continue; }
        const size_t n = c >= 0x80 ? Utf8MultiLen(p + i, strName.size() - i) : 0;
        if (n != 0) {
            s.append(strName, i, n);
            i += n;
            continue;
        }
        s += '%';
        AppendHexByte(s, c);
        ++i;
    }
}

// The text types are written as text, the rest as hex bytes.
enum class DATAFORM { Hex, Bytes, Wide };

DATAFORM FormOfType(DWORD dwType, size_t cbData)
{
    const DWORD dwPlain = dwType & ~DWORD(0x40000000);         // the program's protected bit
    switch (dwPlain) {
    case 1:           // REG_SZ
    case 2:           // REG_EXPAND_SZ
    case 7:           // REG_MULTI_SZ
    case 0x80000006:  // the program's 8-bit text
        return DATAFORM::Bytes;
    case 0x80000007:  // the program's 16-bit text
    case 0x80000008:  // the program's link, a 16-bit text
        return cbData % 2 == 0 ? DATAFORM::Wide : DATAFORM::Hex;
    default:
        return DATAFORM::Hex;
    }
}

void AppendValue(std::string& s, const REGVALUE& v)
{
    if (v.strName.empty())
        s += '@';
    else
        AppendQuotedBytes(s, reinterpret_cast<const BYTE*>(v.strName.data()), v.strName.size());
    s += ' ';
    for (int nShift = 28; nShift >= 0; nShift -= 4)
        s += kHex[(v.dwType >> nShift) & 15];
    switch (FormOfType(v.dwType, v.data.size())) {
    case DATAFORM::Bytes:
        s += " str ";
        AppendQuotedBytes(s, v.data.data(), v.data.size());
        break;
    case DATAFORM::Wide:
        s += " wstr ";
        AppendQuotedWide(s, v.data.data(), v.data.size());
        break;
    case DATAFORM::Hex: {
        // Filled in place: a root may hold tens of megabytes of binary data.
        s += " hex";
        const size_t iStart = s.size();
        s.resize(iStart + 3 * v.data.size());
        char* p = s.data() + iStart;
        for (BYTE b : v.data) {
            *p++ = ' ';
            *p++ = kHex[b >> 4];
            *p++ = kHex[b & 15];
        }
        break;
    }
    }
    s += '\n';
}

void AppendKey(std::string& s, const REGKEY& key, const std::string& strPath)
{
    s += '[';
    s += strPath;
    s += "]\n";
    for (const REGVALUE& v : key.values)
        AppendValue(s, v);
    for (const auto& [strName, pSub] : key.subkeys) {
        std::string strSubPath = strPath;
        if (!strSubPath.empty())
            strSubPath += '\\';
        AppendKeyName(strSubPath, pSub->strName);
        AppendKey(s, *pSub, strSubPath);
    }
}

// Reading ---------------------------------------------------------------------------------

struct LINEREADER {
    std::string_view line;
    size_t i = 0;
    std::string strError;

    bool AtEnd() const { return i >= line.size(); }
    bool Fail(const std::string& strWhat)
    {
        if (strError.empty())
            strError = strWhat + " at column " + std::to_string(i + 1);
        return false;
    }
    // At least one space or tab, or the end of the line when bEndOk.
    bool SkipSpace(bool bEndOk)
    {
        const size_t iStart = i;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i > iStart || (bEndOk && AtEnd()))
            return true;
        return Fail("a space is missing");
    }
    bool ReadWord(std::string_view& word)
    {
        const size_t iStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        word = line.substr(iStart, i - iStart);
        return !word.empty() || Fail("a word is missing");
    }
    bool ReadHexPair(unsigned char& b)
    {
        if (i + 2 > line.size())
            return Fail("two hex digits are missing");
        const int hi = HexDigit(line[i]), lo = HexDigit(line[i + 1]);
        if (hi < 0 || lo < 0)
            return Fail("a hex digit is wrong");
        b = static_cast<unsigned char>(hi * 16 + lo);
        i += 2;
        return true;
    }
    // One escape after a backslash common to both quoted forms; false when it is none of them.
    bool ReadSimpleEscape(char& ch)
    {
        switch (line[i]) {
        case '\\': ch = '\\'; break;
        case '"': ch = '"'; break;
        case 'n': ch = '\n'; break;
        case 't': ch = '\t'; break;
        case 'r': ch = '\r'; break;
        default: return false;
        }
        ++i;
        return true;
    }
    // A quoted text of bytes (AppendQuotedBytes).
    bool ReadQuotedBytes(std::string& out)
    {
        if (AtEnd() || line[i] != '"')
            return Fail("a quoted text is missing");
        ++i;
        for (;;) {
            if (AtEnd())
                return Fail("the closing quote is missing");
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (c == '"') {
                ++i;
                return true;
            }
            if (c < 0x20 || c == 0x7F)
                return Fail("a control byte stands unescaped");
            if (c != '\\') {
                out += char(c);
                ++i;
                continue;
            }
            ++i;
            if (AtEnd())
                return Fail("an escape is cut short");
            char ch = 0;
            if (ReadSimpleEscape(ch)) {
                out += ch;
                continue;
            }
            if (line[i] != 'x')
                return Fail("an unknown escape");
            ++i;
            unsigned char b = 0;
            if (!ReadHexPair(b))
                return false;
            out += char(b);
        }
    }
    // A quoted 16-bit text (AppendQuotedWide), low byte first into out.
    bool ReadQuotedWide(std::string& out)
    {
        if (AtEnd() || line[i] != '"')
            return Fail("a quoted text is missing");
        ++i;
        auto put = [&out](char16_t u) {
            out += char(u & 0xFF);
            out += char(u >> 8);
        };
        for (;;) {
            if (AtEnd())
                return Fail("the closing quote is missing");
            const auto* p = reinterpret_cast<const unsigned char*>(line.data()) + i;
            const unsigned char c = p[0];
            if (c == '"') {
                ++i;
                return true;
            }
            if (c < 0x20 || c == 0x7F)
                return Fail("a control byte stands unescaped");
            if (c >= 0x80) {
                const PLATUTF8CHAR d = PlatDecodeUtf8(line.data() + i, line.size() - i);
                if (!d.bOk)
                    return Fail("the text is not UTF-8");
                WCHAR units[2];
                const size_t nUnits = PlatEncodeUtf16(d.cp, units);
                for (size_t k = 0; k < nUnits; ++k)
                    put(units[k]);
                i += d.cb;
                continue;
            }
            if (c != '\\') {
                put(char16_t(c));
                ++i;
                continue;
            }
            ++i;
            if (AtEnd())
                return Fail("an escape is cut short");
            char ch = 0;
            if (ReadSimpleEscape(ch)) {
                put(char16_t(ch));
                continue;
            }
            if (line[i] != 'u')
                return Fail("an unknown escape");
            ++i;
            unsigned char hi = 0, lo = 0;
            if (!ReadHexPair(hi) || !ReadHexPair(lo))
                return false;
            put(char16_t((hi << 8) | lo));
        }
    }
};

bool ParseValueLine(std::string_view line, REGKEY& key, std::string& strError)
{
    LINEREADER r{line};
    REGVALUE v;
    if (line[0] == '@') {
        r.i = 1;
    } else if (!r.ReadQuotedBytes(v.strName)) {
        strError = r.strError;
        return false;
    }
    // Callers name values by zero-terminated texts, so a name holding a zero byte could be
    // neither reached nor deleted.
    if (v.strName.find('\0') != std::string::npos) {
        strError = "the value name holds a zero byte, which no name may hold";
        return false;
    }
    std::string_view typeWord, formWord;
    if (!r.SkipSpace(false) || !r.ReadWord(typeWord) || !r.SkipSpace(false) || !r.ReadWord(formWord)) {
        strError = r.strError;
        return false;
    }
    if (typeWord.size() > 8) {
        strError = "the type has more than 8 hex digits";
        return false;
    }
    for (char ch : typeWord) {
        const int d = HexDigit(ch);
        if (d < 0) {
            strError = "the type is not hexadecimal";
            return false;
        }
        v.dwType = (v.dwType << 4) | DWORD(d);
    }
    std::string data;
    bool bOk = false;
    if (formWord == "hex") {
        // Pairs of hex digits, spaces between them optional.
        bOk = true;
        for (;;) {
            while (!r.AtEnd() && (line[r.i] == ' ' || line[r.i] == '\t'))
                ++r.i;
            if (r.AtEnd())
                break;
            unsigned char b = 0;
            bOk = r.ReadHexPair(b);
            if (!bOk)
                break;
            data += char(b);
        }
    } else if (formWord == "str") {
        bOk = r.SkipSpace(false) && r.ReadQuotedBytes(data) && r.SkipSpace(true) && r.AtEnd();
    } else if (formWord == "wstr") {
        bOk = r.SkipSpace(false) && r.ReadQuotedWide(data) && r.SkipSpace(true) && r.AtEnd();
    } else {
        strError = "unknown data form '" + std::string(formWord) + "' (hex, str or wstr)";
        return false;
    }
    if (!bOk) {
        strError = r.strError.empty() ? "text follows the data" : r.strError;
        return false;
    }
    if (RegFindValue(key, v.strName) != nullptr) {
        strError = "the value \"" + v.strName + "\" appears twice in its key";
        return false;
    }
    v.data.assign(data.begin(), data.end());
    key.values.push_back(std::move(v));
    return true;
}

// Decodes one key name of a section line (AppendKeyName).
bool DecodeKeyName(std::string_view text, std::string& out, std::string& strError)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            strError = "a control byte stands unescaped in a key name";
            return false;
        }
        if (c != '%') {
            out += char(c);
            continue;
        }
        if (i + 2 >= text.size()) {
            strError = "a %-escape is cut short in a key name";
            return false;
        }
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) {
            strError = "a %-escape has a wrong hex digit in a key name";
            return false;
        }
        // A key name the store holds never has a backslash, which separates levels, nor a zero
        // byte, which ends every name a caller passes; the writer could not give either back.
        const char chDecoded = char(hi * 16 + lo);
        if (chDecoded == '\\' || chDecoded == '\0') {
            strError = "the escape " + std::string(text.substr(i, 3)) + " in a key name stands for " +
                       (chDecoded == '\\' ? "'\\', which only separates levels" : "a zero byte, which no name may hold");
            return false;
        }
        out += chDecoded;
        i += 2;
    }
    if (out.empty()) {
        strError = "a key name is empty";
        return false;
    }
    if (out.size() > kRegMaxKeyName) {
        strError = "a key name is longer than 255 bytes";
        return false;
    }
    return true;
}

// Finds or makes the key a section line names. False when the line is malformed or names a
// key that had a section already.
bool ParseSectionLine(std::string_view line, REGKEY& root, std::set<const REGKEY*>& sectioned,
                      REGKEY*& pKey, std::string& strError)
{
    if (line.back() != ']') {
        strError = "a key line must end with ']'";
        return false;
    }
    std::string_view path = line.substr(1, line.size() - 2);
    REGKEY* p = &root;
    size_t nDepth = 0;
    while (!path.empty()) {
        if (++nDepth > kRegMaxDepth) {
            strError = "a key path is more than 512 levels deep";
            return false;
        }
        const size_t iSep = path.find('\\');
        std::string strName;
        if (!DecodeKeyName(path.substr(0, iSep), strName, strError))
            return false;
        REGKEY* pSub = RegFindSubKey(*p, strName);
        if (pSub == nullptr) {
            auto pNew = std::make_shared<REGKEY>();
            pNew->strName = strName;
            pSub = pNew.get();
            p->subkeys.emplace(strName, std::move(pNew));
        }
        p = pSub;
        if (iSep == std::string_view::npos)
            break;
        path.remove_prefix(iSep + 1);
        if (path.empty()) {
            strError = "a key path ends with '\\'";
            return false;
        }
    }
    if (!sectioned.insert(p).second) {
        strError = "the key appears twice";
        return false;
    }
    pKey = p;
    return true;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string RegFileFormat(const REGKEY& root, std::string_view strRootName)
{
    std::string s;
    s += kRegFileHeader;
    s += "\n# ";
    s += strRootName;
    s += ": one [key path] line per key, then its values, one a line: name, type (hex), data as\n"
         "# hex bytes, str \"8-bit text\" or wstr \"16-bit text\". Written by the program; see\n"
         "# docs/registry.md before editing by hand.\n";
    AppendKey(s, root, std::string());
    s += "end\n";
    return s;
}

bool RegFileParse(std::string_view text, REGKEY& root, std::string* pstrError)
{
    std::string strError;
    std::set<const REGKEY*> sectioned;
    REGKEY* pKey = nullptr;
    bool bHeader = false, bEnd = false;
    size_t nLine = 0;
    size_t iPos = 0;
    std::string_view line;                       // the line being read, quoted in an error
    while (strError.empty() && iPos < text.size()) {
        ++nLine;
        const size_t iEol = text.find('\n', iPos);
        line = Trim(text.substr(iPos, iEol == std::string_view::npos ? std::string_view::npos : iEol - iPos));
        iPos = iEol == std::string_view::npos ? text.size() : iEol + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (bEnd) {
            strError = "text follows the end line";
            break;
        }
        if (!bHeader) {
            bHeader = line == kRegFileHeader;
            if (!bHeader)
                strError = "the first line is not \"" + std::string(kRegFileHeader) + "\"";
            continue;
        }
        if (line == "end") {
            bEnd = true;
            continue;
        }
        if (line[0] == '[') {
            ParseSectionLine(line, root, sectioned, pKey, strError);
            continue;
        }
        if (pKey == nullptr) {
            strError = "a value comes before any [key] line";
            break;
        }
        ParseValueLine(line, *pKey, strError);
    }
    if (strError.empty() && !bEnd) {
        ++nLine;
        line = std::string_view();
        strError = bHeader ? "the end line is missing: the file is cut short" : "the file is empty";
    }
    if (strError.empty())
        return true;
    root.values.clear();
    root.subkeys.clear();
    if (pstrError == nullptr)
        return false;
    *pstrError = "line " + std::to_string(nLine) + ": " + strError;
    if (!line.empty()) {
        // The line itself, so that a person can find and mend it; quoted as a value's text is,
        // so no control byte of a damaged file reaches the terminal.
        *pstrError += ", in ";
        const size_t cbShown = line.size() < kErrorLineShown ? line.size() : kErrorLineShown;
        AppendQuotedBytes(*pstrError, reinterpret_cast<const BYTE*>(line.data()), cbShown);
        if (cbShown < line.size())
            *pstrError += "...";
    }
    return false;
}

std::string RegFileTempName(const std::string& strName, long nPid)
{
    return strName + ".tmp." + std::to_string(nPid);
}

bool RegFileWriteAtomic(const std::string& strDir, const std::string& strName, std::string_view text)
{
    const std::string strPath = PathJoin(strDir, strName);
    const std::string strTemp = PathJoin(strDir, RegFileTempName(strName, long(getpid())));
    int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    auto fail = [&]() {
        const int nErr = errno;
        if (fd >= 0)
            close(fd);
        unlink(strTemp.c_str());
        errno = nErr;
        return false;
    };
    size_t cbDone = 0;
    while (cbDone < text.size()) {
        const size_t cb = text.size() - cbDone < kWritePiece ? text.size() - cbDone : kWritePiece;
        const ssize_t n = write(fd, text.data() + cbDone, cb);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        cbDone += size_t(n);
        if (s_pfnWriteHook != nullptr)
            s_pfnWriteHook(cbDone, text.size());
    }
    // The data must be on the disk before the rename makes it the file, or a crash could leave
    // the new name on an empty file.
    if (fsync(fd) != 0)
        return fail();
    const int nClosed = close(fd);
    fd = -1;
    if (nClosed != 0)
        return fail();
    if (rename(strTemp.c_str(), strPath.c_str()) != 0)
        return fail();
    // Flushing the folder makes the rename itself last; a folder that cannot be flushed still
    // holds a whole file, so that failure is not reported.
    const int fdDir = open(strDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDir >= 0) {
        fsync(fdDir);
        close(fdDir);
    }
    return true;
}

void RegFileRemoveStaleTemps(const std::string& strDir, const std::string& strName)
{
    DIR* pDir = opendir(strDir.c_str());
    if (pDir == nullptr)
        return;
    const std::string strPrefix = RegFileTempName(strName, 0).substr(0, strName.size() + 5);
    while (const dirent* pEnt = readdir(pDir)) {
        const std::string_view entry(pEnt->d_name);
        if (entry.size() <= strPrefix.size() || entry.substr(0, strPrefix.size()) != strPrefix)
            continue;
        char* pEnd = nullptr;
        const std::string strPid(entry.substr(strPrefix.size()));
        const long nPid = std::strtol(strPid.c_str(), &pEnd, 10);
        if (pEnd == nullptr || *pEnd != '\0' || nPid <= 0)
            continue;
        if (kill(pid_t(nPid), 0) == 0 || errno != ESRCH)
            continue;                              // still running, or not ours to judge
        unlink(PathJoin(strDir, std::string(entry)).c_str());
    }
    closedir(pDir);
}

void RegFileSetWriteHook(void (*pfnHook)(size_t cbDone, size_t cbTotal))
{
    s_pfnWriteHook = pfnHook;
}
