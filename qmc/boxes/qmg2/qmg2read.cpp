// qmg2read.cpp: reading QMG2 records: the header check, record headers with their counts, bodies
// read whole after their length is checked against the stream, the cursor over a body, the
// object prefix and the run-length pixel data.
#include "boxes/qmg2/qmg2read.h"

#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <cmath>
#include <cstring>

namespace {

// Low byte first: the bytes 34 12 give 0x1234.
WORD Le16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
// Each byte is widened to DWORD before its shift, so a top byte of 0x80 or more does not land in
// the sign bit of an int.
DWORD Le32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// Bytes of the stream after the position; 0 when the position cannot be told.
LONG BytesLeft(const QMG2STREAM* pStream)
{
    // A position beyond lEnd also answers 0, so the result is not negative and callers can cast it
    // to DWORD for their comparisons.
    const LONG lPos = wtell(pStream->pFile);
    return lPos < 0 || lPos > pStream->lEnd ? 0 : pStream->lEnd - lPos;
}

// Reads one variable-length count from the file; false on a short read.
bool ReadCount(WFILE* pFile, DWORD* pValue)
{
    BYTE b = 0;
    if (wread(pFile, &b, 1) != 1)
        return false;
    // One byte holds 0 to 254. 0xFF is the escape, so the value 255 itself takes three bytes: FF
    // FF 00.
    if (b != 0xFF) {
        *pValue = b;
        return true;
    }
    BYTE w[2];
    if (wread(pFile, w, 2) != 2)
        return false;
    const WORD first = Le16(w);
    if ((first & 0x8000) == 0) {
        *pValue = first;
        return true;
    }
    // Bit 15 of the first word marks a long count whose high half comes first. FF 01 80 02 00
    // reads 0x8001 and then 0x0002, which gives (1 << 16) | 2 = 65538.
    if (wread(pFile, w, 2) != 2)
        return false;
    *pValue = (DWORD(first & 0x7FFF) << 16) | Le16(w);
    return true;
}

// The smallest record: class, type and two one-byte counts.
inline constexpr LONG kMinRecord = 4;

}  // namespace

// The stream is reset first and filled in last, so after a failure its pFile is null and
// BoxQmg2ReadRecordHeader answers a read failure. On success the file stands at the first record,
// where the reading functions expect it.
int BoxQmg2OpenFile(WFILE* pFile, QMG2STREAM* pStream)
{
    *pStream = QMG2STREAM{};
    BYTE h[kQmg2HeaderSize];
    if (pFile == nullptr || wseek(pFile, 0, 0) != 0 || wread(pFile, h, sizeof(h)) != LONG(sizeof(h)))
        return kQmg2ErrNotPicture;
    static constexpr BYTE kSignature[4] = {0xFF, 'Q', 'M', 'C'};
    if (std::memcmp(h + kQmcOffSignature, kSignature, 4) != 0 || h[kQmcOffProduct] != kQmg2Product ||
        h[kQmcOffKind] != kQmg2FileKind || h[kQmcOffMajor] != kQmg2Major || Le16(h + kQmcOffProtection) != 0)
        return kQmg2ErrNotPicture;
    const LONG lSize = wfsize(pFile);
    const DWORD dwFirst = Le32(h + kQmcOffDocArea);
    // The size's sign is tested before the unsigned comparisons, and an offset no greater than the
    // size fits the LONG cast below. An offset equal to the size passes here, and the first header
    // read then falls short.
    if (lSize < 0 || dwFirst < DWORD(kQmg2HeaderSize) || dwFirst > DWORD(lSize))
        return kQmg2ErrSeek;
    if (wseek(pFile, LONG(dwFirst), 0) != LONG(dwFirst))
        return kQmg2ErrSeek;
    pStream->pFile = pFile;
    pStream->lEnd = lSize;
    return 0;
}

