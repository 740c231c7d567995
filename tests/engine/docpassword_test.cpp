// docpassword_test.cpp: a password set on a file record for writing, and checked against a
// protected file's header and check block before reading: matches by mode, the header's
// faults, the caps, and what the record keeps or gives back.
#include "engine/enginetest.h"

#include "engine/docpassword.h"
#include "files/cipher.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using BYTES = std::vector<BYTE>;

// The check block's default offset is directly behind the 28 header bytes, whose last field is the
// flags word at 26.
constexpr WORD kCheckAt = 28;

// Fixture for the password tests. Its helpers build files byte by byte and open them as records.
// Records registered in m_files are closed after the test, even when an ASSERT ends it early.
class DocPassword : public EngineTest {
protected:
    void TearDown() override
    {
        // Disarms an allocation failure that a test may have left armed when it stopped early, so
        // that the closes and the base class run on a heap that works.
        PlatHeapFailReset();
        for (WFILE* p : m_files)
            wclose(p);
        EngineTest::TearDown();
    }
    // Puts the bytes into a new temporary file through a record that has no password yet, so they
    // are stored as given. The record is rewound to 0 and belongs to m_files, so callers must not
    // close it.
    WFILE* Open(const BYTES& bytes)
    {
        WFILE* pFile = wtopen(kWioRead | kWioWrite);
        EXPECT_NE(pFile, nullptr);
        EXPECT_EQ(wwrite(pFile, bytes.data(), DWORD(bytes.size())), LONG(bytes.size()));
        wseek(pFile, 0, 0);
        m_files.push_back(pFile);
        return pFile;
    }
    // Stores the low byte first: 512 (0x0200) becomes 00 02. Both at and at + 1 must lie inside b.
    static void Put16(BYTES& b, size_t at, WORD w)
    {
        b[at] = BYTE(w);
        b[at + 1] = BYTE(w >> 8);
    }
    // A protected file: header fields set, the check block made by the write-side set-up for
    // the password in the mode.
    BYTES Protected(const std::string& password, WORD wMode, BYTE bRevision = 5, WORD wFlags = 0x28,
                    WORD wCheckAt = kCheckAt, size_t cbFile = 1024)
    {
        // This blank file serves only to have the set-up compute a check block. Its record stays
        // open in m_files, so pCheckBlock is still valid when it is copied below.
        WFILE* pWriter = Open(BYTES(28, 0));
        EXPECT_EQ(EngSetFilePassword(pWriter, reinterpret_cast<const BYTE*>(password.data()), UINT(password.size()), 0,
                                     0, 0, 0, wMode),
                  0);
        // Everything behind the header is 0x5A filler, and then the 28 header bytes are cleared so
        // that fields not set below read as 0. cbFile must therefore be at least 28.
        BYTES b(cbFile, 0x5A);
        std::fill(b.begin(), b.begin() + 28, 0);
        Put16(b, 12, 1);
        Put16(b, 14, 512);
        b[16] = bRevision;
        Put16(b, 18, wCheckAt);
        Put16(b, 24, wMode);
        Put16(b, 26, wFlags);
        // The block is copied only when it fits. A test can thus point the header past the end of
        // the file without this helper writing outside b.
        if (size_t(wCheckAt) + kFilCipherCheckBytes <= b.size())
            std::memcpy(&b[wCheckAt], pWriter->pCheckBlock, kFilCipherCheckBytes);
        return b;
    }
    // Both words start as 0xFFFF, so one the call leaves unwritten shows up as 0xFFFF and cannot
    // pass for a real 0. The length comes from the string's size, so passwords may contain zero
    // bytes.
    static DWORD Check(WFILE* pFile, const std::string& password, WORD* pwFlags = nullptr, WORD* pwStatus = nullptr)
    {
        WORD wFlags = 0xFFFF, wStatus = 0xFFFF;
        const DWORD dw = EngOpenFilePassword(pFile, reinterpret_cast<const BYTE*>(password.data()),
                                             UINT(password.size()), &wFlags, &wStatus);
        if (pwFlags != nullptr)
            *pwFlags = wFlags;
        if (pwStatus != nullptr)
            *pwStatus = wStatus;
        return dw;
    }
    // The state expected after a mismatch, a bad header or a failed set-up: no password block,
    // check block or cipher context, and a length of 0.
    static bool HoldsNothing(const WFILE* p)
    {
        return p->pPasswordBlock == nullptr && p->pCheckBlock == nullptr && p->pCipherContext == nullptr &&
               p->cbPassword == 0;
    }
    // A new document file whose prefix holds one type-18 packet with the data; its id in *pdwId.
    // Null when any step fails.
    WFILE* FileWithPacket(const BYTES& data, DWORD* pdwId)
    {
        PFXAREA* pSource = newPrefixArea();
        if (pSource == nullptr)
            return nullptr;
        *pdwId = newPrefix(pSource, 18, 0x09, LONG(data.size()));
        // The file is registered as soon as it opens, so TearDown closes it even if a later step
        // fails and the caller gets null.
        WFILE* pFile = wtopen(kWioRead | kWioWrite);
        if (pFile != nullptr)
            m_files.push_back(pFile);
        // The && chain stops at the first step that fails. The packet's data must be in the area,
        // and the file must have its header, before savePrefix writes the area out.
        const bool bMade = *pdwId != 0 && pFile != nullptr &&
                           writePrefixData(pSource, *pdwId, 0, data.data(), LONG(data.size())) == LONG(data.size()) &&
                           addQMCHeader(pFile, 1, 10, 2, 2) == 0 && savePrefix(pSource, pFile) == 0;
        freePrefixArea(pSource);
        return bMade ? pFile : nullptr;
    }
    // Records that TearDown closes, in the order they were added. A test that opens one without
    // the helpers must add it here or close it itself.
    std::vector<WFILE*> m_files;
};

