// jobrecords.cpp: the device-call records of a print job: one writer per record type, the
// job's font list with its definitions, the attribute block and its stack, and the counters of
// the job summary. Repeated settings are kept in the attribute block and not written twice.
#include "print/jobclient.h"

#include "print/jobformat.h"
#include "print/jobput.h"

#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/codepage.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A record of fixed size assembled on the stack.
template <size_t N>
struct PJFIXED {
    // Must stand before put, whose initializer takes its address. PRNPUT does not know N, so N has
    // to cover all bytes put; a copy of this struct would still write into the first one's bytes.
    BYTE ab[N] = {};
    PRNPUT put{ab};
    // Gives the bytes put so far, not N, so a buffer may be larger than the record it ends up
    // holding.
    DWORD Size() const { return DWORD(put.Size()); }
};

// Counts 16-bit units, so a surrogate pair counts as two. A null pointer has length 0.
size_t PjStrLen16(LPCWSTR psz)
{
    size_t n = 0;
    while (psz != nullptr && psz[n] != 0)
        ++n;
    return n;
}

// The bytes an 8-bit text takes in a record whose 16-bit field gives its length: the text and
// its zero; 0 for no text.
size_t PjTextBytes(LPCSTR psz) { return psz == nullptr || *psz == '\0' ? 0 : std::strlen(psz) + 1; }

// The names block after records 62 and 93: six texts of the caller's name record, each a u16
// length that counts its zero, the bytes and the zero; six zero lengths without a record. A
// field's text ends at its zero or at the field's end.
void PjPutNames(PRNPUT& put, const BYTE* pNames)
{
    for (size_t i = 0; i < kPrnNameFields; ++i) {
        // No record and an empty field look different in the file: a missing record gives length
        // 0, an empty field gives length 1 and a single zero byte.
        if (pNames == nullptr) {
            put.U16(0);
            continue;
        }
        const BYTE* pField = pNames + kPrnNameFieldOffset[i];
        // Stops one byte before the field's end, so a field without a zero loses its last byte:
        // from 32 filled bytes 31 are kept, and the length written is 32 with the added zero.
        const size_t cch = strnlen(reinterpret_cast<const char*>(pField), kPrnNameFieldSize[i] - 1);
        put.U16(WORD(cch + 1));
        put.Raw(pField, cch);
        put.U8(0);
    }
}

// Brings a value into 16 bits by limiting it, not by cutting bits off: -5 becomes 0 and 70000
// becomes 65535.
WORD PjClamp16(int n) { return WORD(std::clamp(n, 0, 0xFFFF)); }

}  // namespace

// --- Assembled records ----------------------------------------------------------------------------

// A text record: the encoding byte, a fixed head, the UTF-16 text and the second array.
static int PjPutText16(CPrintJobClient& client, WORD wType, const BYTE* pHead, size_t cbHead, LPCWSTR pszText,
                       DWORD cch, const WORD* pSecond)
{
    // Without this a null text with a count would be read through the null pointer. The encoding
    // byte is still written, so the record exists but holds no text.
    if (pszText == nullptr)
        cch = 0;
    // PrnPutAssembled runs this function twice, once to count and once to write. It must do the
    // same both times and change nothing it captures.
    return PrnPutAssembled(client, wType, [&](PRNPUT& put) {
        // The byte tells the reader how many bytes a unit takes. Three units are 6 bytes without
        // the second array and 12 with it, after the head.
        put.U8(pSecond != nullptr ? kPrnTextUtf16Pairs : kPrnTextUtf16);
        put.Raw(pHead, cbHead);
        put.Text16(pszText, cch);
        for (DWORD i = 0; pSecond != nullptr && i < cch; ++i)
            put.U16(pSecond[i]);
    });
}

int CPrintJobClient::PutTextRecord(WORD wType, LPCWSTR pszText, DWORD cch, const WORD* pSecond)
{
    return PjPutText16(*this, wType, nullptr, 0, pszText, cch, pSecond);
}

int CPrintJobClient::PutOp57(const PRNTEXTPLACEMENT& place, LPCWSTR pszText, DWORD cch, const WORD* pSecond)
{
    // Two u16, three u32 and a float make the 20 bytes that the reader skips as kJrPlacementHead.
    PJFIXED<20> head;
    head.put.U16(place.awValue[0]);
    head.put.U16(place.awValue[1]);
    for (LONG l : place.alValue)
        head.put.U32(DWORD(l));
    head.put.F32(place.fValue);
    return PjPutText16(*this, kPrnRecPlacedText, head.ab, head.Size(), pszText, cch, pSecond);
}

