// jobreader.cpp: reads a print job file for the spool process. Every size, count and offset is
// checked against the bytes before anything is read; a file that does not hold together is
// refused with what is wrong and where. The records are kept in place and split into pages.
#include "print/spooljob.h"

#include "print/jobformat.h"
#include "print/paper.h"
#include "print/prnpacket.h"
#include "platform/win/codepage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Builds the value byte by byte, so the offset needs no alignment and the host's byte order does
// not matter. Each byte is widened before its shift, which keeps the top byte out of a signed
// int's sign bit. Bytes 10 27 00 00 (hex) give 10000. The caller must already know that four bytes
// are there.
DWORD JrGet32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD JrGet16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// Payload lengths of the device-call records whose length never varies.
struct JRFIXED {
    WORD wType;
    DWORD cb;
};
// A type listed here is refused unless its length matches exactly, so the numbers must stay equal
// to what the writers put: record 65 is four u32, two bytes and two u32, 26 in all. A type that is
// absent passes this check and is left to JrCheckVariable.
constexpr JRFIXED kJrFixed[] = {
    {kPrnRecSelectFontScaled, 8}, {kPrnRecOp63, 0},  {kPrnRecOp65, 26},  {kPrnRecOp67, 1},   {kPrnRecOp68, 0},
    {kPrnRecResetAttributes, 0},  {kPrnRecOp70, 0},  {kPrnRecEndPage, 0}, {kPrnRecOp72, 4},  {kPrnRecOp74, 0},
    {kPrnRecOp77, 0},             {kPrnRecOp78, 8},  {kPrnRecOp79, 8},   {kPrnRecOp80, 2},   {kPrnRecRotation, 4},
    {kPrnRecOp82, 20},            {kPrnRecOp87, 4},  {kPrnRecOp88, 16},  {kPrnRecOp89, 21},  {kPrnRecOp91, 0},
    {kPrnRecOp94, 0},             {kPrnRecOp97, 16}, {kPrnRecPaperSetup, 28}, {kPrnRecOp100, 4}, {kPrnRecOp101, 16},
    {kPrnRecPageDescription, kPrnPageDescriptionSize}, {kPrnRecOp128, 1}, {kPrnRecOp129, 1},
    {kPrnRecResolution, 8},       {kPrnRecOp139, 13}, {kPrnRecOp140, 2}, {kPrnRecOp141, 18}, {kPrnRecOp142, 0},
    {kPrnRecOp143, 0},            {kPrnRecSelectFont, 4}, {kPrnRecPopAttributes, 0}, {kPrnRecOp148, 8},
    {kPrnRecPushAttributes, 0},   {kPrnRecOp153, 8}, {kPrnRecOp154, 8},  {kPrnRecRawMode, 4}, {kPrnRecStartFlags, 6},
    {kPrnRecPaperSources, 8},     {kPrnRecColorMode, 1}, {kPrnRecOp163, 4}, {kPrnRecOp167, 12}, {kPrnRecOp168, 11},
    {kPrnRecOp170, 4},            {kPrnRecOp171, 4}, {kPrnRecOp173, 8},  {kPrnRecJobRecord, kPrnJobRecordSize},
};

// The fixed part of a record 75 before its name length: six u32, u16, four bytes, u16, five u32.
constexpr size_t kJrPaperHead = 6 * 4 + 2 + 4 + 2 + 5 * 4;
constexpr size_t kJrPaperWidth = 4;        // the second u32: the paper's width (1/1200 inch)
constexpr size_t kJrPaperHeight = 8;       // the third: its height
// The head is 24 + 2 + 4 + 2 + 20 = 52 bytes, so the orientation lies at 48, directly before the
// name's length.
constexpr size_t kJrPaperOrient = kJrPaperHead - 4;   // the fifth u32 of the second group
constexpr size_t kJrPlacementHead = 20;    // record 57's placement values
// Here the length comes before the width, the reverse of record 75, so the two records cannot
// share offsets.
constexpr size_t kJrFormLength = 260;      // PRNFORM's offsets in record 102
constexpr size_t kJrFormWidth = 264;
constexpr size_t kJrFormOrientation = 288;
constexpr LONG kJrLetterWidth = 10200;     // 8.5 x 11 inches when a job names no paper
constexpr LONG kJrLetterHeight = 13200;
constexpr int kJrDefaultDpi = 1200;

