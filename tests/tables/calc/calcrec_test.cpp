// calcrec_test.cpp: calculation records, their sorted sub-entries, the long-text store and the
// character stream.
#include "tables/calc/calcrec.h"

#include "engine/enghooks.h"
#include "engine/enginetest.h"
#include "engine/engstate.h"
#include "engine/keylevels.h"
#include "tables/calc/cellstream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// Tests a cell's calculation record, the store for texts too long to stay in it, and the character
// stream that feeds both. The fixture owns one record buffer: Put wraps bytes in a memory stream
// for CalcPutSubEntry, and Types walks the result by its length fields, so a check of the order
// also checks the record's length. Long texts live outside the record in a store per document, and
// a record reaches the key index only when a test writes it. SetUp and TearDown therefore clean up
// both places. The stream tests at the end need no fixture.
constexpr WORD kRecDoc = 3;
const WORD kRecKey[kKeyWords] = {kRecDoc, 40, 2, 1};

class CalcRecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_eng.keyIndex = ENGKEYINDEX{};
        CalcFreeTextList(kRecDoc);
        CalcInitRecord(m_rec.data(), kRecKey);
    }
    void TearDown() override
    {
        EngKeyIndexFreeLevels();
        CalcFreeTextList(kRecDoc);
    }
    // Puts bytes (a text as 16-bit characters) as a sub-entry through a memory stream.
    int Put(BYTE bType, std::vector<BYTE> data)
    {
        CELLSTREAM s{};
        const bool fText = bType == kCalcSubText;
        CalcStreamInit(&s, fText ? kCsMemoryWide : kCsMemoryBytes, data.data(), DWORD(data.size()));
        // The stream is sized in bytes, but a text's length is passed in characters: Text(6) makes
        // a stream of 6 bytes and a length of 3.
        return CalcPutSubEntry(m_rec.data(), bType, fText ? DWORD(data.size() / 2) : DWORD(data.size()), &s);
    }
    // The types of the sub-entries in record order, and the record's length checked against them.
    std::vector<BYTE> Types() const
    {
        std::vector<BYTE> v;
        UINT off = kCalcRecHead;
        while (off < CalcRecLength(m_rec.data())) {
            v.push_back(m_rec[off]);
            // A sub-entry is a type byte, a 16-bit length and the data. With the head of 3 bytes,
            // a text of 6 bytes moves the offset on by 9.
            off += kCalcSubHead + KeyGetWord(m_rec.data() + off + 1);
        }
        // A wrong length in one entry makes the walk overshoot the record's end, and the two
        // numbers differ.
        EXPECT_EQ(off, CalcRecLength(m_rec.data())) << "the sub-entries fill the record exactly";
        return v;
    }
    // Fills the low byte of each 16-bit character and leaves the high byte zero, so cb has to be
    // even; Text(128) is 64 characters.
    static std::vector<BYTE> Text(size_t cb, BYTE b = 'a')
    {
        std::vector<BYTE> v(cb);
        for (size_t i = 0; i < cb; i += 2)
            v[i] = b;
        return v;
    }
    static bool HasLongText()
    {
        DWORD dw = 0;
        WORD cb = 0;
        return CalcLongTextFind(kRecKey, &dw, &cb) != 0;
    }
    std::array<BYTE, kCalcWorkSize> m_rec{};
};

