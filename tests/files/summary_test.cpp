// summary_test.cpp: the document summary's packet: records written and read back byte for byte,
// replacements, field 17's fixed room, user fields with descriptions, dates, the file's own
// revision date, damaged packets and the deletion command.
#include "files/docnamefixture.h"

#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "files/summary.h"
#include "engine/notices.h"
#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wfs/wfs.h"
#include "support/filetime.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// One record as the format lays it out, built independently of the code under test.
BYTES Rec(WORD wField, WORD wType, const std::u16string* pDesc, const BYTES& value)
{
    // The record is put together body first, because its leading length counts the whole record. A
    // description, when given, stands before the value with its own 16-bit terminator, so a reader
    // can tell where the value starts.
    BYTES body;
    if (pDesc != nullptr) {
        for (char16_t ch : *pDesc) {
            body.push_back(BYTE(ch));
            body.push_back(BYTE(ch >> 8));
        }
        body.push_back(0);
        body.push_back(0);
    }
    body.insert(body.end(), value.begin(), value.end());
    // The length takes in its own two bytes and the four of field and type. Text(u"Al") is 6
    // bytes, so field 5 gives 12 and the record opens 0C 00 05 00 00 00. The numbers are written
    // low byte first by hand, whatever the host's byte order.
    const size_t cb = 6 + body.size();
    BYTES r = {BYTE(cb), BYTE(cb >> 8), BYTE(wField), BYTE(wField >> 8), BYTE(wType), BYTE(wType >> 8)};
    r.insert(r.end(), body.begin(), body.end());
    return r;
}
BYTES Text(const std::u16string& s, size_t cbRoom = 0)
{
    BYTES b;
    for (char16_t ch : s) {
        b.push_back(BYTE(ch));
        b.push_back(BYTE(ch >> 8));
    }
    b.push_back(0);
    b.push_back(0);
    // The room only ever widens the value with zero bytes; a text longer than it is not cut.
    // "Memo" is 10 bytes with its terminator and grows to 512 for field 17.
    if (cbRoom > b.size())
        b.resize(cbRoom, 0);
    return b;
}
// The left side is taken by value, so a chain such as author + made + own grows a copy and leaves
// the shared expected records as they were.
BYTES operator+(BYTES a, const BYTES& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What Get reads back: value, type and description. The defaulted comparison covers all three, so
// one EXPECT_EQ checks a whole field.
struct FIELD {
    std::u16string strValue;
    LONG lType;
    std::u16string strDesc;
    bool operator==(const FIELD&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails. The characters are
// narrowed to bytes, which affects the message but not the comparison.
void PrintTo(const FIELD& f, std::ostream* pos)
{
    *pos << "{" << std::string(f.strValue.begin(), f.strValue.end()) << ", " << f.lType << ", "
         << std::string(f.strDesc.begin(), f.strDesc.end()) << "}";
}

// Gives every test an empty prefix area of its own, so the packet under test is the one the test
// made. The area, the changed bit and the notice queue are global engine state, so both SetUp and
// TearDown put them in order.
class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedArea = g_eng.pfx.pArea;
        g_eng.pfx.pArea = newPrefixArea();
        ASSERT_NE(g_eng.pfx.pArea, nullptr);
        g_eng.fSummaryChanged = 0;
        DropNotices();
    }
    void TearDown() override
    {
        DropNotices();
        // The test's own area is freed while the global still points to it; the saved pointer goes
        // back only afterwards. Swapped round, the engine's earlier area would be freed instead.
        freePrefixArea(g_eng.pfx.pArea);
        g_eng.pfx.pArea = m_pSavedArea;
        g_eng.fSummaryChanged = 0;
    }
    static void DropNotices()
    {
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
    }
    static std::vector<WORD> Notices()
    {
        // Reading empties the queue, so a second call sees only what was queued in between. Each
        // popped notice goes in at the front, which gives the reverse of the order of popping.
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }

    // Sets a field: value, then the type and the description when given.
    static int Set(WORD wField, const std::u16string& strValue, LONG lType = -1, const std::u16string* pDesc = nullptr)
    {
        CQMToken tok(wField);
        // The parameter count tells the setter what was given. Set(5, u"Al") sends one parameter
        // and leaves the type to the field's standard one; a description forces three, so the type
        // beside it is sent even when it is -1.
        const UINT c = pDesc != nullptr ? 3 : lType >= 0 ? 2 : 1;
        EXPECT_NE(tok.SetParamCount(c), 0);
        EXPECT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(strValue.c_str())), 0);
        if (c >= 2) {
            EXPECT_NE(tok.SetParamInteger(1, lType), 0);
        }
        if (c >= 3) {
            EXPECT_NE(tok.SetParamString(2, reinterpret_cast<LPCWSTR16>(pDesc->c_str())), 0);
        }
        return FilSumSetField(&tok);
    }
    static std::u16string CellText(const TOKENPARAM& cell)
    {
        const auto* pwz = static_cast<const char16_t*>(cell.GetPointer());
        return pwz != nullptr ? pwz : u"";
    }
    static FIELD Get(WORD wField)
    {
        TOKENPARAM* p = FilSumGetField(wField);
        EXPECT_NE(p, nullptr);
        if (p == nullptr)
            return {};
        // The cells are value, type and description. Their texts are copied into the FIELD before
        // the array is freed, since the cells hold pointers.
        FIELD f{CellText(p[0]), p[1].GetValue(), CellText(p[2])};
        EngParamArrayFree(p);
        return f;
    }
    static BYTES Packet()
    {
        // An identifier of 0 means there is no packet, and the result is then empty. Tests use
        // that emptiness as the sign that nothing was stored.
        const DWORD dw = getPrefix(g_eng.pfx.pArea, kFilSumPacketType, 0);
        const LONG cb = dw != 0 ? getPrefixSize(g_eng.pfx.pArea, dw) : -1;
        BYTES b(size_t(cb > 0 ? cb : 0));
        if (cb > 0) {
            EXPECT_EQ(readPrefixData(g_eng.pfx.pArea, dw, 0, b.data(), cb), cb);
        }
        return b;
    }
    static void PutPacket(const BYTES& b)
    {
        // Writes raw bytes past the setter, which is how the tests get records that FilSumSetField
        // would not build. It adds a packet and replaces none, so an earlier one has to be deleted
        // first.
        const DWORD dw = newPrefix(g_eng.pfx.pArea, kFilSumPacketType, kFilSumPacketFlags, LONG(b.size()));
        ASSERT_NE(dw, 0u);
        ASSERT_EQ(writePrefixData(g_eng.pfx.pArea, dw, 0, b.data(), LONG(b.size())), LONG(b.size()));
    }
    static LONG Count()
    {
        TOKENPARAM* p = FilSumFieldCount();
        const LONG l = p != nullptr ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }

    PFXAREA* m_pSavedArea = nullptr;
};

