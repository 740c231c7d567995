// cipher_test.cpp: the document password cipher: DES against the standard's known answers,
// the arguments every entry refuses, password records of both modes (two stamps, wrong and
// damaged records, expiry) and the data encipherment with its check value.
#include "files/cipher.h"

#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

using CBYTES = std::vector<BYTE>;

// Tests that loop over this table make new contexts and records for each mode, since a context of
// one mode is refused in the other with kFilCipherOtherMode.
const DWORD kCipherModes[] = {kFilCipherModeCase, kFilCipherModeExact};

// 10:00:00 local time on 10 March 2026.
std::time_t CipherMorning()
{
    std::tm tm {};
    tm.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 2 is March, while tm_mday counts from 1.
    tm.tm_mon = 2;
    tm.tm_mday = 10;
    tm.tm_hour = 10;
    // A negative value lets mktime work out whether daylight saving applies, so the hour stays 10
    // in whatever local zone the test runs.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Fixture that pins the wall clock, because a record depends on the moment it is made, and that
// owns each context handed out by Context(). Tests may move the clock freely; SetUp puts it back
// to the same morning before the next one.
class Cipher : public ::testing::Test {
protected:
    void SetUp() override { PlatWallClockSet(CipherMorning()); }
    void TearDown() override
    {
        for (auto& [dwMode, p] : m_contexts)
            FilCipherFreeContext(dwMode, p);
        PlatWallClockSet(0);
    }
    // The caller must not free the result, as TearDown does. Each call makes a separate context,
    // which lets a test give writer and reader states of their own.
    void* Context(DWORD dwMode)
    {
        void* p = FilCipherNewContext(dwMode);
        EXPECT_NE(p, nullptr);
        m_contexts.emplace_back(dwMode, p);
        return p;
    }
    // A record for the password in the mode; flags 0x08 with the block size 512.
    CBYTES Record(DWORD dwMode, const std::string& password, void* pContext, WORD wFlags = kFilCipherFlagBlockSize,
                  DWORD dwOptions = 0)
    {
        // Creating the record also readies pContext for FilCipherCrypt, so a writer needs no open
        // of its own. The size 512 is passed whatever the flags are, but counts only when wFlags
        // holds kFilCipherFlagBlockSize.
        CBYTES record(kFilCipherCheckBytes);
        EXPECT_EQ(FilCipherCreateRecord(dwMode, UINT(password.size()), 512, wFlags, dwOptions,
                                        reinterpret_cast<const BYTE*>(password.data()), record.data(), pContext),
                  0u);
        return record;
    }
    // Returns the status without checking it, so refusals can be tested too. An empty password
    // goes in as a non-null pointer with length 0, unlike the null pointer rows in
    // ModesAndArguments.
    static DWORD Open(DWORD dwMode, const std::string& password, const CBYTES& record, void* pContext,
                      WORD* pwValid = nullptr, WORD* pwFlags = nullptr)
    {
        // The outputs start at 0 and are copied to the caller even after a refusal, so a caller
        // never reads an unset value.
        DWORD cbBlock = 0;
        WORD wFlags = 0, wValid = 0;
        const DWORD dw = FilCipherOpenRecord(dwMode, UINT(password.size()), &cbBlock, &wFlags,
                                             reinterpret_cast<const BYTE*>(password.data()), record.data(), pContext,
                                             &wValid);
        if (pwValid != nullptr)
            *pwValid = wValid;
        if (pwFlags != nullptr)
            *pwFlags = wFlags;
        return dw;
    }
    // Repeatable test data that does not simply recur every 256 bytes: i * 7 alone would, but i >>
    // 5 adds 8 more by then. With seed 3, byte 0 is 3, byte 1 is 10 and byte 256 is 11.
    static CBYTES Pattern(size_t cb, BYTE bSeed)
    {
        CBYTES v(cb);
        for (size_t i = 0; i < cb; ++i)
            v[i] = BYTE(bSeed + i * 7 + (i >> 5));
        return v;
    }
    // The mode is kept beside each context because FilCipherFreeContext has to be given it again.
    std::vector<std::pair<DWORD, void*>> m_contexts;
};

CBYTES CipherHex(const char* psz)
{
    CBYTES v;
    // Two digits make one byte, so "85E8" gives 0x85, 0xE8. Testing psz[i] first keeps the loop
    // from reading past the terminator, and an odd last digit is dropped.
    for (size_t i = 0; psz[i] != 0 && psz[i + 1] != 0; i += 2)
        v.push_back(BYTE(std::stoul(std::string(psz + i, 2), nullptr, 16)));
    return v;
}

// The standard's bit k (1 the most significant bit of the first byte) is bit k - 1 of w1 for
// k up to 32 and bit k - 33 of w0 from 33 on.
void CipherToWords(const CBYTES& bytes, DWORD* pdw)
{
    // The bits are put in with OR, so both words must start at zero. The input must hold at least
    // 8 bytes.
    pdw[0] = pdw[1] = 0;
    for (UINT k = 1; k <= 64; ++k) {
        // Bytes are read from their top bit down while the words fill from bit 0 up, which mirrors
        // the bits. The block 8000000000000000 has only k = 1 set and becomes pdw[1] = 1, pdw[0] =
        // 0; a first byte of 01 is k = 8 and sets 0x80 in pdw[1].
        const DWORD bit = (bytes[(k - 1) / 8] >> (7 - (k - 1) % 8)) & 1u;
        if (k <= 32)
            pdw[1] |= bit << (k - 1);
        else
            pdw[0] |= bit << (k - 33);
    }
}

TEST(CipherDes, KnownAnswersInBothDirections)
{
    struct ROW {
        const char* pszKey;
        const char* pszPlain;
        const char* pszCipher;
    } rows[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
        {"0000000000000000", "0000000000000000", "8CA64DE9C1B123A7"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "7359B2163E4EDC58"},
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszKey);
        DWORD key[2], plain[2], want[2];
        CipherToWords(CipherHex(r.pszKey), key);
        CipherToWords(CipherHex(r.pszPlain), plain);
        CipherToWords(CipherHex(r.pszCipher), want);
        FILDESKEYS schedule;
        // The cipher works in place, so it gets a copy and plain stays intact for the comparison
        // after deciphering.
        DWORD block[2] = {plain[0], plain[1]};
        // This call must come first: it fills the schedule that the second call uses with a null
        // key.
        FilCipherDesBlock(block, key, kFilDesEncipher | kFilDesMakeSchedule, &schedule);
        EXPECT_EQ(block[0], want[0]);
        EXPECT_EQ(block[1], want[1]);
        // Without kFilDesEncipher the call deciphers. The block still holds the ciphertext of the
        // first call, so it must return to the plain words.
        FilCipherDesBlock(block, nullptr, 0, &schedule);   // the schedule already made
        EXPECT_EQ(block[0], plain[0]);
        EXPECT_EQ(block[1], plain[1]);
    }
}