TEST_F(CalcRecTest, SubEntriesStaySortedAndReplacingResizesTheGap)
{
    // Put in the order 4, 1, 3, so that sorting has work to do at the front and in the middle.
    ASSERT_EQ(Put(kCalcSubFormula, {1, 2, 3, 4}), 0);
    ASSERT_EQ(Put(kCalcSubText, Text(6)), 0);
    ASSERT_EQ(Put(kCalcSubValue, std::vector<BYTE>(8, 0x11)), 0);
    EXPECT_EQ(Types(), (std::vector<BYTE>{1, 3, 4})) << "type 3 goes between 1 and 4";
    EXPECT_EQ(CalcRecFlags(m_rec.data()) & 0x1F, kCalcHasText | kCalcHasValue | kCalcHasFormula);
    EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcResultChanged, 0) << "a value written changes the result";

    // Replacing the text with a longer and then a shorter one moves the entries behind it.
    ASSERT_EQ(Put(kCalcSubText, Text(20)), 0);
    EXPECT_EQ(Types(), (std::vector<BYTE>{1, 3, 4}));
    ASSERT_EQ(Put(kCalcSubText, Text(2)), 0);
    EXPECT_EQ(Types(), (std::vector<BYTE>{1, 3, 4}));
    const BYTE* pFormula = CalcFindSubEntry(m_rec.data(), kCalcSubFormula);
    ASSERT_NE(pFormula, nullptr);
    EXPECT_EQ(std::vector<BYTE>(pFormula + 3, pFormula + 7), (std::vector<BYTE>{1, 2, 3, 4})) << "moved whole";
    EXPECT_EQ(CalcFindSubEntry(m_rec.data(), kCalcSubError), nullptr);

    CalcDeleteSubEntry(m_rec.data(), kCalcSubValue);
    EXPECT_EQ(Types(), (std::vector<BYTE>{1, 4}));
    EXPECT_EQ(CalcRecFlags(m_rec.data()) & kCalcHasValue, 0);
    EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcTextChanged, 0) << "the text was written into a formula cell";
    // Both change flags are cleared so that what the next deletion sets can be told apart from
    // what the earlier writes left.
    CalcRecSetFlags(m_rec.data(), WORD(CalcRecFlags(m_rec.data()) & ~(kCalcFormulaChanged | kCalcTextChanged)));
    CalcDeleteSubEntries(m_rec.data(), kCalcHasText | kCalcHasFormula);
    EXPECT_EQ(CalcRecLength(m_rec.data()), kCalcRecHead);
    EXPECT_EQ(CalcRecFlags(m_rec.data()) & (kCalcFormulaChanged | kCalcTextChanged), kCalcFormulaChanged)
        << "the formula went first, so the text was no longer a formula cell's";
}

TEST_F(CalcRecTest, TextsPast127BytesGoToTheLongTextStore)
{
    // Texts are made of 16-bit characters, so 126 and 128 bytes are the nearest sizes on either
    // side of the limit.
    ASSERT_EQ(Put(kCalcSubText, Text(126)), 0);
    EXPECT_EQ(Types(), std::vector<BYTE>{1}) << "126 bytes stay inline";
    EXPECT_FALSE(HasLongText());

    ASSERT_EQ(Put(kCalcSubText, Text(128, 'q')), 0);
    EXPECT_TRUE(Types().empty()) << "the inline text is gone";
    // 0x01 is set wherever the text lives; 0x80 is set only while it is in the store, as the check
    // after the short text shows.
    EXPECT_EQ(CalcRecFlags(m_rec.data()) & 0x81, 0x81);
    ASSERT_TRUE(HasLongText());

    // Read back through a stream over the store.
    CELLSTREAM s{};
    ASSERT_EQ(CalcOpenSubEntry(m_rec.data(), kCalcSubText, &s), 1);
    EXPECT_EQ(CalcStreamLength(&s), 64);
    EXPECT_EQ(CalcStreamTake(&s), 'q');
    (void)CalcStreamRelease(&s);

    // The stream is released before this write, because the write removes the stored text that the
    // stream was reading.
    ASSERT_EQ(Put(kCalcSubText, Text(4)), 0);
    EXPECT_FALSE(HasLongText()) << "a short text removes the long one";
    EXPECT_EQ(CalcRecFlags(m_rec.data()) & 0x81, 0x01);
    EXPECT_EQ(Types(), std::vector<BYTE>{1});
}

