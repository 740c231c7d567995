// entry_test.cpp: content entered into a cell: classified as a number, a formula or text, and
// stored into the cell's calculation record; failed formulas with their notices, or kept
// uncompiled when the caller asks.
#include "tables/calc/compile.h"

#include "engine/enginetest.h"
#include "engine/keylevels.h"
#include "engine/notices.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/datetext.h"
#include "tables/calc/names.h"
#include "tables/calc/numio.h"
#include "tables/calc/opcodes.h"
#include "support/celldate.h"
#include "tables/langtables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;
// Tests CalcSetCellContent, which takes the text typed into a cell and leaves a calculation record
// or none. Set sends a text in, Record loads what was stored, and Sub and Value read from the
// record loaded last, so Record has to come before them. DropNotices returns the waiting notices
// and empties the queue in one go. The outcome also depends on global separators, date formats,
// the cell callback and the key index, which the fixture resets. The last test calls the date
// reader directly.
const double kEmptyResult = std::nan("");
constexpr WORD kDoc = 3;
const WORD kKey[kKeyWords] = {kDoc, 40, 4, 2};

class CellEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calcSep = CALCSEPARATORS{};
        g_calcCell = CALCCELLCTX{};
        g_eng.keyIndex = ENGKEYINDEX{};
        m_strSavedDefault = g_strTblDefaultDate;
        m_pSavedRows = g_pTblDateRows;
        // Without a table of date rows, only the default format set below and a cell's own format
        // can match a date.
        g_pTblDateRows = nullptr;
        const std::u16string strDefault = u"M/D/Y";
        g_strTblDefaultDate.assign(strDefault.begin(), strDefault.end());
        CalcRegisterCellCallback(nullptr);
        DropNotices();
    }
    void TearDown() override
    {
        g_calcSep = CALCSEPARATORS{};
        g_strTblDefaultDate = m_strSavedDefault;
        g_pTblDateRows = m_pSavedRows;
        EngKeyIndexFreeLevels();
        CalcFreeTextList(kDoc);
        DropNotices();
    }
    static std::vector<WORD> DropNotices()
    {
        std::vector<WORD> codes;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            codes.insert(codes.begin(), w);
        return codes;
    }
    // The text is taken by value because the stream wants a writable pointer; the copy lives until
    // the call has returned. The stream's size is in bytes, two for each character.
    static int Set(std::u16string text, BYTE bFlags = kCalcEntryKeyCell)
    {
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        return CalcSetCellContent(kKey, &s, bFlags);
    }
    // The stored record: false when there is none.
    bool Record()
    {
        // Zeroed first, so nothing of a record loaded earlier remains when the read finds none.
        m_rec.assign(kCalcWorkSize, 0);
        return CalcReadRecord(kKey, m_rec.data()) != 0;
    }
    BYTES Sub(BYTE bType)
    {
        const BYTE* p = CalcFindSubEntry(m_rec.data(), bType);
        // A missing entry gives an empty result, the same as an entry without data.
        if (p == nullptr)
            return {};
        return BYTES(p + kCalcSubHead, p + kCalcSubHead + KeyGetWord(p + 1));
    }
    double Value()
    {
        const BYTES b = Sub(kCalcSubValue);
        // Returned when the value is missing or not eight bytes long; no test expects this number,
        // so such a case fails its comparison.
        double d = -12345;
        if (b.size() == sizeof d)
            std::memcpy(&d, b.data(), sizeof d);
        return d;
    }
    BYTES m_rec;
    TBLTEXT m_strSavedDefault;
    WCHAR16 (*m_pSavedRows)[kTblDateRowChars] = nullptr;
};