const std::u16string kColour = u"Colour";
// The year is 16 bits, low byte first: 0x07D1 is 2001. Month, day, hour, minute and second take a
// byte each, and three zero bytes fill the record's ten.
const BYTES kMay17 = {0xD1, 0x07, 5, 17, 14, 30, 0, 0, 0, 0};   // 2001,5,17,14,30,0

// A table of writes, each followed by the whole packet it must leave.
TEST_F(SummaryTest, WritesLeaveThePacketByteForByte)
{
    struct STEP {
        const char* pszName;
        WORD wField;
        std::u16string strValue;
        LONG lType;                   // -1: the field's standard type
        const std::u16string* pDesc;
        BYTES packet;
        bool fChanged;                // the summary-changed bit after the step
    };
    const BYTES author = Rec(5, 0, nullptr, Text(u"Al"));
    const BYTES made = Rec(14, 4, nullptr, kMay17);
    const BYTES own = Rec(60, 0, &kColour, Text(u"blue"));
    const BYTES name1 = Rec(17, 0, nullptr, Text(u"Memo", 512));
    const BYTES name2 = Rec(17, 0, nullptr, Text(u"Annual report", 512));
    // With no value the record is its six header bytes alone, although the step that writes it
    // passes the text "ignored".
    const BYTES revised = Rec(39, 12, nullptr, {});
    const BYTES author2 = Rec(5, 0, nullptr, Text(u"Bea Longer"));
    const STEP steps[] = {
        {"a text field of standard type 0", 5, u"Al", -1, nullptr, author, false},
        {"a date field of standard type 4", 14, u"2001,5,17,14,30,0", -1, nullptr, author + made, false},
        {"a user field: description before the value", 60, u"blue", 0, &kColour, author + made + own, false},
        {"field 17 takes 512 bytes of value", 17, u"Memo", -1, nullptr, author + made + own + name1, false},
        {"field 39 stores no value", 39, u"ignored", 12, nullptr, author + made + own + name1 + revised, false},
        {"field 17 again: one record, 512 bytes", 17, u"Annual report", -1, nullptr,
         author + made + own + name2 + revised, true},
        {"a longer first record: before, new, after", 5, u"Bea Longer", -1, nullptr,
         author2 + made + own + name2 + revised, true},
    };
    // The steps build on one another in a single packet, so their order matters: each expected
    // packet contains what the steps before it left.
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.pszName);
        // Cleared before each step so that the bit shows this step alone. In the table the five
        // new records leave it clear and the two replacements set it.
        g_eng.fSummaryChanged = 0;
        ASSERT_EQ(Set(s.wField, s.strValue, s.lType, s.pDesc), 0);
        EXPECT_EQ(Packet(), s.packet);
        EXPECT_EQ(g_eng.fSummaryChanged != 0, s.fChanged);
    }
    const DWORD dw = getPrefix(g_eng.pfx.pArea, kFilSumPacketType, 0);
    EXPECT_EQ(getPrefixFlags(g_eng.pfx.pArea, dw), kFilSumPacketFlags);
    // The search starts just past the packet found, so 0 shows that the replacements left no
    // second packet behind.
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kFilSumPacketType, dw + 1), 0u) << "one summary packet";
    // Seven writes leave five records, as fields 17 and 5 were each written twice.
    EXPECT_EQ(Count(), 5);
}

