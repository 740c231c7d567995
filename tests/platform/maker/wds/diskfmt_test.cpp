// diskfmt_test.cpp: prefixes in files: saving and loading back (at once, on demand, packet by
// packet), questions asked of a file's prefix, areas attached to files, and damaged prefixes.
#include "platform/maker/wds/wdstest.h"

#include "platform/filetest.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The opens take a QMFNAME and not a path, so this holds one for its scope. The name is needed for
// the open only: OpenRead frees it while the file it returns stays in use.
struct NAMEGUARD {
    QMFNAME* p;
    explicit NAMEGUARD(const std::string& strPath) : p(WioQMFNameAlloc(kQmfnAnsi, strPath.c_str())) {}
    ~NAMEGUARD() { wfreeQMFNAME(p); }
};

// Owns the file and closes it at the end of the scope. A null from a failed open is allowed, and
// copying is barred because two guards would close one file twice.
struct FILEGUARD {
    WFILE* p;
    explicit FILEGUARD(WFILE* pFile) : p(pFile) {}
    ~FILEGUARD() { if (p != nullptr) wclose(p); }
    FILEGUARD(const FILEGUARD&) = delete;
    FILEGUARD& operator=(const FILEGUARD&) = delete;
};

// Byte i is (i * 31 + seed) modulo 256, so byte 9 with seed 2 is 281 - 256 = 25. As 31 is odd, the
// pattern repeats only after 256 bytes, and data shifted by fewer bytes than that does not match.
std::string Pattern(size_t n, int seed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 31 + static_cast<size_t>(seed)) & 0xFF);
    return s;
}

// A small prefix with every kind of packet the format must keep: a gap in the ids, a retired
// packet, an empty one, one held only by hidden uses, and one larger than a read window.
void FillSample(PFXAREA* p)
{
    // Other tests name these packets by number, so the ids have to stay as they are: 1, 2, 3, 5, 9
    // and 10, with 4, 6, 7 and 8 missing.
    ASSERT_EQ(AddPacket(p, 6, 0, "character map"), 1u);
    ASSERT_EQ(AddPacket(p, '0', 0x0B, Pattern(300, 2)), 2u);
    // The use counts differ, 3 and 2, so a load that mixed up the two fields would show.
    ASSERT_EQ(setPrefixCount(p, 2, 3), 0);
    ASSERT_EQ(setHiddenPrefixCount(p, 2, 2), 0);
    ASSERT_EQ(AddPacket(p, '.', 0, "old"), 3u);
    ASSERT_EQ(forceNewPrefix(p, 5, 'U', 0x01, 0), 5u);
    ASSERT_EQ(forceNewPrefix(p, 9, 'h', 0, 0), 9u);
    ASSERT_EQ(writePrefixData(p, 9, 0, "hid", 3), 3);
    // Hiding turns the single use into a hidden one: packet 9 now has 0 uses and 1 hidden use, yet
    // it still exists and must be kept.
    ASSERT_EQ(hidePrefix(p, 9), 0);
    ASSERT_EQ(forceNewPrefix(p, 10, 'T', 0x02, 0), 10u);
    const std::string big = Pattern(20000, 10);
    // The last id is 10, which makes the area's id bound 11.
    ASSERT_EQ(writePrefixData(p, 10, 0, big.data(), 20000), 20000);
}

const char kCodes[] = "CODES";

// A document file holding the sample prefix, then a code stream, its header complete.
std::string WriteSampleFile(const std::string& strDir, PFXAREA* pArea)
{
    const std::string strPath = PathJoin(strDir, "sample.qmd");
    NAMEGUARD name(strPath);
    WFILE* f = createQMCFile(name.p, 1, 10, 2, 1);
    // ASSERT macros need a function that returns void, so this one uses EXPECT and returns by
    // hand. The path comes back even after a failure.
    EXPECT_NE(f, nullptr);
    if (f == nullptr)
        return strPath;
    EXPECT_EQ(savePrefix(pArea, f), 0);
    EXPECT_EQ(wwrite(f, kCodes, 5), 5);
    // Comes after the last write, because the size recorded is the size at this moment.
    EXPECT_EQ(updateFileHeader(f, wfsize(f)), 0);
    // The file is closed before the path is returned, so callers may reopen, cut or copy it.
    EXPECT_EQ(wclose(f), 0);
    return strPath;
}

// The caller owns the returned file and has to check it for null.
WFILE* OpenRead(const std::string& strPath)
{
    NAMEGUARD name(strPath);
    return wopen(name.p, 0x81);
}