// In mode 512 the password's 16-bit characters are compared upper-cased.
std::string PasswordWide(const char* psz)
{
    // Puts a zero byte behind each character, so "Secret" becomes 12 bytes. The result must be
    // passed with its size, since a C string would end after the first letter.
    std::string s;
    for (; *psz != 0; ++psz) {
        s += *psz;
        s += '\0';
    }
    return s;
}

TEST_F(DocPassword, AnUnprotectedFileWithoutPasswordOpens)
{
    BYTES b(64, 0);
    WORD wFlags = 0, wStatus = 0;
    EXPECT_EQ(Check(Open(b), "", &wFlags, &wStatus), 0u);
    EXPECT_EQ(wFlags, 0);
    EXPECT_EQ(wStatus, 1);
    EXPECT_EQ(Check(Open(BYTES(10, 0)), ""), kEngPasswordHeaderBad) << "header cut short";
}

TEST_F(DocPassword, MatchesByModeAndKeepsWhatItNeeds)
{
    struct ROW {
        const char* pszName;
        std::string stored, given;
        WORD wMode;
        DWORD dwWant;
    };
    // The rows show that mode 512 ignores case while mode 768 does not. In the last row the stored
    // 70 characters and the given 64 are both cut to the same 64 bytes, so they match.
    const ROW rows[] = {
        {"mode 512, as typed", PasswordWide("Secret"), PasswordWide("Secret"), 512, 0},
        {"mode 512, other case", PasswordWide("Secret"), PasswordWide("sECRET"), 512, 0},
        {"mode 768, as typed", "Secret", "Secret", 768, 0},
        {"mode 768, other case", "Secret", "secret", 768, kFilCipherMismatch},
        {"wrong password", PasswordWide("Secret"), PasswordWide("Secrets"), 512, kFilCipherMismatch},
        {"no password on a protected file", "Secret", "", 768, kFilCipherMismatch},
        {"cut at 64 bytes", std::string(70, 'k'), std::string(64, 'k'), 768, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        WFILE* pFile = Open(Protected(r.stored, r.wMode));
        WORD wFlags = 0, wStatus = 0;
        EXPECT_EQ(Check(pFile, r.given, &wFlags, &wStatus), r.dwWant);
        // Checked for mismatches too: the record knows the file's mode even when the password is
        // refused.
        EXPECT_EQ(EngFileCipherMode(pFile), r.wMode);
        if (r.dwWant == 0) {
            EXPECT_EQ(wStatus, 1);
            EXPECT_EQ(wFlags, 0x28) << "the header's flags";
            EXPECT_EQ(pFile->cbPassword, std::min<size_t>(r.given.size(), 64));
            EXPECT_NE(EngGetDocPasswordBlock(pFile), nullptr);
            EXPECT_EQ(pFile->dwProtectedStart, 512u);
        } else {
            EXPECT_TRUE(HoldsNothing(pFile)) << "a mismatch keeps no block or context";
        }
    }
}

TEST_F(DocPassword, HeaderFaultsAnswerTheirCodes)
{
    struct ROW {
        const char* pszName;
        BYTES file;
        DWORD dwWant;
    };
    // The mode is patched in afterwards because the set-up itself refuses 300 and would produce no
    // check block to copy.
    BYTES badMode = Protected("pw", 768);
    Put16(badMode, 24, 300);
    // A start of 100 is no fault. The file opens and the record uses 512 instead, which is why
    // this row expects 0.
    BYTES lowStart = Protected("pw", 768);
    Put16(lowStart, 14, 100);
    const ROW rows[] = {
        {"unsupported mode", badMode, kFilCipherBadMode},
        {"check block past the file", Protected("pw", 768, 5, 0x28, 1000), kEngPasswordHeaderBad},
        {"file shorter than the header", BYTES(20, 0), kEngPasswordHeaderBad},
        {"protected area start raised to 512", lowStart, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        WFILE* pFile = Open(r.file);
        EXPECT_EQ(Check(pFile, "pw"), r.dwWant);
        if (r.dwWant == 0)
            EXPECT_EQ(pFile->dwProtectedStart, 512u);
        else
            EXPECT_TRUE(HoldsNothing(pFile));
    }
}

// The header says 0x28, but with revision 4 that word is not what comes back. The answer is the
// flags recorded when the password was set, there with 0 as the caller's own flags. With revision
// 5 the header's word is returned.
TEST_F(DocPassword, BeforeRevisionFiveTheKeyGivesTheFlags)
{
    WFILE* pFile = Open(Protected("pw", 768, 4, 0x28));
    WORD wFlags = 0;
    EXPECT_EQ(Check(pFile, "pw", &wFlags), 0u);
    EXPECT_EQ(wFlags, kEngProtectSet | kEngProtectWritten) << "the flags the set-up recorded";
}

TEST_F(DocPassword, TheWholeProtectedAreaRunsThroughTheCheck)
{
    // The pattern repeats every 23 bytes, which does not divide 512, so data shifted by a whole
    // 512-byte unit would not compare equal.
    BYTES body(1500);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = BYTE('a' + i % 23);
    for (WORD wMode : {WORD(512), WORD(768)}) {
        SCOPED_TRACE(wMode);
        // Written through the protection with the whole-area check, finished by the header update.
        WFILE* pWriter = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(pWriter, nullptr);
        m_files.push_back(pWriter);
        // The order matters: the header goes in first, then the password is set so that the data
        // written next passes through the cipher and the running check, and the header update
        // comes last to complete it.
        ASSERT_EQ(addQMCHeader(pWriter, 1, 10, 2, 2), 0);
        ASSERT_EQ(EngSetFilePassword(pWriter, reinterpret_cast<const BYTE*>("pw"), 2, kEngProtectWholeFile, 0, 0, 0,
                                     wMode),
                  0);
        ASSERT_EQ(wwrite(pWriter, body.data(), DWORD(body.size())), LONG(body.size()));
        ASSERT_EQ(updateFileHeader(pWriter, wfsize(pWriter)), 0);
        // Read through a plain stream and not through the record, which would decipher the data.
        // The extra parentheses below keep the definition of stored from being parsed as a
        // function declaration.
        std::ifstream in(static_cast<const char*>(wfilename(pWriter)->pValue), std::ios::binary);
        const BYTES stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Makes sure that index 700, changed in one of the rows, lies inside the stored file.
        ASSERT_GT(stored.size(), 700u);
        struct ROW {
            const char* pszName;
            size_t iChanged;   // the stored byte changed, or npos
            DWORD dwWant;
        } rows[] = {
            {"as written", std::string::npos, 0},
            {"a byte of the protected data changed", 700, kFilCipherCheckFailed},
            // A byte of the data's last whole unit (the check block stands at the protected-area
            // start, the data after it). The running check of mode 768 mixes each byte only into
            // what follows it, so a change in the last few bytes is caught by chance alone.
            {"a byte of the last whole unit changed",
             size_t(kQmcHeaderSize) + body.size() - kEngCipherUnit + kFilCipherCheckBytes, kFilCipherCheckFailed},
            {"a byte of the check block changed", 512 + 9, kFilCipherDamaged},
        };
        for (const ROW& r : rows) {
            SCOPED_TRACE(r.pszName);
            // Each row starts from a fresh copy, so changes don't add up. Flipping one bit with
            // 0x40 guarantees that the byte differs.
            BYTES file = stored;
            if (r.iChanged != std::string::npos)
                file[r.iChanged] ^= 0x40;
            WFILE* pFile = Open(file);
            EXPECT_EQ(Check(pFile, "pw"), r.dwWant);
            if (r.dwWant != 0)
                continue;
            BYTES read(body.size());
            // Positions in the opened record leave out the check block: the body starts right
            // behind the header, and the size is the header plus 1500 bytes, although the stored
            // file also holds the block.
            ASSERT_EQ(wseek(pFile, kQmcHeaderSize, 0), kQmcHeaderSize);
            EXPECT_EQ(wread(pFile, read.data(), DWORD(read.size())), LONG(read.size()));
            EXPECT_EQ(read, body);
            EXPECT_EQ(wfsize(pFile), LONG(kQmcHeaderSize + body.size()));
        }
    }
}

TEST_F(DocPassword, SettingGivesBackEverythingWhenAnAllocationFails)
{
    for (unsigned nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE(nth);
        // The file is opened before the blocks are counted and the failure is armed, so its own
        // allocations affect neither the count nor nth.
        WFILE* pFile = Open(BYTES(28, 0));
        const size_t cBlocks = PlatHeapBlockCount(GetProcessHeap());
        PlatHeapFailAt(GetProcessHeap(), nth);
        EXPECT_EQ(EngSetFilePassword(pFile, reinterpret_cast<const BYTE*>("pw"), 2, 0, 0, 0, 0, 768), 1);
        PlatHeapFailReset();
        EXPECT_TRUE(HoldsNothing(pFile));
        // Null pointers alone would not reveal a block that was dropped without being freed; the
        // unchanged count does.
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBlocks);
    }
    WFILE* pFile = Open(BYTES(28, 0));
    EXPECT_EQ(EngSetFilePassword(pFile, reinterpret_cast<const BYTE*>("pw"), 2, 0x01, 0, 0, 0, 768), 0);
    EXPECT_EQ(pFile->wProtectFlags, 0x01 | kEngProtectSet | kEngProtectWritten);
    EXPECT_EQ(pFile->cbCipherUnit, 512u);
    EXPECT_EQ(std::memcmp(EngGetDocPasswordBlock(pFile), "pw", 2), 0);
    // The record still holds "pw" from the call above. A refused mode does not leave that password
    // in place but clears it as well.
    EXPECT_EQ(EngSetFilePassword(pFile, nullptr, 0, 0, 0, 0, 0, 300), 1) << "a mode the cipher refuses";
    EXPECT_TRUE(HoldsNothing(pFile));
}

TEST_F(DocPassword, PacketsKeepNoPasswordAndReadBackAsZeros)
{
    // A file with a type-18 packet, its record holding a password.
    const BYTES settings{1, 2, 3, 4, 5};
    DWORD dwSource = 0;
    WFILE* pFile = FileWithPacket(settings, &dwSource);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(EngSetFilePassword(pFile, reinterpret_cast<const BYTE*>("Secret"), 6, 0, 42, 0, 0, 768), 0);

    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    DWORD dwCopy = 0, dwPacket = 0;
    EXPECT_EQ(EngWritePasswordPacket(pFile, pArea, &dwCopy, &dwPacket), 0);
    ASSERT_NE(dwCopy, 0u);
    // The source packet is type 18 with flags 0x09. Its copy gets type 44 and flags 0x01, while
    // the data stays the same.
    EXPECT_EQ(getPrefixType(pArea, dwCopy), 44);
    EXPECT_EQ(getPrefixFlags(pArea, dwCopy), 0x01) << "flag 0x08 cleared";
    EXPECT_EQ(getPrefixCount(pArea, dwCopy), 1);
    BYTES copied(settings.size());
    EXPECT_EQ(readPrefixData(pArea, dwCopy, 0, copied.data(), LONG(copied.size())), LONG(copied.size()));
    EXPECT_EQ(copied, settings);

    ASSERT_NE(dwPacket, 0u);
    BYTES packet(kEngPasswordPacketBytes);
    ASSERT_EQ(readPrefixData(pArea, dwPacket, 0, packet.data(), kEngPasswordPacketBytes), kEngPasswordPacketBytes);
    // The word at 68, low byte first, is the one part of the packet that isn't zero. It is checked
    // and then cleared so that the rest can be compared with zeros in one step.
    EXPECT_EQ(packet[68] | (packet[69] << 8), 512);
    packet[68] = packet[69] = 0;
    EXPECT_EQ(packet, BYTES(kEngPasswordPacketBytes, 0)) << "nothing of the password is stored";

    // The outputs start with values other than 0, so the zeros expected below prove that the call
    // wrote them.
    BYTE cb = 9;
    WORD wWord = 9, wStatus = 9;
    BYTE block[64];
    std::memset(block, 0x77, sizeof block);
    EngReadPasswordPacket(pArea, dwPacket, &cb, &wWord, &wStatus, block);
    EXPECT_EQ(wStatus, 2);
    EXPECT_EQ(cb, 0);
    EXPECT_EQ(wWord, 0);
    EXPECT_EQ(BYTES(block, block + 64), BYTES(64, 0));
    // A short packet leaves everything 0.
    ASSERT_EQ(setPrefixSize(pArea, dwPacket, 100), 0);
    EngReadPasswordPacket(pArea, dwPacket, &cb, &wWord, &wStatus, block);
    // wStatus still held 2 from the full packet, so a 0 here was written by this call.
    EXPECT_EQ(wStatus, 0);
    freePrefixArea(pArea);

    // A record without a password and a file without type 18: nothing to write.
    WFILE* pPlain = Open(BYTES(28, 0));
    PFXAREA* pEmpty = newPrefixArea();
    // Having nothing to write counts as success. Both ids were nonzero from the earlier call, so
    // the zeros below show that they are reset.
    EXPECT_EQ(EngWritePasswordPacket(pPlain, pEmpty, &dwCopy, &dwPacket), 0);
    EXPECT_EQ(dwCopy, 0u);
    EXPECT_EQ(dwPacket, 0u);
    freePrefixArea(pEmpty);
}

}  // namespace