// SPOOLREC keeps the offset of the payload; the header's size is taken off again so that the
// message names the place where the record begins.
std::string JrWhere(const SPOOLREC& r)
{
    return "record " + std::to_string(r.wType) + " at offset " + std::to_string(r.off - kPrnRecordHdrSize);
}

// The names block of records 62 and 93: six texts, each a u16 length and that many bytes.
bool JrNamesBlock(SPOOLIN& in)
{
    // A zero length is accepted and skips nothing: it is what the writer puts six times when the
    // caller has no name record.
    for (size_t i = 0; i < kPrnNameFields; ++i)
        in.Skip(in.U16());
    return in.ok;
}

// A u16-counted 8-bit text whose bytes end with their zero (length 0: no text).
bool JrCountedText(SPOOLIN& in)
{
    // The length counts the closing zero: "abc" travels as 4 and the bytes 61 62 63 00. The last
    // byte is looked at only after the reader has confirmed the bytes and the length is known not
    // to be 0.
    const WORD cb = in.U16();
    const BYTE* p = in.Bytes(cb);
    return in.ok && (cb == 0 || p[cb - 1] == 0);
}

// Whether a variable payload holds together; an empty string when it does.
std::string JrCheckVariable(const SPOOLREC& r, SPOOLIN in)
{
    // The reader comes in by value, so a check may consume it freely without moving anything the
    // caller reads later.
    switch (r.wType) {
    case kPrnRecPlacedText: {
        const BYTE bEnc = in.U8();
        in.Skip(kJrPlacementHead);
        // Plain UTF-16 takes 2 bytes a unit; with the second array each unit has one more 16-bit
        // value, so 4. Five units with a second array are 20 bytes after the head. An unknown
        // encoding gives 0, which must be tested before the remainder is taken, or it would divide
        // by zero.
        const size_t cbPer = bEnc == kPrnTextUtf16 ? 2 : bEnc == kPrnTextUtf16Pairs ? 4 : 0;
        if (!in.ok || cbPer == 0 || in.Left() % cbPer != 0)
            return "a placed text whose encoding or length does not agree";
        return {};
    }
    case kPrnRecOp169: {
        const BYTE bEnc = in.U8();
        const size_t cbPer = bEnc == kPrnTextUtf16 ? 2 : bEnc == kPrnTextUtf16Pairs ? 4 : 0;
        if (!in.ok || cbPer == 0 || in.Left() % cbPer != 0)
            return "a text whose encoding or length does not agree";
        return {};
    }
    case kPrnRecJobTitle:
        // The smallest title is the 16-bit zero and the encoding byte, 3 bytes; testing that first
        // keeps the subtractions from wrapping. "Hi" takes 4 + 2 + 1 = 7 bytes, with its zero at
        // offset 7 - 3 = 4.
        if (r.cb < 3 || (r.cb - 1) % 2 != 0 || in.p[r.cb - 1] != kPrnTextUtf16 || JrGet16(in.p + r.cb - 3) != 0)
            return "a title that is not UTF-16 ended by its zero and the encoding byte";
        return {};
    case kPrnRecOp73:
    case kPrnRecOp90:
        // The length field does not count itself, so a payload of 4 bytes must carry the length 0.
        if (r.cb < 4 || in.U32() != r.cb - 4)
            return "a data length that is not the payload's";
        return {};
    case kPrnRecOp61:
        return r.cb >= 1 ? std::string() : "an empty payload";
    case kPrnRecPaper: {
        in.Skip(kJrPaperHead);
        const WORD cbName = in.U16();
        in.Skip(cbName);
        // The name's length is in bytes, hence even, and is followed by one encoding byte and
        // nothing else. For the name "A4" the payload is 52 + 2 + 4 + 1 = 59 bytes.
        if (!in.ok || cbName % 2 != 0 || in.U8() != kPrnTextUtf16 || !in.AtEnd())
            return "a paper whose name length does not agree";
        return {};
    }
    case kPrnRecOp96:
        return JrCountedText(in) && in.AtEnd() ? std::string() : "a text length that does not agree";
    case kPrnRecOp95:
        // Steps over the two bytes and the u32 that PutOp95 writes before the text.
        in.Skip(6);
        return JrCountedText(in) && in.AtEnd() ? std::string() : "a text length that does not agree";
    case kPrnRecOp62:
    case kPrnRecOp93:
        // Record 62 has a flag byte, three bytes and a u32 before its text; record 93 has a flag
        // byte, a zero and three bytes.
        in.Skip(r.wType == kPrnRecOp62 ? 8 : 5);
        // The calls consume the payload in turn, so their order in this condition is the layout:
        // text, names block, end.
        return JrCountedText(in) && JrNamesBlock(in) && in.AtEnd() ? std::string()
                                                                    : "a text or names block that does not agree";
    case kPrnRecPrinterNames: {
        // Texts are counted by their zeros, so an empty text counts too. The last byte must be a
        // zero as well, otherwise loose bytes could follow the fifth text.
        int cTexts = 0;
        for (size_t i = 0; i < r.cb; ++i)
            cTexts += in.p[i] == 0 ? 1 : 0;
        return cTexts == 5 && r.cb > 0 && in.p[r.cb - 1] == 0 ? std::string() : "not five texts";
    }
    case kPrnRecFontDefinition: {
        // The block count is the last byte of the head, so the skip stops one byte short of it.
        in.Skip(kPrnFontHeadSize - 1);
        const BYTE cBlocks = in.U8();
        const size_t cbDesc = size_t(cBlocks) * kPrnFontDescriptorSize;
        if (!in.Has(cbDesc))
            return "font descriptors past the payload";
        const size_t cbData = r.cb - kPrnFontHeadSize;
        // Offsets count from the first descriptor, not from the start of the payload. Starting at
        // the end of the descriptors makes a font without blocks valid only when no data follows
        // them.
        size_t offEnd = cbDesc;
        for (BYTE i = 0; i < cBlocks; ++i) {
            in.Skip(2);
            const DWORD cbBlock = in.U32();
            const DWORD offBlock = in.U32();
            // The offset is compared with the data first, so the subtraction after it cannot wrap.
            // One block of 60 bytes behind one descriptor of 2 + 4 + 4 = 10 bytes lies at offset
            // 10 and needs cbData 70; an offset under 10 would point into the descriptor itself.
            if (offBlock < cbDesc || offBlock > cbData || cbBlock > cbData - offBlock)
                return "font block " + std::to_string(i) + " of " + std::to_string(cbBlock) + " bytes at " +
                       std::to_string(offBlock) + " outside the " + std::to_string(cbData) + " bytes";
            // The furthest end is kept rather than the last one, so the blocks need not be
            // described in the order of their data.
            offEnd = std::max(offEnd, size_t(offBlock) + cbBlock);
        }
        return offEnd == cbData ? std::string() : "bytes after the font blocks";
    }
    default:
        return {};   // graphics records and data blocks: checked where they are drawn
    }
}

