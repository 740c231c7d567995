// strpool_test.cpp: the engine's string pool: interning without regard to case, where new
// entries go, the size limits, and refused memory.
#include "engine/strpool.h"
#include "platform/maker/dam/dam.h"

#include "enginetest.h"

#include <string>

namespace {

// Pool data: each text as 16-bit characters, low byte first, with its terminator.
std::vector<BYTE> PoolData(std::initializer_list<std::u16string> texts)
{
    std::vector<BYTE> v;
    for (const std::u16string& s : texts) {
        for (char16_t ch : s) {
            v.push_back(BYTE(ch));
            v.push_back(BYTE(ch >> 8));
        }
        v.push_back(0);
        v.push_back(0);
    }
    return v;
}

// An entry of exactly n bytes (n even, at least 4) whose text is made from seed.
std::vector<BYTE> EntryOfSize(UINT n, int seed)
{
    std::u16string s(n / 2 - 1, u'a');
    s[0] = char16_t(0x100 + seed);   // a first character of its own per seed
    return PoolData({s});
}

POOLREF Intern(const std::vector<BYTE>& data, BOOL fAdd = TRUE, int* pResult = nullptr)
{
    POOLREF ref{0xEEEE, 0xEEEE};
    const int n = EngStringPoolIntern(nullptr, data.data(), UINT(data.size()), &ref, fAdd);
    if (pResult != nullptr)
        *pResult = n;
    return ref;
}

using StrPool = EngineTest;

TEST_F(StrPool, CompareMatchesTextByTextWithoutRegardToCase)
{
    struct ROW { const char* name; std::vector<BYTE> entry; std::vector<BYTE> key; int want; };
    const ROW rows[] = {
        {"same texts", PoolData({u"Arial", u"Bold"}), PoolData({u"Arial", u"Bold"}), 0},
        {"case differs", PoolData({u"Arial", u"Bold"}), PoolData({u"ARIAL", u"bold"}), 0},
        {"a letter differs", PoolData({u"Arial"}), PoolData({u"Ariel"}), 1},
        {"same bytes, texts split elsewhere", PoolData({u"Ab", u"c"}), PoolData({u"A", u"bc"}), 1},
        {"second text differs", PoolData({u"Times", u"Roman"}), PoolData({u"Times", u"Romen"}), 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(r.entry.size(), r.key.size());
        EXPECT_EQ(EngStringPoolCompare(r.entry.data(), r.key.data(), UINT(r.key.size())), r.want);
    }
}

TEST_F(StrPool, CompareReadsNoFurtherThanTheLength)
{
    // Neither side has a terminator within n bytes; what follows them differs and is not read.
    const BYTE entry[] = {'a', 0, 'b', 0, 'x', 0x11};
    const BYTE key[] = {'A', 0, 'B', 0, 'y', 0x22};
    EXPECT_EQ(EngStringPoolCompare(entry, key, 4), 0);
    EXPECT_EQ(EngStringPoolCompare(entry, key, 5), 1);   // an odd last byte is compared as it is
}

TEST_F(StrPool, TheSameNameInAnotherCaseGetsTheSameHandle)
{
    int nFirst = 0;
    int nSecond = 0;
    const POOLREF a = Intern(PoolData({u"Liberation Serif", u"Regular"}), TRUE, &nFirst);
    const POOLREF other = Intern(PoolData({u"DejaVu Sans"}));
    const POOLREF b = Intern(PoolData({u"LIBERATION SERIF", u"regular"}), TRUE, &nSecond);
    EXPECT_EQ(nFirst, 1);
    EXPECT_EQ(nSecond, 1);
    EXPECT_EQ(a.wPage, b.wPage);
    EXPECT_EQ(a.wOffset, b.wOffset);
    EXPECT_NE(a.wOffset, other.wOffset);

    UINT n = 0;
    const BYTE* p = EngStringPoolData(a, &n);
    const std::vector<BYTE> want = PoolData({u"Liberation Serif", u"Regular"});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::vector<BYTE>(p, p + n), want);   // the first spelling is kept
    EXPECT_EQ(b.wOffset, 0);                       // the first entry of the first page
    EXPECT_EQ(other.wOffset, want.size() + 2);      // entries follow without gaps
}

TEST_F(StrPool, ALookupWithoutAddingChangesNothing)
{
    const POOLREF a = Intern(PoolData({u"Courier"}));
    int n = -1;
    const POOLREF missing = Intern(PoolData({u"Helvetica"}), FALSE, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(missing.wPage, 0);
    EXPECT_EQ(missing.wOffset, 0);
    const POOLREF found = Intern(PoolData({u"courier"}), FALSE, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(found.wOffset, a.wOffset);
    // Nothing was added by the failed lookup: the next entry follows the first directly.
    const POOLREF next = Intern(PoolData({u"Helvetica"}));
    EXPECT_EQ(next.wOffset, PoolData({u"Courier"}).size() + 2);
}

TEST_F(StrPool, DataOf253BytesIsRefusedAnd252FitsInExactlyTheRoomLeft)
{
    int n = -1;
    const POOLREF tooLong = Intern(std::vector<BYTE>(253, 'a'), TRUE, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(tooLong.wPage, 0);
    EXPECT_EQ(tooLong.wOffset, 0);

    // Three entries of 252 bytes and one of 4 leave 1022 - 3 x 254 - 6 = 254 bytes free.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Intern(EntryOfSize(252, i)).wPage, 0);
    EXPECT_EQ(Intern(EntryOfSize(4, 3)).wOffset, 762);
    const POOLREF last = Intern(EntryOfSize(252, 4), TRUE, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(last.wPage, 0);
    EXPECT_EQ(last.wOffset, 768);
    // The page is full now: the next entry opens page 1.
    const POOLREF more = Intern(EntryOfSize(4, 5));
    EXPECT_EQ(more.wPage, 1);
    EXPECT_EQ(more.wOffset, 0);
}

TEST_F(StrPool, NewEntriesGoToTheLastPageWithRoomBeforeANewPage)
{
    // Pages 0 and 1 each hold four 252-byte entries: 1016 bytes used, 6 free.
    for (int i = 0; i < 8; ++i) {
        const POOLREF r = Intern(EntryOfSize(252, i));
        EXPECT_EQ(r.wPage, i / 4) << "entry " << i;
    }
    struct ROW { const char* name; int seed; POOLREF want; };
    const ROW rows[] = {
        {"both pages have room: the last one visited", 20, {1, 1016}},
        {"the last page is full: the earlier one", 21, {0, 1016}},
        {"no page has room: a new page", 22, {2, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const POOLREF got = Intern(EntryOfSize(4, r.seed));
        EXPECT_EQ(got.wPage, r.want.wPage);
        EXPECT_EQ(got.wOffset, r.want.wOffset);
    }
}

TEST_F(StrPool, APageThatCannotBeAddedAnswersZeroAndTheNameCanBeAddedLater)
{
    const std::vector<BYTE> data = PoolData({u"Symbol"});
    PlatHeapFailAt(DamHeap(), 1);
    int n = -1;
    const POOLREF ref = Intern(data, TRUE, &n);
    PlatHeapFailReset();
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ref.wPage, 0);
    EXPECT_EQ(ref.wOffset, 0);
    EXPECT_EQ(EngStringPoolData(POOLREF{0, 0}, nullptr), nullptr);   // no page was left behind

    const POOLREF again = Intern(data, TRUE, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(again.wPage, 0);
    EXPECT_EQ(again.wOffset, 0);
}

TEST_F(StrPool, HandlesThatNameNoEntryGiveNoData)
{
    Intern(PoolData({u"Wingdings"}));
    struct ROW { const char* name; POOLREF ref; };
    const ROW rows[] = {{"page past the last", {1, 0}}, {"offset past the used bytes", {0, 40}},
                       {"offset inside an entry", {0, 2}}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        UINT n = 99;
        EXPECT_EQ(EngStringPoolData(r.ref, &n), nullptr);
        EXPECT_EQ(n, 0u);
    }
}

}  // namespace
