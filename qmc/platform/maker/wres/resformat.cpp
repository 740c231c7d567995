// resformat.cpp: text sources to resource file, and the checks a resource file passes before
// the loader trusts it.
#include "platform/maker/wres/resformat.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t ResRead32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ResRead16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void ResPut16(std::vector<uint8_t>& v, size_t off, uint16_t n)
{
    v[off] = static_cast<uint8_t>(n);
    v[off + 1] = static_cast<uint8_t>(n >> 8);
}

void ResPut32(std::vector<uint8_t>& v, size_t off, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        v[off + i] = static_cast<uint8_t>(n >> (8 * i));
}

bool ResIsBlank(char ch) { return ch == ' ' || ch == '\t'; }

int ResHexDigit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

void ResAppendUtf8(std::string& s, uint32_t u)
{
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// True when s is well-formed UTF-8 without a zero byte.
bool ResIsUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == 0)
            return false;
        size_t cTrail = 0;
        uint32_t u = 0;
        uint32_t uMin = 0;
        if (b < 0x80) { ++i; continue; }
        if (b >= 0xC2 && b <= 0xDF) { cTrail = 1; u = b & 0x1F; uMin = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { cTrail = 2; u = b & 0x0F; uMin = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { cTrail = 3; u = b & 0x07; uMin = 0x10000; }
        else return false;
        if (i + cTrail >= s.size())
            return false;
        for (size_t k = 1; k <= cTrail; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            u = (u << 6) | (t & 0x3F);
        }
        if (u < uMin || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        i += cTrail + 1;
    }
    return true;
}

// Resolves the escapes of one text; false with a message when one is unknown or cut short.
bool ResUnescape(std::string_view raw, std::string& out, std::string& strWhat)
{
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size()) {
            strWhat = "a lone backslash ends the text";
            return false;
        }
        switch (raw[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        case 'u': {
            uint32_t u = 0;
            for (int k = 0; k < 4; ++k) {
                const int d = i + 1 < raw.size() ? ResHexDigit(raw[i + 1]) : -1;
                if (d < 0) {
                    strWhat = "\\u needs four hexadecimal digits";
                    return false;
                }
                u = (u << 4) | static_cast<uint32_t>(d);
                ++i;
            }
            if (u == 0 || (u >= 0xD800 && u <= 0xDFFF)) {
                strWhat = "\\u names no character";
                return false;
            }
            ResAppendUtf8(out, u);
            break;
        }
        default:
            strWhat = std::string("unknown escape \\") + raw[i];
            return false;
        }
    }
    return true;
}

// Parses the number at the start of a line; false when there is none or it is too large.
bool ResParseNumber(std::string_view& line, uint32_t& nNumber)
{
    const bool bHex = line.size() > 2 && line[0] == '0' && (line[1] == 'x' || line[1] == 'X');
    const int nBase = bHex ? 16 : 10;
    size_t i = bHex ? 2 : 0;
    uint64_t n = 0;
    const size_t iDigits = i;
    for (; i < line.size() && !ResIsBlank(line[i]); ++i) {
        const int d = ResHexDigit(line[i]);
        if (d < 0 || d >= nBase)
            return false;
        n = n * nBase + d;
        if (n > kResMaxNumber)
            return false;
    }
    if (i == iDigits)
        return false;
    nNumber = static_cast<uint32_t>(n);
    line.remove_prefix(i);
    return true;
}

}  // namespace

bool ResParseSource(std::string_view source, std::string_view name, std::vector<RESTEXT>& texts,
                    std::string& strErrors)
{
    const size_t cErrorsBefore = strErrors.size();
    auto fail = [&](size_t nLine, const std::string& what) {
        strErrors += std::string(name) + ":" + std::to_string(nLine) + ": " + what + "\n";
    };
    size_t nLine = 0;
    while (!source.empty()) {
        ++nLine;
        const size_t iEnd = source.find('\n');
        std::string_view line = source.substr(0, iEnd);
        source.remove_prefix(iEnd == std::string_view::npos ? source.size() : iEnd + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && ResIsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && ResIsBlank(line.back()))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        RESTEXT t;
        if (!ResParseNumber(line, t.nNumber)) {
            fail(nLine, "a line must start with a text number from 0 to 65535");
            continue;
        }
        while (!line.empty() && ResIsBlank(line.front()))
            line.remove_prefix(1);
        std::string strWhat;
        if (!ResUnescape(line, t.strText, strWhat)) {
            fail(nLine, strWhat);
            continue;
        }
        if (!ResIsUtf8(t.strText)) {
            fail(nLine, "the text is not UTF-8");
            continue;
        }
        texts.push_back(std::move(t));
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const RESTEXT& a, const RESTEXT& b) { return a.nNumber < b.nNumber; });
    for (size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].nNumber == texts[i - 1].nNumber)
            strErrors += std::string(name) + ": text " + std::to_string(texts[i].nNumber) + " is given twice\n";
    }
    return strErrors.size() == cErrorsBefore;
}