TEST_F(CellEntry, NumbersAndFormulasAreStored)
{
    // A lone number after a sign stays a number (=12), while an operation makes a formula (=12+0).
    // A star, a plus alone or two signs compile to a subtotal. The cells referred to hold nothing:
    // A1 counts as 0 in =A1+1, which gives 1, but +A5 by itself gives the empty result.
    const struct {
        std::u16string text;
        int nState;
        double value;    // the stored value of a number, or the calculated value of a formula (a NaN: empty)
        BYTE bFirstOp;   // the first opcode of a formula
    } rows[] = {
        {u"12", kCalcStateNumber, 12.0, 0},
        {u"=12", kCalcStateNumber, 12.0, 0},
        {u"=0", kCalcStateNumber, 0.0, 0},
        {u"+-2.5", kCalcStateNumber, -2.5, 0},
        {u"=A1+1", kCalcStateFormula, 1, kOpCell},
        {u"+A5", kCalcStateFormula, kEmptyResult, kOpCell},
        {u"=12+0", kCalcStateFormula, 12, kOpNumber},
        {u"*A5", kCalcStateFormula, 0, kOpSubtotal},
        {u"+", kCalcStateFormula, 0, kOpSubtotal},
        {u"=+A5", kCalcStateFormula, 0, kOpSubtotal},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        EXPECT_EQ(Set(r.text), r.nState);
        ASSERT_TRUE(Record());
        if (r.nState == kCalcStateNumber) {
            EXPECT_EQ(Value(), r.value);
            EXPECT_TRUE(Sub(kCalcSubFormula).empty()) << "a number is no formula";
            // The cell has no format of its own here; with one, the flag stays clear, as the test
            // of the cell's format shows.
            EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcValueFromText, 0);
        } else {
            const BYTES f = Sub(kCalcSubFormula);
            ASSERT_FALSE(f.empty());
            EXPECT_EQ(f[0], r.bFirstOp);
            // A NaN equals nothing, not even itself, so the rows marked with it have to be found
            // by isnan.
            if (std::isnan(r.value)) {
                EXPECT_TRUE(Sub(kCalcSubValue).empty()) << "an empty cell's value is the empty result";
                EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcEmptyResult, 0);
            } else {
                EXPECT_EQ(Value(), r.value) << "the formula was calculated as it was stored";
            }
            EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcResultChanged, 0);
        }
    }
    EXPECT_TRUE(DropNotices().empty());
}

TEST_F(CellEntry, TheSubtotalKindsComeFromTheSign)
{
    const struct {
        std::u16string text;
        BYTE bKind;
        BYTE bCellOp;
    } rows[] = {{u"+", 1, kOpCell}, {u"=", 2, kOpCell}, {u"*", 3, kOpCell}, {u"*A5", 3, kOpCell + 3}, {u"*5", 3, kOpCell + 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        EXPECT_EQ(Set(r.text), kCalcStateFormula);
        ASSERT_TRUE(Record());
        const BYTES f = Sub(kCalcSubFormula);
        // All five forms have the same length: the subtotal opcode at 0, the kind at 1 and the
        // operand's opcode at 4. A sign alone has the plain cell opcode there, *A5 has it plus 3
        // and *5 plus 2.
        ASSERT_EQ(f.size(), 9U);
        EXPECT_EQ(f[0], kOpSubtotal);
        EXPECT_EQ(f[1], r.bKind);
        EXPECT_EQ(f[4], r.bCellOp);
    }
}

TEST_F(CellEntry, PlainTextStoresNothingAndDropsTheRecord)
{
    // A number goes in first so that there is a record to lose; on an empty index the check after
    // the plain text would prove nothing. The same is done again before the empty content.
    ASSERT_EQ(Set(u"12"), kCalcStateNumber);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Set(u"hello"), kCalcStateNone);
    EXPECT_FALSE(Record());
    ASSERT_EQ(Set(u"12"), kCalcStateNumber);
    EXPECT_EQ(Set(u""), kCalcStateNone);
    EXPECT_FALSE(Record()) << "empty content drops the record";
}

