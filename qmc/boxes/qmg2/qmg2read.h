// qmg2read.h: the QMG2 vector picture format as the renderer reads it: the 16-byte file header,
// the record envelope (class, type and two variable-length counts), the bounded reading of record
// bodies, coordinates in 16- or 32-bit precision, the object prefix with its matrix, and the
// run-length pixel data of bitmap records. Every count and length is checked against what is
// left of the stream or of its record before anything is allocated or read.
#pragma once

#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

struct WFILE;

// Errors the callers of the reader report for a file that is not a QMG2 picture (4053) and for
// one whose first record cannot be reached (4052).
inline constexpr int kQmg2ErrNotPicture = 4053;
inline constexpr int kQmg2ErrSeek = 4052;

// The header: the fields shared with the program's file header, in the 16-byte picture form.
inline constexpr LONG kQmg2HeaderSize = 16;
inline constexpr BYTE kQmg2Product = 1;
inline constexpr BYTE kQmg2FileKind = 22;
inline constexpr BYTE kQmg2Major = 2;

// Deepest nesting of sub-records the reader follows; a record nested deeper is refused as a
// format error (a damaged file could otherwise nest deep enough to exhaust the stack).
inline constexpr int kQmg2MaxDepth = 32;

// A record's header as it is kept in memory.
struct QMG2HEADER {
    BYTE bClass = 0;
    BYTE bType = 0;
    DWORD cSub = 0;       // sub-records that follow the body
    DWORD cbBody = 0;     // the body's length (never includes the sub-records)
};

// Record types the renderer interprets.
enum : BYTE {
    kQmg2Start = 1, kQmg2End = 2, kQmg2Layer = 6, kQmg2PenStyleDef = 8, kQmg2PatternDef = 9,
    kQmg2ColorTransfer = 11, kQmg2Palette = 12, kQmg2Palette16 = 13, kQmg2BitmapData = 14,
    kQmg2TextData = 15, kQmg2ObjectImage = 18, kQmg2Polyline = 21, kQmg2Polyspline = 22,
    kQmg2Polycurve = 23, kQmg2Rectangle = 24, kQmg2Arc = 25, kQmg2Compound = 26, kQmg2Bitmap = 27,
    kQmg2TextLine = 28, kQmg2TextBlock = 29, kQmg2TextPath = 30, kQmg2Chart = 31, kQmg2Group = 32,
    kQmg2Capsule = 33, kQmg2FontSettings = 34, kQmg2PenColor = 37, kQmg2PenColor16 = 38,
    kQmg2PenBack = 39, kQmg2PenBack16 = 40, kQmg2PenStyle = 41, kQmg2PenPattern = 42,
    kQmg2PenSize = 43, kQmg2PenSize32 = 44, kQmg2LineEnds = 45, kQmg2LineJoin = 46,
    kQmg2BrushGradient = 47, kQmg2BrushGradient32 = 48, kQmg2BrushColor = 49, kQmg2BrushColor16 = 50,
    kQmg2BrushBack = 51, kQmg2BrushBack16 = 52, kQmg2BrushPattern = 53, kQmg2TextureDef = 60,
    kQmg2BrushTexture = 61, kQmg2TextureAlign = 62, kQmg2PenTexture = 63,
};

// Object flag bits of the object prefix.
enum : WORD {
    kQmg2ObjTaper = 0x0001, kQmg2ObjTranslate = 0x0002, kQmg2ObjSkew = 0x0004, kQmg2ObjScale = 0x0008,
    kQmg2ObjRotate = 0x0010, kQmg2ObjIdent = 0x0020, kQmg2ObjLock = 0x0080, kQmg2ObjScope = 0x0400,
    kQmg2ObjNoArcFlag = 0x0800, kQmg2ObjWinding = 0x1000, kQmg2ObjFilled = 0x2000,
    kQmg2ObjClosed = 0x4000, kQmg2ObjFramed = 0x8000,
    kQmg2ObjTransformBits = 0x001F,
};

// The stream the records come from: the file, the end of its data (taken once, so that a
// length is checked against the bytes left), the coordinate precision and the nesting depth.
struct QMG2STREAM {
    WFILE* pFile = nullptr;
    LONG lEnd = 0;
    BYTE bPrecision = 0;      // 1: 32-bit coordinates
    int nDepth = 0;           // sub-record nesting of the record being read
};

// Checks the header at the file's start and moves to the first record: 0, kQmg2ErrNotPicture
// for another file (signature, product, kind, major version, an enciphered file), kQmg2ErrSeek
// when the first record's offset lies outside the file or the seek fails.
[[nodiscard]] int BoxQmg2OpenFile(WFILE* pFile, QMG2STREAM* pStream);