// Reads the low byte first. Each char goes through BYTE because a signed char such as 0x80 would
// otherwise widen to 0xFFFFFF80 and spoil the upper bytes.
DWORD GetU32At(const std::string& s, size_t off)
{
    return static_cast<DWORD>(static_cast<BYTE>(s[off])) | (static_cast<DWORD>(static_cast<BYTE>(s[off + 1])) << 8)
        | (static_cast<DWORD>(static_cast<BYTE>(s[off + 2])) << 16) | (static_cast<DWORD>(static_cast<BYTE>(s[off + 3])) << 24);
}

// Overwrites two bytes in place, low byte first, so 7 becomes 07 00. The string must already reach
// past off + 1.
void PutU16At(std::string& s, size_t off, WORD w)
{
    s[off] = static_cast<char>(w & 0xFF);
    s[off + 1] = static_cast<char>(w >> 8);
}

// Writes the low byte first, the reverse of GetU32At: 40 becomes 28 00 00 00 in hex.
void PutU32At(std::string& s, size_t off, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        s[off + i] = static_cast<char>((dw >> (8 * i)) & 0xFF);
}

TEST(PrefixFile, SaveRecordsTheDocumentAreaAndTheCodeStreamFollows)
{
    AREAGUARD a;
    FillSample(a.p);
    const std::string strDir = TestFolder();
    NAMEGUARD name(PathJoin(strDir, "doc.qmd"));
    WFILE* f = createQMCFile(name.p, 1, 10, 2, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(savePrefix(a.p, f), 0);
    // savePrefix leaves the file right behind the prefix, which is where the code stream starts.
    const LONG lEnd = wtell(f);
    EXPECT_EQ(lEnd, kQmcHeaderSize + diskPrefixSize(a.p)) << "diskPrefixSize is what savePrefix writes";
    ASSERT_EQ(wwrite(f, kCodes, 5), 5);
    ASSERT_EQ(updateFileHeader(f, wfsize(f)), 0);
    ASSERT_EQ(wclose(f), 0);
    const std::string bytes = TestReadFile(PathJoin(strDir, "doc.qmd"));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(lEnd) + 5);
    // The test never writes this field itself; it has to be filled in by the save or by the header
    // update.
    EXPECT_EQ(GetU32At(bytes, 4), static_cast<DWORD>(lEnd)) << "document-area offset";
    EXPECT_EQ(bytes.substr(static_cast<size_t>(lEnd)), "CODES");
    // The recorded size counts the five code bytes too, so it is lEnd + 5.
    EXPECT_EQ(GetU32At(bytes, 20), bytes.size()) << "recorded size";
}

TEST(PrefixFile, RoundTripAtOnceAndOnDemand)
{
    AREAGUARD src;
    FillSample(src.p);
    // The dump of the source is the yardstick: both ways of loading must give an area that dumps
    // the same.
    const std::string expected = AreaDump(src.p);
    const std::string strPath = WriteSampleFile(TestFolder(), src.p);
    for (bool bOnDemand : {false, true}) {
        SCOPED_TRACE(bOnDemand ? "on demand" : "at once");
        AREAGUARD dst;
        WFILE* f = OpenRead(strPath);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->wKind, kWioKindDocument);
        ASSERT_EQ(bOnDemand ? loadFilePrefixesOnDemand(dst.p, f) : loadFilePrefixes(dst.p, f), 0);
        EXPECT_EQ(wtell(f), 0) << "the file's position is left alone";
        // Other reads of the file, and even closing it, do not disturb data still on demand.
        char buf[64];
        // Moving the position and reading would mislead a load that counted on finding the file
        // where it left it.
        ASSERT_EQ(wseek(f, 100, 0), 100);
        ASSERT_EQ(wread(f, buf, sizeof buf), static_cast<LONG>(sizeof buf));
        ASSERT_EQ(wclose(f), 0);
        // The size comes from the directory entry, so asking for it does not need the packet's
        // bytes.
        EXPECT_EQ(getPrefixSize(dst.p, 10), 20000) << "sizes are known before the data comes in";
        EXPECT_EQ(AreaDump(dst.p), expected);
        // After a load at once there is nothing left to bring in, and the answer is 0 as well.
        EXPECT_EQ(loadAllDemandPackets(dst.p), 0);
        EXPECT_EQ(AreaDump(dst.p), expected);
    }
}