TEST_F(CellEntry, AFailedFormulaIsTextWithItsNotice)
{
    const struct {
        std::u16string text;
        std::vector<WORD> notices;
    } rows[] = {
        {u"=1+(", {20507 + kCalcErrParens}},
        {u"=1e999", {20507 + kCalcErrNumber}},
        {u"+FOO(1)", {20507 + kCalcErrCharacter}},
        {u"=*(", {}},   // two signs: no notice
        {u"1+(", {}},   // no sign: not a formula at all
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        // A formula that does not compile counts as text, so no record is kept even though a
        // notice may be raised.
        EXPECT_EQ(Set(r.text), kCalcStateNone);
        EXPECT_FALSE(Record());
        // The comparison also empties the queue, so the next row starts without old notices.
        EXPECT_EQ(DropNotices(), r.notices);
    }
}

TEST_F(CellEntry, AFailedFormulaIsKeptUncompiledWhenAsked)
{
    EXPECT_EQ(Set(u"=1+(", kCalcEntryKeyCell | kCalcEntryKeepFailed), kCalcStateFormula);
    EXPECT_TRUE(DropNotices().empty()) << "no compile notice with the flag";
    ASSERT_TRUE(Record());
    const BYTES f = Sub(kCalcSubFormula);
    // The opcode, a 16-bit length of 6 bytes, then the three characters 1+( with the low byte
    // first. The leading sign is not kept.
    EXPECT_EQ(f, (BYTES{kOpUncompiled, 6, 0, '1', 0, '+', 0, '(', 0}));
    EXPECT_EQ(Sub(kCalcSubError), (BYTES{kCalcErrParens, 0}));
    // A long text is cut to its room.
    std::u16string text = u"=(";
    text += std::u16string(600, u'x');
    EXPECT_EQ(Set(text, kCalcEntryKeyCell | kCalcEntryKeepFailed), kCalcStateFormula);
    ASSERT_TRUE(Record());
    const BYTES g = Sub(kCalcSubFormula);
    // Without its sign the text is 601 characters or 1202 bytes. The limit counts bytes of text;
    // the 3 in front are the opcode and the length.
    ASSERT_EQ(g.size(), 3 + kCalcUncompiledMax);
    EXPECT_EQ(KeyGetWord(g.data() + 1), kCalcUncompiledMax);
    // Unknown names are kept as name references under the same flag.
    EXPECT_EQ(Set(u"=Sales*2", kCalcEntryKeyCell | kCalcEntryKeepFailed), kCalcStateFormula);
    ASSERT_TRUE(Record());
    // This formula does compile, to a name reference, so the error stored beside it comes from the
    // calculation and not from the compiler.
    EXPECT_EQ(Sub(kCalcSubFormula)[0], kOpName);
    EXPECT_EQ(Sub(kCalcSubError), (BYTES{13, 0})) << "calculated, the name does not resolve";
}

TEST_F(CellEntry, AnEvaluationErrorGivesItsNotice)
{
    // 171! is the first factorial too large for a double; 170! still fits. The last row nests 64
    // parentheses around a 1.
    const struct {
        std::u16string text;
        WORD wNotice;
    } rows[] = {
        {u"=1/0", 20544},
        {u"=171!", 20545},
        {u"=sqrt(0-1)", 20569},
        {u"=" + std::u16string(64, u'(') + u"1" + std::u16string(64, u')'), 20573},
    };
    for (const auto& r : rows) {
        // Unlike a compile error, an error in the calculation leaves the cell a formula.
        EXPECT_EQ(Set(r.text), kCalcStateFormula);
        EXPECT_EQ(DropNotices(), std::vector<WORD>{r.wNotice}) << std::string(r.text.begin(), r.text.end());
    }
    // The flag that keeps failed formulas also silences the notice of the calculation.
    EXPECT_EQ(Set(u"=1/0", kCalcEntryKeyCell | kCalcEntryKeepFailed), kCalcStateFormula);
    EXPECT_TRUE(DropNotices().empty());
}