// Results of BoxQmg2ReadRecordHeader (the renderer's BoxQmg2ReadHeader answers the same).
enum : int {
    kQmg2HdrRecord = 0,      // a record was read
    kQmg2HdrEnd = 1,         // the end record was read
    kQmg2HdrReadFail = 2,    // a short read
    kQmg2HdrFormat = -1,     // class outside 1..10, a body or sub-record count past the stream
};
// The next record's header. A body longer than what is left of the stream, or more sub-records
// than the bytes left could hold (each header takes at least four), is a format error.
[[nodiscard]] int BoxQmg2ReadRecordHeader(QMG2STREAM* pStream, QMG2HEADER* pHeader);
// A variable-length count from bytes: one byte; 0xFF and a u16; with bit 15 of that u16 a second
// u16 (((first & 0x7FFF) << 16) | second). Answers the bytes taken, 0 when the data ends first.
[[nodiscard]] size_t BoxQmg2ParseCount(const BYTE* p, size_t cb, DWORD* pValue);

// Skips the record's body and then each of its sub-records with theirs (without recursion, so a
// deep nesting costs no stack); 1 when a header cannot be read or a seek fails.
int BoxQmg2SkipRecord(QMG2STREAM* pStream, const QMG2HEADER& header);
// Skips the record's body only (its sub-records stay to be read); 1 when the seek fails.
int BoxQmg2SkipBody(QMG2STREAM* pStream, const QMG2HEADER& header);
// Skips cSub records that follow with their sub-records; 1 as BoxQmg2SkipRecord.
int BoxQmg2SkipSubRecords(QMG2STREAM* pStream, DWORD cSub);
// The body whole (checked against the stream when the header was read): 0, or 1 when it cannot
// be read. An empty body gives an empty buffer.
int BoxQmg2ReadBody(QMG2STREAM* pStream, const QMG2HEADER& header, std::vector<BYTE>* pBody);

// A cursor over a body: every read checks the bytes left and, past the end, marks the cursor
// failed and answers 0, so a handler reads its fields and looks at Ok() once.
class QMG2CURSOR {
public:
    QMG2CURSOR(const BYTE* p, size_t cb, BYTE bPrecision) : m_p(p), m_cb(cb), m_bPrecision(bPrecision) {}
    explicit QMG2CURSOR(const std::vector<BYTE>& body, BYTE bPrecision = 0)
        : QMG2CURSOR(body.data(), body.size(), bPrecision) {}
    [[nodiscard]] bool Ok() const { return m_fOk; }
    [[nodiscard]] size_t Pos() const { return m_pos; }
    [[nodiscard]] size_t Left() const { return m_fOk ? m_cb - m_pos : 0; }
    [[nodiscard]] const BYTE* Here() const { return m_p + m_pos; }
    [[nodiscard]] bool Has(size_t cb) const { return m_fOk && m_cb - m_pos >= cb; }
    BYTE U8();
    WORD U16();
    DWORD U32();
    SHORT I16() { return static_cast<SHORT>(U16()); }
    LONG I32() { return static_cast<LONG>(U32()); }
    // A coordinate in the stream's precision: an i16 widened with its sign, or a 16.16 value
    // rounded (the integer part, plus 1 when bit 15 of the fraction is set).
    LONG Coord();
    POINT Point();
    // Two points: (left, top), (right, bottom) as the file gives them.
    RECT Rect();
    // Bytes of one coordinate and of one point in this precision.
    [[nodiscard]] size_t CoordSize() const { return m_bPrecision == 1 ? 4 : 2; }
    void Skip(size_t cb);
    // n points; false (nothing read, cursor failed) when the body cannot hold them, checked
    // before the list is allocated.
    bool Points(size_t n, std::vector<POINT>* pPoints);

private:
    bool Take(size_t cb);
    const BYTE* m_p;
    size_t m_cb;
    size_t m_pos = 0;
    BYTE m_bPrecision;
    bool m_fOk = true;
};

// A 16.16 coordinate rounded as the 32-bit precision reads it.
[[nodiscard]] LONG BoxQmg2RoundFixed(LONG lRaw);

// The object prefix of a drawable record.
struct QMG2OBJECT {
    WORD wFlags = 0;
    CTFMMATRIX matrix{kTfmIdentityFlags, 1, 0, 0, 1, 0, 0};
    // Whether the object is drawn under the matrix (any of the five transform bits).
    [[nodiscard]] bool HasTransform() const { return (wFlags & kQmg2ObjTransformBits) != 0; }
};
// Reads the object prefix; false when the body ends inside it.
bool BoxQmg2ReadObject(QMG2CURSOR* pCur, QMG2OBJECT* pObject);

// Run-length pixel data (compression 1) decoded into cbRow x cRows bytes. False when the data
// sets an element size above 8, repeats a row before the first or past the height, repeats an
// element before any came, or would write past the decoded size. Decoding ends when all rows are
// complete or the data is used up (the rest stays zero).
bool BoxQmg2DecodeRle(const BYTE* pData, size_t cbData, size_t cbRow, size_t cRows, std::vector<BYTE>* pOut);