int CPrintJobClient::PutOp169(LPCWSTR pszText, DWORD cch) { return PutTextRecord(kPrnRecOp169, pszText, cch, nullptr); }
int CPrintJobClient::PutOp169(LPCWSTR pszText, DWORD cch, const WORD* pAdvances)
{
    return PutTextRecord(kPrnRecOp169, pszText, cch, pAdvances);
}

int CPrintJobClient::PutOp61(BYTE b, const BYTE* pBytes, DWORD cb)
{
    // The reader takes the string's length as a 16-bit count: a longer one cannot be carried.
    if (cb > 0xFFFF)
        return kPrnJobWriteFailed;
    // A null pointer leaves just the byte b in the payload, which the reader accepts as the
    // smallest record 61.
    if (pBytes == nullptr)
        cb = 0;
    // The string has no length of its own in the payload; it is the record's length less one.
    return PrnPutAssembled(*this, kPrnRecOp61, [&](PRNPUT& put) {
        put.U8(b);
        put.Raw(pBytes, cb);
    });
}

// Records 62 and 93: a fixed head, the u16 length of the 8-bit text, the text with its zero and
// the names block. A text too long for its 16-bit length cannot be carried.
int CPrintJobClient::PutNamedTextRecord(WORD wType, const BYTE* pHead, DWORD cbHead, LPCSTR pszText, const BYTE* pNames)
{
    // The length includes the closing zero, so the longest text that fits is 65534 characters.
    const size_t cbText = PjTextBytes(pszText);
    if (cbText > 0xFFFF)
        return kPrnJobWriteFailed;
    return PrnPutAssembled(*this, wType, [&](PRNPUT& put) {
        put.Raw(pHead, cbHead);
        put.U16(WORD(cbText));
        // For no text cbText is 0, and Raw returns before it touches the null pointer.
        put.Raw(pszText, cbText);
        PjPutNames(put, pNames);
    });
}

int CPrintJobClient::PutOp62(BYTE bFlags, const BYTE ab[3], DWORD dwValue, LPCSTR pszText, const BYTE* pNames)
{
    PJFIXED<8> head;
    // The names bit is set or cleared by whether there is a name record, whatever the caller
    // passed in bFlags, so the flag agrees with the block that follows.
    head.put.U8(BYTE(pNames != nullptr ? bFlags | kPrnNamesFollow : bFlags & ~kPrnNamesFollow));
    head.put.Raw(ab, 3);
    head.put.U32(dwValue);
    return PutNamedTextRecord(kPrnRecOp62, head.ab, head.Size(), pszText, pNames);
}

int CPrintJobClient::PutOp93(BOOL bFlag1, BOOL bFlag2, const BYTE ab[3], LPCSTR pszText, const BYTE* pNames)
{
    PJFIXED<5> head;
    head.put.U8(BYTE((pNames != nullptr ? kPrnNamesFollow : 0) | (bFlag1 ? kPrnOp93Flag1 : 0) |
                     (bFlag2 ? kPrnOp93Flag2 : 0)));
    // Fills the second byte of the head, so that the flags, this zero and the three bytes make up
    // the 5 the reader skips.
    head.put.U8(0);
    head.put.Raw(ab, 3);
    return PutNamedTextRecord(kPrnRecOp93, head.ab, head.Size(), pszText, pNames);
}

int CPrintJobClient::PutOp95(BYTE b1, BYTE b2, DWORD dwValue, LPCSTR pszText)
{
    const size_t cbText = PjTextBytes(pszText);
    // Record 96 differs here: without a text it is still written, with the length 0.
    if (cbText == 0)
        return kPrnJobOk;   // nothing to show: no record
    if (cbText > 0xFFFF)
        return kPrnJobWriteFailed;
    return PrnPutAssembled(*this, kPrnRecOp95, [&](PRNPUT& put) {
        put.U8(b1);
        put.U8(b2);
        put.U32(dwValue);
        put.U16(WORD(cbText));
        put.Raw(pszText, cbText);
    });
}

int CPrintJobClient::PutOp96(LPCSTR pszText)
{
    const size_t cbText = PjTextBytes(pszText);
    if (cbText > 0xFFFF)
        return kPrnJobWriteFailed;
    // The smallest payload is the 2-byte length alone.
    return PrnPutAssembled(*this, kPrnRecOp96, [&](PRNPUT& put) {
        put.U16(WORD(cbText));
        put.Raw(pszText, cbText);
    });
}