TEST_F(CellEntry, TheDocumentsSeparatorsAreTriedBeforeTheProgramsOwn)
{
    // With these, 1.234,5 reads as 1234.5. 2,345.5 does not fit them and is read with the
    // program's own separators as 2345.5. In -(7) the minus and the parentheses cancel out.
    g_calcSep.wDocDecimal = ',';
    g_calcSep.wDocThousands = '.';
    const struct {
        std::u16string text;
        double value;
    } rows[] = {{u"1.234,5", 1234.5}, {u"1,5", 1.5}, {u"2,345.5", 2345.5}, {u"-(7)", 7.0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        EXPECT_EQ(Set(r.text), kCalcStateNumber);
        ASSERT_TRUE(Record());
        EXPECT_EQ(Value(), r.value);
    }
}

TEST_F(CellEntry, TheCellsFormatDecides)
{
    // A percent cell reads 50% as a half; a text cell keeps even a number as text.
    CalcRegisterCellCallback([](const WORD*, DWORD, UINT uRequest, void* pOut) -> int {
        // Only the question for the format is answered; 0 leaves the others without an answer.
        if (uRequest != kCalcAskFormat)
            return 0;
        auto* pb = static_cast<BYTE*>(pOut);
        pb[0] = 0;
        // The key passed in is ignored and the column taken from g_calcCell, which must be set
        // before the callback is asked. kKey is in column 2 and gets 3, percent; awText is in
        // column 3 and gets 9, text.
        pb[1] = BYTE(g_calcCell.wColumn == 2 ? 3 : 9);
        pb[2] = 0;
        pb[3] = 0;
        return 4;
    });
    EXPECT_EQ(Set(u"50%"), kCalcStateNumber);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Value(), 0.5);
    EXPECT_EQ(Sub(kCalcSubFormat), (BYTES{0, 3, 0, 0})) << "the cell's own format is kept beside the value";
    EXPECT_EQ(CalcRecFlags(m_rec.data()) & kCalcValueFromText, 0) << "the cell has its own format";
    const WORD awText[kKeyWords] = {kDoc, 40, 4, 3};
    std::u16string text = u"=12";
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    EXPECT_EQ(CalcSetCellContent(awText, &s, kCalcEntryKeyCell), kCalcStateNone);
    CalcRegisterCellCallback(nullptr);
    // Without the callback the record's own format stands; in a general cell 50% is not a number.
    EXPECT_EQ(Set(u"25%"), kCalcStateNumber);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Value(), 0.25);
    // Empty content drops the record and the percent format kept in it, so the 50% that follows is
    // plain text.
    EXPECT_EQ(Set(u""), kCalcStateNone);
    EXPECT_EQ(Set(u"50%"), kCalcStateNone);
}

TEST_F(CellEntry, TextKeptAsTextMayStillReadAsANumber)
{
    EXPECT_EQ(Set(u"12", kCalcEntryKeyCell | kCalcEntryAsText), kCalcStateNumber);
    // With this flag the sign no longer leads to a formula: =12 is text that also carries the
    // value 12, while =A holds no number and is text alone.
    EXPECT_EQ(Set(u"=12", kCalcEntryKeyCell | kCalcEntryAsText), kCalcStateNumberText);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Value(), 12.0);
    EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcValueFromText, 0);
    EXPECT_EQ(Set(u"Room 7b", kCalcEntryKeyCell | kCalcEntryAsText), kCalcStateNumberText);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Value(), 7.0) << "the text's number, read leniently";
    EXPECT_EQ(Set(u"=A", kCalcEntryKeyCell | kCalcEntryAsText), kCalcStateText);
    ASSERT_TRUE(Record());
    EXPECT_TRUE(Sub(kCalcSubFormula).empty()) << "never a formula";
    EXPECT_NE(CalcRecFlags(m_rec.data()) & kCalcHasText, 0);
}