TEST_F(SummaryTest, FieldsReadBackAsWritten)
{
    // Only the first 20 characters come back: 20 times 2 bytes and a 2-byte terminator make the 42
    // bytes named below. The value must still be found after the full description.
    const std::u16string kLongDesc = u"A description of thirty chars";   // 29 characters
    ASSERT_EQ(Set(5, u"Al"), 0);
    ASSERT_EQ(Set(14, u"2001,5,17,14,30,0"), 0);
    ASSERT_EQ(Set(60, u"blue", 0, &kColour), 0);
    ASSERT_EQ(Set(61, u"value after", 0, &kLongDesc), 0);
    ASSERT_EQ(Set(17, u"Memo"), 0);
    ASSERT_EQ(Set(2, u"x"), 0);
    ASSERT_EQ(Set(15, u"no comma"), 0);
    struct ROW {
        WORD wField;
        FIELD expected;
    };
    const ROW rows[] = {
        {5, {u"Al", 0, u""}},
        {14, {u"2001,5,17,14,30,0", 4, u""}},
        {60, {u"blue", 0, u"Colour"}},
        {61, {u"value after", 0, kLongDesc.substr(0, 20)}},   // described from 42 bytes at most
        {17, {u"Memo", 0, u""}},
        {2, {u"x", 0, u""}},                                  // a 10-byte record is read too
        {15, {u"0,0,0,0,0,0", 4, u""}},                       // a date without a comma is zero
        {26, {u"", kFilSumTypeAbsent, u""}},                  // absent
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wField);
        EXPECT_EQ(Get(r.wField), r.expected);
    }
    // Field 26 was absent but a packet was there, so no notice is queued; that is kept for a
    // document without a summary.
    EXPECT_TRUE(Notices().empty());
    // By position: identifier first, in packet order.
    TOKENPARAM* p = FilSumGetFieldAt(3);
    // Positions count from 1, so the third record is field 60, after 5 and 14. The identifier
    // takes the first cell and moves value and description to cells 1 and 3.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].GetValue(), 60);
    EXPECT_EQ(CellText(p[1]), u"blue");
    EXPECT_EQ(CellText(p[3]), u"Colour");
    EngParamArrayFree(p);
    // Seven fields were set, so 8 is one past the last and 0 lies before the first; both give
    // null.
    EXPECT_EQ(FilSumGetFieldAt(8), nullptr);
    EXPECT_EQ(FilSumGetFieldAt(0), nullptr);
    int cCells = 0;
    p = FilSumGetAll(&cCells);
    ASSERT_NE(p, nullptr);
    // Seven fields of four cells each. The loop below steps by four to pick out the identifiers,
    // which come in the order the fields were first written.
    ASSERT_EQ(cCells, 28);
    std::vector<LONG> ids;
    for (int i = 0; i < cCells; i += 4)
        ids.push_back(p[i].GetValue());
    EXPECT_EQ(ids, (std::vector<LONG>{5, 14, 60, 61, 17, 2, 15}));
    EngParamArrayFree(p);
}