// Records 73 and 90: a u32 length and that many bytes.
static int PjPutCounted(CPrintJobClient& client, WORD wType, const BYTE* pBytes, DWORD cb)
{
    // The length is written even for no bytes, so the payload is at least 4 bytes long and the
    // length field holds the payload's size less 4, as the reader demands.
    if (pBytes == nullptr)
        cb = 0;
    return PrnPutAssembled(client, wType, [&](PRNPUT& put) {
        put.U32(cb);
        put.Raw(pBytes, cb);
    });
}

int CPrintJobClient::PutOp73(const BYTE* pBytes, DWORD cb) { return PjPutCounted(*this, kPrnRecOp73, pBytes, cb); }
int CPrintJobClient::PutOp90(const BYTE* pBytes, DWORD cb) { return PjPutCounted(*this, kPrnRecOp90, pBytes, cb); }

int CPrintJobClient::SetJobTitle(LPCWSTR pszTitle)
{
    const size_t cch = PjStrLen16(pszTitle);
    // The member keeps a shortened title with room for its zero; the record below carries the
    // title in full.
    const size_t cchKept = std::min(cch, std::size(m_szTitle) - 1);
    std::copy_n(pszTitle != nullptr ? pszTitle : u"", cchKept, m_szTitle);
    m_szTitle[cchKept] = 0;
    const int n = PrnPutAssembled(*this, kPrnRecJobTitle, [&](PRNPUT& put) {
        put.Text16(pszTitle, cch);
        put.U16(0);
        put.U8(1);
    });
    if (n != kPrnJobOk)
        return n;
    // Written only once the title is in the job; EndPage sends the same record 140 with 0 after
    // its own.
    return PutOp140(0);
}

int CPrintJobClient::PutPaperBlock(const PRNPAPERBLOCK& paper)
{
    const size_t cch = PjStrLen16(paper.szName);
    const int n = PrnPutAssembled(*this, kPrnRecPaper, [&](PRNPUT& put) {
        for (LONG l : paper.alFirst)
            put.U32(DWORD(l));
        put.U16(paper.wValue);
        put.Raw(paper.abBytes, sizeof paper.abBytes);
        put.U16(paper.wReserved);
        for (LONG l : paper.alSecond)
            put.U32(DWORD(l));
        // The length is in bytes and leaves out a zero, since none is written: "A4" gives 4.
        put.U16(WORD(2 * cch));
        put.Text16(paper.szName, cch);
        put.U8(kPrnTextUtf16);
    });
    if (n != kPrnJobOk)
        return n;
    // The summary keeps the largest paper, its dimensions as the page is turned.
    const DWORD dwOrient = DWORD(paper.alSecond[4]);
    const bool bTurned = dwOrient == kPrnOrientLandscape || dwOrient == kPrnOrientTurned;
    // The record is written by now, so a failed one leaves the summary alone. A turned paper has
    // its sides exchanged: alFirst[1] = 10200 and alFirst[2] = 13200 count as 13200 first and
    // 10200 second. The reader repeats this from the record and refuses the job if the results
    // differ.
    SummaryMax(kPrnSumPaperFirst, bTurned ? paper.alFirst[2] : paper.alFirst[1]);
    SummaryMax(kPrnSumPaperSecond, bTurned ? paper.alFirst[1] : paper.alFirst[2]);
    return kPrnJobOk;
}

// --- The summary ----------------------------------------------------------------------------------

void CPrintJobClient::SummaryAdd(size_t off, DWORD dw) { PrnPut32(m_abSummary + off, PrnGet32(m_abSummary + off) + dw); }

// Compares as signed values, as the reader does when it counts again; a value that is not larger
// changes nothing.
void CPrintJobClient::SummaryMax(size_t off, LONG l)
{
    if (l > LONG(PrnGet32(m_abSummary + off)))
        PrnPut32(m_abSummary + off, DWORD(l));
}

// Bits are only added, so the same flag may be raised by many records.
void CPrintJobClient::SummaryFlag(DWORD dwFlag)
{
    PrnPut32(m_abSummary + kPrnSumFlags, PrnGet32(m_abSummary + kPrnSumFlags) | dwFlag);
}

// --- Fixed records --------------------------------------------------------------------------------