// Reads the same encoding as ReadCount, but from memory. The length is checked again before each
// longer form, and pValue is left untouched when the answer is 0.
size_t BoxQmg2ParseCount(const BYTE* p, size_t cb, DWORD* pValue)
{
    if (cb < 1)
        return 0;
    if (p[0] != 0xFF) {
        *pValue = p[0];
        return 1;
    }
    if (cb < 3)
        return 0;
    const WORD first = Le16(p + 1);
    if ((first & 0x8000) == 0) {
        *pValue = first;
        return 3;
    }
    if (cb < 5)
        return 0;
    *pValue = (DWORD(first & 0x7FFF) << 16) | Le16(p + 3);
    return 5;
}

// On success the stream stands at the first byte of the body, followed by the sub-records. The
// caller must consume both, through a handler or one of the skip functions, before it asks for the
// next header.
int BoxQmg2ReadRecordHeader(QMG2STREAM* pStream, QMG2HEADER* pHeader)
{
    *pHeader = QMG2HEADER{};
    BYTE ct[2];
    if (pStream->pFile == nullptr || wread(pStream->pFile, ct, 2) != 2)
        return kQmg2HdrReadFail;
    pHeader->bClass = ct[0];
    pHeader->bType = ct[1];
    // The class is tested before the counts are read, so a position that does not hold a record is
    // usually refused after two bytes.
    if (ct[0] < 1 || ct[0] > 10)
        return kQmg2HdrFormat;
    if (!ReadCount(pStream->pFile, &pHeader->cSub) || !ReadCount(pStream->pFile, &pHeader->cbBody))
        return kQmg2HdrReadFail;
    const LONG lLeft = BytesLeft(pStream);
    if (pHeader->cbBody > DWORD(lLeft))
        return kQmg2HdrFormat;
    // Dividing the room left avoids the overflow that multiplying cSub could cause. With 100 bytes
    // left and a body of 20, at most (100 - 20) / 4 = 20 sub-records are accepted.
    if (pHeader->cSub > DWORD(lLeft - LONG(pHeader->cbBody)) / kMinRecord)
        return kQmg2HdrFormat;
    return pHeader->bType == kQmg2End ? kQmg2HdrEnd : kQmg2HdrRecord;
}

int BoxQmg2SkipBody(QMG2STREAM* pStream, const QMG2HEADER& header)
{
    if (header.cbBody == 0)
        return 0;
    // The bound also makes the LONG cast in the relative seek below fit, since lEnd is a LONG
    // itself.
    if (header.cbBody > DWORD(BytesLeft(pStream)))
        return 1;
    return wseek(pStream->pFile, LONG(header.cbBody), 1) < 0 ? 1 : 0;
}

int BoxQmg2SkipSubRecords(QMG2STREAM* pStream, DWORD cSub)
{
    // Records still to skip, counted in 64 bits: every header read adds its own sub-records.
    unsigned long long cPending = cSub;
    while (cPending > 0) {
        QMG2HEADER h;
        const int r = BoxQmg2ReadRecordHeader(pStream, &h);
        // An end record among the sub-records counts as one of them and is skipped like the rest.
        if (r != kQmg2HdrRecord && r != kQmg2HdrEnd)
            return 1;
        if (BoxQmg2SkipBody(pStream, h) != 0)
            return 1;
        // The record just passed leaves the count and its own children join it. With 2 pending and
        // a record that has 3 sub-records, 2 - 1 + 3 = 4 remain. This works because children
        // directly follow their parent's body.
        cPending = cPending - 1 + h.cSub;
    }
    return 0;
}

int BoxQmg2SkipRecord(QMG2STREAM* pStream, const QMG2HEADER& header)
{
    if (BoxQmg2SkipBody(pStream, header) != 0)
        return 1;
    return BoxQmg2SkipSubRecords(pStream, header.cSub);
}