// The paper of a record 75 or 102, as it lies (a landscape paper wider than high).
void JrPaperOf(const SPOOLREC& r, const BYTE* p, LONG* pcx, LONG* pcy, bool* pfLandscape)
{
    LONG cx = 0;
    LONG cy = 0;
    bool fLandscape = false;
    if (r.wType == kPrnRecPaper) {
        cx = LONG(JrGet32(p + kJrPaperWidth));
        cy = LONG(JrGet32(p + kJrPaperHeight));
        const DWORD dwOrient = JrGet32(p + kJrPaperOrient);
        // The flag, not the sizes, decides how the page lies: 10200 x 13200 marked as landscape
        // comes out as 13200 x 10200. A square paper is not swapped.
        fLandscape = dwOrient == kPrnOrientLandscape || dwOrient == kPrnOrientTurned;
    } else {
        cx = LONG(JrGet32(p + kJrFormWidth));
        cy = LONG(JrGet32(p + kJrFormLength));
        fLandscape = LONG(JrGet32(p + kJrFormOrientation)) == kPrnLandscape;
    }
    // Leaving here writes none of the three results, so the orientation of the paper before also
    // stays in force.
    if (cx <= 0 || cy <= 0)
        return;   // a paper without a size changes nothing
    // A landscape page lies on its long side, whichever way round the sizes come.
    if (fLandscape != (cx > cy) && cx != cy)
        std::swap(cx, cy);
    *pcx = cx;
    *pcy = cy;
    *pfLandscape = fLandscape;
}