int CPrintJobClient::PutOp63() { return PutEmptyRecord(kPrnRecOp63); }
// These records consist of their header; the reader's table holds each of them to a payload of 0
// bytes.
int CPrintJobClient::PutOp68() { return PutEmptyRecord(kPrnRecOp68); }
int CPrintJobClient::PutOp70() { return PutEmptyRecord(kPrnRecOp70); }
int CPrintJobClient::PutOp74() { return PutEmptyRecord(kPrnRecOp74); }
int CPrintJobClient::PutOp77() { return PutEmptyRecord(kPrnRecOp77); }
int CPrintJobClient::PutOp91() { return PutEmptyRecord(kPrnRecOp91); }
int CPrintJobClient::PutOp94() { return PutEmptyRecord(kPrnRecOp94); }
int CPrintJobClient::PutOp142() { return PutEmptyRecord(kPrnRecOp142); }
int CPrintJobClient::PutOp143() { return PutEmptyRecord(kPrnRecOp143); }
// The casts keep the bit pattern, so a negative value travels as its two's complement: -1 is
// FFFFFFFF.
int CPrintJobClient::PutOp78(LONG l1, LONG l2) { return PutTwoLongRecord(kPrnRecOp78, DWORD(l1), DWORD(l2)); }
int CPrintJobClient::PutOp79(LONG l1, LONG l2) { return PutTwoLongRecord(kPrnRecOp79, DWORD(l1), DWORD(l2)); }
int CPrintJobClient::PutOp148(LONG l1, LONG l2) { return PutTwoLongRecord(kPrnRecOp148, DWORD(l1), DWORD(l2)); }
int CPrintJobClient::PutOp153(LONG l1, LONG l2) { return PutTwoLongRecord(kPrnRecOp153, DWORD(l1), DWORD(l2)); }
int CPrintJobClient::PutOp154(LONG l1, LONG l2) { return PutTwoLongRecord(kPrnRecOp154, DWORD(l1), DWORD(l2)); }
int CPrintJobClient::PutOp173(LONG l1, LONG l2) { return PutTwoLongRecord(kPrnRecOp173, DWORD(l1), DWORD(l2)); }
int CPrintJobClient::PutOp100(DWORD dw) { return PutLongRecord(kPrnRecOp100, dw); }
int CPrintJobClient::PutOp170(DWORD dw) { return PutLongRecord(kPrnRecOp170, dw); }
int CPrintJobClient::PutOp171(DWORD dw) { return PutLongRecord(kPrnRecOp171, dw); }
int CPrintJobClient::PutOp128(BYTE b) { return PutByteRecord(kPrnRecOp128, b); }
int CPrintJobClient::PutOp129(BYTE b) { return PutByteRecord(kPrnRecOp129, b); }

int CPrintJobClient::PutOp80(WORD w)
{
    PJFIXED<2> r;
    r.put.U16(w);
    return PutRecord(kPrnRecOp80, r.ab, r.Size());
}

int CPrintJobClient::PutOp140(WORD w)
{
    PJFIXED<2> r;
    r.put.U16(w);
    return PutRecord(kPrnRecOp140, r.ab, r.Size());
}

// The payload is 16 + 1 + 1 + 8 = 26 bytes, the length the reader's table asks for.
int CPrintJobClient::PutOp65(const LONG al[4], BYTE b1, BYTE b2, LONG l5, LONG l6)
{
    PJFIXED<26> r;
    for (int i = 0; i < 4; ++i)
        r.put.U32(DWORD(al[i]));
    r.put.U8(b1);
    r.put.U8(b2);
    r.put.U32(DWORD(l5));
    r.put.U32(DWORD(l6));
    const int n = PutRecord(kPrnRecOp65, r.ab, r.Size());
    // Counted only after the record is in the job. The reader counts the records 65 itself and
    // refuses a file whose summary gives another number.
    if (n == kPrnJobOk)
        SummaryAdd(kPrnSumRecords65, 1);
    return n;
}

int CPrintJobClient::PutOp67(BYTE bMode)
{
    const int n = PutByteRecord(kPrnRecOp67, bMode);
    // A mode with none of these bits is written but raises no flag; the reader applies the same
    // mask to the payload.
    if (n == kPrnJobOk && (bMode & kPrnOp67ModeBits) != 0)
        SummaryFlag(kPrnSumFlagMode);
    return n;
}

int CPrintJobClient::EndPage()
{
    const int n = PutEmptyRecord(kPrnRecEndPage);
    if (n != kPrnJobOk)
        return n;
    // The page is counted as soon as its end record is written, before record 140, so a failure of
    // the latter does not lose a page that is already in the job. In the reader that record 140
    // falls into the next page.
    SummaryAdd(kPrnSumPages, 1);
    return PutOp140(0);
}

int CPrintJobClient::PutOp72(DWORD dw)
{
    const int n = PutLongRecord(kPrnRecOp72, dw);
    if (n == kPrnJobOk)
        SummaryFlag(kPrnSumFlagRecord72);
    return n;
}