TEST_F(DocPassword, APacketOfAProtectedFileOpensAsAFileOfItsPlainBytes)
{
    // A packet long enough to reach past the protected-area start, then the file protected.
    BYTES data(3000);
    // The i / 251 term breaks the 256-byte period of i * 7: byte 0 is 0 but byte 256 is 1. A read
    // that is off by 256 bytes would therefore be noticed.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = BYTE(i * 7 + i / 251);
    DWORD dwId = 0;
    WFILE* pFile = FileWithPacket(data, &dwId);
    ASSERT_NE(pFile, nullptr);
    const LONG lAt = getFilePrefixOffset(pFile, dwId);
    ASSERT_GT(lAt, 0);
    ASSERT_EQ(EngSetFilePassword(pFile, reinterpret_cast<const BYTE*>("Secret"), 6, 0, 0, 0, 0, 768), 0);

    // The descriptor holds the tail enciphered; the packet opened as a file reads it plain. The
    // cipher is seeded from the time of protection, so one byte may come out as it was: the
    // tail's last 256 bytes are compared together.
    constexpr size_t kTail = 256;
    BYTES raw(kTail);
    const int fd = pFile->fd;
    ASSERT_GE(fd, 0);
    // pread on the descriptor goes around the record's deciphering and does not move the file
    // position. The tail begins at byte 2744 of the packet.
    ASSERT_EQ(pread(fd, raw.data(), kTail, lAt + LONG(data.size() - kTail)), ssize_t(kTail));
    size_t cSame = 0;
    for (size_t i = 0; i < kTail; ++i)
        cSame += raw[i] == data[data.size() - kTail + i] ? 1 : 0;
    // Unrelated bytes agree about once in 256, so roughly one match is expected here. The limit of
    // 32 leaves ample room for chance.
    EXPECT_LT(cSame, kTail / 8) << "the file holds the packet's tail enciphered";
    // The second pass starts in the middle of the packet. With -1 as the length the subfile runs
    // to the packet's end, so offset 1500 leaves 1500 bytes, starting with data[1500].
    for (const LONG lOffset : {LONG(0), LONG(1500)}) {
        SCOPED_TRACE(lOffset);
        WFILE* pSub = openFilePrefixAsSubfile(pFile, dwId, lOffset, -1);
        ASSERT_NE(pSub, nullptr);
        EXPECT_EQ(wfsize(pSub), LONG(data.size()) - lOffset);
        BYTES read(data.size() - size_t(lOffset));
        EXPECT_EQ(wread(pSub, read.data(), DWORD(read.size())), LONG(read.size()));
        EXPECT_TRUE(std::equal(read.begin(), read.end(), data.begin() + lOffset));
        // The subfile is not in m_files, so it is closed here, while the file it was opened from
        // is still open.
        EXPECT_EQ(wclose(pSub), 0);
    }
}
