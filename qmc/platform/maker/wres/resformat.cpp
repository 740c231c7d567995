// resformat.cpp: text sources to resource file, and the checks a resource file passes before
// the loader trusts it.
#include "platform/maker/wres/resformat.h"

#include "platform/maker/wres/ressource.h"

#include <algorithm>
#include <cstring>

namespace {

// Reading byte by byte gives the same value on any host byte order and needs no alignment. Only
// the top byte is widened to uint32_t first: a byte of 0x80 or more shifted by 24 would not fit an
// int.
uint32_t ResRead32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ResRead16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Overwrites bytes already in v and never grows it, so off + 2 must lie within its size.
// ResWriteImage sizes the vector first for this reason.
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

// Resolves the escapes of one text; false with a message when one is unknown or cut short.
bool ResUnescapeText(std::string_view raw, std::string& out, std::string& strWhat)
{
    // The loop header has no step: a plain character advances i in the branch below, and an escape
    // relies on ResUnescape to move i past it. On failure, out keeps whatever was resolved before
    // the bad escape.
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] != '\\') {
            out += raw[i++];
            continue;
        }
        if (++i == raw.size()) {
            strWhat = "a lone backslash ends the text";
            return false;
        }
        if (!ResUnescape(raw, i, "nts\\u", out, strWhat))
            return false;
    }
    return true;
}

// Parses the number at the start of a line, up to the first blank; false when there is none
// or it is too large.
bool ResParseLineNumber(std::string_view& line, uint32_t& nNumber)
{
    // For "12 Hello" iEnd stops at 2, nNumber becomes 12 and line is left as " Hello", with the
    // blank still in front for the caller to strip. On failure neither line nor nNumber is
    // changed.
    size_t iEnd = 0;
    while (iEnd < line.size() && !ResIsBlank(line[iEnd]))
        ++iEnd;
    uint64_t n = 0;
    if (!ResParseNumber(line.substr(0, iEnd), kResMaxNumber, n))
        return false;
    nNumber = static_cast<uint32_t>(n);
    line.remove_prefix(iEnd);
    return true;
}

}  // namespace

bool ResParseSource(std::string_view source, std::string_view name, std::vector<RESTEXT>& texts,
                    std::string& strErrors)
{
    // strErrors may already hold messages from earlier sources, so success is judged by whether it
    // grew, not by whether it is empty.
    const size_t cErrorsBefore = strErrors.size();
    auto fail = [&](size_t nLine, const std::string& what) { ResAddError(strErrors, name, nLine, what); };
    RESLINES lines{source};
    std::string_view line;
    while (lines.NextStatement(line)) {
        const size_t nLine = lines.nLine;
        RESTEXT t;
        // A bad line is reported and skipped while the loop goes on, so one run lists the errors
        // of the whole source.
        if (!ResParseLineNumber(line, t.nNumber)) {
            fail(nLine, "a line must start with a text number from 0 to 65535");
            continue;
        }
        // Blanks are stripped before the escapes are resolved, so a space written as \s at the
        // start of the text survives.
        while (!line.empty() && ResIsBlank(line.front()))
            line.remove_prefix(1);
        std::string strWhat;
        if (!ResUnescapeText(line, t.strText, strWhat)) {
            fail(nLine, strWhat);
            continue;
        }
        if (!ResIsUtf8(t.strText)) {
            fail(nLine, "the text is not UTF-8");
            continue;
        }
        texts.push_back(std::move(t));
    }
    // Sorts the whole vector, including entries the caller passed in, because texts is never
    // cleared here. It must run before the size comparison so that errors it adds count as
    // failure.
    ResSortByNumber(texts, name, "text", strErrors);
    return strErrors.size() == cErrorsBefore;
}

