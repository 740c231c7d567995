// numtype_test.cpp: values written under number types: digits, thousands, negative styles,
// currency symbols before and after the number, multipliers and trailing texts.
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/langtables.h"
#include "tables/fmtcmds.h"
#include "tables/numtype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The range stops before the terminating zero, so the text holds just the characters. The pointer
// must be non-null and zero-terminated, because the length is found by scanning.
TBLTEXT T(const char16_t* psz) { return TBLTEXT(psz, psz + std::char_traits<char16_t>::length(psz)); }

// Gives each test a known set of number types and currencies in the global tables that the
// formatting code reads, then puts the former contents back. Tests may therefore overwrite entries
// of these two tables freely, but other globals they change need their own restore.
class NumberType : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copies must be taken before the clearing loop below, or TearDown would put back
        // blank records.
        std::copy(std::begin(g_tblNumTypes), std::end(g_tblNumTypes), m_saved);
        std::copy(std::begin(g_tblCurrencies), std::end(g_tblCurrencies), m_savedCur);
        // Clearing the records first means that a type not set below has a zero format word and
        // none of the previously loaded texts, so the expected strings don't depend on earlier
        // table contents.
        for (auto& r : g_tblNumTypes)
            r = TBLNUMTYPE{};
        g_tblNumTypes[2].wFormat = 0x4002;                       // fixed: digits counted
        // Type 3 takes both optional parts: a multiplier stored in the extra bytes and a text
        // written after the number. With 100 and "%", 0.125 at one digit becomes 12.5%.
        g_tblNumTypes[3].wFormat = 0x4000 | kTblNumTypeMoreBytes | kTblNumTypeThirdText;
        const double dHundred = 100;
        // The multiplier is kept as the raw bytes of a double, so it is copied bytewise and not
        // assigned.
        std::memcpy(g_tblNumTypes[3].abMore, &dHundred, sizeof dHundred);
        g_tblNumTypes[3].strThird = T(u"%");
        g_tblNumTypes[4].wFormat = 0x6002;
        // In the last byte the low four bits are the currency's digits, 2 for both entries. Bit
        // 0x80 puts the symbol in front, so "$" leads while "EUR", without that bit, trails. The
        // third and fourth texts mark positive and negative amounts.
        g_tblCurrencies[0] = TBLCURRENCY{{T(u"Local"), T(u"$"), T(u"CR"), T(u"DR")}, 0x82};
        g_tblCurrencies[1] = TBLCURRENCY{{T(u"Euro"), T(u"EUR"), T(u"cr"), T(u"dr")}, 0x02};
    }
    void TearDown() override
    {
        std::copy(std::begin(m_saved), std::end(m_saved), g_tblNumTypes);
        std::copy(std::begin(m_savedCur), std::end(m_savedCur), g_tblCurrencies);
    }
    TBLNUMTYPE m_saved[kTblNumTypes];
    TBLCURRENCY m_savedCur[kTblCurrencies];
};

TEST_F(NumberType, ValuesAreWrittenUnderTheirNumberType)
{
    // An aligned symbol is separated from the number by a one-character mark: this one follows a
    // leading symbol, the other precedes a trailing one.
    const std::u16string after(1, char16_t(kTblNtMarkAfterSymbol));
    const std::u16string before(1, char16_t(kTblNtMarkBeforeSymbol));
    // Reading a word, with 0x0212 as the example: bits 8 to 11 give format type 2, 0x10 asks for
    // thousands separators and the low four bits give 2 digits. 0x40 selects parentheses, 0x80
    // CR/DR and 0x2000 the currency symbol. In the extra byte 0x80 means aligned and the low bits
    // pick the currency, so 0x81 is currency 1, aligned.
    const struct {
        double d;
        WORD wType;
        BYTE bExtra;
        std::u16string shown;
    } rows[] = {
        {2.5, 0x0000, 0, u"2.5"},                                   // general: as many digits as needed
        {-2.5, 0x0000, 0, u"-2.5"},
        {1234.5, 0x0212, 0, u"1,234.50"},                           // fixed, two digits, thousands
        {-12.5, 0x0242, 0, u"(12.50)"},                             // parentheses
        {12.5, 0x0242, 0, u"12.50"},                                // parentheses only when negative
        {-12.5, 0x2442, 0x80, u"$" + after + u"(12.50)"},           // leading aligned symbol
        {-12.5, 0x2442, 0x00, u"($12.50)"},                         // not aligned: parenthesis first
        {-12.5, 0x0482, 0, u"12.50 DR"},                            // CR/DR
        {12.5, 0x0482, 0, u"12.50 CR"},
        {3, 0x2402, 0x81, u"3.00" + before + u"EUR"},               // trailing aligned symbol
        {3, 0x2402, 0x3C, u"$3.00"},                                // index 60 reads as currency 0
        {0.125, 0x0301, 0, u"12.5%"},                               // multiplier and trailing text
        {7, 0x0C02, 0, u"7"},                                       // type 12 counts as general
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.d << " under 0x" << std::hex << r.wType);
        EXPECT_EQ(TblFormatNumber(r.d, r.wType, r.bExtra), r.shown);
    }
}