TEST_F(SummaryTest, WithoutAPacketReadsQueueNotice20)
{
    // Even without a packet the caller gets an array to free, with the absent type in it, and not
    // null.
    EXPECT_EQ(Get(17), (FIELD{u"", kFilSumTypeAbsent, u""}));
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSumNoticeNoSummary});
    EXPECT_EQ(Count(), 0);
    // Starts at -1 so that the 0 checked below must have been written by the call, which returns
    // null at the same time.
    int cCells = -1;
    EXPECT_EQ(FilSumGetAll(&cCells), nullptr);
    EXPECT_EQ(cCells, 0);
    EXPECT_EQ(FilSumFieldText(17), u"");
}

// Lengths come from the document: one below the header or past the end ends the walk.
TEST_F(SummaryTest, ADamagedRecordEndsTheWalk)
{
    const BYTES good = Rec(5, 0, nullptr, Text(u"Al"));
    struct ROW {
        const char* pszName;
        BYTES tail;
    };
    // Each tail begins where the second record would, with its length in the first two bytes. The
    // third row claims 40 bytes where 8 are left; the last ends inside the six-byte header.
    const ROW rows[] = {
        {"length 0", {0, 0, 17, 0, 0, 0, 'x', 0}},
        {"length 5", {5, 0, 17, 0, 0, 0, 'x', 0}},
        {"past the end", {40, 0, 17, 0, 0, 0, 'x', 0}},
        {"a header cut short", {8, 0, 17}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The first row starts with no packet to delete, so a failed deletion is accepted as long
        // as the area holds none.
        ASSERT_TRUE(FilSumDeletePacket() || Packet().empty());
        PutPacket(good + r.tail);
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(Get(17).lType, kFilSumTypeAbsent);
        EXPECT_EQ(Get(5).strValue, u"Al");
        // A new field goes before the damaged tail, which stays as it was.
        ASSERT_EQ(Set(26, u"k"), 0);
        EXPECT_EQ(Packet(), good + Rec(26, 0, nullptr, Text(u"k")) + r.tail);
        EXPECT_EQ(Get(26).strValue, u"k");
    }
}

// A value is read within its record even when its terminator is missing.
TEST_F(SummaryTest, ReadsStayInsideTheRecord)
{
    // The length of 10 ends the record right after 'B'. A read that looked for a terminator would
    // run on into the next record, whose first bytes 0A 00 1A 00 would pass for two more
    // characters.
    const BYTES noEnd = {10, 0, 5, 0, 0, 0, 'A', 0, 'B', 0};
    const BYTES next = Rec(26, 0, nullptr, Text(u"k"));
    PutPacket(noEnd + next);
    EXPECT_EQ(Get(5).strValue, u"AB");
    EXPECT_EQ(Get(26).strValue, u"k");
    // A user field whose description runs to the record's end has an empty value.
    ASSERT_TRUE(FilSumDeletePacket());
    // The length of 12 is the header and the three characters of "des", so neither a terminator
    // nor a value fits in.
    PutPacket(BYTES{12, 0, 70, 0, 0, 0, 'd', 0, 'e', 0, 's', 0} + next);
    EXPECT_EQ(Get(70), (FIELD{u"", 0, u"des"}));
}

TEST_F(SummaryTest, DeletionNeedsASummaryAndMarksTheChange)
{
    CQMToken tok(0x814C);
    EXPECT_EQ(DocSummaryDelete(&tok), kTokFailed);
    EXPECT_EQ(g_eng.fSummaryChanged, 0);
    // Adding a new field leaves the changed bit clear, so the 1 checked after the second deletion
    // comes from the deletion itself.
    ASSERT_EQ(Set(5, u"Al"), 0);
    EXPECT_EQ(DocSummaryDelete(&tok), 0);
    EXPECT_EQ(g_eng.fSummaryChanged, 1);
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kFilSumPacketType, 0), 0u);
}