// Layout: header (magic, version, module count, file size, 0), the module table (module
// number, 0, text count, index offset), each module's index (number, text offset, text length)
// and then the texts, each with a zero byte after it. All numbers little-endian.
std::vector<uint8_t> ResWriteImage(const std::vector<RESMODULE>& modules)
{
    // Sizes are summed first, so each offset is known before anything is written. One module with
    // the texts "Hi" and "OK!" takes 16 + 12 + 2 * 12 = 52 bytes up to the first text, then 3 + 4
    // bytes of text, 59 in all.
    size_t cb = kResHeaderSize + modules.size() * kResModuleEntrySize;
    for (const RESMODULE& m : modules)
        cb += m.texts.size() * kResIndexEntrySize;
    size_t offText = cb;
    for (const RESMODULE& m : modules)
        for (const RESTEXT& t : m.texts)
            cb += t.strText.size() + 1;

    // The zero fill supplies the byte after each text and the unused header and table fields,
    // which are not written below.
    std::vector<uint8_t> v(cb, 0);
    std::memcpy(v.data(), kResMagic, sizeof(kResMagic));
    ResPut16(v, 4, kResVersion);
    ResPut16(v, 6, static_cast<uint16_t>(modules.size()));
    ResPut32(v, 8, static_cast<uint32_t>(cb));
    // offIndex and offText run on across modules: each index follows the previous one, and the
    // texts follow in the same order. In the 59-byte example the index entries lie at 28 and 40
    // and the texts at 52 and 55.
    size_t offIndex = kResHeaderSize + modules.size() * kResModuleEntrySize;
    for (size_t i = 0; i < modules.size(); ++i) {
        const size_t offEntry = kResHeaderSize + i * kResModuleEntrySize;
        ResPut16(v, offEntry, modules[i].nModule);
        ResPut32(v, offEntry + 4, static_cast<uint32_t>(modules[i].texts.size()));
        ResPut32(v, offEntry + 8, static_cast<uint32_t>(offIndex));
        // Entries are written in the order given. ResCheckImage rejects numbers that do not
        // ascend, and the binary search in ResFindText depends on that order.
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
    // After a failure the vector may still hold views of the modules that passed before the bad
    // one, so use it only when the result is true.
    modules.clear();
    // Comes first because the header reads below, and the subtraction of kResHeaderSize from cb,
    // need at least this many bytes.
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
    // The size must match exactly, so both a truncated file and one with bytes appended are
    // refused.
    if (ResRead32(p + 8) != cb) {
        strError = "the header claims " + std::to_string(ResRead32(p + 8)) + " bytes, the file has " +
                   std::to_string(cb);
        return false;
    }
    const size_t cModules = ResRead16(p + 6);
    // Dividing the remaining space avoids a product that could overflow. For 59 bytes, (59 - 16) /
    // 12 allows at most 3 entries.
    if (cModules > (cb - kResHeaderSize) / kResModuleEntrySize) {
        strError = "the module table of " + std::to_string(cModules) + " entries runs past the end";
        return false;
    }
    for (size_t i = 0; i < cModules; ++i) {
        const uint8_t* e = p + kResHeaderSize + i * kResModuleEntrySize;
        const RESMODULEVIEW m{ResRead16(e), ResRead32(e + 4), ResRead32(e + 8)};
        const std::string strWhere = "module " + std::to_string(m.nModule) + ": ";
        // The offset is tested first so that cb - m.offIndex cannot wrap below zero.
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
            // Held in 64 bits so that the sum of two large 32-bit values below cannot wrap round
            // and pass the bounds test.
            const uint64_t offText = ResRead32(x + 4);
            const uint64_t cbText = ResRead32(x + 8);
            // The first entry is exempt, so number 0 is allowed there. Using <= refuses duplicates
            // as well as descending numbers.
            if (k > 0 && nNumber <= nPrev) {
                strError = strWhere + "text " + std::to_string(nNumber) + " is out of order";
                return false;
            }
            nPrev = nNumber;
            // The extra 1 is the terminator. In a 59-byte file, a text at 55 with length 3 just
            // fits, while length 4 needs 60 and fails.
            if (offText + cbText + 1 > cb) {
                strError = strWhere + "text " + std::to_string(nNumber) + " at offset " +
                           std::to_string(offText) + " with " + std::to_string(cbText) +
                           " bytes runs past the end";
                return false;
            }
            // Relies on the bounds test just above. A zero inside the text is refused too, so a
            // reader that stops at the first zero sees exactly the stored length. An empty text
            // passes if its terminator is there.
            if (p[offText + cbText] != 0 || std::memchr(p + offText, 0, cbText) != nullptr) {
                strError = strWhere + "text " + std::to_string(nNumber) + " is not ended where its length says";
                return false;
            }
        }
        modules.push_back(m);
    }
    return true;
}

// Does no bounds checks of its own, so p and module must come from a successful ResCheckImage. The
// result points into the image and is valid only as long as those bytes are.
const char* ResFindText(const uint8_t* p, const RESMODULEVIEW& module, uint32_t nNumber)
{
    size_t lo = 0;
    size_t hi = module.cTexts;
    // Binary search over the half-open range [lo, hi). With numbers 1, 5, 9 and a search for 9,
    // mid is 1, then lo becomes 2 and the entry there matches. An empty module skips the loop and
    // gives nullptr.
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
