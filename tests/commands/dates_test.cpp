// dates_test.cpp: the date code and its shared packet, the date-format code, the date typed as
// text, the date and time queries, and the date source without the date object.
#include "engine/instest.h"

#include "commands/dates.h"
#include "core/locale.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "frame/seams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/heap.h"
#include "platform/win/clock.h"
#include "reference/intlsvc.h"
#include "sgml/seams.h"
#include "support/celldate.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

// 15 July 2026, a Wednesday, 09:05:07 local time.
std::time_t FixedMoment(int nMonth0 = 6, int nDay = 15)
{
    std::tm tm{};
    // The C library counts years from 1900 and months from 0, so July 2026 is 126 and 6.
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = nMonth0;
    tm.tm_mday = nDay;
    tm.tm_hour = 9;
    tm.tm_min = 5;
    tm.tm_sec = 7;
    // A negative value lets mktime decide on daylight saving for the day, so 09:05:07 holds in
    // July and in January whatever the local zone.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Pins the clock, the language and the global document state, so that a handler's output can be
// compared byte for byte.
class Dates : public InsBytesTest {
protected:
    void SetUp() override
    {
        // The base setup comes first; the lines below then overwrite global state on top of it.
        InsBytesTest::SetUp();
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pDocCur = &g_eng.doc;
        g_fmt.lineLimit = 0xFFFF;
        g_fmt.wLimitRight = 0xFFFF;
        g_eng.wDocLanguage = WORD('U' | ('S' << 8));
        PlatWallClockSet(FixedMoment());
    }
    void TearDown() override
    {
        PlatWallClockSet(0);
        // The switches for the date object and for heap failures are process-wide, so they are
        // taken back here even if a test ends at a failed ASSERT.
        RefIntlSetCannotMake(false);
        g_eng.doc.bTableCursor = 0;
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pDocCur = nullptr;
        PlatHeapFailReset();
        InsBytesTest::TearDown();
    }
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, const char16_t* pwzText = nullptr)
    {
        CQMToken tok(wNumber);
        // A null text gives a token without a parameter, while u"" gives one empty parameter; the
        // date-format test needs both cases.
        if (pwzText != nullptr) {
            EXPECT_TRUE(tok.SetParamCount(1));
            tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwzText));
        }
        return pfn(&tok);
    }
    // The search starts at 0 and gives the first date packet, or 0 when there is none. Starting
    // behind a known id, as a test below does, shows whether there is a second.
    DWORD DatePacket() const { return getPrefix(m_pArea, kEdtDatePacketType, 0); }
    // The date code naming the packet. Its flags byte 0x83 gives it kind 3, and the code writer
    // writes the closing partner (subgroup 0x21, no data) of every code of that kind behind it.
    static BYTES DateCodeBytes(WORD wPacket) { return VI(0x20D4, {wPacket}, {}, 0x03); }
    static BYTES Partner() { return W(0x21D4, 0x03); }
    // The answer of a date query: the cell's type and value (a text converted to 8 bits).
    struct ANSWER {
        int cCells = 0;
        DWORD dwType = 0;
        LONG lValue = 0;
        std::string strText;
    };
    static ANSWER Ask(WORD wNumber)
    {
        ANSWER a;
        TOKENPARAM* p = EdtDateTimeQuery(wNumber, nullptr, 0, &a.cCells);
        // The cell is read when exactly one came back; otherwise the count alone reaches the test,
        // which is how an unknown number shows up as 0.
        if (p != nullptr && a.cCells == 1) {
            a.dwType = p[0].dwType;
            a.lValue = p[0].GetValue();
            if (p[0].IsString() && p[0].GetPointer() != nullptr) {
                // The buffer starts zeroed and the limit is one below its size, which keeps a zero
                // at the end of a long text.
                char sz[200] = {};
                (void)Q6wzToazN(sz, static_cast<LPCWSTR16>(p[0].GetPointer()), sizeof sz - 1);
                a.strText = sz;
            }
        }
        // The query's array is the caller's to free. By now the text has been copied into strText,
        // so the answer does not depend on it.
        EngParamArrayFree(p);
        return a;
    }
};

