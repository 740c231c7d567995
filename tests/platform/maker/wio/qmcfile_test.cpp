// qmcfile_test.cpp: the document container's header: creating document files, writing the
// header into an open file, and updating the recorded size in place.
#include "platform/filetest.h"
#include "platform/maker/wio/qmcfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Owns a name record for the length of a scope. The creating and opening calls only use the
// pointer, so one guard can serve several of them. Do not copy a guard: both copies would free the
// same record.
struct NAMEGUARD {
    QMFNAME* p;
    explicit NAMEGUARD(const std::string& strPath) : p(WioQMFNameAlloc(kQmfnAnsi, strPath.c_str())) {}
    ~NAMEGUARD() { wfreeQMFNAME(p); }
};

// Reads two bytes, low byte first: 00 02 gives 512. The casts to BYTE keep a byte of 0x80 or more
// from being widened as a negative number.
unsigned U16(const std::string& s, size_t off)
{
    return static_cast<BYTE>(s[off]) | (static_cast<BYTE>(s[off + 1]) << 8);
}

// The low word comes first, so 04 04 00 00 reads as 0x0404, which is 1028.
unsigned U32(const std::string& s, size_t off)
{
    return U16(s, off) | (U16(s, off + 2) << 16);
}

// The header as the file holds it, read back through the file itself (temporary files have no
// name a test could open).
std::string ReadHeader(WFILE* f)
{
    std::string s(kQmcHeaderSize, '\0');
    // The position is saved and put back below, so a test can look at the header in the middle of
    // its work without disturbing later writes or wtell checks.
    const LONG lPos = wtell(f);
    EXPECT_EQ(wseek(f, 0, 0), 0);
    EXPECT_EQ(wread(f, s.data(), kQmcHeaderSize), kQmcHeaderSize);
    EXPECT_EQ(wseek(f, lPos, 0), lPos);
    return s;
}

TEST(QmcFile, CreateWritesTheWholeHeader)
{
    struct ROW {
        const char* name;
        bool bNamed;
        BYTE product, kind, major, minor;
    };
    const ROW rows[] = {
        {"document", true, 1, 10, 2, 1},
        {"prefix-only file", true, 1, 68, 0, 0},
        {"temporary table clip", false, 1, 13, 2, 0},
    };
    const std::string strDir = TestFolder();
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strPath = PathJoin(strDir, std::string(r.name) + ".qmd");
        NAMEGUARD name(strPath);
        // A null name makes a temporary file, which must get the same header as a named one.
        WFILE* f = createQMCFile(r.bNamed ? name.p : nullptr, r.product, r.kind, r.major, r.minor);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(wtell(f), kQmcHeaderSize) << "a prefix or code stream follows the header";
        EXPECT_EQ(wfsize(f), kQmcHeaderSize);
        EXPECT_EQ(f->wKind, kWioKindDocument);
        const std::string h = ReadHeader(f);
        // The escape ends at Q, which is not a hexadecimal digit, so the literal is the four bytes
        // FF, Q, M, C.
        EXPECT_EQ(h.substr(0, 4), "\xFFQMC");
        EXPECT_EQ(U32(h, 4), 28u) << "document area";
        EXPECT_EQ(static_cast<BYTE>(h[8]), r.product);
        EXPECT_EQ(static_cast<BYTE>(h[9]), r.kind);
        EXPECT_EQ(static_cast<BYTE>(h[10]), r.major);
        EXPECT_EQ(static_cast<BYTE>(h[11]), r.minor);
        EXPECT_EQ(U16(h, 12), 0u) << "no password";
        EXPECT_EQ(U16(h, 14), 512u);
        EXPECT_EQ(U16(h, 18), 0u);
        // At creation the recorded size equals the header's own length, as nothing follows it yet.
        // Writing does not appear here as updating it; that is the job of updateFileHeader.
        EXPECT_EQ(U32(h, 20), 28u) << "recorded size";
        EXPECT_EQ(U32(h, 24), 0u) << "no cipher mode, no protection flags";
        ASSERT_EQ(wwrite(f, "abc", 3), 3);
        EXPECT_EQ(wclose(f), 0);
        if (!r.bNamed)
            continue;
        // An open that asks for the kind recognises the file as a document.
        WFILE* g = wopen(name.p, 0x81);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->wKind, kWioKindDocument);
        wclose(g);
        // The 28 bytes of the header and the 3 written after it.
        EXPECT_EQ(TestReadFile(strPath).size(), 31u);
    }
}