// Reads up to a zero and past it, so calls in a row give the texts of a record in their order. A
// payload that ends without a zero ends the text too, and the byte of a failed read is not added.
std::string JrText(SPOOLIN& in)
{
    std::string s;
    while (in.ok) {
        const BYTE b = in.U8();
        if (b == 0 || !in.ok)
            break;
        s.push_back(char(b));
    }
    return s;
}

}  // namespace

// Turns 1/1200 inch into device dots. The added 600 is half the divisor, so positive sizes round
// to the nearest dot: 10200 at 600 dpi gives 5100, and 10202 at 300 dpi, exactly 2550.5, gives
// 2551. The product is formed in 64 bits because a large size times the resolution can pass 32.
int SpoolPaperToDevice(LONG lQmu, int nDpi)
{
    return int((static_cast<long long>(lQmu) * nDpi + 600) / 1200);
}

// The first character is a decimal digit, the second a hex digit from 1 to 12, the other six a hex
// number. 5C00000A with the job extension gives 12 * 100000000 + 5 * 10000000 + 10 = 1250000010. A
// name of another form gives 0, which no valid name can give, since the month is at least 1.
DWORD SpoolJobNumberFromName(const std::string& strPath)
{
    const size_t iSlash = strPath.find_last_of('/');
    const std::string strName = iSlash == std::string::npos ? strPath : strPath.substr(iSlash + 1);
    // The exact length is tested first; the comparison from position 8 and the indexing of the
    // first eight characters depend on it.
    if (strName.size() != 8 + std::char_traits<char>::length(kPrnJobFileExtension) ||
        strName.compare(8, std::string::npos, kPrnJobFileExtension) != 0)
        return 0;
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    const int nYear = strName[0] >= '0' && strName[0] <= '9' ? strName[0] - '0' : -1;
    const int nMonth = hex(strName[1]);
    if (nYear < 0 || nMonth < 1 || nMonth > 12)
        return 0;
    DWORD dwSeconds = 0;
    for (size_t i = 2; i < 8; ++i) {
        const int n = hex(strName[i]);
        if (n < 0)
            return 0;
        dwSeconds = dwSeconds * 16 + DWORD(n);
    }
    // Six hex digits reach 16777215, but the number has room for seven decimal digits here. The
    // largest accepted value is 98967F, or 9999999; one more would carry into the digit of the
    // year.
    if (dwSeconds >= 10000000)
        return 0;
    return DWORD(nMonth) * 100000000u + DWORD(nYear) * 10000000u + dwSeconds;
}