TEST_F(Dates, TwoDateCodesShareOnePacketWithTwoUses)
{
    // The cursor stands behind the a, so the codes land between the two letters.
    Make({Ch("a"), Ch("b")}, 1);
    EXPECT_EQ(Run(DateCode, 0x00C6), 0);
    const DWORD dwPacket = DatePacket();
    ASSERT_NE(dwPacket, 0u);
    EXPECT_EQ(getPrefixCount(m_pArea, dwPacket), 1) << "the code's use; the packet keeps none of its own";
    EXPECT_EQ(Run(DateCode, 0x00C6), 0);
    EXPECT_EQ(getPrefix(m_pArea, kEdtDatePacketType, dwPacket + 1), 0u) << "one date packet";
    // The preset is not 0, so the 0 found below must come from the packet's single byte.
    BYTE b = 0xEE;
    EXPECT_EQ(getPrefixSize(m_pArea, dwPacket), 1);
    EXPECT_EQ(readPrefixData(m_pArea, dwPacket, 0, &b, 1), 1);
    EXPECT_EQ(b, 0);
    const BYTES code = DateCodeBytes(WORD(dwPacket));
    ASSERT_EQ(code.size(), 13u) << "11 bytes by the layout without the data-size word";
    EXPECT_EQ(code[4], kEdtDateCodeFlags);
    // Each run writes a code and its partner, giving two pairs in a row. Both codes name the same
    // packet, hence its use count of 2.
    ExpectText({Ch("a"), code, Partner(), code, Partner(), Ch("b")}, {{dwPacket, 2}});
}

TEST_F(Dates, ARefusedDateCodeLeavesNoUseBehind)
{
    Make({Ch("a")}, 1);
    // This first refusal happens before a date packet exists, so the handler must also remove the
    // one it has just made.
    g_sgcSeams.fEditingActive = TRUE;   // SGML editing takes the code: nothing is written
    EXPECT_EQ(Run(DateCode, 0x00C6), 0);
    EXPECT_EQ(DatePacket(), 0u) << "the packet made for the code goes again";
    g_sgcSeams.fEditingActive = FALSE;
    EXPECT_EQ(Run(DateCode, 0x00C6), 0);
    const DWORD dwPacket = DatePacket();
    ASSERT_NE(dwPacket, 0u);
    // Now the packet exists with one use. The refused code may take back its own use but must
    // leave the packet and the use of the code already in the text.
    g_sgcSeams.fEditingActive = TRUE;
    EXPECT_EQ(Run(DateCode, 0x00C6), 0);
    g_sgcSeams.fEditingActive = FALSE;
    EXPECT_EQ(getPrefixCount(m_pArea, dwPacket), 1) << "an existing packet keeps the uses of its codes";
    // The first allocation from the engine heap fails. Unlike the refusal by SGML editing, which
    // returns 0, this returns 1.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Run(DateCode, 0x00C6), 1) << "no insertion record";
    PlatHeapFailReset();
    // Of the four runs one wrote its code, so one pair and one use remain.
    ExpectText({Ch("a"), DateCodeBytes(WORD(dwPacket)), Partner()}, {{dwPacket, 1}});
}

TEST_F(Dates, TheDateFormatCodeHoldsTheLanguageAndTheText)
{
    // The data is the two language letters, then the text in 16-bit units with its terminator:
    // "d.m" takes 2 + 3 * 2 + 2 = 10 bytes. A missing and an empty text give the same 4 bytes.
    struct ROW {
        const char* name;
        const char16_t* pwzFormat;
        BYTES data;
    } rows[] = {
        {"no text: the terminator alone", nullptr, {'U', 'S', 0, 0}},
        {"an empty text", u"", {'U', 'S', 0, 0}},
        {"a text", u"d.m", {'U', 'S', 'd', 0, '.', 0, 'm', 0, 0, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("x")}, 1);
        EXPECT_EQ(Run(DateFormat, 0x00C5, row.pwzFormat), 0);
        // The formatter keeps the format in force before the code in the code's own area, so
        // the code is read by its head and data.
        const BYTES text = Text();
        // The x is at index 0, so the code starts at 1 and its data at 8, after the size word at 6
        // and 7. The check is a lower bound because of the code's own area, and it guards the
        // indexing below.
        ASSERT_GE(text.size(), 1 + 10 + row.data.size());
        EXPECT_EQ(text[1], kEdtDateGroup);
        EXPECT_EQ(text[2], kEdtDateFormatSubgroup);
        EXPECT_EQ(text[5], 0) << "the flags byte";
        EXPECT_EQ(size_t(text[6] | (text[7] << 8)), row.data.size()) << "the data holds the text once, nothing after it";
        EXPECT_EQ(BYTES(text.begin() + 8, text.begin() + 8 + long(row.data.size())), row.data);
        EXPECT_EQ(text.back(), kEdtDateGroup);
    }
}