TEST(PrefixFile, DataOnDemandIsBroughtInByEveryKindOfAccess)
{
    AREAGUARD src;
    FillSample(src.p);
    const std::string strPath = WriteSampleFile(TestFolder(), src.p);
    const std::string big = Pattern(20000, 10);
    struct ROW {
        const char* name;
        // This is the first use of packet 10 after the load, so the access itself has to fetch the
        // bytes before it acts on them.
        std::function<void(PFXAREA*)> access;
        std::string expected;          // packet 10 afterwards
    };
    // The write replaces bytes 1 and 2, so the expected result is byte 0, "ab", then the pattern
    // from byte 3. Growing to 20002 adds two zero bytes.
    const ROW rows[] = {
        {"write inside", [](PFXAREA* p) { EXPECT_EQ(writePrefixData(p, 10, 1, "ab", 2), 2); },
         big.substr(0, 1) + "ab" + big.substr(3)},
        {"grow", [](PFXAREA* p) { EXPECT_EQ(setPrefixSize(p, 10, 20002), 0); }, big + std::string(2, '\0')},
        {"shrink", [](PFXAREA* p) { EXPECT_EQ(setPrefixSize(p, 10, 3), 0); }, big.substr(0, 3)},
        {"lock", [&](PFXAREA* p) { LONG l = 0; const BYTE* pb = lockPrefixData(p, 10, 8192, &l);
                                   // A lock reports the bytes from its offset to the packet's end:
                                   // 20000 - 8192 = 11808.
                                   ASSERT_NE(pb, nullptr); EXPECT_EQ(l, 20000 - 8192);
                                   EXPECT_EQ(std::memcmp(pb, big.data() + 8192, 16), 0); }, big},
        {"swap, then read both", [](PFXAREA* p) { EXPECT_EQ(swapPrefixes(p, 10, 1), 0);
                                                  // After the first swap packet 10 must read as packet
                                                  // 1 did, with its data fetched from the right place.
                                                  // The second swap puts the big data back for the
                                                  // check after the row.
                                                  EXPECT_EQ(PacketBytes(p, 10), "character map");
                                                  EXPECT_EQ(swapPrefixes(p, 10, 1), 0); }, big},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs a fresh area; in a shared one the first row would already have brought
        // the data in.
        AREAGUARD dst;
        FILEGUARD f(OpenRead(strPath));
        ASSERT_EQ(loadFilePrefixesOnDemand(dst.p, f.p), 0);
        r.access(dst.p);
        EXPECT_EQ(PacketBytes(dst.p, 10), r.expected);
    }
}

TEST(PrefixFile, FileCutShortAfterAnOnDemandLoadFailsTheRead)
{
    AREAGUARD src;
    FillSample(src.p);
    const std::string strPath = WriteSampleFile(TestFolder(), src.p);
    AREAGUARD dst;
    {
        FILEGUARD f(OpenRead(strPath));
        ASSERT_EQ(loadFilePrefixesOnDemand(dst.p, f.p), 0);
    }
    // This read brings packet 1 into memory while the file is still whole, which is why it can be
    // read again after the cut.
    EXPECT_EQ(PacketBytes(dst.p, 1), "character map");
    // 1000 bytes cannot hold the 20000 of packet 10, so even a read of its first 8 bytes has to
    // fail.
    ASSERT_EQ(truncate(strPath.c_str(), 1000), 0);
    char buf[8];
    EXPECT_EQ(readPrefixData(dst.p, 10, 0, buf, 8), -1);
    EXPECT_EQ(commonerr, kWioErrDamaged);
    // This call returns the error code itself, while readPrefixData returns -1 and leaves the code
    // in commonerr.
    EXPECT_EQ(loadAllDemandPackets(dst.p), kWioErrDamaged);
    EXPECT_EQ(getPrefixSize(dst.p, 10), 20000) << "the packet stays, still on demand";
    EXPECT_EQ(PacketBytes(dst.p, 1), "character map");
}