TEST_F(NumberType, StagedSettingsApplyToAWord)
{
    // Currency 0 has two digits; the currency format's record has the digits class set.
    const struct {
        const char* pszCase;
        // The steps run in the listed order. The first two rows swap the same two steps and expect
        // the same word, 0x6400: digits that were staged explicitly win over the currency's own,
        // whichever came first.
        std::vector<std::pair<char, int>> steps;   // 'f' format type, 'd' digits
        WORD wBefore;
        BYTE bBefore;
        WORD wAfter;
        BYTE bAfter;
    } rows[] = {
        {"currency then digits 0", {{'f', 4}, {'d', 0}}, 0x0000, 0, 0x6400, 0},
        {"digits 0 then currency", {{'d', 0}, {'f', 4}}, 0x0000, 0, 0x6400, 0},
        {"currency alone brings its digits", {{'f', 4}}, 0x0000, 0, 0x6402, 0},
        {"text only, whatever was staged", {{'d', 5}, {'f', 9}}, 0x4212, 0x81, 0x1900, 0},
        {"a type above 9 stages nothing", {{'f', 12}}, 0x4212, 0x81, 0x4212, 0x81},
        {"digits alone keep the format", {{'d', 3}}, 0x4212, 0x81, 0x4213, 0x81},
        {"digits need a digits class", {{'d', 3}}, 0x0210, 0, 0x0210, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszCase);
        // A fresh, zeroed stage for each row keeps settings of one case from leaking into the
        // next.
        TBLNUMSTAGE stage{};
        for (const auto& [kind, n] : r.steps) {
            if (kind == 'f')
                TblStageNumberFormat(&stage, n);
            else
                TblStageNumberDigits(&stage, n);
        }
        // The word and byte are updated in place, so they start as copies of the row's values.
        // What was not staged must survive: staging 3 digits turns 0x4212 into 0x4213 and leaves
        // the thousands bit and the extra byte alone. With 0x0210 the digits class bit 0x4000 is
        // missing, so the digits are ignored.
        WORD w = r.wBefore;
        BYTE b = r.bBefore;
        TblApplyNumberType(stage, &w, &b);
        EXPECT_EQ(w, r.wAfter);
        EXPECT_EQ(b, r.bAfter);
    }
}

}  // namespace

namespace {

// Dates: the value's days and time of day in the picture of the word's date format number.
class DateNumberType : public NumberType {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up explicitly, since overriding SetUp replaces it.
        // TearDown undoes things in the reverse order.
        NumberType::SetUp();
        m_savedDefault = g_strTblDefaultDate;
        m_pSavedRows = g_pTblDateRows;
        g_strTblDefaultDate = T(u"d.M.yyyy");
        const std::u16string rows[] = {u"", u"yyyy-MM-dd", u"H:mm"};
        // Only the characters are copied, without a terminator. The zero-initialised array
        // supplies it, and also leaves the later rows empty, which the case for number 5 relies
        // on.
        for (int i = 0; i < 3; ++i)
            std::copy(rows[i].begin(), rows[i].end(), m_rows[i]);
        // The global now points into this fixture object, so TearDown must put the old pointer
        // back before the object is destroyed.
        g_pTblDateRows = m_rows;
    }
    void TearDown() override
    {
        g_strTblDefaultDate = m_savedDefault;
        g_pTblDateRows = m_pSavedRows;
        NumberType::TearDown();
    }
    TBLTEXT m_savedDefault;
    WCHAR16 (*m_pSavedRows)[kTblDateRowChars] = nullptr;
    WCHAR16 m_rows[kTblDateRows][kTblDateRowChars] = {};
};

