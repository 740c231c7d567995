// wioprotect_test.cpp: the protected side of the file layer with a stand-in cipher: reads and
// writes anywhere in a protected file give back what was written, the file holds the data
// enciphered behind the check block in whole units, and finishing writes the check and the
// header's protection fields.
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using PBYTES = std::vector<BYTE>;

constexpr DWORD kProtStart = 512;
constexpr DWORD kProtUnit = 64;

// A cipher that makes every byte depend on its place in the unit, and a check that sums the
// units it is given into the first four bytes of the check block.
struct PROTLOG {
    int nCrypts = 0;
    int nUnitsChecked = 0;
    DWORD dwSum = 0;
    bool bRefuse = false;
};
PROTLOG g_protLog;

DWORD ProtCrypt(WFILE*, bool bEncipher, BYTE* p, DWORD cb)
{
    ++g_protLog.nCrypts;
    if (g_protLog.bRefuse)
        return 0x2090005;
    for (DWORD i = 0; i < cb; ++i)
        p[i] = bEncipher ? BYTE((p[i] ^ 0x5A) + i) : BYTE((p[i] - i) ^ 0x5A);
    return 0;
}
void ProtReset(WFILE*) { g_protLog.dwSum = 0; }
DWORD ProtAdd(WFILE*, const BYTE* p, DWORD cb)
{
    ++g_protLog.nUnitsChecked;
    for (DWORD i = 0; i < cb; ++i)
        g_protLog.dwSum = g_protLog.dwSum * 31 + p[i];
    return 0;
}
DWORD ProtStore(WFILE* pFile)
{
    for (int i = 0; i < 4; ++i)
        pFile->pCheckBlock[i] = BYTE(g_protLog.dwSum >> (8 * i));
    return 0;
}
constexpr WIOCIPHEROPS kProtOps = {ProtCrypt, ProtReset, ProtAdd, ProtStore};