TEST_F(CellEntry, ADateIsStoredAsItsSerial)
{
    WCHAR16 rows[kTblDateRows][kTblDateRowChars] = {};
    const std::u16string further = u"Y-M-D h:m";
    // Only the characters are copied; the zeroes from the initialiser end the string and leave the
    // other rows empty.
    std::copy(further.begin(), further.end(), rows[3]);
    g_pTblDateRows = rows;
    // The three codes stand for day, month and year, in that order, so 29.2.2000 fits this cell
    // format.
    const TestCellDate cell(u"\xFA02.\xFA01.\xFA00", /*fInTable=*/true);
    // 29 February 2000 is 36584, so 1 March at 6:00 is 36585 plus 6/24, or 36585.25. Read month
    // first, 2 - 1 - 2000 is 1 February, 28 days before the 29th: 36556.
    const struct {
        std::u16string text;
        double value;   // -1: not a date
    } rows2[] = {
        {u"2/29/2000", 36584.0},                       // the default format
        {u"2/29/1900", -1},                            // 1900 has no 29 February
        {u"1/2/29", CalcDateSerial(2029, 1, 2)},       // a two-digit year below 30 is in 2000
        {u"1/2/30", CalcDateSerial(1930, 1, 2)},
        {u"2000-03-01 6:00", 36585.25},                // a row of the language's table
        {u"29.2.2000", 36584.0},                       // the cell's own format
        {u"13/1/2000", -1},                            // no month 13
        {u"2000 - 2 - 1", -1},                         // no format, and the lenient order is month first
        {u"2 - 1 - 2000", 36556.0},                    // read leniently
        {u"12:30 ", -1},
        {u"2/29/2000" + std::u16string(40, u' ') + u"x", -1},   // more than 40 characters is no date
    };
    for (const auto& r : rows2) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        if (r.value < 0) {
            // A text that is no date stores nothing, so there is no value to compare.
            EXPECT_EQ(Set(r.text), kCalcStateNone);
            continue;
        }
        EXPECT_EQ(Set(r.text), kCalcStateNumber);
        ASSERT_TRUE(Record());
        EXPECT_EQ(Value(), r.value);
    }
    // The rows are a local array, so the global pointer is taken back before they go out of scope.
    g_pTblDateRows = nullptr;
}

TEST_F(CellEntry, MonthNamesAndFieldItemsAreRead)
{
    // The date's fields run year, month, day, hour, minute, second, and one that the format lacks
    // stays 0, such as the year of 4 de 3. A month name may be shortened and in lower case, but
    // Marsh is refused, and so is text left over after the format's end. The weekday is read past
    // and not stored.
    const struct {
        std::u16string text;
        std::u16string format;
        BOOL fRead;
        TBLDATE date;
    } rows[] = {
        {u"March 4, 2001", u"MMMM d, yyyy", TRUE, {{2001, 3, 4, 0, 0, 0}}},
        {u"mar 4,  2001", u"MMMM d, yyyy", TRUE, {{2001, 3, 4, 0, 0, 0}}},
        {u"Marsh 4, 2001", u"MMMM d, yyyy", FALSE, {}},
        {u"4.3.2001", u"\xFA02.\xFA01.\xFA00", TRUE, {{2001, 3, 4, 0, 0, 0}}},
        {u"4 de 3", u"\xFA02 de \xFA01", TRUE, {{0, 3, 4, 0, 0, 0}}},
        {u"7:08:09", u"h:mm:ss", TRUE, {{0, 0, 0, 7, 8, 9}}},
        {u"Sunday, 4/3", u"dddd, d/M", TRUE, {{0, 3, 4, 0, 0, 0}}},
        {u"4/3/2001 extra", u"d/M/y", FALSE, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        TBLDATE d{};
        UINT uFields = 0;
        EXPECT_EQ(TblParseDate(r.text.c_str(), r.format.c_str(), &d, &uFields), r.fRead);
        // The fields are compared only after a successful read; a refused text makes no promise
        // about them.
        if (r.fRead) {
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(d.an[k], r.date.an[k]) << k;
        }
    }
}

}  // namespace