int CPrintJobClient::SetRotation(float fDegrees)
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // Kept in the block so that PushAttributes can carry it over. Unlike the settings of records
    // 87, 88, 163 and 167 it is not compared first, so an equal angle is written again.
    m_pAttributes->fRotation = fDegrees;
    PJFIXED<4> r;
    r.put.F32(fDegrees);
    return PutRecord(kPrnRecRotation, r.ab, r.Size());
}

int CPrintJobClient::PutOp82(const LONG al[5])
{
    PJFIXED<20> r;
    for (int i = 0; i < 5; ++i)
        r.put.U32(DWORD(al[i]));
    const int n = PutRecord(kPrnRecOp82, r.ab, r.Size());
    if (n == kPrnJobOk)
        SummaryAdd(kPrnSumRecords82, 1);
    return n;
}

int CPrintJobClient::PutOp87(DWORD dw)
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // Masked before the comparison, so a change in bits outside the mask does not produce a new
    // record.
    dw &= kPrnOp87Mask;
    if (dw == m_pAttributes->dwLast87)
        return kPrnJobOk;
    m_pAttributes->dwLast87 = dw;
    return PutLongRecord(kPrnRecOp87, dw);
}

// Records 88, 97 and 101: four values; a colour when the fourth is set and one of the first three.
int CPrintJobClient::PutColorRecord(WORD wType, const DWORD adw[4])
{
    PJFIXED<16> r;
    for (int i = 0; i < 4; ++i)
        r.put.U32(adw[i]);
    const int n = PutRecord(wType, r.ab, r.Size());
    // The values 0, 0, 0, 255 are no colour and 255, 0, 0, 255 are one; with a fourth value of 0
    // the flag stays down whatever the others hold.
    if (n == kPrnJobOk && adw[3] != 0 && (adw[0] | adw[1] | adw[2]) != 0)
        SummaryFlag(kPrnSumFlagColor);
    return n;
}

int CPrintJobClient::PutOp88(const DWORD adw[4])
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // All four values must equal the remembered ones for the record to be left out; one changed
    // value writes all four again.
    if (std::equal(adw, adw + 4, m_pAttributes->adwLast88))
        return kPrnJobOk;
    std::copy_n(adw, 4, m_pAttributes->adwLast88);
    return PutColorRecord(kPrnRecOp88, adw);
}

// Records 97 and 101 do not go through the attribute block, so equal values are written each time
// and no block is needed.
int CPrintJobClient::PutOp97(const DWORD adw[4]) { return PutColorRecord(kPrnRecOp97, adw); }
int CPrintJobClient::PutOp101(const DWORD adw[4]) { return PutColorRecord(kPrnRecOp101, adw); }

int CPrintJobClient::PutOp89(BYTE b, const LONG al[5])
{
    PJFIXED<21> r;
    r.put.U8(b);
    for (int i = 0; i < 5; ++i)
        r.put.U32(DWORD(al[i]));
    const int n = PutRecord(kPrnRecOp89, r.ab, r.Size());
    if (n == kPrnJobOk)
        SummaryFlag(kPrnSumFlagRecord89);
    return n;
}

int CPrintJobClient::PutOp99(const LONG al[6], BYTE b1, BYTE b2, BYTE b3)
{
    PJFIXED<28> r;
    for (int i = 0; i < 6; ++i)
        r.put.U32(DWORD(al[i]));
    // This constant byte and the three given ones follow the six u32: 24 + 4 = 28 bytes.
    r.put.U8(1);
    r.put.U8(b1);
    r.put.U8(b2);
    r.put.U8(b3);
    return PutRecord(kPrnRecPaperSetup, r.ab, r.Size());
}

int CPrintJobClient::PutOp139(BYTE b, LONG l1, LONG l2, WORD w1, WORD w2)
{
    // One byte, two u32 and two u16: 1 + 8 + 4 = 13.
    PJFIXED<13> r;
    r.put.U8(b);
    r.put.U32(DWORD(l1));
    r.put.U32(DWORD(l2));
    r.put.U16(w1);
    r.put.U16(w2);
    return PutRecord(kPrnRecOp139, r.ab, r.Size());
}

int CPrintJobClient::PutOp141(const LONG al[4], WORD w)
{
    PJFIXED<18> r;
    for (int i = 0; i < 4; ++i)
        r.put.U32(DWORD(al[i]));
    r.put.U16(w);
    return PutRecord(kPrnRecOp141, r.ab, r.Size());
}

int CPrintJobClient::PutOp163(DWORD dw)
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // The value the block starts with counts as already set, so passing that one first writes no
    // record.
    if (dw == m_pAttributes->dwLast163)
        return kPrnJobOk;
    m_pAttributes->dwLast163 = dw;
    return PutLongRecord(kPrnRecOp163, dw);
}