TEST_F(DateNumberType, ADateShowsInThePictureOfItsNumber)
{
    // Format type 8 is a date and the low byte is the picture number. The value counts days with 1
    // January 1900 as day 1, which makes 36584 the 29th of February 2000, and the fraction is the
    // time of day. Under the hour picture 1.5 gives 1.5 * 24 = 36 elapsed hours, while the full
    // date 36584.5 shows just its time, 12:00.
    const struct {
        const char* name;
        double d;
        WORD wType;
        std::u16string shown;
    } rows[] = {
        {"number 0: the default picture", 36584, 0x0800, u"29.02.2000"},
        {"a row of the language's table", 36584, 0x0801, u"2000-02-29"},
        {"an empty row: the default picture", 36584, 0x0805, u"29.02.2000"},
        {"a time of day under a date-only picture", 0.75, 0x0800, u"18:00:00"},
        {"a day and a half as elapsed hours", 1.5, 0x0802, u"36:00"},
        {"elapsed hours below ten lead with 0", 0.25, 0x0802, u"06:00"},
        {"a date under the hour picture", 36584.5, 0x0802, u"12:00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TblFormatNumber(r.d, r.wType, 0), r.shown);
    }
}

// The current cell's date picture comes from its column's number type, only in a table.
TEST_F(DateNumberType, TheCellsDatePictureFollowsItsColumnsType)
{
    const struct {
        const char* name;
        BYTE bTableState;
        WORD wType;
        const char16_t* picture;   // null: none
    } rows[] = {
        {"outside a table", 0, 0x0801, nullptr},
        {"a date column", kEngTableIn, 0x0801, u"yyyy-MM-dd"},
        {"a date column of number 0", kEngTableIn, 0x0800, u"d.M.yyyy"},
        {"a fixed column", kEngTableIn, 0x0202, nullptr},
    };
    // These three globals are outside what the fixtures save, so the test keeps and restores them
    // itself.
    const BYTE bSavedState = g_eng.doc.bTableState;
    const auto iSavedColumn = g_fmt.iCellColumn;
    const WORD wSavedType = g_fmtTbl.columnDefs[1].numType;
    g_fmt.iCellColumn = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.bTableState = r.bTableState;
        g_fmtTbl.columnDefs[1].numType = r.wType;
        const char16_t* p = TblCellDateFormat();
        if (r.picture == nullptr)
            EXPECT_EQ(p, nullptr);
        else
            EXPECT_EQ(p != nullptr ? std::u16string(p) : u"<none>", r.picture);
    }
    g_eng.doc.bTableState = bSavedState;
    g_fmt.iCellColumn = iSavedColumn;
    g_fmtTbl.columnDefs[1].numType = wSavedType;
}