// Layout: header (magic, version, module count, file size, 0), the module table (module
// number, 0, text count, index offset), each module's index (number, text offset, text length)
// and then the texts, each with a zero byte after it. All numbers little-endian.
std::vector<uint8_t> ResWriteImage(const std::vector<RESMODULE>& modules)
{
    size_t cb = kResHeaderSize + modules.size() * kResModuleEntrySize;
    for (const RESMODULE& m : modules)
        cb += m.texts.size() * kResIndexEntrySize;
    size_t offText = cb;
    for (const RESMODULE& m : modules)
        for (const RESTEXT& t : m.texts)
            cb += t.strText.size() + 1;

    std::vector<uint8_t> v(cb, 0);
    std::memcpy(v.data(), kResMagic, sizeof(kResMagic));
    ResPut16(v, 4, kResVersion);
    ResPut16(v, 6, static_cast<uint16_t>(modules.size()));
    ResPut32(v, 8, static_cast<uint32_t>(cb));
    size_t offIndex = kResHeaderSize + modules.size() * kResModuleEntrySize;
    for (size_t i = 0; i < modules.size(); ++i) {
        const size_t offEntry = kResHeaderSize + i * kResModuleEntrySize;
        ResPut16(v, offEntry, modules[i].nModule);
        ResPut32(v, offEntry + 4, static_cast<uint32_t>(modules[i].texts.size()));
        ResPut32(v, offEntry + 8, static_cast<uint32_t>(offIndex));
        for (const RESTEXT& t : modules[i].texts) {
            ResPut32(v, offIndex, t.nNumber);
            ResPut32(v, offIndex + 4, static_cast<uint32_t>(offText));
            ResPut32(v, offIndex + 8, static_cast<uint32_t>(t.strText.size()));
            std::memcpy(v.data() + offText, t.strText.data(), t.strText.size());
            offText += t.strText.size() + 1;
            offIndex += kResIndexEntrySize;
        }
    }
    return v;
}

bool ResCheckImage(const uint8_t* p, size_t cb, std::vector<RESMODULEVIEW>& modules,
                   std::string& strError)
{
    modules.clear();
    if (cb < kResHeaderSize) {
        strError = "the file has " + std::to_string(cb) + " bytes, fewer than a header";
        return false;
    }
    if (std::memcmp(p, kResMagic, sizeof(kResMagic)) != 0) {
        strError = "the file is no resource file (wrong magic)";
        return false;
    }
    if (ResRead16(p + 4) != kResVersion) {
        strError = "resource file version " + std::to_string(ResRead16(p + 4)) + " is not known";
        return false;
    }
    if (ResRead32(p + 8) != cb) {
        strError = "the header claims " + std::to_string(ResRead32(p + 8)) + " bytes, the file has " +
                   std::to_string(cb);
        return false;
    }
    const size_t cModules = ResRead16(p + 6);
    if (cModules > (cb - kResHeaderSize) / kResModuleEntrySize) {
        strError = "the module table of " + std::to_string(cModules) + " entries runs past the end";
        return false;
    }
    for (size_t i = 0; i < cModules; ++i) {
        const uint8_t* e = p + kResHeaderSize + i * kResModuleEntrySize;
        const RESMODULEVIEW m{ResRead16(e), ResRead32(e + 4), ResRead32(e + 8)};
        const std::string strWhere = "module " + std::to_string(m.nModule) + ": ";
        if (m.offIndex > cb || m.cTexts > (cb - m.offIndex) / kResIndexEntrySize) {
            strError = strWhere + "its index at offset " + std::to_string(m.offIndex) + " with " +
                       std::to_string(m.cTexts) + " entries runs past the end";
            return false;
        }
        for (const RESMODULEVIEW& other : modules) {
            if (other.nModule == m.nModule) {
                strError = strWhere + "the module is listed twice";
                return false;
            }
        }
        uint32_t nPrev = 0;
        for (uint32_t k = 0; k < m.cTexts; ++k) {
            const uint8_t* x = p + m.offIndex + size_t(k) * kResIndexEntrySize;
            const uint32_t nNumber = ResRead32(x);
            const uint64_t offText = ResRead32(x + 4);
            const uint64_t cbText = ResRead32(x + 8);
            if (k > 0 && nNumber <= nPrev) {
                strError = strWhere + "text " + std::to_string(nNumber) + " is out of order";
                return false;
            }
            nPrev = nNumber;
            if (offText + cbText + 1 > cb) {
                strError = strWhere + "text " + std::to_string(nNumber) + " at offset " +
                           std::to_string(offText) + " with " + std::to_string(cbText) +
                           " bytes runs past the end";
                return false;
            }
            if (p[offText + cbText] != 0 || std::memchr(p + offText, 0, cbText) != nullptr) {
                strError = strWhere + "text " + std::to_string(nNumber) + " is not ended where its length says";
                return false;
            }
        }
        modules.push_back(m);
    }
    return true;
}

const char* ResFindText(const uint8_t* p, const RESMODULEVIEW& module, uint32_t nNumber)
{
    size_t lo = 0;
    size_t hi = module.cTexts;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const uint8_t* x = p + module.offIndex + mid * kResIndexEntrySize;
        const uint32_t n = ResRead32(x);
        if (n == nNumber)
            return reinterpret_cast<const char*>(p + ResRead32(x + 4));
        if (n < nNumber)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}