int BoxQmg2ReadBody(QMG2STREAM* pStream, const QMG2HEADER& header, std::vector<BYTE>* pBody)
{
    pBody->clear();
    if (header.cbBody == 0)
        return 0;
    // Checked again here because the allocation below trusts this length, whatever has moved the
    // file or narrowed lEnd since the header was read.
    if (header.cbBody > DWORD(BytesLeft(pStream)))
        return 1;
    try {
        pBody->resize(header.cbBody);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // A short read empties the buffer, so a caller that overlooks the result does not work on a
    // partly filled body.
    if (wread(pStream->pFile, pBody->data(), header.cbBody) != LONG(header.cbBody)) {
        pBody->clear();
        return 1;
    }
    return 0;
}

// Tests without advancing; the readers move m_pos themselves. Because m_pos does not pass m_cb,
// the subtraction cannot wrap. A failure sticks: after a U32 that did not fit, a U8 that would fit
// fails too, so later fields are not read from the wrong place.
bool QMG2CURSOR::Take(size_t cb)
{
    if (!m_fOk || m_cb - m_pos < cb) {
        m_fOk = false;
        return false;
    }
    return true;
}

BYTE QMG2CURSOR::U8()
{
    if (!Take(1))
        return 0;
    return m_p[m_pos++];
}

WORD QMG2CURSOR::U16()
{
    if (!Take(2))
        return 0;
    const WORD w = Le16(m_p + m_pos);
    m_pos += 2;
    return w;
}

DWORD QMG2CURSOR::U32()
{
    if (!Take(4))
        return 0;
    const DWORD d = Le32(m_p + m_pos);
    m_pos += 4;
    return d;
}

LONG BoxQmg2RoundFixed(LONG lRaw)
{
    // The high word is taken as signed and bit 15 adds one, so halves go upwards: 0x00018000 (1.5)
    // gives 2, and 0xFFFE8000 (-1.5) gives -2 + 1 = -1.
    const LONG lInt = static_cast<SHORT>(static_cast<DWORD>(lRaw) >> 16);
    return lInt + ((lRaw & 0x8000) != 0 ? 1 : 0);
}

LONG QMG2CURSOR::Coord()
{
    if (m_bPrecision == 1)
        return BoxQmg2RoundFixed(I32());
    return I16();
}

POINT QMG2CURSOR::Point()
{
    const LONG x = Coord();
    const LONG y = Coord();
    return POINT{x, y};
}

// The corners are not sorted. A caller that needs left <= right has to order them, as DrawCapsule
// does.
RECT QMG2CURSOR::Rect()
{
    const POINT a = Point();
    const POINT b = Point();
    return RECT{a.x, a.y, b.x, b.y};
}

void QMG2CURSOR::Skip(size_t cb)
{
    // A skip past the end moves nothing and fails the cursor, just as a read would.
    if (Take(cb))
        m_pos += cb;
}

bool QMG2CURSOR::Points(size_t n, std::vector<POINT>* pPoints)
{
    pPoints->clear();
    // With 16-bit coordinates a point takes 4 bytes, so 10 bytes left hold 2 points and n = 3 is
    // refused. An n of 0 passes and gives an empty list, which the shape handler rejects itself.
    if (n > Left() / (2 * CoordSize())) {
        m_fOk = false;
        return false;
    }
    pPoints->reserve(n);
    for (size_t i = 0; i < n; ++i)
        pPoints->push_back(Point());
    return m_fOk;
}

// The fields are optional and follow each other in a fixed order, so every flagged field must be
// consumed even when its value is not kept; otherwise all later fields shift.
bool BoxQmg2ReadObject(QMG2CURSOR* pCur, QMG2OBJECT* pObject)
{
    *pObject = QMG2OBJECT{};
    WORD wFlags = pCur->U16();
    pObject->wFlags = wFlags;
    if ((wFlags & kQmg2ObjLock) != 0)
        pCur->Skip(4);
    if ((wFlags & kQmg2ObjIdent) != 0) {
        const WORD w = pCur->U16();
        if ((w & 0x8000) != 0)
            pCur->Skip(2);
    }
    // A rotated object carries its turn in the scale and skew pairs.
    if ((wFlags & kQmg2ObjRotate) != 0) {
        // The angle is passed over. The scale and skew bits are added to the local copy only, so
        // wFlags in the object stays as the file gave it, and HasTransform still sees the rotate
        // bit.
        pCur->Skip(4);
        wFlags |= kQmg2ObjScale | kQmg2ObjSkew;
    }
    CTFMMATRIX& m = pObject->matrix;
    // The diagonal pair is stored as 16.16 values, M11 before M22: 0x00008000 reads as 0.5. The
    // skew pair below comes with M21 first.
    if ((wFlags & kQmg2ObjScale) != 0) {
        m.eM11 = pCur->I32() / 65536.0;
        m.eM22 = pCur->I32() / 65536.0;
    }
    if ((wFlags & kQmg2ObjSkew) != 0) {
        m.eM21 = pCur->I32() / 65536.0;
        m.eM12 = pCur->I32() / 65536.0;
    }
    if ((wFlags & kQmg2ObjTranslate) != 0) {
        pCur->Skip(2);
        m.eDx = pCur->I32();
        pCur->Skip(2);
        m.eDy = pCur->I32();
    }
    // Near-trivial entries snap to exact ones, so that a file's rounding does not make a plain
    // object look transformed to the interface.
    constexpr double kTol = 1e-6;
    m.dwFlags = kTfmNoShear;
    if (std::fabs(m.eDx) < kTol && std::fabs(m.eDy) < kTol) {
        m.eDx = 0;
        m.eDy = 0;
        if (std::fabs(m.eM11 - 1) < kTol && std::fabs(m.eM22 - 1) < kTol && std::fabs(m.eM12) < kTol &&
            std::fabs(m.eM21) < kTol) {
            m.eM11 = m.eM22 = 1;
            m.eM12 = m.eM21 = 0;
        }
    }
    m.dwFlags = m.FlagsFromEntries();
    // One test covers every read above, because a failed cursor stays failed. The matrix means
    // nothing when this is false.
    return pCur->Ok();
}

namespace {

// The decoder's output: whole rows, with the row fix-ups done as each row completes.
class RLEOUT {
public:
    // Keeps a reference to the caller's vector, which must already have its final size of cbRow *
    // cRows and must not be resized while decoding runs.
    RLEOUT(std::vector<BYTE>* pOut, size_t cbRow, size_t cRows) : m_out(*pOut), m_cbRow(cbRow), m_cRows(cRows) {}
    [[nodiscard]] bool Full() const { return m_pos == m_out.size(); }
    [[nodiscard]] bool AtRowStart() const { return m_pos % m_cbRow == 0; }
    [[nodiscard]] size_t Row() const { return m_pos / m_cbRow; }
    void XorNextRow() { m_fXor = true; }
    bool Put(BYTE b)
    {
        if (m_pos >= m_out.size())
            return false;
        m_out[m_pos++] = b;
        if (m_pos % m_cbRow == 0) {
            const size_t row = m_pos / m_cbRow - 1;
            // The row above has already had its own fix-up, so consecutive XOR rows build on
            // restored pixels. The first row has nothing above it and stays as decoded.
            if (m_fXor && row > 0) {
                BYTE* p = &m_out[row * m_cbRow];
                const BYTE* q = p - m_cbRow;
                for (size_t i = 0; i < m_cbRow; ++i)
                    p[i] ^= q[i];
            }
            m_fXor = false;
        }
        return true;
    }
    bool RepeatRow(size_t n)
    {
        const size_t row = Row();
        // Copying needs a complete row above and a position on a row boundary. The rows left are
        // cRows - row, so with 10 rows and 8 done, n may be at most 2.
        if (row == 0 || !AtRowStart() || n > m_cRows - row)
            return false;
        for (size_t k = 0; k < n; ++k) {
            std::memcpy(&m_out[m_pos], &m_out[m_pos - m_cbRow], m_cbRow);
            m_pos += m_cbRow;
        }
        return true;
    }

private:
    std::vector<BYTE>& m_out;
    size_t m_cbRow;
    size_t m_cRows;
    size_t m_pos = 0;
    bool m_fXor = false;
};

}  // namespace

bool BoxQmg2DecodeRle(const BYTE* pData, size_t cbData, size_t cbRow, size_t cRows, std::vector<BYTE>* pOut)
{
    pOut->clear();
    // The last test keeps cbRow * cRows from wrapping to a small allocation.
    if (cbRow == 0 || cRows == 0 || cRows > SIZE_MAX / cbRow)
        return false;
    try {
        pOut->assign(cbRow * cRows, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    RLEOUT out(pOut, cbRow, cRows);
    size_t cbElem = 1;
    BYTE last[8] = {};
    bool fLast = false;
    size_t i = 0;
    // An element goes out byte by byte and may cross a row end. False means the output is already
    // full, which fails the whole decoding.
    auto putElem = [&](const BYTE* e) {
        for (size_t k = 0; k < cbElem; ++k)
            if (!out.Put(e[k]))
                return false;
        return true;
    };
    while (i < cbData && !out.Full()) {
        const BYTE b = pData[i++];
        if (b == 0x7E) {
            out.XorNextRow();
            continue;
        }
        // These codes carry one operand byte. If it is missing the loop ends and the rows so far
        // are kept.
        if (b == 0x7D || b == 0x7F || b == 0xFD || b == 0xFE || b == 0xFF) {
            if (i >= cbData)
                break;
            const size_t n = pData[i++];
            if (b == 0x7D) {
                if (n < 1 || n > 8)
                    return false;
                // The remembered element has the old size, so a repeat right after a size change
                // is refused until a new element has been read.
                cbElem = n;
                fLast = false;
            } else if (b == 0xFE) {
                // The operand counts from zero: FE 02 copies the row above three times.
                if (!out.RepeatRow(n + 1))
                    return false;
            } else if (b == 0xFD) {
                if (!fLast)
                    return false;
                for (size_t k = 0; k <= n; ++k)
                    if (!putElem(last))
                        return false;
            } else {
                BYTE fill[8];
                // 0x7F writes zero bytes and 0xFF writes 0xFF bytes, n + 1 elements of them. The
                // remembered element is not changed by a fill.
                std::memset(fill, b == 0x7F ? 0x00 : 0xFF, sizeof(fill));
                for (size_t k = 0; k <= n; ++k)
                    if (!putElem(fill))
                        return false;
            }
            continue;
        }
        if (b >= 0x80) {
            // A run: with one-byte elements, 83 AA writes AA four times. The codes 0xFD to 0xFF
            // were taken above, so a run has at most 125 elements.
            const size_t n = size_t(b & 0x7F) + 1;
            if (cbData - i < cbElem)
                break;
            std::memcpy(last, pData + i, cbElem);
            fLast = true;
            i += cbElem;
            for (size_t k = 0; k < n; ++k)
                if (!putElem(last))
                    return false;
            continue;
        }
        // A literal stretch of b + 1 elements: 02 11 22 33 copies three bytes. Its last element is
        // what a following 0xFD repeats.
        const size_t n = size_t(b) + 1;
        for (size_t k = 0; k < n; ++k) {
            if (cbData - i < cbElem) {
                // Data that ends inside a literal keeps the elements already written. Moving i to
                // the end also stops the outer loop.
                i = cbData;
                break;
            }
            std::memcpy(last, pData + i, cbElem);
            fLast = true;
            i += cbElem;
            if (!putElem(last))
                return false;
        }
    }
    return true;
}