// The number-type commands as the command table reaches them: what each stages, in one run.
TEST_F(NumberType, TheCommandsStageTheirSettings)
{
    using HANDLER = int (*)(CQMToken*);
    // The command number matters as well as the handler: cell, column and table commands share one
    // handler, which tells them apart by the token. That is how the same TableCellNumberFormat
    // sets the whole-table flag for kCmdTableNumberFormat and not for kCmdTableCellNumberFormat.
    struct STEP {
        WORD wCommand;
        HANDLER pfn;
        LONG lValue;
    };
    // The change mask records what was touched, not what is on: switching rounding on and off
    // again leaves its bit clear in the word but kTblNsRound set. Refused values add no change
    // bits, yet the handler still returns 0.
    const struct {
        const char* name;
        std::vector<STEP> steps;
        WORD wType;        // staged word
        BYTE bExtra;       // staged extra byte
        WORD wChanges;     // number-type change mask
        bool fWholeTable;  // every column
    } rows[] = {
        {"currency, then no digits: the digits stay 0",
         {{kCmdTableCellNumberFormat, TableCellNumberFormat, 4},
          {kCmdTableCellNumberDecimalDigits, TableCellNumberDecimalDigits, 0}},
         0xE410, 0, kTblNsFormat | kTblNsDigits, false},
        {"currency brings its currency's digits",
         {{kCmdTableCellNumberFormat, TableCellNumberFormat, 4}}, 0xE412, 0, kTblNsFormat | kTblNsDigits, false},
        {"a format type above 9 stages nothing",
         {{kCmdTableCellNumberFormat, TableCellNumberFormat, 10}}, 0, 0, 0, false},
        {"digits above 15 stage nothing",
         {{kCmdTableColumnNumberDecimalDigits, TableCellNumberDecimalDigits, 16}}, 0, 0, 0, false},
        {"negative styles: parentheses; 3 is refused",
         {{kCmdTableCellNumberNegativeNumber, TableCellNumberNegativeNumber, 1},
          {kCmdTableCellNumberNegativeNumber, TableCellNumberNegativeNumber, 3}},
         0x0040, 0, kTblNsNegative, false},
        {"flags on and off",
         {{kCmdTableCellNumberUseCommas, TableCellNumberUseCommas, 1},
          {kCmdTableCellNumberRound, TableCellNumberRound, 1},
          {kCmdTableCellNumberUseCurrency, TableCellNumberUseCurrency, 1},
          {kCmdTableCellNumberRound, TableCellNumberRound, 0}},
         0x2010, 0, kTblNsThousands | kTblNsRound | kTblNsSymbol, false},
        {"a currency brings its digits; aligned",
         {{kCmdTableColumnNumberSelCurrency, TableCellNumberSelectCurrency, 1},
          {kCmdTableColumnNumberAlignCurrency, TableCellNumberAlignCurrency, 1}},
         0x0002, 0x81, kTblNsCurrency | kTblNsDigits | kTblNsAlign, false},
        {"the date format is the low byte",
         {{kCmdTableCellNumberDateFormat, TableCellNumberDateFormat, 3}}, 0x0003, 0, kTblNsDate, false},
        {"the table-wide twin stages every column",
         {{kCmdTableNumberFormat, TableCellNumberFormat, 2}}, 0x4202, 0, kTblNsFormat, true},
        {"following the column stages every setting and word 0",
         {{kCmdTableCellNumberFormat, TableCellNumberFormat, 2},
          {kCmdTableCellUseColumnNumberType, TableCellUseColumnNumberType, 1}},
         0, 0, 0x03FF, false},
    };
    // These records replace the fixture's, and its TearDown restores them. A staged format takes
    // flags and digits from the record but the type from the argument: record 4 holds 0xE212, and
    // staging type 4 gives 0xE412, or 0xE410 once 0 digits are staged.
    g_tblNumTypes[2].wFormat = 0x4202;
    g_tblNumTypes[4].wFormat = 0xE212;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The stage is global and gathers settings from command to command, so it has to be
        // emptied before each row.
        TblResetFormatStage();
        for (const STEP& st : r.steps) {
            CQMToken t(st.wCommand);
            ASSERT_TRUE(t.SetParamCount(1));
            ASSERT_TRUE(t.SetParamInteger(0, st.lValue));
            EXPECT_EQ(st.pfn(&t), 0);
        }
        const TBLNUMSTAGE& s = g_tblFmtStage.num;
        EXPECT_EQ(s.wType, r.wType);
        EXPECT_EQ(s.bExtra, r.bExtra);
        EXPECT_EQ(s.wChanges, r.wChanges);
        EXPECT_EQ((g_tblFmtStage.wChanges & kTblFsWholeTable) != 0, r.fWholeTable);
    }
    TblResetFormatStage();
}

// Applied to a cell's word, the staged text-only format gives the text-only word whatever else
// was staged; a staged format type above 9 leaves the word as it was.
TEST_F(NumberType, TextOnlyAndRefusedFormatsAppliedToAWord)
{
    // ASSERT_TRUE needs a function returning void, which this lambda is. A failed assertion leaves
    // the lambda, not the whole test.
    const auto send = [](WORD wCommand, int (*pfn)(CQMToken*), LONG lValue) {
        CQMToken t(wCommand);
        ASSERT_TRUE(t.SetParamCount(1));
        ASSERT_TRUE(t.SetParamInteger(0, lValue));
        (void)pfn(&t);
    };
    TblResetFormatStage();
    send(kCmdTableCellNumberUseCommas, TableCellNumberUseCommas, 1);
    send(kCmdTableCellNumberSelectCurrency, TableCellNumberSelectCurrency, 1);
    send(kCmdTableCellNumberFormat, TableCellNumberFormat, 9);
    // The starting values are all non-zero on purpose: type 2, thousands, 2 digits, and currency 1
    // aligned. The text-only format must wipe them, extra byte included, along with the commas and
    // currency staged before it.
    WORD wType = 0x4212;
    BYTE bExtra = 0x81;
    TblApplyNumberType(g_tblFmtStage.num, &wType, &bExtra);
    EXPECT_EQ(wType, kTblNtTextOnly);
    EXPECT_EQ(bExtra, 0);

    TblResetFormatStage();
    send(kCmdTableCellNumberFormat, TableCellNumberFormat, 11);
    // The same start values again, now as proof that nothing moves: type 11 is refused when
    // staged, so applying the empty stage changes neither the word nor the byte.
    wType = 0x4212;
    bExtra = 0x81;
    TblApplyNumberType(g_tblFmtStage.num, &wType, &bExtra);
    EXPECT_EQ(wType, 0x4212);
    EXPECT_EQ(bExtra, 0x81);
    // Leaves no staged settings behind for tests that run later in the same process.
    TblResetFormatStage();
}

}  // namespace