TEST_F(CalcRecTest, TheLongTextStoreKeepsKeyOrderAndFindsFromEitherSide)
{
    // Written out of order on purpose. Sorted by their words they run keys[3], keys[1], keys[2],
    // keys[0].
    const std::array<std::array<WORD, 4>, 4> keys = {{{kRecDoc, 9, 0, 5}, {kRecDoc, 1, 7, 0}, {kRecDoc, 9, 0, 1}, {kRecDoc, 1, 0, 0}}};
    for (size_t i = 0; i < keys.size(); ++i) {
        // The texts are 2, 4, 6 and 8 bytes long, so a walk through the store has to use each
        // entry's own length.
        const std::vector<BYTE> t(2 + 2 * i, BYTE('A' + i));
        ASSERT_EQ(CalcLongTextWrite(keys[i].data(), t.data(), WORD(t.size())), 0);
    }
    LONGTEXTSTORE* pStore = CalcLongTextStore(kRecDoc, FALSE);
    ASSERT_NE(pStore, nullptr);
    KEYRANGE all{0, {kRecDoc, 0, 0, 0}, {kRecDoc, 0, 0, 0}, {kRecDoc, 0xFFFF, 0xFFFF, 0xFFFF}, 0};
    const auto found = CalcLongTextKeys(all);
    EXPECT_EQ(found, (std::vector<std::array<WORD, 4>>{keys[3], keys[1], keys[2], keys[0]}));
    // The cursor stands past the end; a seek walks back, then forward again.
    pStore->dwCursor = DWORD(pStore->bytes.size());
    EXPECT_EQ(CalcLongTextSeek(pStore, keys[3].data()), 1);
    // keys[3] is the smallest key, so its entry begins the store at offset 0.
    EXPECT_EQ(pStore->dwCursor, 0u);
    EXPECT_EQ(CalcLongTextSeek(pStore, keys[0].data()), 1);
    const WORD awMissing[4] = {kRecDoc, 9, 0, 3};
    EXPECT_EQ(CalcLongTextSeek(pStore, awMissing), 0) << "a miss stands where the key belongs";
    // A range whose first and last key are the same finds just that one entry.
    const auto at = CalcLongTextKeys(KEYRANGE{0, {kRecDoc, 9, 0, 5}, {kRecDoc, 9, 0, 5}, {kRecDoc, 9, 0, 5}, 0});
    ASSERT_EQ(at.size(), 1u);
    // Each entry is framed by 61 and its length at both ends.
    const DWORD T = KeyGetWord(pStore->bytes.data() + 2);
    EXPECT_EQ(pStore->bytes[0], 61);
    EXPECT_EQ(pStore->bytes[T - 1], 61);
    EXPECT_EQ(KeyGetWord(pStore->bytes.data() + T - 3), T);

    // The range covers both keys whose second word is 9 and leaves the two with 1.
    CalcDeleteLongTexts(KEYRANGE{0, {kRecDoc, 9, 0, 0}, {kRecDoc, 9, 0, 0}, {kRecDoc, 9, 0xFFF0, 0xFFF0}, 0});
    EXPECT_EQ(CalcLongTextKeys(all), (std::vector<std::array<WORD, 4>>{keys[3], keys[1]}));
}

TEST_F(CalcRecTest, TheEngineReleaseSequenceFreesTheLongTextsOfEveryDocument)
{
    // Start-up gives the engine's release sequence the tables' release of the long texts.
    EXPECT_EQ(g_engHooks.pfnReleaseCalcTexts, &CalcFreeAllTextLists);
    const std::vector<BYTE> t(8, BYTE('T'));
    const std::array<WORD, 4> key{kRecDoc, 2, 0, 1};
    ASSERT_EQ(CalcLongTextWrite(key.data(), t.data(), WORD(t.size())), 0);
    ASSERT_NE(CalcLongTextStore(kRecDoc, FALSE), nullptr);
    // TRUE makes a store where there is none, here an empty one for a second document. FALSE only
    // looks, so the checks after the release cannot create what they test for.
    ASSERT_NE(CalcLongTextStore(200, TRUE), nullptr);
    EngReleaseGlobals();
    EXPECT_EQ(CalcLongTextStore(kRecDoc, FALSE), nullptr);
    EXPECT_EQ(CalcLongTextStore(200, FALSE), nullptr);
}

TEST_F(CalcRecTest, ARecordThatWouldNotFitABlockIsRefusedUnchanged)
{
    ASSERT_EQ(Put(kCalcSubFormula, std::vector<BYTE>(1500, 7)), 0);
    const std::array<BYTE, kCalcWorkSize> before = m_rec;
    // The data of the two entries alone adds up to kCalcRecMax, so the heads push the record over
    // the limit. The put returns 1 and must leave the whole buffer as it was.
    EXPECT_EQ(Put(kCalcSubFormat, std::vector<BYTE>(kCalcRecMax - 1500, 1)), 1);
    EXPECT_EQ(m_rec, before);
    // Written and read back through the index, the record is whole.
    ASSERT_EQ(CalcWriteRecord(m_rec.data()), 0);
    std::array<BYTE, kCalcWorkSize> back{};
    ASSERT_EQ(CalcReadRecord(kRecKey, back.data()), 1);
    // Only the record's own length is compared; the rest of the work buffer is not part of the
    // record.
    EXPECT_EQ(0, std::memcmp(back.data(), m_rec.data(), CalcRecLength(m_rec.data())));
}