TEST_F(SummaryTest, ARecordPastSixteenBitsIsRefused)
{
    // 40000 characters make 80000 bytes, and with terminator and header 80008. Cut to the 16-bit
    // length that would read 14472, so the write has to be refused before any packet is made.
    const std::u16string strHuge(40000, u'x');
    EXPECT_EQ(Set(5, strHuge), kTokFailed);
    EXPECT_TRUE(Packet().empty());
    // A value that is no text is a parameter error.
    CQMToken tok(5);
    ASSERT_NE(tok.SetParamCount(1), 0);
    ASSERT_NE(tok.SetParamInteger(0, 7), 0);
    EXPECT_EQ(FilSumSetField(&tok), kTokBadParam);
}

TEST_F(SummaryTest, DatesTurnBetweenRecordAndText)
{
    struct ROW {
        const char16_t* pwz;
        int nResult;
        BYTES record;
    };
    const ROW rows[] = {
        {u"2001,5,17,14,30,0", 0, kMay17},
        {u"1999,12,31", 0, {0xCF, 0x07, 12, 31, 0, 0, 0, 0, 0, 0}},
        {u"2026", 1, BYTES(10, 0)},
        {u"", 1, BYTES(10, 0)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.pwz, r.pwz + std::char_traits<char16_t>::length(r.pwz)));
        // The 0xEE filling shows that all ten bytes are written, also on failure, where they must
        // come out zero. A date without a time is accepted and its time parts are zero.
        BYTES b(10, 0xEE);
        EXPECT_EQ(FilSumTextToDate(r.pwz, b.data()), r.nResult);
        EXPECT_EQ(b, r.record);
    }
    EXPECT_EQ(FilSumDateToText(kMay17.data()), u"2001,5,17,14,30,0");
}

// Field 39 with the file-date bit reads the document file's last write, local time.
TEST_F(SummaryTest, TheRevisionDateIsTheFilesOwn)
{
    CTestDocName name;
    const std::string strPath = TestHome() + "/revised.qmd";
    // The temporary stream is closed at the end of this statement, so no later write can move the
    // file time set on the next line.
    std::ofstream(strPath) << "x";
    ASSERT_TRUE(TestSetFileLocalTime(strPath, 2003, 4, 9, 16, 5, 7));
    name.Set(std::u16string(strPath.begin(), strPath.end()));

    // The 1990 date must not come back: type 12 carries the file-date bit, and the value is then
    // read from the file. Type 4, set further down, is the same type without that bit.
    ASSERT_EQ(Set(39, u"1990,1,1,0,0,0", 12), 0);
    const QMDATE expect{2003, 4, 9, 16, 5, 7, {}};
    // The expected text is made with the date and time functions themselves, so the test does not
    // depend on how they format a date.
    char szDate[64] = {};
    char szTime[64] = {};
    (void)WfsDateToText(&expect, szDate, sizeof szDate);
    (void)WfsTimeToText(&expect, szTime, sizeof szTime);
    const std::string str = std::string(szDate) + " " + szTime;
    EXPECT_EQ(Get(39), (FIELD{std::u16string(str.begin(), str.end()), kFilSumTypeFileDate, u""}));
    // Without the bit the field has no value at all.
    ASSERT_EQ(Set(39, u"", 4), 0);
    EXPECT_EQ(Get(39), (FIELD{u"", 4, u""}));
    std::remove(strPath.c_str());
}

} // namespace