// Works in two passes: the first proves the framing and the payload lengths, the second reads
// fields without testing them again, so no record may reach the second unchecked. On FALSE the
// result may hold part of the job, and callers must go by the return value.
BOOL SpoolParseJob(std::vector<BYTE> bytes, SPOOLJOBDATA* pData, std::string* pError)
{
    std::string strScratch;
    std::string& err = pError != nullptr ? *pError : strScratch;
    SPOOLJOBDATA& d = *pData;
    // Cleared before anything is tested, so a refused file leaves nothing of a job read earlier.
    d = SPOOLJOBDATA{};
    d.bytes = std::move(bytes);
    // Points into the buffer that d now owns, and is taken after the move. The vector must not
    // grow or shrink while f is in use.
    const BYTE* f = d.bytes.data();
    const size_t cbFile = d.bytes.size();

    // 1. The header.
    if (cbFile < kPrnJobFirstRecord + kPrnJobSummarySize) {
        err = "the file holds " + std::to_string(cbFile) + " bytes, fewer than a header and a summary";
        return FALSE;
    }
    if (std::memcmp(f, kPrnJobSignature, sizeof kPrnJobSignature) != 0) {
        err = "the file does not begin with a job file's signature";
        return FALSE;
    }
    if (JrGet32(f + kPrnJobHdrFirstRecord) != kPrnJobFirstRecord || f[kPrnJobHdrProduct] != kPrnJobProduct ||
        f[kPrnJobHdrKind] != kPrnJobFileKind || f[kPrnJobHdrMajor] != kPrnJobMajor || f[kPrnJobHdrMinor] != 0 ||
        JrGet16(f + kPrnJobHdrGapOffset) != kPrnJobHdrSize || f[kPrnJobHdrVersion] != kPrnJobVersion) {
        err = "the header is not that of a print job file of this version";
        return FALSE;
    }
    // A file cut short, or one with bytes added at its end, is caught here before its records are
    // walked.
    if (JrGet32(f + kPrnJobHdrFileSize) != cbFile) {
        err = "the header gives a size of " + std::to_string(JrGet32(f + kPrnJobHdrFileSize)) + " bytes, the file holds " +
              std::to_string(cbFile);
        return FALSE;
    }

    // 2. The records, each whole before the summary, and each payload as its type lays it out.
    const size_t offSummary = cbFile - kPrnJobSummarySize;
    // The size test above keeps offSummary from falling below this offset. When the two are equal
    // the job has no records and the loop does not run.
    size_t off = kPrnJobFirstRecord;
    while (off < offSummary) {
        if (offSummary - off < kPrnRecordHdrSize) {
            err = "a record header at offset " + std::to_string(off) + " runs into the summary";
            return FALSE;
        }
        SPOOLREC r;
        r.wType = JrGet16(f + off);
        r.cb = JrGet32(f + off + 2);
        r.off = off + kPrnRecordHdrSize;
        // Compared by subtraction, since adding a hostile length to the offset could wrap; the
        // header test above ensures that r.off is not past the summary.
        if (r.cb > offSummary - r.off) {
            err = JrWhere(r) + " claims " + std::to_string(r.cb) + " bytes, " + std::to_string(offSummary - r.off) +
                  " remain";
            return FALSE;
        }
        const auto* pFixed = std::find_if(std::begin(kJrFixed), std::end(kJrFixed),
                                          [&](const JRFIXED& x) { return x.wType == r.wType; });
        if (pFixed != std::end(kJrFixed) && pFixed->cb != r.cb) {
            err = JrWhere(r) + " holds " + std::to_string(r.cb) + " bytes, its type takes " + std::to_string(pFixed->cb);
            return FALSE;
        }
        if (const std::string strBad = JrCheckVariable(r, d.Payload(r)); !strBad.empty()) {
            err = JrWhere(r) + ": " + strBad;
            return FALSE;
        }
        d.records.push_back(r);
        // Even an empty payload moves on by its header, so the loop must end. The last record has
        // to stop exactly at the summary.
        off = r.off + r.cb;
    }

    // 3. The job's facts, and the summary counted again from the records.
    SPOOLJOBINFO& info = d.info;
    // The six words stand in the order of the summary on disk and of kWord below: pages, records
    // 65, records 82, flags and the two paper sizes.
    DWORD adwCount[kSpoolSummaryWords] = {};
    bool fPaperSeen = false;
    bool fFirstPaper = true;
    LONG cxPaper = kJrLetterWidth;
    LONG cyPaper = kJrLetterHeight;
    bool fLandscape = false;
    size_t iPageStart = 0;
    for (size_t i = 0; i < d.records.size(); ++i) {
        const SPOOLREC& r = d.records[i];
        const BYTE* p = f + r.off;
        SPOOLIN in = d.Payload(r);
        switch (r.wType) {
        case kPrnRecEndPage: {
            ++adwCount[0];
            SPOOLPAGE page;
            // A page is the half-open range from iFirst to iEnd and includes its end record. If
            // record 4 ends the first page, it holds 0 to 5 and the next begins at 5. Records
            // after the last end record belong to no page.
            page.iFirst = iPageStart;
            page.iEnd = i + 1;
            page.cxPaper = cxPaper;   // converted to device units below
            page.cyPaper = cyPaper;
            page.fLandscape = fLandscape;
            d.pages.push_back(page);
            iPageStart = i + 1;
            break;
        }
        case kPrnRecOp65: ++adwCount[1]; break;
        case kPrnRecOp82: ++adwCount[2]; break;
        case kPrnRecOp72: adwCount[3] |= kPrnSumFlagRecord72; break;
        case kPrnRecOp89: adwCount[3] |= kPrnSumFlagRecord89; break;
        case kPrnRecOp67:
            if ((p[0] & kPrnOp67ModeBits) != 0)
                adwCount[3] |= kPrnSumFlagMode;
            break;
        case kPrnRecOp88:
        case kPrnRecOp97:
        case kPrnRecOp101:
            // The same test as in the writer's PutColorRecord. The two must change together, or
            // good jobs would fail the comparison of the summary.
            if (JrGet32(p + 12) != 0 && (JrGet32(p) != 0 || JrGet32(p + 4) != 0 || JrGet32(p + 8) != 0))
                adwCount[3] |= kPrnSumFlagColor;
            break;
        case kPrnRecPaper: {
            const DWORD dwOrient = JrGet32(p + kJrPaperOrient);
            const bool fTurned = dwOrient == kPrnOrientLandscape || dwOrient == kPrnOrientTurned;
            // The counted sizes are the raw fields, exchanged for a turned paper: width 10200 and
            // height 13200 count as 13200 and 10200. JrPaperOf's corrected sizes are not used,
            // because the writer counts the raw ones. Each word has its own maximum, so the two
            // may come from different papers.
            const LONG lFirst = LONG(JrGet32(p + (fTurned ? kJrPaperHeight : kJrPaperWidth)));
            const LONG lSecond = LONG(JrGet32(p + (fTurned ? kJrPaperWidth : kJrPaperHeight)));
            adwCount[4] = DWORD(std::max(LONG(adwCount[4]), lFirst));
            adwCount[5] = DWORD(std::max(LONG(adwCount[5]), lSecond));
            JrPaperOf(r, p, &cxPaper, &cyPaper, &fLandscape);
            if (fFirstPaper) {
                fFirstPaper = false;
                fPaperSeen = true;
                info.fFirstLandscape = fLandscape;
            }
            break;
        }
        case kPrnRecPageDescription:
            // Record 102 changes the paper of the pages that end after it but takes no part in the
            // summary's sizes.
            JrPaperOf(r, p, &cxPaper, &cyPaper, &fLandscape);
            break;
        case kPrnRecPrinterNames:
            info.strPrinter = JrText(in);
            (void)JrText(in);   // the driver
            info.strOutput = JrText(in);
            break;
        case kPrnRecJobTitle: {
            // Takes off the closing zero and the encoding byte, 3 bytes that JrCheckVariable has
            // made sure of: 7 bytes are 2 units.
            const size_t cch = (r.cb - 3) / 2;
            d.strTitle16.clear();
            for (size_t k = 0; k < cch; ++k)
                d.strTitle16.push_back(char16_t(JrGet16(p + 2 * k)));
            info.strTitle = PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(d.strTitle16.data()), d.strTitle16.size());
            break;
        }
        case kPrnRecResolution:
            // Limited before the cast, so a huge value cannot turn negative and pass for a missing
            // resolution.
            info.nResX = int(std::min<DWORD>(JrGet32(p), 0x7FFFFFFF));
            info.nResY = int(std::min<DWORD>(JrGet32(p + 4), 0x7FFFFFFF));
            break;
        case kPrnRecStartFlags: {
            const DWORD dwFlags = JrGet32(p);
            info.nCopies = std::max(1, int(JrGet16(p + 4)));
            // The short-edge test wants its whole mask and comes first, so flags that satisfy both
            // tests give 3. The count of copies above is raised to 1 when the record says 0.
            info.nDuplex = (dwFlags & kPrnStartShortEdge) == kPrnStartShortEdge ? 3
                           : (dwFlags & kPrnStartLongEdge) != 0                 ? 2
                                                                                : 1;
            info.fCollate = (dwFlags & kPrnStartCollated) != 0;
            info.fColor = (dwFlags & kPrnStartColor) != 0;
            break;
        }
        case kPrnRecColorMode:
            // Start flags and colour mode both set this field; the record that comes later in the
            // file decides.
            info.fColor = p[0] == kPrnColorModeColor;
            break;
        default:
            break;
        }
    }
    for (size_t i = 0; i < kSpoolSummaryWords; ++i)
        d.adwSummary[i] = JrGet32(f + offSummary + 4 * i);
    static const char* const kWord[kSpoolSummaryWords] = {"pages", "records 65", "records 82", "flags",
                                                           "first paper size", "second paper size"};
    for (size_t i = 0; i < kSpoolSummaryWords; ++i) {
        // One differing word refuses the whole job: a summary of 3 pages over records with 2 page
        // ends is an error.
        if (d.adwSummary[i] != adwCount[i]) {
            err = std::string("the summary's ") + kWord[i] + " are " + std::to_string(d.adwSummary[i]) +
                  ", the records give " + std::to_string(adwCount[i]);
            return FALSE;
        }
    }

    // 4. Resolution and paper in device units.
    if (info.nResX <= 0 || info.nResY <= 0) {
        // Both directions fall back together when either is missing, so the page keeps equal
        // scales.
        info.nResX = kJrDefaultDpi;
        info.nResY = kJrDefaultDpi;
    }
    // Converted only after the walk, because the resolution record may follow pages already
    // collected.
    for (SPOOLPAGE& page : d.pages) {
        page.cxPaper = SpoolPaperToDevice(page.cxPaper, info.nResX);
        page.cyPaper = SpoolPaperToDevice(page.cyPaper, info.nResY);
    }
    info.nPages = int(d.pages.size());
    if (!d.pages.empty()) {
        info.nFirstPaperWidth = d.pages.front().cxPaper;
        info.nFirstPaperLength = d.pages.front().cyPaper;
        // Replaces what the first paper record set: the first page has the paper in force when it
        // ended, which may be a later one.
        info.fFirstLandscape = d.pages.front().fLandscape;
    } else {
        // Without pages, the last paper in force counts if a record 75 was seen; otherwise the
        // letter size is used.
        info.nFirstPaperWidth = SpoolPaperToDevice(fPaperSeen ? cxPaper : kJrLetterWidth, info.nResX);
        info.nFirstPaperLength = SpoolPaperToDevice(fPaperSeen ? cyPaper : kJrLetterHeight, info.nResY);
    }
    return TRUE;
}

