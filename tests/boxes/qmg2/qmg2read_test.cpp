// qmg2read_test.cpp: the QMG2 reader over good and damaged bytes: the header check, the counts,
// record headers whose lengths or sub-record counts run past the stream, coordinates, the object
// prefix, skipping deeply nested records and the run-length pixel data.
#include "boxes/qmg2/qmg2read.h"
#include "support/qmg2writer.h"

#include <gtest/gtest.h>

using namespace qmg2w;

namespace {

// Owns the handle and closes it at the end of the scope, also when a fatal assertion leaves the
// test early. An instance must not be copied, since both copies would close the same handle.
struct OpenedFile {
    explicit OpenedFile(const Bytes& b) : pFile(TempFile(b)) {}
    ~OpenedFile()
    {
        if (pFile != nullptr)
            wclose(pFile);
    }
    WFILE* pFile;
};

// Each case changes one byte of a header that is otherwise good, so the answer can be put down to
// that byte alone.
TEST(Qmg2Header, RefusesEveryWrongField)
{
    const Bytes good = File(0, RECT{0, 0, 100, 100}, {});
    struct Case {
        const char* what;
        // Bytes 4 to 7 hold the offset of the first record, low byte first. An 8 at byte 4 points
        // inside the 16-byte header, and a 1 at byte 6 adds 65536, far past the end of this small
        // file.
        size_t at;
        // The row named good writes the value that is already there, so it runs the unchanged
        // header through the same path.
        BYTE value;
        int expect;
    } cases[] = {
        {"good", 0, 0xFF, 0},
        {"signature", 1, 'X', kQmg2ErrNotPicture},
        {"signature first byte", 0, 0xFE, kQmg2ErrNotPicture},
        {"product", 8, 2, kQmg2ErrNotPicture},
        {"file kind", 9, 10, kQmg2ErrNotPicture},
        {"major version", 10, 1, kQmg2ErrNotPicture},
        {"minor version is not looked at", 11, 9, 0},
        {"enciphered", 12, 1, kQmg2ErrNotPicture},
        {"enciphered high byte", 13, 1, kQmg2ErrNotPicture},
        {"first record before the header's end", 4, 8, kQmg2ErrSeek},
        {"first record past the file", 6, 1, kQmg2ErrSeek},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        b[c.at] = c.value;
        OpenedFile f(b);
        ASSERT_NE(f.pFile, nullptr);
        QMG2STREAM s;
        EXPECT_EQ(BoxQmg2OpenFile(f.pFile, &s), c.expect) << c.what;
        if (c.expect == 0) {
            // On success the file stands at the first record, right behind the 16-byte header, and
            // reading can go on from there.
            EXPECT_EQ(wtell(f.pFile), 16) << c.what;
        }
    }
    // A file too short for the header answers that it is no picture, and not a seek error, even at
    // 15 of the 16 bytes.
    for (size_t cb : {size_t(0), size_t(4), size_t(15)}) {
        OpenedFile f(Bytes(good.begin(), good.begin() + LONG(cb)));
        QMG2STREAM s;
        EXPECT_EQ(BoxQmg2OpenFile(f.pFile, &s), kQmg2ErrNotPicture) << cb << " bytes";
    }
}

TEST(Qmg2Counts, EachFormAndTruncations)
{
    struct Case {
        Bytes bytes;
        // The number of bytes used; 0 means that the count is cut off, and then the value is not
        // compared.
        size_t taken;
        // A byte below 0xFF is the count itself. After 0xFF comes a word: with its top bit clear
        // it is the count, otherwise its lower 15 bits are the high half and a second word is the
        // low half. FF 01 80 02 00 gives high 1 and low 2, so 0x00010002.
        DWORD value;
    } cases[] = {
        {{0x00}, 1, 0},
        {{0xFE}, 1, 0xFE},
        {{0xFF, 0xFF, 0x00}, 3, 0xFF},
        {{0xFF, 0xFF, 0x7F}, 3, 0x7FFF},
        {{0xFF, 0x01, 0x80, 0x02, 0x00}, 5, 0x00010002},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 5, 0x7FFFFFFF},
        {{}, 0, 0},
        {{0xFF}, 0, 0},
        {{0xFF, 0x01}, 0, 0},
        {{0xFF, 0x01, 0x80}, 0, 0},
        {{0xFF, 0x01, 0x80, 0x02}, 0, 0},
    };
    for (const Case& c : cases) {
        DWORD v = 0;
        EXPECT_EQ(BoxQmg2ParseCount(c.bytes.data(), c.bytes.size(), &v), c.taken);
        if (c.taken != 0) {
            EXPECT_EQ(v, c.value);
        }
    }
    // The writer and the parser agree on every form.
    for (DWORD v : {DWORD(0), DWORD(254), DWORD(255), DWORD(0x7FFF), DWORD(0x8000), DWORD(0x12345678)}) {
        Bytes b;
        Count(&b, v);
        DWORD got = 0;
        // Using up exactly b.size() bytes shows that the parser picked the same form as the
        // writer, and not just the same value.
        EXPECT_EQ(BoxQmg2ParseCount(b.data(), b.size(), &got), b.size());
        EXPECT_EQ(got, v);
    }
}