int CPrintJobClient::PutOp167(const DWORD adw[3])
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // The same rule as for record 88, with three values: they are skipped or written together.
    if (std::equal(adw, adw + 3, m_pAttributes->adwLast167))
        return kPrnJobOk;
    std::copy_n(adw, 3, m_pAttributes->adwLast167);
    PJFIXED<12> r;
    for (int i = 0; i < 3; ++i)
        r.put.U32(adw[i]);
    return PutRecord(kPrnRecOp167, r.ab, r.Size());
}

int CPrintJobClient::PutOp168(LONG l1, LONG l2, WORD w, BYTE b)
{
    PJFIXED<11> r;
    r.put.U32(DWORD(l1));
    r.put.U32(DWORD(l2));
    r.put.U16(w);
    r.put.U8(b);
    return PutRecord(kPrnRecOp168, r.ab, r.Size());
}

// --- Attributes -----------------------------------------------------------------------------------

int CPrintJobClient::PushAttributes()
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // The copy becomes the current block and the old one hangs below it. Settings do not change by
    // a push, so none has to be written again. Fields are copied one by one: a field added to
    // PRNATTRBLOCK must be added here too, or it would fall back to its default after a push.
    auto pCopy = std::make_unique<PRNATTRBLOCK>();
    pCopy->fRotation = m_pAttributes->fRotation;
    pCopy->dwFont = m_pAttributes->dwFont;
    std::copy_n(m_pAttributes->adwLast167, 3, pCopy->adwLast167);
    pCopy->dwLast87 = m_pAttributes->dwLast87;
    std::copy_n(m_pAttributes->adwLast88, 4, pCopy->adwLast88);
    pCopy->dwLast163 = m_pAttributes->dwLast163;
    pCopy->bMode = m_pAttributes->bMode;
    // Comes after all the copying, because it empties m_pAttributes; the next line fills it again.
    pCopy->pSaved = std::move(m_pAttributes);
    m_pAttributes = std::move(pCopy);
    return PutEmptyRecord(kPrnRecPushAttributes);
}

int CPrintJobClient::PopAttributes()
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // The lowest block cannot be popped, so a current block remains. Nothing is written in this
    // case.
    if (m_pAttributes->pSaved == nullptr)
        return kPrnJobNothingSaved;
    // The move takes the saved block out before the current one is destroyed, so the chain below
    // survives. The remembered settings are those from before the push again, and later calls are
    // compared with them.
    m_pAttributes = std::move(m_pAttributes->pSaved);
    return PutEmptyRecord(kPrnRecPopAttributes);
}

int CPrintJobClient::ResetAttributes()
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    // A reset block saves nothing: blocks pushed before it are given up with it.
    *m_pAttributes = PRNATTRBLOCK{};
    // With no font current, the next selection of a defined font is written even if it was the
    // current one before the reset.
    m_pAttributes->dwFont = kPrnNoFont;
    m_pAttributes->bMode = kPrnAttrModeReset;
    return PutEmptyRecord(kPrnRecResetAttributes);
}

// --- Fonts ----------------------------------------------------------------------------------------

const PRNFONTNODE* CPrintJobClient::FindFont(DWORD dwFont) const
{
    // A plain search from the newest font to the oldest. The node still belongs to the list, and
    // null means the font was never defined.
    for (const PRNFONTNODE* p = m_pFonts.get(); p != nullptr; p = p->pNext.get()) {
        if (p->dwFont == dwFont)
            return p;
    }
    return nullptr;
}