class WioProtect : public ::testing::Test {
protected:
    void SetUp() override { g_protLog = {}; }
    void TearDown() override
    {
        for (WFILE* p : m_files)
            wclose(p);
    }
    // The record's password fields as the password code sets them.
    static void Arm(WFILE* pFile, WORD wFlags)
    {
        pFile->dwProtectedStart = kProtStart;
        pFile->cbCipherUnit = kProtUnit;
        pFile->wCipherMode = 768;
        pFile->wProtectFlags = wFlags;
        pFile->pCheckBlock = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kWioCheckBlockBytes));
        for (DWORD i = 4; i < kWioCheckBlockBytes; ++i)
            pFile->pCheckBlock[i] = BYTE(0xC0 + i % 7);
    }
    WFILE* NewDocument()
    {
        WFILE* pFile = wtopen(kWioRead | kWioWrite);
        EXPECT_NE(pFile, nullptr);
        m_files.push_back(pFile);
        EXPECT_EQ(addQMCHeader(pFile, 1, 10, 2, 2), 0);
        return pFile;
    }
    WFILE* Reopen(WFILE* pWriter)
    {
        WFILE* pFile = wopen(wfilename(pWriter), kWioRead);
        EXPECT_NE(pFile, nullptr);
        m_files.push_back(pFile);
        return pFile;
    }
    static PBYTES Stored(WFILE* pFile)
    {
        std::ifstream in(static_cast<const char*>(wfilename(pFile)->pValue), std::ios::binary);
        return PBYTES((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static PBYTES ReadAll(WFILE* pFile)
    {
        PBYTES v(size_t(wfsize(pFile)));
        EXPECT_EQ(wseek(pFile, 0, 0), 0);
        EXPECT_EQ(wread(pFile, v.data(), DWORD(v.size())), LONG(v.size()));
        return v;
    }
    static WORD U16(const PBYTES& v, size_t at) { return WORD(v[at] | (v[at + 1] << 8)); }
    static DWORD U32(const PBYTES& v, size_t at) { return DWORD(U16(v, at)) | (DWORD(U16(v, at + 2)) << 16); }
    std::vector<WFILE*> m_files;
};

TEST_F(WioProtect, WritesAnywhereReadBackAndTheFileHoldsWholeEncipheredUnits)
{
    WFILE* pFile = NewDocument();
    Arm(pFile, 0x29);
    ASSERT_EQ(WioProtectBegin(pFile, &kProtOps), 0);
    // The same writes into a plain model: across the protected start, inside one unit, over
    // unit bounds, and past the end (a gap of whole units that must read as zeros).
    PBYTES model(kQmcHeaderSize);
    PBYTES header(kQmcHeaderSize);
    ASSERT_EQ(wseek(pFile, 0, 0), 0);
    ASSERT_EQ(wread(pFile, header.data(), kQmcHeaderSize), LONG(kQmcHeaderSize));
    model = header;
    std::mt19937 rng(7);
    struct WRITE {
        LONG lAt;
        DWORD cb;
    } writes[] = {{28, 600}, {500, 30}, {530, 5}, {575, 70}, {1100, 200}, {1000, 3}, {20, 1}};
    for (const WRITE& w : writes) {
        PBYTES piece(w.cb);
        for (BYTE& b : piece)
            b = BYTE(rng());
        ASSERT_EQ(wseek(pFile, w.lAt, 0), w.lAt);
        ASSERT_EQ(wwrite(pFile, piece.data(), w.cb), LONG(w.cb));
        EXPECT_EQ(wtell(pFile), LONG(w.lAt + w.cb));
        if (model.size() < size_t(w.lAt) + w.cb)
            model.resize(size_t(w.lAt) + w.cb, 0);
        std::copy(piece.begin(), piece.end(), model.begin() + w.lAt);
    }
    EXPECT_EQ(wfsize(pFile), LONG(model.size()));
    EXPECT_EQ(wseek(pFile, 0, 2), LONG(model.size()));
    EXPECT_EQ(ReadAll(pFile), model);
    PBYTES tail(50);
    ASSERT_EQ(wseek(pFile, LONG(model.size()) - 20, 0), LONG(model.size()) - 20);
    EXPECT_EQ(wread(pFile, tail.data(), 50), 20) << "the padding is not data";

    ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    const PBYTES stored = Stored(pFile);
    // Header, the plain bytes before the start, the check block, then whole units.
    const size_t cbData = model.size() - kProtStart;
    const size_t nUnits = (cbData + kProtUnit - 1) / kProtUnit;
    ASSERT_EQ(stored.size(), kProtStart + kWioCheckBlockBytes + nUnits * kProtUnit);
    EXPECT_TRUE(std::equal(model.begin() + kQmcHeaderSize, model.begin() + kProtStart,
                           stored.begin() + kQmcHeaderSize));
    EXPECT_FALSE(std::equal(model.begin() + kProtStart, model.begin() + kProtStart + 64,
                            stored.begin() + kProtStart + kWioCheckBlockBytes))
        << "the data is stored enciphered";
    EXPECT_EQ(U16(stored, kQmcOffProtection), 1);
    EXPECT_EQ(U16(stored, kQmcOffBlockSize), kProtStart);
    EXPECT_EQ(stored[kQmcOffRevision], kQmcHeaderRevision);
    EXPECT_EQ(U16(stored, kQmcOffCheckBlock), kProtStart);
    EXPECT_EQ(U32(stored, kQmcOffSize), model.size());
    EXPECT_EQ(U16(stored, kQmcOffCipherMode), 768);
    EXPECT_EQ(U16(stored, kQmcOffProtFlags), 0x29);
    // Flag 0x01: every unit went through the check, which the check block keeps.
    EXPECT_EQ(g_protLog.nUnitsChecked, int(nUnits));
    EXPECT_EQ(U32(stored, kProtStart), g_protLog.dwSum);
    EXPECT_EQ(PBYTES(stored.begin() + kProtStart + 4, stored.begin() + kProtStart + kWioCheckBlockBytes),
              PBYTES(pFile->pCheckBlock + 4, pFile->pCheckBlock + kWioCheckBlockBytes));

    // Another record reads it back through the cipher, with the recorded size as the end.
    WFILE* pReader = Reopen(pFile);
    Arm(pReader, 0x29);
    ASSERT_EQ(WioProtectOpen(pReader, &kProtOps), 0);
    PBYTES read = ReadAll(pReader);
    model[kQmcOffProtection] = stored[kQmcOffProtection];
    std::copy(stored.begin() + kQmcOffProtection, stored.begin() + kQmcHeaderSize, model.begin() + kQmcOffProtection);
    EXPECT_EQ(read, model);
    // Without the cipher the same record sees the file as stored.
    WioDropProtection(pReader);
    EXPECT_EQ(wfsize(pReader), LONG(stored.size()));
}

TEST_F(WioProtect, BeginEnciphersWhatTheFileHoldsAndOpenFallsBackOnTheLength)
{
    WFILE* pFile = NewDocument();
    PBYTES body(900);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = BYTE(i * 13);
    ASSERT_EQ(wwrite(pFile, body.data(), DWORD(body.size())), LONG(body.size()));
    const LONG lEnd = wtell(pFile);
    Arm(pFile, 0x28);
    ASSERT_EQ(WioProtectBegin(pFile, &kProtOps), 0);
    EXPECT_EQ(wfsize(pFile), lEnd);
    PBYTES read(body.size());
    ASSERT_EQ(wseek(pFile, kQmcHeaderSize, 0), kQmcHeaderSize);
    ASSERT_EQ(wread(pFile, read.data(), DWORD(read.size())), LONG(read.size()));
    EXPECT_EQ(read, body);
    ASSERT_EQ(updateFileHeader(pFile, lEnd), 0);
    EXPECT_EQ(g_protLog.nUnitsChecked, 0) << "no running check without flag 0x01";

    struct ROW {
        const char* pszName;
        DWORD dwRecorded;
        LONG lWantEnd;
    } rows[] = {
        {"the recorded size", DWORD(lEnd), lEnd},
        {"a recorded size the length denies", DWORD(lEnd) + 200, LONG(Stored(pFile).size() - kWioCheckBlockBytes)},
        {"a recorded size inside the last unit", DWORD(lEnd) - 3, lEnd - 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        ASSERT_EQ(updateFileHeader(pFile, LONG(r.dwRecorded)), 0);
        WFILE* pReader = Reopen(pFile);
        Arm(pReader, 0x28);
        ASSERT_EQ(WioProtectOpen(pReader, &kProtOps), 0);
        EXPECT_EQ(wfsize(pReader), r.lWantEnd);
    }
}

TEST_F(WioProtect, ABeginThatFailsLeavesTheFileAsItWas)
{
    WFILE* pFile = NewDocument();
    PBYTES body(900);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = BYTE(i * 7 + 1);
    ASSERT_EQ(wwrite(pFile, body.data(), DWORD(body.size())), LONG(body.size()));
    const PBYTES before = Stored(pFile);
    Arm(pFile, 0x28);
    g_protLog.bRefuse = true;
    EXPECT_EQ(WioProtectBegin(pFile, &kProtOps), -1);
    EXPECT_EQ(pFile->pCipherOps, nullptr);
    EXPECT_EQ(Stored(pFile), before);
    EXPECT_EQ(wfsize(pFile), LONG(before.size()));
}

TEST_F(WioProtect, ACipherThatRefusesFailsTheReadAndTheWrite)
{
    WFILE* pFile = NewDocument();
    Arm(pFile, 0x28);
    ASSERT_EQ(WioProtectBegin(pFile, &kProtOps), 0);
    PBYTES piece(100, 0x33);
    ASSERT_EQ(wseek(pFile, kProtStart, 0), LONG(kProtStart));
    ASSERT_EQ(wwrite(pFile, piece.data(), DWORD(piece.size())), LONG(piece.size()));
    g_protLog.bRefuse = true;
    ASSERT_EQ(wseek(pFile, kProtStart, 0), LONG(kProtStart));
    EXPECT_EQ(wread(pFile, piece.data(), DWORD(piece.size())), -1);
    EXPECT_EQ(commonerr, kWioErrDamaged);
    ASSERT_EQ(wseek(pFile, kProtStart + 200, 0), LONG(kProtStart + 200));
    EXPECT_EQ(wwrite(pFile, piece.data(), DWORD(piece.size())), -1);
    // Before the protected start nothing passes the cipher.
    ASSERT_EQ(wseek(pFile, 100, 0), 100);
    EXPECT_EQ(wwrite(pFile, piece.data(), 10), 10);
    EXPECT_EQ(WioProtectOpen(nullptr, &kProtOps), -1);
    EXPECT_EQ(WioProtectBegin(pFile, nullptr), -1);
}

}  // namespace