TEST_F(Dates, DateTextTypesTheTableCellsDateFormat)
{
    Make({Ch("a")}, 1);
    // The marks end in 2, 1 and 0 for day, month and year, as in the format forms of the date
    // readers. The cell lives through both runs, so bTableCursor is what differs between them.
    const TestCellDate cell(u"\xFA02.\xFA01.\xFA00", /*fInTable=*/false);
    g_eng.doc.bTableCursor = 0;
    EXPECT_EQ(Run(DateText, 0x0265), 0);
    const BYTES outside = Text();
    EXPECT_EQ(std::string(outside.begin(), outside.end()).find("15.07.2026"), std::string::npos)
        << "outside a table the cell's format is not used";
    // The document is made anew, so the whole text can be compared without what the first run
    // typed.
    Make({Ch("a")}, 1);
    g_eng.doc.bTableCursor = kEngTableIn;
    EXPECT_EQ(Run(DateText, 0x0265), 0);
    EXPECT_EQ(Text(), Ch("a15.07.2026"));
    EXPECT_EQ(g_eng.cTypingNesting, 0);
}

TEST_F(Dates, TheQueriesAnswerTheFieldsOfTheMoment)
{
    // The values follow the pinned moment, 15 July 2026 at 09:05:07. The clock's month 6 is
    // answered as 7, and the year has a cell type of its own.
    struct ROW {
        const char* name;
        WORD wNumber;
        DWORD dwType;
        LONG lValue;
    } rows[] = {
        {"hundredths", 0x412F, kTpEnum, 0}, {"second", 0x4130, kTpEnum, 7},  {"minute", 0x4131, kTpEnum, 5},
        {"hour", 0x4132, kTpEnum, 9},       {"day", 0x4133, kTpEnum, 15},    {"month from 1", 0x4135, kTpEnum, 7},
        {"the full year", 0x4136, kTpTypeU, 2026},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const ANSWER a = Ask(row.wNumber);
        ASSERT_EQ(a.cCells, 1);
        EXPECT_EQ(a.dwType, row.dwType);
        EXPECT_EQ(a.lValue, row.lValue);
    }
    // January is month 0 on the clock, so an answer of 0 would mean that the step to counting from
    // 1 was lost.
    PlatWallClockSet(FixedMoment(0, 4));
    EXPECT_EQ(Ask(0x4135).lValue, 1) << "January is 1";
    EXPECT_EQ(Ask(0x412E).cCells, 0) << "another number answers nothing";
}

TEST_F(Dates, TheWeekdayIsTheDaysNameOfTheLanguage)
{
    // 4 January 2026 is a Sunday, item 217; 5 January a Monday, item 211.
    struct ROW {
        int nDay;
        int nItem;
    } rows[] = {{4, kEdtIntlSunday}, {5, kEdtIntlMonday}, {10, kEdtIntlMonday + 5}};
    // The 10th is a Saturday, item 211 + 5 = 216. Sunday is the special case: first in the clock's
    // week, but last among the items.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nDay);
        PlatWallClockSet(FixedMoment(0, row.nDay));
        const ANSWER a = Ask(0x4134);
        ASSERT_EQ(a.cCells, 1);
        EXPECT_EQ(a.dwType, kTpString);
        LPWSTR16 pwzWant = SysGetIntlString(row.nItem, "US");
        char szWant[200] = {};
        if (pwzWant != nullptr)
            (void)Q6wzToazN(szWant, pwzWant, sizeof szWant - 1);
        EngHeapFree(pwzWant);
        EXPECT_EQ(a.strText, szWant);
    }
}

TEST_F(Dates, WithoutTheDateObjectTheSystemClockGivesTheDate)
{
    RefIntlSetCannotMake(true);
    DATEREC d{};
    EdtGetDateTime(&d);
    // The system time is taken after the call. If the year turns in between, the record is one
    // year behind, which is why the lower bound allows for it.
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    EXPECT_NE(d.wYear, 1960) << "no invented date";
    EXPECT_GE(d.wYear, now.tm_year + 1900 - 1);
    EXPECT_LE(d.wYear, now.tm_year + 1900);
    EXPECT_LE(d.bMonth, 11);
    // The record started as zeros, so a day of at least 1 shows that it was filled.
    EXPECT_GE(d.bDay, 1);
    EXPECT_LE(d.bWeekday, 6);
}

} // namespace