TEST(QmcFile, CreateReplacesAnExistingFileAndFailsWhereNoFileCanBe)
{
    const std::string strDir = TestFolder();
    const std::string strPath = PathJoin(strDir, "old.qmd");
    // Longer than the header, so the size check below shows that the old contents were dropped and
    // not just overwritten at the front.
    TestWriteFile(strPath, std::string(500, 'o'));
    NAMEGUARD name(strPath);
    WFILE* f = createQMCFile(name.p, 1, 10, 2, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(wfsize(f), kQmcHeaderSize);
    // The file is held for writing: a second creation of the same name is refused.
    EXPECT_EQ(createQMCFile(name.p, 1, 10, 2, 1), nullptr);
    EXPECT_EQ(commonerr, kWioErrAccess);
    wclose(f);

    NAMEGUARD missing(PathJoin(PathJoin(strDir, "no-such-folder"), "x.qmd"));
    EXPECT_EQ(createQMCFile(missing.p, 1, 10, 2, 1), nullptr);
    EXPECT_EQ(commonerr, kWioErrNoPath);
}

TEST(QmcFile, UpdateFileHeaderRecordsTheSizeAndKeepsThePosition)
{
    WFILE* f = createQMCFile(nullptr, 1, 10, 2, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(wwrite(f, std::string(1000, 'p').data(), 1000), 1000);
    // Moves away from both the start and the end, so that a header update which forgot to restore
    // the position would show.
    ASSERT_EQ(wseek(f, 300, 0), 300);
    // The size passed is the whole file, 28 bytes of header plus 1000 of body, so the field at
    // offset 20 becomes 1028.
    EXPECT_EQ(updateFileHeader(f, wfsize(f)), 0);
    EXPECT_EQ(wtell(f), 300);
    EXPECT_EQ(U32(ReadHeader(f), 20), 1028u);
    // A negative size is refused before the header is touched: the field still holds 1028
    // afterwards.
    EXPECT_EQ(updateFileHeader(f, -1), -1);
    EXPECT_EQ(commonerr, kWioErrBadArg);
    EXPECT_EQ(U32(ReadHeader(f), 20), 1028u);
    // Writes the field at offset 4, which creation had set to 28, the first byte after the header.
    EXPECT_EQ(WioSetDocAreaOffset(f, 700), 0);
    EXPECT_EQ(U32(ReadHeader(f), 4), 700u);
    wclose(f);
}

TEST(QmcFile, UpdateRefusesAFileWithoutTheHeader)
{
    WFILE* f = wtopen(3);
    ASSERT_NE(f, nullptr);
    // Forty bytes are more than a header needs, so the refusal comes from the missing signature
    // and not from a file that is too short.
    const std::string body(40, 'b');
    ASSERT_EQ(wwrite(f, body.data(), 40), 40);
    EXPECT_EQ(updateFileHeader(f, 40), -1);
    EXPECT_EQ(commonerr, kWioErrDamaged);
    std::string back(40, '\0');
    ASSERT_EQ(wseek(f, 0, 0), 0);
    ASSERT_EQ(wread(f, back.data(), 40), 40);
    EXPECT_EQ(back, body) << "nothing was written";
    EXPECT_EQ(updateFileHeader(nullptr, 0), -1);
    wclose(f);
}

TEST(QmcFile, AddHeaderToAnOpenFile)
{
    WFILE* f = wtopen(3);
    ASSERT_NE(f, nullptr);
    // An empty file simply answers no here; after addQMCHeader the same call answers yes, and the
    // position stands just behind the header.
    EXPECT_FALSE(WioHasQMCHeader(f));
    ASSERT_EQ(addQMCHeader(f, 1, 10, 2, 1), 0);
    EXPECT_EQ(wtell(f), kQmcHeaderSize);
    EXPECT_TRUE(WioHasQMCHeader(f));
    const std::string h = ReadHeader(f);
    EXPECT_EQ(h.substr(0, 4), "\xFFQMC");
    EXPECT_EQ(static_cast<BYTE>(h[11]), 1);
    EXPECT_EQ(addQMCHeader(nullptr, 1, 10, 2, 1), -1);
    wclose(f);
}

}  // namespace