TEST_F(CalcRecTest, DroppingACellTakesItsLongTextAndItsRecord)
{
    // At 200 bytes the text goes to the store, so the cell has data in two places and the drop
    // must clear both.
    ASSERT_EQ(Put(kCalcSubText, Text(200)), 0);
    ASSERT_EQ(CalcWriteRecord(m_rec.data()), 0);
    TblDropCellReference(kRecKey[0], kRecKey[1], kRecKey[2], kRecKey[3]);
    EXPECT_FALSE(HasLongText());
    std::array<BYTE, kCalcWorkSize> back{};
    EXPECT_EQ(CalcReadRecord(kRecKey, back.data()), 0);
}

TEST(CellStream, SpacesReadAsOneCharacterAndDeadStreamsDeliverNothing)
{
    // Spaces, non-breaking spaces and the 16-bit space all read as 128.
    std::vector<WORD> text = {32, 160, 3232, 'x'};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    EXPECT_EQ(CalcStreamTake(&s), 128);
    // The peek looks at the 160 without taking it, so the four characters still need four takes; a
    // fifth gives 0 and sets the end flag.
    EXPECT_EQ(CalcStreamPeek(&s), 128);
    EXPECT_EQ(CalcStreamTake(&s), 128);
    EXPECT_EQ(CalcStreamTake(&s), 128);
    EXPECT_EQ(CalcStreamTake(&s), 'x');
    EXPECT_EQ(CalcStreamTake(&s), 0);
    EXPECT_NE(s.wFlags & kCsAtEnd, 0);

    // A put in 16-bit mode writes 128 back as 32.
    std::vector<WORD> out(2, 0xFFFF);
    CELLSTREAM w{};
    CalcStreamInit(&w, kCsMemoryWide, reinterpret_cast<BYTE*>(out.data()), 4);
    // The takes above left the stream at its end, so it goes back to the start for the copy.
    CalcStreamSeek(&s, 0);
    EXPECT_EQ(CalcStreamCopy(&w, &s, 2), 2u);
    EXPECT_EQ(out, (std::vector<WORD>{32, 160}) ) << "same-width memory copies as one block move";

    CELLSTREAM none{};
    CalcStreamInitNone(&none);
    EXPECT_EQ(CalcStreamOpen(&none), 0);
    EXPECT_EQ(CalcStreamTake(&none), 0);
    EXPECT_EQ(CalcStreamLength(&none), 0);
    (void)CalcStreamRelease(&s);
    // The whole flag word is compared: the end flag from before must be gone too.
    EXPECT_EQ(s.wFlags, kCsClosed);
    EXPECT_EQ(CalcStreamTake(&s), 0) << "a released stream delivers nothing";
    EXPECT_EQ(CalcStreamCopy(&w, &s, 1), 0u);
}

TEST(CellStream, ACharacterCopyNormalisesAndAnUnknownLengthIsCounted)
{
    std::vector<BYTE> bytes = {'a', 32, 160, 'b'};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryBytes, bytes.data(), 4);
    // Forces the length to be counted by reading to the end; the position has to be put back
    // afterwards, or the next take would give 0 and not 'a'.
    s.lLength = kCsLengthUnknown;
    EXPECT_EQ(CalcStreamLength(&s), 4);
    EXPECT_EQ(CalcStreamTake(&s), 'a') << "counting leaves the position";
    std::vector<WORD> out(3, 0);
    CELLSTREAM w{};
    CalcStreamInit(&w, kCsMemoryWide, reinterpret_cast<BYTE*>(out.data()), 6);
    // Five are asked for, but 'a' is already taken and only three are left. The count returned is
    // what was copied.
    EXPECT_EQ(CalcStreamCopy(&w, &s, 5), 3u) << "the source ends first";
    // Bytes into 16-bit characters cannot be moved as a block, so each space is read as 128 and
    // written as 32.
    EXPECT_EQ(out, (std::vector<WORD>{32, 32, 'b'})) << "character by character: both spaces become 32";
}

}  // namespace