int CPrintJobClient::DefineFont(DWORD dwFont, const PRNFONTVALUES& values, LPCWSTR pszFace,
                                const std::vector<PRNFONTBLOCK>& blocks)
{
    const size_t cchFace = PjStrLen16(pszFace);
    // A face of exactly kPrnFaceChars units is accepted; a longer one is refused rather than
    // shortened.
    if (cchFace > kPrnFaceChars)
        return kPrnJobFaceTooLong;
    if (blocks.size() > 0xFF)
        return kPrnJobWriteFailed;   // the block count is one byte
    // The node stays outside the list until its record is written. On an early return it is simply
    // destroyed, and the font counts as undefined.
    auto pNode = std::make_unique<PRNFONTNODE>();
    pNode->dwFont = dwFont;
    pNode->values = values;
    std::copy_n(pszFace != nullptr ? pszFace : u"", cchFace, pNode->szFace);
    size_t cbData = 0;
    for (const PRNFONTBLOCK& block : blocks)
        cbData += block.bytes.size();
    pNode->blocks = blocks;
    // A second definition is refused even if it is the same as the first. Nothing has been written
    // at this point.
    if (FindFont(dwFont) != nullptr)
        return kPrnJobFontDefinedTwice;

    const size_t cbDescriptors = kPrnFontDescriptorSize * blocks.size();
    const size_t cb = kPrnFontHeadSize + cbDescriptors + cbData;
    // Lengths and offsets in the descriptors are 32-bit, so the sums are made in size_t and tested
    // before they are narrowed.
    if (cbData > 0xFFFFFFFFu || cb > 0xFFFFFFFFu)
        return kPrnJobWriteFailed;
    pNode->cbData = DWORD(cbData);
    const int n = PrnPutAssembled(*this, kPrnRecFontDefinition, [&](PRNPUT& put) {
        put.U32(dwFont);
        for (WORD w : values.awValue)
            put.U16(w);
        put.Raw(values.abFirst, sizeof values.abFirst);
        put.U16(values.wValue);
        put.Raw(values.abSecond, sizeof values.abSecond);
        // The face takes a fixed number of bytes whatever its length, with zeros behind it. The
        // buffer and the offset below are set up inside the function because it runs twice and
        // must begin afresh each time.
        BYTE abFace[kPrnFontFaceBytes] = {};
        PRNPUT face{abFace};
        face.Text16(pszFace, cchFace);
        put.Raw(abFace, sizeof abFace);
        // The last byte of the head, where the reader looks for it; the descriptors follow
        // directly.
        put.U8(BYTE(blocks.size()));
        // Each block's offset counts from the first descriptor.
        size_t off = cbDescriptors;
        for (const PRNFONTBLOCK& block : blocks) {
            put.U16(block.wKind);
            put.U32(DWORD(block.bytes.size()));
            // With 10-byte descriptors, two blocks of 60 and 100 bytes get the offsets 20 and 80,
            // and the data ends at 180, which is the size the reader checks against.
            put.U32(DWORD(off));
            off += block.bytes.size();
        }
        // The data must follow in the order of the descriptors, since the offsets were added up
        // that way.
        for (const PRNFONTBLOCK& block : blocks)
            put.Raw(block.bytes.data(), block.bytes.size());
    });
    if (n != kPrnJobOk)
        return n;
    // The old list is hung behind the new node before the node becomes the head; the other way
    // round the older fonts would be lost.
    pNode->pNext = std::move(m_pFonts);
    m_pFonts = std::move(pNode);
    return kPrnJobOk;
}

int CPrintJobClient::DefineFontDirect(DWORD dwFont, const PRNFONTVALUES& values, LPCWSTR pszFace, const LOGFONTA& lf)
{
    // The logical font, field by field as the spool process rebuilds it.
    PRNFONTBLOCK block;
    block.wKind = kPrnFontBlockLogFont;
    // PRNPUT writes without a limit, so the block is given its full size first. Five u32, eight
    // bytes and the face of 32 bytes are put, 60 in all.
    block.bytes.resize(kPrnLogFontSize);
    PRNPUT put{block.bytes.data()};
    for (LONG l : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight})
        put.U32(DWORD(l));
    for (BYTE b : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                   lf.lfQuality, lf.lfPitchAndFamily})
        put.U8(b);
    // Copies the whole face array, including what stands after its zero, so the block's length
    // does not depend on the name.
    put.Raw(lf.lfFaceName, LF_FACESIZE);
    return DefineFont(dwFont, values, pszFace, {block});
}