// ---- CSpoolJob --------------------------------------------------------------------------------

CSpoolJob::CSpoolJob() : m_pData(std::make_unique<SPOOLJOBDATA>()) {}
CSpoolJob::~CSpoolJob() = default;

// A null pointer is treated as an empty file, which SpoolParseJob refuses as too short.
BOOL CSpoolJob::ReadBytes(const BYTE* pData, size_t cb, std::string* pError)
{
    std::vector<BYTE> bytes;
    if (pData != nullptr)
        bytes.assign(pData, pData + cb);
    return SpoolParseJob(std::move(bytes), m_pData.get(), pError);
}

BOOL CSpoolJob::Read(const std::string& strPath, std::string* pError)
{
    // Binary mode matters: translated line ends would shift the offsets and the size the header is
    // compared with.
    std::ifstream in(strPath, std::ios::binary);
    if (!in) {
        *m_pData = SPOOLJOBDATA{};
        if (pError != nullptr)
            *pError = "cannot open " + strPath;
        return FALSE;
    }
    // The extra parentheses keep this from being read as the declaration of a function.
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        *m_pData = SPOOLJOBDATA{};
        if (pError != nullptr)
            *pError = "cannot read " + strPath;
        return FALSE;
    }
    if (!SpoolParseJob(std::move(bytes), m_pData.get(), pError))
        return FALSE;
    // Has to follow the parse, which clears the info first. A file with an unusual name is still
    // read, with job number 0.
    m_pData->info.dwJobNumber = SpoolJobNumberFromName(strPath);
    return TRUE;
}

// The reference stays with this object, but the next Read or ReadBytes changes what it shows.
const SPOOLJOBINFO& CSpoolJob::Info() const { return m_pData->info; }
const SPOOLJOBDATA& CSpoolJob::Data() const { return *m_pData; }