TEST_F(Cipher, ModesAndArguments)
{
    EXPECT_EQ(FilDefaultCipherMode(), kFilCipherModeExact);
    EXPECT_EQ(FilCipherModeCheck(512), 0u);
    EXPECT_EQ(FilCipherModeCheck(768), 0u);
    EXPECT_EQ(FilCipherModeCheck(300), kFilCipherBadMode);
    // An unknown mode yields no context, which is why the table below pairs mode 300 with a
    // context made for 768.
    EXPECT_EQ(FilCipherNewContext(300), nullptr);

    // These strings must outlive the table, whose rows hold pointers into them.
    const std::string pw64(64, 'p');
    const std::string pw65(65, 'p');
    struct ROW {
        const char* pszName;
        DWORD dwMode;
        DWORD dwContextMode;
        const char* pszPassword;   // null: no password
        // Kept apart from the pointer so that a row can claim a length of 3 with no password,
        // which is refused, while null with length 0 is accepted.
        UINT cbPassword;
        // Looked at only when wFlags has 0x08, so a size of 3 passes without it. With the flag,
        // the rows have mode 768 take 64 but refuse 32, 63 and 96, and mode 512 take 16 and 20 but
        // refuse 12 and 18.
        DWORD cbBlock;
        WORD wFlags;
        // The validity period. The largest parts accepted here are 366 days, 23 hours and 59
        // minutes; 367 days or 24 hours is refused as a bad length.
        DWORD dwOptions;
        DWORD dwWant;
    } rows[] = {
        {"64 bytes", 768, 768, pw64.c_str(), 64, 0, 0, 0, 0},
        {"65 bytes", 768, 768, pw65.c_str(), 65, 0, 0, 0, kFilCipherTooLong},
        {"65 bytes, mode 512", 512, 512, pw65.c_str(), 65, 0, 0, 0, kFilCipherTooLong},
        {"another mode", 300, 768, "pw", 2, 0, 0, 0, kFilCipherBadMode},
        {"a 512 context in mode 768", 768, 512, "pw", 2, 0, 0, 0, kFilCipherOtherMode},
        {"a 768 context in mode 512", 512, 768, "pw", 2, 0, 0, 0, kFilCipherOtherMode},
        {"no password, length 0", 768, 768, nullptr, 0, 0, 0, 0, 0},
        {"no password, length 3", 768, 768, nullptr, 3, 0, 0, 0, kFilCipherNoArgument},
        {"768: block 64", 768, 768, "pw", 2, 64, 0x08, 0, 0},
        {"768: block 63", 768, 768, "pw", 2, 63, 0x08, 0, kFilCipherBadLength},
        {"768: block 96", 768, 768, "pw", 2, 96, 0x08, 0, kFilCipherBadLength},
        {"768: block 32", 768, 768, "pw", 2, 32, 0x08, 0, kFilCipherBadLength},
        {"768: block ignored without 0x08", 768, 768, "pw", 2, 3, 0, 0, 0},
        {"512: block 16", 512, 512, "pw", 2, 16, 0x08, 0, 0},
        {"512: block 20", 512, 512, "pw", 2, 20, 0x08, 0, 0},
        {"512: block 12", 512, 512, "pw", 2, 12, 0x08, 0, kFilCipherBadLength},
        {"512: block 18", 512, 512, "pw", 2, 18, 0x08, 0, kFilCipherBadLength},
        {"367 days", 768, 768, "pw", 2, 0, 0, FilCipherOptions(367, 0, 0), kFilCipherBadLength},
        {"24 hours", 512, 512, "pw", 2, 0, 0, FilCipherOptions(0, 24, 0), kFilCipherBadLength},
        {"366 days, 23 hours, 59 minutes", 512, 512, "pw", 2, 0, 0, FilCipherOptions(366, 23, 59), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        void* pContext = Context(r.dwContextMode);
        CBYTES record(kFilCipherCheckBytes);
        EXPECT_EQ(FilCipherCreateRecord(r.dwMode, r.cbPassword, r.cbBlock, r.wFlags, r.dwOptions,
                                        reinterpret_cast<const BYTE*>(r.pszPassword), record.data(), pContext),
                  r.dwWant);
        if (r.dwWant != 0)
            continue;
        // What was made opens with the same password and gives the flags and block size back.
        DWORD cbBlock = 0;
        WORD wFlags = 0, wValid = 0;
        // The record is opened in a second context, so the flags and block size must come from the
        // record itself and not from state left in the one that made it.
        EXPECT_EQ(FilCipherOpenRecord(r.dwMode, r.cbPassword, &cbBlock, &wFlags,
                                      reinterpret_cast<const BYTE*>(r.pszPassword), record.data(),
                                      Context(r.dwMode), &wValid),
                  0u);
        // The record reports kFilCipherFlagRecord on top of the flags the caller gave.
        EXPECT_EQ(wFlags, r.wFlags | kFilCipherFlagRecord);
        // A size passed without its flag is not kept: the row that gives 3 reads back 0.
        EXPECT_EQ(cbBlock, (r.wFlags & kFilCipherFlagBlockSize) != 0 ? r.cbBlock : 0u);
        EXPECT_EQ(wValid, 1);
    }
    CBYTES record(kFilCipherCheckBytes);
    EXPECT_EQ(FilCipherCreateRecord(768, 2, 0, 0, 0, reinterpret_cast<const BYTE*>("pw"), record.data(), nullptr),
              kFilCipherNoArgument);
    BYTE data[64] = {};
    // The length 64 is one that mode 768 takes, and this context was never readied either, yet the
    // answer names the mode, so that mismatch takes precedence.
    EXPECT_EQ(FilCipherCrypt(768, 1, 64, data, Context(512)), kFilCipherOtherMode);
}

TEST_F(Cipher, RecordsOfTwoMomentsDifferAndBothOpen)
{
    for (DWORD dwMode : kCipherModes) {
        SCOPED_TRACE(dwMode);
        const CBYTES first = Record(dwMode, "Tulip", Context(dwMode));
        // Password, flags and mode stay the same, so the seven seconds are what should make the
        // second record differ.
        PlatWallClockSet(CipherMorning() + 7);
        const CBYTES second = Record(dwMode, "Tulip", Context(dwMode));
        // With the clock back, the second record is opened seven seconds before its own creation
        // time and must still open.
        PlatWallClockSet(CipherMorning());
        EXPECT_NE(first, second);
        EXPECT_EQ(Open(dwMode, "Tulip", first, Context(dwMode)), 0u);
        EXPECT_EQ(Open(dwMode, "Tulip", second, Context(dwMode)), 0u);
        // Nothing of the password stands in the record.
        const std::string record(first.begin(), first.end());
        EXPECT_EQ(record.find("Tulip"), std::string::npos);
    }
}

TEST_F(Cipher, AWrongPasswordLeavesTheContextUnreadyAndADamagedRecordSaysSo)
{
    struct ROW {
        const char* pszName;
        const char* pszGiven;
        // Counts 4-byte words, so word 13 starts at byte 52 of the record.
        int iWord;          // the record word changed, -1 none
        // Damage outranks a wrong password: the last row has both and expects kFilCipherDamaged.
        // Letter case counts in both modes, so "tulip" does not open a record made for "Tulip".
        DWORD dwWant;
    } rows[] = {
        {"the password", "Tulip", -1, 0},
        {"another password", "Tulips", -1, kFilCipherMismatch},
        {"another letter case", "tulip", -1, kFilCipherMismatch},
        {"no password", "", -1, kFilCipherMismatch},
        {"word 0 changed", "Tulip", 0, kFilCipherDamaged},
        {"word 13 changed", "Tulip", 13, kFilCipherDamaged},
        {"word 27 changed", "Tulip", 27, kFilCipherDamaged},
        {"word 28 changed", "Tulip", 28, kFilCipherDamaged},
        {"word 30 changed", "Tulip", 30, kFilCipherDamaged},
        {"the check word changed", "Tulip", 31, kFilCipherDamaged},
        {"a damaged record and another password", "Rose", 5, kFilCipherDamaged},
    };
    for (DWORD dwMode : kCipherModes) {
        const CBYTES record = Record(dwMode, "Tulip", Context(dwMode));
        for (const ROW& r : rows) {
            SCOPED_TRACE(std::string(r.pszName) + (dwMode == 512 ? ", mode 512" : ", mode 768"));
            CBYTES given = record;
            // Flips one bit in the second byte of the word; for word 31 that is byte 125. The
            // change is made to a copy, so the next row starts from the whole record.
            if (r.iWord >= 0)
                given[4 * r.iWord + 1] ^= 0x10;
            void* pContext = Context(dwMode);
            EXPECT_EQ(Open(dwMode, r.pszGiven, given, pContext), r.dwWant);
            BYTE data[64] = {};
            // Both modes take 64 bytes, as the row with the right password shows, so a refusal
            // here comes from the context being unready.
            EXPECT_EQ(FilCipherCrypt(dwMode, 1, sizeof data, data, pContext), r.dwWant == 0 ? 0u : kFilCipherNoArgument)
                << "only a fitting password readies the context";
        }
    }
}

TEST_F(Cipher, ExpiryCountsInItsOwnUnit)
{
    // Some rows catch a comparison of one clock field alone. "Two hours, the next day" lands on
    // 10:00 again, and "ten minutes, the next hour" lands on 11:01, where the minute is just 1;
    // both must count as expired.
    struct ROW {
        const char* pszName;
        DWORD dwOptions;
        long long llLater;   // seconds after the record was made
        WORD wValid;
    } rows[] = {
        {"one day, the same day", FilCipherOptions(1, 0, 0), 3 * 3600, 1},
        {"one day, the next day", FilCipherOptions(1, 0, 0), 24 * 3600, 1},
        {"one day, two days later", FilCipherOptions(1, 0, 0), 48 * 3600, 0},
        {"two hours, one hour later", FilCipherOptions(0, 2, 0), 3600, 1},
        {"two hours, three hours later", FilCipherOptions(0, 2, 0), 3 * 3600, 0},
        {"two hours, the next day", FilCipherOptions(0, 2, 0), 24 * 3600, 0},
        {"ten minutes, five later", FilCipherOptions(0, 0, 10), 300, 1},
        {"ten minutes, eleven later", FilCipherOptions(0, 0, 10), 660, 0},
        {"ten minutes, the next hour", FilCipherOptions(0, 0, 10), 3600 + 60, 0},
        {"no period, a year later", 0, 400LL * 24 * 3600, 1},
    };
    for (DWORD dwMode : kCipherModes) {
        for (const ROW& r : rows) {
            SCOPED_TRACE(std::string(r.pszName) + (dwMode == 512 ? ", mode 512" : ", mode 768"));
            // The previous row left the clock at its later moment, so it must go back before the
            // new record is stamped.
            PlatWallClockSet(CipherMorning());
            const CBYTES record = Record(dwMode, "pw", Context(dwMode), 0, r.dwOptions);
            PlatWallClockSet(CipherMorning() + std::time_t(r.llLater));
            WORD wValid = 9;
            // An expired record still opens with status 0. Expiry is told through wValid alone, so
            // a caller that checks just the status would miss it.
            EXPECT_EQ(Open(dwMode, "pw", record, Context(dwMode), &wValid), 0u);
            EXPECT_EQ(wValid, r.wValid);
        }
    }
}

TEST_F(Cipher, DataEnciphersAndDeciphersBackInPlace)
{
    // The mode 768 rows accept multiples of 64 and refuse 0, 32, 65 and 100. The mode 512 rows
    // accept multiples of 4 from 12 up and refuse 8, 13 and 514.
    struct ROW {
        DWORD dwMode;
        DWORD cb;
        DWORD dwWant;
    } rows[] = {
        {768, 64, 0}, {768, 512, 0}, {768, 1024, 0}, {768, 192, 0},
        {768, 0, kFilCipherBadLength}, {768, 32, kFilCipherBadLength}, {768, 100, kFilCipherBadLength},
        {768, 65, kFilCipherBadLength},
        {512, 12, 0}, {512, 16, 0}, {512, 100, 0}, {512, 512, 0},
        {512, 8, kFilCipherBadLength}, {512, 13, kFilCipherBadLength}, {512, 514, kFilCipherBadLength},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.dwMode) + ", " + std::to_string(r.cb) + " bytes");
        void* pWriter = Context(r.dwMode);
        const CBYTES record = Record(r.dwMode, "Sesame", pWriter);
        const CBYTES plain = Pattern(r.cb, 3);
        CBYTES data = plain;
        EXPECT_EQ(FilCipherCrypt(r.dwMode, 1, r.cb, data.data(), pWriter), r.dwWant);
        if (r.dwWant != 0) {
            EXPECT_EQ(data, plain) << "a refused length is left alone";
            continue;
        }
        EXPECT_NE(data, plain);
        // Every word changes place or value, so no plain word shows through.
        size_t nSame = 0;
        // Compares word by word at the same offset; the accepted lengths are all multiples of 4,
        // so no tail is left out.
        for (size_t i = 0; i + 4 <= data.size(); i += 4)
            nSame += std::memcmp(&data[i], &plain[i], 4) == 0;
        EXPECT_EQ(nSame, 0u);
        // A reader with the password deciphers what the writer enciphered.
        void* pReader = Context(r.dwMode);
        // Stops the test on failure, since a context that has not opened the record could not
        // decipher. The second argument of FilCipherCrypt is 1 to encipher and 0 to decipher.
        ASSERT_EQ(Open(r.dwMode, "Sesame", record, pReader), 0u);
        EXPECT_EQ(FilCipherCrypt(r.dwMode, 0, r.cb, data.data(), pReader), 0u);
        EXPECT_EQ(data, plain);
    }
}