TEST(PrefixFile, FilePrefixAnswersWithoutAnArea)
{
    AREAGUARD src;
    FillSample(src.p);
    // No header this time: the prefix starts at offset 0 of a plain temporary file.
    FILEGUARD f(wtopen(3));
    ASSERT_NE(f.p, nullptr);
    ASSERT_EQ(savePrefix(src.p, f.p), 0);
    EXPECT_EQ(wtell(f.p), diskPrefixSize(src.p));
    ASSERT_EQ(wseek(f.p, 0, 0), 0);

    // Id 0 asks about the whole prefix: the bound is one above the highest id, here 10 + 1.
    EXPECT_EQ(getFilePrefixCount(f.p, 0), 11) << "the id bound";
    std::vector<DWORD> walk;
    // Type 255 matches every type. The search includes the id it starts from, so the walk
    // continues at id + 1; the size limit ends it if the answers ever went round in circles.
    for (DWORD id = getFilePrefix(f.p, 255, 0); id != 0 && walk.size() < 20; id = getFilePrefix(f.p, 255, id + 1))
        walk.push_back(id);
    EXPECT_EQ(walk, std::vector<DWORD>({1, 2, 3, 5, 9, 10}));
    EXPECT_EQ(getFilePrefix(f.p, 'T', 1), 10u);
    // A search past the last packet gives 0, which is no packet's id.
    EXPECT_EQ(getFilePrefix(f.p, 'T', 11), 0u);
    // The range takes in 0, the gaps and 11, one past the last packet, so file and area must agree
    // on missing packets too.
    for (DWORD id = 0; id <= 11; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(getFilePrefixType(f.p, id), getPrefixType(src.p, id));
        EXPECT_EQ(getFilePrefixFlags(f.p, id), getPrefixFlags(src.p, id));
        EXPECT_EQ(getFilePrefixSize(f.p, id), getPrefixSize(src.p, id));
        // Id 0 is left out because there the count is the id bound and not a number of uses.
        if (id != 0) {
            EXPECT_EQ(getFilePrefixCount(f.p, id), getPrefixCount(src.p, id));
        }
        EXPECT_EQ(getFileHiddenPrefixCount(f.p, id), getHiddenPrefixCount(src.p, id));
    }
    char buf[16] = {};
    // "character map" has 13 bytes, so from offset 10 only "map" remains of the 16 asked for.
    EXPECT_EQ(readFilePrefixData(f.p, 1, 10, buf, 16), 3);
    EXPECT_EQ(std::string(buf, 3), "map");
    // Offset 13 is exactly the end: nothing to read, but no error. A missing packet gives -1
    // instead.
    EXPECT_EQ(readFilePrefixData(f.p, 1, 13, buf, 16), 0);
    EXPECT_EQ(readFilePrefixData(f.p, 4, 0, buf, 16), -1);

    // The offset counts from the start of the file, so a plain seek and read there must find the
    // packet's raw bytes.
    const LONG lOffset = getFilePrefixOffset(f.p, 2);
    ASSERT_GT(lOffset, 0);
    std::string raw(300, '\0');
    ASSERT_EQ(wseek(f.p, lOffset, 0), lOffset);
    ASSERT_EQ(wread(f.p, raw.data(), 300), 300);
    EXPECT_EQ(raw, Pattern(300, 2));
    EXPECT_EQ(getFilePrefixOffset(f.p, 4), -1);

    // Length -1 means up to the packet's end: 20000 - 19990 leaves 10 bytes.
    WFILE* sub = openFilePrefixAsSubfile(f.p, 10, 19990, -1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(wfsize(sub), 10);
    EXPECT_EQ(wread(sub, buf, 16), 10);
    EXPECT_EQ(std::string(buf, 10), Pattern(20000, 10).substr(19990));
    EXPECT_EQ(wwrite(sub, "x", 1), -1) << "read-only";
    EXPECT_EQ(wclose(sub), 0);
    EXPECT_EQ(openFilePrefixAsSubfile(f.p, 4, 0, -1), nullptr);
}

TEST(PrefixFile, AnswersFollowEveryChangeOfTheFile)
{
    // The questions keep the last checked directory between calls: it must never outlive the
    // bytes it describes, whoever wrote them.
    AREAGUARD one, two;
    // The two areas differ in type and number of packets, with bounds 2 and 3, so an answer left
    // over from the other one cannot pass.
    ASSERT_EQ(AddPacket(one.p, 'a', 0, "first"), 1u);
    ASSERT_EQ(AddPacket(two.p, 'b', 0, "second"), 1u);
    ASSERT_EQ(AddPacket(two.p, 'c', 0, "third"), 2u);
    const std::string strPath = PathJoin(TestFolder(), "changing.qmd");
    NAMEGUARD name(strPath);
    FILEGUARD f(wopen(name.p, kWioRead | kWioWrite | kWioCreate));
    ASSERT_NE(f.p, nullptr);
    ASSERT_EQ(savePrefix(one.p, f.p), 0);
    // The first question makes the directory known; the later ones must not be answered from it
    // once the file changes.
    EXPECT_EQ(getFilePrefixCount(f.p, 0), 2);
    EXPECT_EQ(getFilePrefixType(f.p, 1), 'a');

    // Written over through the same record.
    ASSERT_EQ(wseek(f.p, 0, 0), 0);
    // The save starts at the current position, so without the rewind it would land behind the
    // first prefix.
    ASSERT_EQ(savePrefix(two.p, f.p), 0);
    EXPECT_EQ(getFilePrefixCount(f.p, 0), 3);
    EXPECT_EQ(getFilePrefixType(f.p, 1), 'b');
    EXPECT_EQ(getFilePrefix(f.p, 'c', 0), 2u);

    // Written over by someone else while the record stays open.
    FILEGUARD g(wtopen(3));
    ASSERT_EQ(savePrefix(one.p, g.p), 0);
    std::string bytes(static_cast<size_t>(wfsize(g.p)), '\0');
    ASSERT_EQ(wseek(g.p, 0, 0), 0);
    ASSERT_EQ(wread(g.p, bytes.data(), static_cast<DWORD>(bytes.size())), static_cast<LONG>(bytes.size()));
    // This write goes through the path and not through f, so f's record is not told; the next
    // questions must notice the change by themselves.
    TestWriteFile(strPath, bytes);
    EXPECT_EQ(getFilePrefixCount(f.p, 0), 2);
    EXPECT_EQ(getFilePrefixType(f.p, 1), 'a');
    EXPECT_EQ(getFilePrefix(f.p, 'c', 0), 0u);

    // And a damaged copy under a new record of the same name, size and folder.
    bytes[4] = 9;                              // the layout version (no header: the prefix is at 0)
    // Only one byte differs, so name and size still match the file checked before and cannot show
    // that the contents changed.
    TestWriteFile(strPath, bytes);
    FILEGUARD h(OpenRead(strPath));
    EXPECT_EQ(getFilePrefixCount(h.p, 0), -1);
}

TEST(PrefixFile, FileWithoutADirectory)
{
    const std::string strDir = TestFolder();
    struct ROW {
        const char* name;
        std::string bytes;
    };
    // A header of 28 bytes: the four signature bytes replace the first zeros and the rest stays
    // zero, the document-area offset at 4 included.
    std::string header(28, '\0');
    header.replace(0, 4, "\xFFQMC");
    const ROW rows[] = {
        {"header only", header},
        {"header and a code stream", header + std::string(40, 'c')},
        {"plain text", "just some text that is long enough to hold a prefix head"},
        {"empty", ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strPath = PathJoin(strDir, "none");
        TestWriteFile(strPath, r.bytes);
        FILEGUARD f(OpenRead(strPath));
        // The open itself must succeed for all four files, even the empty one; it is the prefix
        // calls that refuse them.
        ASSERT_NE(f.p, nullptr);
        EXPECT_EQ(getFilePrefixCount(f.p, 0), -1);
        EXPECT_EQ(getFilePrefix(f.p, 255, 1), 0u);
        AREAGUARD a;
        EXPECT_EQ(loadFilePrefixes(a.p, f.p), kWioErrDamaged);
        // This is how an empty area dumps: ids start at 1, so its bound is 1.
        EXPECT_EQ(AreaDump(a.p), "bound 1\n");
    }
}

TEST(PrefixFile, DamagedPrefixIsRefusedAndTheAreaStaysEmptyAndUsable)
{
    AREAGUARD src;
    FillSample(src.p);
    const std::string strDir = TestFolder();
    const std::string good = TestReadFile(WriteSampleFile(strDir, src.p));
    // The rows show the fields of the prefix head: layout version at 4, entry size at 6, prefix
    // length at 8 and directory count at 12. The entries follow at 16.
    const size_t kP = 28;                      // the prefix follows the header
    const size_t kDir = kP + 16;               // entries of 16 bytes: id 2, type, flags, uses 2, hidden 2, offset 4, size 4
    struct ROW {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    // Entry n starts at kDir + n * 16. So kDir + 16 + 8 is the offset field of the second entry,
    // packet 2, and kDir + 5 * 16 + 12 the size field of the sixth, packet 10. A prefix length of
    // 40 is too short because the head and six entries already take 16 + 96 = 112 bytes.
    const ROW rows[] = {
        {"cut inside the directory", [&](std::string& s) { s.resize(kDir + 20); }},
        {"cut inside the data", [](std::string& s) { s.resize(s.size() - 200); }},
        {"cut inside the head", [&](std::string& s) { s.resize(kP + 10); }},
        {"directory count too large", [&](std::string& s) { PutU16At(s, kP + 12, 0xFFFF); }},
        {"prefix length past the file", [&](std::string& s) { PutU32At(s, kP + 8, 0x7FFFFFF0); }},
        {"prefix length shorter than its directory", [&](std::string& s) { PutU32At(s, kP + 8, 40); }},
        {"packet offset outside the file", [&](std::string& s) { PutU32At(s, kDir + 16 + 8, 0xFFFFFF00); }},
        {"packet size past the prefix", [&](std::string& s) { PutU32At(s, kDir + 5 * 16 + 12, 0x10000000); }},
        {"packet data inside the directory", [&](std::string& s) { PutU32At(s, kDir + 8, 4); }},
        {"overlapping packets", [&](std::string& s) { PutU32At(s, kDir + 16 + 8, GetU32At(s, kDir + 8)); }},
        {"ids not rising", [&](std::string& s) { PutU16At(s, kDir + 16, 1); }},
        {"id 0", [&](std::string& s) { PutU16At(s, kDir, 0); }},
        {"unknown layout version", [&](std::string& s) { PutU16At(s, kP + 4, 7); }},
        {"unknown entry size", [&](std::string& s) { PutU16At(s, kP + 6, 20); }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row damages its own copy, so the damage does not add up.
        std::string bytes = good;
        r.damage(bytes);
        const std::string strPath = PathJoin(strDir, "damaged.qmd");
        TestWriteFile(strPath, bytes);
        FILEGUARD f(OpenRead(strPath));
        ASSERT_NE(f.p, nullptr);
        for (bool bOnDemand : {false, true}) {
            SCOPED_TRACE(bOnDemand ? "on demand" : "at once");
            AREAGUARD a;
            // Cleared first, so the code checked below comes from this load and not from an
            // earlier one.
            commonerr = 0;
            EXPECT_EQ(bOnDemand ? loadFilePrefixesOnDemand(a.p, f.p) : loadFilePrefixes(a.p, f.p), kWioErrDamaged);
            EXPECT_EQ(commonerr, kWioErrDamaged);
            EXPECT_EQ(AreaDump(a.p), "bound 1\n");
            // Getting id 1 shows that the refused load left no id taken behind.
            EXPECT_EQ(newPrefix(a.p, 'x', 0, 1), 1u) << "the area is still usable";
        }
        EXPECT_EQ(getFilePrefixCount(f.p, 0), -1);
        EXPECT_EQ(getFilePrefix(f.p, 255, 1), 0u);
        // Packet 1 is refused even where another entry is the damaged one: a prefix counts as a
        // whole or not at all.
        EXPECT_EQ(getFilePrefixSize(f.p, 1), -1);
        char buf[4];
        EXPECT_EQ(readFilePrefixData(f.p, 1, 0, buf, 4), -1);
        AREAGUARD one;
        ASSERT_EQ(forceNewPrefix(one.p, 1, 6, 0, 0), 1u);
        // Loading a single packet must also be refused, and the target packet keeps its size of 0.
        EXPECT_EQ(loadPrefixData(f.p, 1, one.p, 1), -1);
        EXPECT_EQ(getPrefixSize(one.p, 1), 0);
    }
}

TEST(PrefixFile, LoadIntoAnAreaThatHoldsTheIdChangesNothing)
{
    AREAGUARD src;
    FillSample(src.p);
    const std::string strPath = WriteSampleFile(TestFolder(), src.p);
    AREAGUARD dst;
    // Packet 9 is also in the file. The load must not add packets 1 to 5 and then stop at the
    // clash, so the dump is compared as a whole.
    ASSERT_EQ(forceNewPrefix(dst.p, 9, 'q', 0, 2), 9u);
    const std::string before = AreaDump(dst.p);
    FILEGUARD f(OpenRead(strPath));
    EXPECT_NE(loadFilePrefixes(dst.p, f.p), 0);
    EXPECT_EQ(AreaDump(dst.p), before);
}

TEST(PrefixFile, PacketByPacketLoadAsASlotOpenDoesIt)
{
    AREAGUARD src;
    FillSample(src.p);
    const std::string strPath = WriteSampleFile(TestFolder(), src.p);
    for (bool bOnDemand : {false, true}) {
        SCOPED_TRACE(bOnDemand ? "on demand" : "at once");
        AREAGUARD dst;
        {
            FILEGUARD f(OpenRead(strPath));
            const LONG lBound = getFilePrefixCount(f.p, 0);
            ASSERT_EQ(lBound, 11);
            // Ids 1 to bound - 1; gaps have no uses and are skipped.
            for (DWORD id = 1; id < static_cast<DWORD>(lBound); ++id) {
                const LONG lUses = getFilePrefixCount(f.p, id);
                const LONG lHidden = getFileHiddenPrefixCount(f.p, id);
                // Both counts are needed to know a gap: packet 9 has 0 uses and 1 hidden use, and
                // a test of the uses alone would lose it.
                if (lUses == 0 && lHidden == 0)
                    continue;
                // The packet has to exist in the area before its data can be loaded; type, flags
                // and size come from the file's directory.
                ASSERT_EQ(forceNewPrefix(dst.p, id, static_cast<BYTE>(getFilePrefixType(f.p, id)),
                                         static_cast<BYTE>(getFilePrefixFlags(f.p, id)), getFilePrefixSize(f.p, id)), id);
                ASSERT_EQ(bOnDemand ? loadPrefixDataOnDemand(f.p, id, dst.p, id) : loadPrefixData(f.p, id, dst.p, id), 0);
                // The load brings the data, not the uses, so both counts are carried over by hand.
                ASSERT_EQ(setPrefixCount(dst.p, id, lUses), 0);
                ASSERT_EQ(setHiddenPrefixCount(dst.p, id, lHidden), 0);
            }
            // Either side may lack the packet. The failed load must leave packet 1 of the area as
            // it was, which the dump after this block checks.
            EXPECT_EQ(loadPrefixData(f.p, 4, dst.p, 1), -1) << "no packet 4 in the file";
            EXPECT_EQ(loadPrefixData(f.p, 1, dst.p, 4), -1) << "no packet 4 in the area";
        }
        // The file is closed by now, so the data still on demand has to come in without the
        // caller's record.
        EXPECT_EQ(AreaDump(dst.p), AreaDump(src.p));
    }
}

TEST(PrefixFile, AttachedAreaAnswersForTheFile)
{
    AREAGUARD src;
    FillSample(src.p);
    FILEGUARD f(wopen(nullptr, 0x800));
    ASSERT_NE(f.p, nullptr);
    // The file refers to the area and holds no copy of it, as the end of the test shows when the
    // area is freed.
    ASSERT_EQ(wSetFilePrefixArea(f.p, src.p), 0);
    EXPECT_EQ(getFilePrefixCount(f.p, 0), 11);
    EXPECT_EQ(getFilePrefix(f.p, 'h', 1), 9u);
    EXPECT_EQ(getFileHiddenPrefixCount(f.p, 9), 1);
    char buf[8] = {};
    // Packet 9 holds "hid", so from offset 1 two bytes are left.
    EXPECT_EQ(readFilePrefixData(f.p, 9, 1, buf, 8), 2);
    EXPECT_EQ(std::string(buf, 2), "id");
    for (bool bOnDemand : {false, true}) {
        AREAGUARD dst;
        ASSERT_EQ(bOnDemand ? loadFilePrefixesOnDemand(dst.p, f.p) : loadFilePrefixes(dst.p, f.p), 0);
        EXPECT_EQ(AreaDump(dst.p), AreaDump(src.p));
    }
    AREAGUARD one;
    ASSERT_EQ(forceNewPrefix(one.p, 3, 'x', 0, 0), 3u);
    // The ids need not agree: packet 2 of the file goes into packet 3 of the area.
    ASSERT_EQ(loadPrefixData(f.p, 2, one.p, 3), 0);
    EXPECT_EQ(PacketBytes(one.p, 3), Pattern(300, 2));
    WFILE* sub = openFilePrefixAsSubfile(f.p, 1, 0, -1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(wfsize(sub), 13);
    EXPECT_EQ(wwrite(sub, "x", 1), -1) << "read-only over an attached area too";
    wclose(sub);

    freePrefixArea(src.p);
    // The area was freed by hand, so the guard's pointer is cleared to keep it from being freed a
    // second time.
    src.p = nullptr;
    EXPECT_EQ(getFilePrefixCount(f.p, 0), -1) << "a freed area no longer answers; the file itself is empty";
}

// ---- Memory refused -----------------------------------------------------------------------------

TEST(PrefixFileMemory, LoadsAndSavesFailCleanly)
{
    AREAGUARD src;
    FillSample(src.p);
    const std::string strPath = WriteSampleFile(TestFolder(), src.p);
    const std::string expected = AreaDump(src.p);
    struct ROW {
        const char* name;
        bool bOnDemand;
    };
    for (const ROW& r : {ROW{"at once", false}, ROW{"on demand", true}}) {
        SCOPED_TRACE(r.name);
        bool bDone = false;
        // Refuses the first allocation, then the second and so on, until a load gets through
        // without meeting the refusal. Each allocation of the load has then failed once.
        for (unsigned nth = 1; nth < 40 && !bDone; ++nth) {
            SCOPED_TRACE(nth);
            AREAGUARD dst;
            // The file is opened before the refusal is armed, so its own allocations are not
            // counted.
            FILEGUARD f(OpenRead(strPath));
            PlatHeapFailAt(nullptr, nth);
            const int nResult = r.bOnDemand ? loadFilePrefixesOnDemand(dst.p, f.p) : loadFilePrefixes(dst.p, f.p);
            // Disarmed at once, or the checks that follow could meet the refusal themselves.
            PlatHeapFailReset();
            if (nResult == 0) {
                EXPECT_EQ(AreaDump(dst.p), expected);
                bDone = true;
                continue;
            }
            EXPECT_EQ(nResult, kWioErrNoMemory);
            EXPECT_EQ(AreaDump(dst.p), "bound 1\n");
        }
        // Shows that the loop ended with a successful load and not by running out of tries.
        EXPECT_TRUE(bDone);
    }

    // One packet's data, now or on demand: a failure leaves the packet as it was.
    for (bool bOnDemand : {false, true}) {
        SCOPED_TRACE(bOnDemand ? "one packet on demand" : "one packet now");
        AREAGUARD dst;
        // Unlike above, one area serves all the tries, so a failed load must also leave the packet
        // fit for the next one.
        ASSERT_EQ(forceNewPrefix(dst.p, 4, 'x', 0, 0), 4u);
        ASSERT_EQ(writePrefixData(dst.p, 4, 0, "before", 6), 6);
        FILEGUARD f(OpenRead(strPath));
        bool bLoaded = false;
        for (unsigned nth = 1; nth < 20 && !bLoaded; ++nth) {
            PlatHeapFailAt(nullptr, nth);
            // Packet 2 of the file replaces the data of packet 4: "before" must stay whole until
            // 300 bytes of pattern take its place.
            const int nResult = bOnDemand ? loadPrefixDataOnDemand(f.p, 2, dst.p, 4) : loadPrefixData(f.p, 2, dst.p, 4);
            PlatHeapFailReset();
            bLoaded = nResult == 0;
            if (!bLoaded) {
                EXPECT_EQ(PacketBytes(dst.p, 4), "before");
            }
        }
        EXPECT_TRUE(bLoaded);
        EXPECT_EQ(PacketBytes(dst.p, 4), Pattern(300, 2));
    }

    // Bringing data in on demand, and saving, under refused memory.
    bool bDone = false;
    for (unsigned nth = 1; nth < 40 && !bDone; ++nth) {
        SCOPED_TRACE(nth);
        AREAGUARD dst;
        FILEGUARD f(OpenRead(strPath));
        // Loaded before the refusal is armed, so the save is what has to bring the packets in and
        // write them while memory is refused.
        ASSERT_EQ(loadFilePrefixesOnDemand(dst.p, f.p), 0);
        // Each try writes to a new file, so nothing of a failed save is left for the next.
        FILEGUARD out(wtopen(3));
        PlatHeapFailAt(nullptr, nth);
        const int nResult = savePrefix(dst.p, out.p);
        PlatHeapFailReset();
        // Checked after failed saves too: the area must keep its packets and still be able to
        // fetch their data.
        EXPECT_EQ(AreaDump(dst.p), expected);
        if (nResult != 0) {
            EXPECT_EQ(nResult, kWioErrNoMemory);
            continue;
        }
        bDone = true;
        AREAGUARD back;
        // The save left the position at the end and nothing rewinds it; the load finds the prefix
        // at the start by itself.
        ASSERT_EQ(loadFilePrefixes(back.p, out.p), 0);
        EXPECT_EQ(AreaDump(back.p), expected);
    }
    EXPECT_TRUE(bDone);
}

}  // namespace