// A stream over the bytes that follow a valid header.
struct RecordStream {
    explicit RecordStream(const Bytes& records)
    {
        Bytes b = Header();
        b.insert(b.end(), records.begin(), records.end());
        // The handle is kept as a member so that it stays open for as long as the stream is read.
        file = std::make_unique<OpenedFile>(b);
        // A fatal assertion cannot be used in a constructor, so the outcome is kept in ok, and the
        // tests assert it before they touch the stream.
        ok = file->pFile != nullptr && BoxQmg2OpenFile(file->pFile, &s) == 0;
    }
    std::unique_ptr<OpenedFile> file;
    QMG2STREAM s;
    bool ok = false;
};

TEST(Qmg2RecordHeader, DamagedHeadersAreRefusedBeforeAnyBodyIsRead)
{
    const Bytes body = Body().U16(1).U16(2);
    struct Case {
        const char* what;
        Bytes bytes;
        // A header whose own bytes run out gives kQmg2HdrReadFail; a complete header with
        // impossible values gives kQmg2HdrFormat. The bytes are class, type, sub-record count and
        // length, so {1, 32, 3, 0} followed by four bytes promises three sub-records where there
        // is room for one header.
        int expect;
    } cases[] = {
        {"ordinary record", Rec(24, body), kQmg2HdrRecord},
        {"class 3 is an ordinary record", Rec(24, body, {}, 3), kQmg2HdrRecord},
        {"class 10", Rec(24, body, {}, 10), kQmg2HdrRecord},
        {"end record", End(), kQmg2HdrEnd},
        {"class 0", Rec(24, body, {}, 0), kQmg2HdrFormat},
        {"class 11", Rec(24, body, {}, 11), kQmg2HdrFormat},
        {"class only", Bytes{1}, kQmg2HdrReadFail},
        {"no counts", Bytes{1, 24}, kQmg2HdrReadFail},
        {"no length", Bytes{1, 24, 0}, kQmg2HdrReadFail},
        {"length form cut", Bytes{1, 24, 0, 0xFF, 0x01}, kQmg2HdrReadFail},
        {"long length form cut", Bytes{1, 24, 0, 0xFF, 0x01, 0x80, 0x00}, kQmg2HdrReadFail},
        {"length one past the data", Bytes{1, 24, 0, 5, 1, 2, 3, 4}, kQmg2HdrFormat},
        {"length of two gigabytes", Bytes{1, 24, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, kQmg2HdrFormat},
        {"sub-records the data cannot hold", Bytes{1, 32, 3, 0, 1, 2, 0, 0}, kQmg2HdrFormat},
        {"huge sub-record count", Bytes{1, 32, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, kQmg2HdrFormat},
    };
    for (const Case& c : cases) {
        RecordStream rs(c.bytes);
        ASSERT_TRUE(rs.ok) << c.what;
        QMG2HEADER h;
        EXPECT_EQ(BoxQmg2ReadRecordHeader(&rs.s, &h), c.expect) << c.what;
        if (c.expect == kQmg2HdrRecord) {
            EXPECT_EQ(h.cbBody, 4u) << c.what;
            std::vector<BYTE> got;
            // The body is read straight after its header, so the stream must still stand at the
            // first body byte here.
            EXPECT_EQ(BoxQmg2ReadBody(&rs.s, h, &got), 0) << c.what;
            EXPECT_EQ(got, body) << c.what;
        }
    }
}

TEST(Qmg2RecordHeader, SkipFollowsNestingWithoutRecursionAndStopsAtDamage)
{
    // A group nested 20000 deep, then a rectangle: skipping the group leaves the rectangle next.
    Bytes nested = Rec(24, Body().U16(0));
    // Each turn puts a four-byte header with one sub-record and no body in front, so the 6-byte
    // record grows to 80006 bytes. A skip that called itself once per level would go 20000 calls
    // deep.
    for (int i = 0; i < 20000; ++i) {
        Bytes outer{1, 32, 1, 0};
        outer.insert(outer.end(), nested.begin(), nested.end());
        nested.swap(outer);
    }
    Bytes all = nested;
    const Bytes after = Rec(25, Body().U16(7));
    all.insert(all.end(), after.begin(), after.end());
    RecordStream rs(all);
    ASSERT_TRUE(rs.ok);
    QMG2HEADER h;
    ASSERT_EQ(BoxQmg2ReadRecordHeader(&rs.s, &h), kQmg2HdrRecord);
    EXPECT_EQ(BoxQmg2SkipRecord(&rs.s, h), 0);
    ASSERT_EQ(BoxQmg2ReadRecordHeader(&rs.s, &h), kQmg2HdrRecord);
    EXPECT_EQ(h.bType, 25);

    // A sub-record cut off inside its header fails the skip.
    Bytes cut = Rec(32, {}, {Rec(24, Body().U16(0).U16(0))});
    // One byte less leaves the sub-record's header whole but its four-byte body one short. The
    // outer header is still accepted, because its own body is empty and seven bytes follow for its
    // one sub-record.
    cut.resize(cut.size() - 1);
    RecordStream rc(cut);
    ASSERT_TRUE(rc.ok);
    ASSERT_EQ(BoxQmg2ReadRecordHeader(&rc.s, &h), kQmg2HdrRecord);
    EXPECT_EQ(BoxQmg2SkipRecord(&rc.s, h), 1);
}

TEST(Qmg2Cursor, CoordinatesAndPointListsAreBounded)
{
    // Rounding goes to the nearest whole number with halves upwards: 1.5 gives 2, and -0.5 gives
    // 0. For 0x7FFF8000 adding the half would overflow 32 signed bits, yet the answer must be
    // 32768.
    struct {
        DWORD raw;
        LONG value;
    } fixed[] = {{0x00018000, 2}, {0x00017FFF, 1}, {0xFFFF8000, 0}, {0xFFFF7FFF, -1}, {0x7FFF8000, 0x8000},
                 {0x80000000, -32768}};
    for (const auto& c : fixed)
        EXPECT_EQ(BoxQmg2RoundFixed(LONG(c.raw)), c.value) << std::hex << c.raw;

    const Bytes b16 = Body().U16(0xFFFE).U16(5);
    QMG2CURSOR c16(b16, 0);
    const POINT p = c16.Point();
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, 5);
    EXPECT_TRUE(c16.Ok());
    // Reading past the end yields 0 and turns Ok() false, so a caller may read several fields and
    // ask once afterwards.
    EXPECT_EQ(c16.U8(), 0);
    EXPECT_FALSE(c16.Ok());

    // A point count far past the body is refused before the list is made.
    const Bytes small = Body().U16(1).U16(2).U16(3).U16(4);
    // With precision 1 a point takes eight bytes, so this body holds exactly one point, while
    // 0xFFFF of them would need 524280 bytes.
    QMG2CURSOR c(small, 1);
    std::vector<POINT> pts;
    EXPECT_FALSE(c.Points(0xFFFF, &pts));
    EXPECT_TRUE(pts.empty());
    // A capacity of 0 shows that no memory was set aside for the claimed count.
    EXPECT_EQ(pts.capacity(), 0u);
    QMG2CURSOR c2(small, 1);
    EXPECT_TRUE(c2.Points(1, &pts));
    EXPECT_EQ(pts.size(), 1u);
    EXPECT_FALSE(c2.Points(1, &pts));
}

TEST(Qmg2Object, PrefixFieldsAndSnapping)
{
    // Lock flags and a long identifier are skipped; scale, skew and translation fill the matrix.
    const Bytes b = Body()
                        .U16(kQmg2ObjLock | kQmg2ObjIdent | kQmg2ObjScale | kQmg2ObjSkew | kQmg2ObjTranslate)
                        .U32(0xDEADBEEF)
                        .U16(0x8001)
                        .U16(2)
                        .I32(0x20000)
                        .I32(0x30000)
                        .I32(0x8000)
                        .I32(-0x8000)
                        .U16(0xFFFF)
                        .I32(100)
                        .U16(0)
                        .I32(-7);
    QMG2CURSOR c(b, 0);
    QMG2OBJECT o;
    ASSERT_TRUE(BoxQmg2ReadObject(&c, &o));
    // Nothing left over proves that the skipped lock flags and the long identifier were taken at
    // their right lengths. Both translations carry a fraction word ahead of the whole part; the
    // 0xFFFF before 100 does not show in the result.
    EXPECT_EQ(c.Left(), 0u);
    EXPECT_DOUBLE_EQ(o.matrix.eM11, 2.0);
    EXPECT_DOUBLE_EQ(o.matrix.eM22, 3.0);
    EXPECT_DOUBLE_EQ(o.matrix.eM21, 0.5);
    EXPECT_DOUBLE_EQ(o.matrix.eM12, -0.5);
    EXPECT_DOUBLE_EQ(o.matrix.eDx, 100);
    EXPECT_DOUBLE_EQ(o.matrix.eDy, -7);
    EXPECT_TRUE(o.HasTransform());

    // A rotation reads its angle and then the scale and skew pairs; values within 1e-6 of the
    // identity become exactly the identity.
    const Bytes r = Body().U16(kQmg2ObjRotate).I32(90 << 16).I32(0x10000).I32(0x10000).I32(0).I32(0);
    QMG2CURSOR cr(r, 0);
    // The angle is 90 degrees, yet the matrix comes out as the identity: the scale and skew pairs
    // alone shape it. The object still holds the earlier transform here, so the reader has to
    // start it afresh.
    ASSERT_TRUE(BoxQmg2ReadObject(&cr, &o));
    EXPECT_EQ(o.matrix.dwFlags, kTfmIdentityFlags);

    // Cut inside the prefix.
    const Bytes cut = Body().U16(kQmg2ObjScale).I32(0x10000);
    QMG2CURSOR cc(cut, 0);
    EXPECT_FALSE(BoxQmg2ReadObject(&cc, &o));
}

TEST(Qmg2Rle, DecodesEachControlAndRefusesDamage)
{
    struct Case {
        const char* what;
        // Counts are stored one less than meant: 0x03 copies four literals, 0x83 repeats an
        // element four times, and 0xFE with 1 repeats the row twice. After 0x7E the row is XORed
        // with the one before: 3, 3 over 1, 2 gives 2, 1.
        Bytes data;
        // The output size is fixed by these two, cbRow times cRows. Data that ends early leaves
        // zeros, while data that would run past the size is refused.
        size_t cbRow, cRows;
        bool ok;
        Bytes out;
    } cases[] = {
        {"literals", {0x03, 1, 2, 3, 4}, 4, 1, true, {1, 2, 3, 4}},
        {"element run", {0x83, 9}, 4, 1, true, {9, 9, 9, 9}},
        {"zeros and ones", {0x7F, 1, 0xFF, 1}, 4, 1, true, {0, 0, 0xFF, 0xFF}},
        {"repeat last element", {0x00, 5, 0xFD, 2}, 4, 1, true, {5, 5, 5, 5}},
        {"two-byte elements", {0x7D, 2, 0x81, 1, 2}, 4, 1, true, {1, 2, 1, 2}},
        {"repeat previous row", {0x01, 7, 8, 0xFE, 1}, 2, 3, true, {7, 8, 7, 8, 7, 8}},
        {"xor with the row before", {0x01, 1, 2, 0x7E, 0x01, 3, 3}, 2, 2, true, {1, 2, 2, 1}},
        {"data used up leaves zeros", {0x00, 5}, 2, 2, true, {5, 0, 0, 0}},
        {"xor mark in the first row has no row before it", {0x7E, 0x01, 1, 2, 0x01, 3, 3}, 2, 2, true, {1, 2, 3, 3}},
        {"row repeat in the first row", {0xFE, 0}, 2, 2, false, {}},
        {"row repeat inside a row", {0x00, 1, 0xFE, 0}, 2, 2, false, {}},
        {"row repeat past the height", {0x01, 1, 2, 0xFE, 1}, 2, 2, false, {}},
        {"element size 9", {0x7D, 9, 0x00, 1}, 9, 1, false, {}},
        {"element repeat before any element", {0xFD, 0}, 2, 1, false, {}},
        {"run past the decoded size", {0x85, 1}, 2, 1, false, {}},
        {"literals past the decoded size", {0x04, 1, 2, 3, 4, 5}, 4, 1, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> out;
        EXPECT_EQ(BoxQmg2DecodeRle(c.data.data(), c.data.size(), c.cbRow, c.cRows, &out), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.what;
        }
    }
    std::vector<BYTE> out;
    // A row length of 0 is refused even when there is no data to decode.
    EXPECT_FALSE(BoxQmg2DecodeRle(nullptr, 0, 0, 1, &out));
}

}  // namespace