int CPrintJobClient::DefineFontFromMetrics(DWORD dwFont, const OFTFontDescriptor& desc, const OFTMETRICS& metrics,
                                           const LOGFONTA& lf)
{
    const BYTE bStyle = desc.desc[kOftDescAttributes];
    const BYTE bFamily = desc.desc[kOftDescFamily];
    // Five two-bit fields, each 2 for "no" and 1 for "yes": small caps, italic, outline,
    // shadow and a decorative family, from the low bits up.
    WORD wStyle = (bStyle & 0x08) != 0 ? 0x2A9 : 0x2AA;
    // Each test changes the two bits of one field from 10 to 01. Starting from 0x2AA, style bit
    // 0x01 alone clears 0x08 and sets 0x04, which gives 0x2A6: italic yes, the rest no.
    if (bStyle & 0x04)
        wStyle = WORD((wStyle & ~0x80) | 0x40);
    if (bStyle & 0x02)
        wStyle = WORD((wStyle & ~0x20) | 0x10);
    if (bStyle & 0x01)
        wStyle = WORD((wStyle & ~0x08) | 0x04);
    // Either of the two family bits is enough to make the face decorative.
    if (bFamily & 0x0C)
        wStyle = WORD((wStyle & ~0x200) | 0x100);
    BYTE bFamilyByte = BYTE(bFamily & 0x03);
    // The two low bits stay as they are, while 0x04 and 0x08 change places, as do 0x10 and 0x20 on
    // the next line. 0x15 becomes 0x01 + 0x08 + 0x20 = 0x29. If both bits of a pair are set, the
    // lower one decides.
    bFamilyByte |= (bFamily & 0x04) ? 0x08 : (bFamily & 0x08) ? 0x04 : 0;
    bFamilyByte |= (bFamily & 0x10) ? 0x20 : (bFamily & 0x20) ? 0x10 : 0;
    // A face the printer holds itself has a face type of its own; every face we match is a file.
    const BYTE bType = desc.desc[kOftDescType];
    const BYTE bDevice = bType != 0 && bType != kOftTypeTrueType ? 2 : 1;

    PRNFONTVALUES values{};
    values.awValue[0] = wStyle;
    values.awValue[1] = PjClamp16(lf.lfWeight);
    values.awValue[2] = desc.desc[kOftDescWidth];
    // Metrics are plain ints but the record has 16 bits for each, so a negative one is stored as
    // 0.
    values.awValue[3] = PjClamp16(metrics.nSize);
    values.awValue[4] = PjClamp16(metrics.nAscent);
    values.awValue[5] = PjClamp16(metrics.nDescent);
    values.awValue[6] = PjClamp16(metrics.nAvgWidth);
    values.awValue[7] = PjClamp16(metrics.nMaxWidth);
    values.abFirst[0] = bFamilyByte;
    values.abFirst[1] = bDevice;
    values.wValue = PjClamp16(metrics.nUnitsPerEm);
    values.abSecond[0] = desc.desc[kOftDescCharSet];
    values.abSecond[1] = lf.lfCharSet;
    values.abSecond[2] = lf.lfPitchAndFamily;

    // The descriptor's face is engine text: through UTF-8 into UTF-16.
    WCHAR16 wzFace[kOftFaceChars + 1] = {};
    // The array has one element more than is copied and starts as zeros, so a face that fills its
    // field is still ended.
    std::copy_n(desc.szFace, kOftFaceChars, wzFace);
    // Room for three UTF-8 bytes for each 16-bit unit, the most a unit can need, and the zero.
    std::string strFace(3 * kOftFaceChars + 1, '\0');
    strFace.resize(Q6wzToaz(strFace.data(), wzFace));
    // UTF-16 text never has more units than its UTF-8 form has bytes, so this size is enough with
    // one place for the zero.
    std::u16string strFace16(strFace.size() + 1, u'\0');
    const int cch = MultiByteToWideChar(CP_UTF8, 0, strFace.c_str(), -1, strFace16.data(), int(strFace16.size()));
    // With a length of -1 the call counts the closing zero, which is taken off here. A failed
    // conversion returns 0, and the font is then defined with an empty face.
    strFace16.resize(cch > 0 ? size_t(cch - 1) : 0);
    return DefineFontDirect(dwFont, values, strFace16.c_str(), lf);
}

// Records 146 and 56: nothing when the font is current; 259 for a font never defined.
int CPrintJobClient::PutSelection(WORD wType, DWORD dwFont, const BYTE* pExtra, DWORD cbExtra)
{
    if (m_pAttributes == nullptr)
        return kPrnJobWriteFailed;
    if (m_pAttributes->dwFont == dwFont)
        return kPrnJobOk;
    // Looked up before the block changes, so an undefined font leaves the current one selected and
    // writes nothing.
    if (FindFont(dwFont) == nullptr)
        return kPrnJobFontUndefined;
    m_pAttributes->dwFont = dwFont;
    // Holds the font and at most four extra bytes. Record 146 uses 4 of the 8 bytes and record 56
    // all of them, the lengths in the reader's table.
    PJFIXED<8> r;
    r.put.U32(dwFont);
    r.put.Raw(pExtra, cbExtra);
    return PutRecord(wType, r.ab, r.Size());
}

// With a count of 0 the null pointer is never read.
int CPrintJobClient::SelectFont(DWORD dwFont) { return PutSelection(kPrnRecSelectFont, dwFont, nullptr, 0); }

int CPrintJobClient::SelectFontScaled(DWORD dwFont, WORD w1, WORD w2)
{
    PJFIXED<4> extra;
    extra.put.U16(w1);
    extra.put.U16(w2);
    return PutSelection(kPrnRecSelectFontScaled, dwFont, extra.ab, extra.Size());
}