TEST_F(Cipher, TheStoredCheckValueFitsTheSameDataOnly)
{
    for (DWORD dwMode : kCipherModes) {
        SCOPED_TRACE(dwMode);
        const CBYTES data = Pattern(1024, 11);
        void* pWriter = Context(dwMode);
        // kFilCipherFlagCheck has to be set when the record is made; without it a mode 768 record
        // refuses both the store and the verify, as the end of this test shows.
        CBYTES record = Record(dwMode, "Sesame", pWriter, kFilCipherFlagBlockSize | kFilCipherFlagCheck);
        // The data goes into the context's running check first, and FilCipherStoreCheck then
        // writes the result into the record. The copy in between proves that storing changes the
        // record.
        EXPECT_EQ(FilCipherAddToCheck(dwMode, DWORD(data.size()), data.data(), nullptr, pWriter), 0u);
        const CBYTES before = record;
        ASSERT_EQ(FilCipherStoreCheck(dwMode, record.data(), pWriter), 0u);
        EXPECT_NE(record, before);
        EXPECT_EQ(FilCipherVerifyCheck(dwMode, nullptr, record.data(), pWriter), 0u);

        struct ROW {
            const char* pszName;
            size_t iChanged;   // the data byte changed, or npos
            DWORD dwWant;
        } rows[] = {
            {"the data written", std::string::npos, 0},
            {"the first byte changed", 0, kFilCipherCheckFailed},
            {"a middle byte changed", 517, kFilCipherCheckFailed},
            {"the last byte changed", 1023, kFilCipherCheckFailed},
        };
        for (const ROW& r : rows) {
            SCOPED_TRACE(r.pszName);
            CBYTES read = data;
            if (r.iChanged != std::string::npos)
                read[r.iChanged] ^= 0x01;
            // The running check builds up inside the context, so each row needs a new reader to
            // start from nothing.
            void* pReader = Context(dwMode);
            ASSERT_EQ(Open(dwMode, "Sesame", record, pReader), 0u) << "the stored value keeps the record whole";
            BYTE running[64] = {};
            EXPECT_EQ(FilCipherAddToCheck(dwMode, DWORD(read.size()), read.data(), running, pReader), 0u);
            // The buffer began as zeros, so a nonzero start shows that the running value was
            // handed out. The other calls pass null because they do not need it.
            EXPECT_NE(CBYTES(running, running + 16), CBYTES(16, 0));
            EXPECT_EQ(FilCipherVerifyCheck(dwMode, nullptr, record.data(), pReader), r.dwWant);
        }
        // Starting the check again forgets what was added.
        void* pReader = Context(dwMode);
        ASSERT_EQ(Open(dwMode, "Sesame", record, pReader), 0u);
        CBYTES other = Pattern(64, 99);
        EXPECT_EQ(FilCipherAddToCheck(dwMode, 64, other.data(), nullptr, pReader), 0u);
        // The reset clears the running check but not the opened password: the reader goes on
        // adding and verifying without a second open.
        FilCipherResetCheck(dwMode, pReader);
        EXPECT_EQ(FilCipherAddToCheck(dwMode, DWORD(data.size()), data.data(), nullptr, pReader), 0u);
        EXPECT_EQ(FilCipherVerifyCheck(dwMode, nullptr, record.data(), pReader), 0u);
    }
    // A mode-768 record without the check flag carries no value to compare with.
    void* pContext = Context(768);
    CBYTES record = Record(768, "Sesame", pContext);
    EXPECT_EQ(FilCipherStoreCheck(768, record.data(), pContext), kFilCipherNoArgument);
    EXPECT_EQ(FilCipherVerifyCheck(768, nullptr, record.data(), pContext), kFilCipherNoArgument);
    CBYTES odd(100);
    // The check takes the same kind of length as the encipherment in this mode, where 100 is
    // refused too.
    EXPECT_EQ(FilCipherAddToCheck(768, 100, odd.data(), nullptr, pContext), kFilCipherBadLength);
}

}  // namespace
