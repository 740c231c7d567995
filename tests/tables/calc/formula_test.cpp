// formula_test.cpp: the formula compiler and the text form: formulas compiled, shown and compiled
// again to the same bytes; the opcodes of the cases that the language treats specially; the
// errors with their codes; the subtotal forms; the operand layout table; name references.
#include "tables/calc/compile.h"

#include "buildpaths.h"

#include "engine/enginetest.h"
#include "engine/keylevels.h"
#include "engine/namedentries.h"
#include "engine/notices.h"
#include "platform/maker/wres/wres.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/fmltext.h"
#include "tables/calc/names.h"
#include "tables/calc/numio.h"
#include "tables/calc/opcodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The function names are the program's resource texts.
class FormulaResources : public ::testing::Environment {
public:
    // Runs once, before the first test, because compiling a formula such as SUM(A1:A3) looks its
    // function up by name.
    void SetUp() override { WresUseFile((std::string(QM_BINARY_DIR) + "/quillmark.qrs").c_str()); }
    void TearDown() override { WresReset(); }
};
// The pointer exists for its initializer, which registers the environment before the tests run;
// googletest deletes the object.
const ::testing::Environment* const g_pFormulaResources = ::testing::AddGlobalTestEnvironment(new FormulaResources);

using BYTES = std::vector<BYTE>;

// The formula cell of the tests: row 4, column 2 (C5).
constexpr int kRow = 4;
// Expected offsets in the tests count from this cell, so moving it changes their numbers: B3 is
// two rows up and one column left, (-2, -1).
constexpr int kColumn = 2;

// Compile turns text into bytes and checks the buffer's limit, Show turns bytes back into text,
// and Ops reduces them to opcodes, so that a test can compare structure without operands.
// Separators, cell context and key index are globals, reset around each test.
class Formula : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calcSep = CALCSEPARATORS{};
        g_calcCell = CALCCELLCTX{};
        g_eng.keyIndex = ENGKEYINDEX{};
        CalcClearStatus();
    }
    void TearDown() override
    {
        g_calcSep = CALCSEPARATORS{};
        g_calcCell = CALCCELLCTX{};
        EngKeyIndexFreeLevels();
    }
    // Compiles the text as the compiler sees it: the bytes, or nothing with the status word set.
    static std::optional<BYTES> Compile(std::u16string text, UINT uFlags = 0, BYTE bGuard = 0)
    {
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        // The buffer is larger than a formula may be and is filled with the guard byte, so a write
        // beyond the limit shows up as a changed byte.
        BYTES out(kCalcWorkBuffer, bGuard);
        CalcClearStatus();
        BOOL fEmpty = FALSE;
        const BYTE* pEnd = CalcCompileFormula(&s, out.data(), &fEmpty, kRow, kColumn, uFlags);
        // The check comes before the look at pEnd, so it holds for formulas that fail as well. The
        // last byte a formula may use is at kCalcFormulaMax - 2.
        for (size_t k = kCalcFormulaMax - 1; k < out.size(); ++k)
            EXPECT_EQ(out[k], bGuard) << "nothing is written at or past the limit";
        if (pEnd == nullptr)
            return std::nullopt;
        out.resize(size_t(pEnd - out.data()));
        // fEmpty must agree with the length: it is set exactly when no byte was produced.
        EXPECT_EQ(fEmpty, out.empty() ? TRUE : FALSE);
        return out;
    }
    static std::u16string Show(const BYTES& b, UINT cchRoom = 2000)
    {
        // One unit more than the room is allocated and filled with 0xEEEE, so that an overrun by a
        // single character is noticed.
        std::vector<WCHAR16> w(cchRoom + 1, 0xEEEE);
        // The result is a count of bytes without the ending zero, hence the halving below. The
        // cell must be the one used in Compile, or relative addresses would come out shifted.
        const UINT cb = CalcFormulaToText(b.data(), UINT(b.size()), w.data(), cchRoom, kRow, kColumn);
        EXPECT_EQ(cb % 2, 0U);
        EXPECT_EQ(w[cb / 2], 0) << "the text is ended";
        EXPECT_EQ(w[cchRoom], 0xEEEE) << "nothing past the room";
        return std::u16string(w.begin(), w.begin() + cb / 2);
    }
    // The opcodes of a compiled formula, stepped over by the layout table.
    static BYTES Ops(const BYTES& b)
    {
        BYTES ops;
        for (UINT at = 0; at < b.size();) {
            // The size passed is what remains of the formula, so a token cut off at the end gives
            // 0. The loop must then stop, because at would no longer move.
            const UINT n = CalcTokenSize(b.data() + at, UINT(b.size() - at));
            if (n == 0) {
                ADD_FAILURE() << "a token runs past the formula";
                break;
            }
            ops.push_back(b[at]);
            at += n;
        }
        return ops;
    }
    // at is the offset of the number's opcode; the eight bytes of the double follow it, copied
    // because they may lie unaligned.
    static double Constant(const BYTES& b, size_t at)
    {
        double d = 0;
        std::memcpy(&d, b.data() + at + 1, sizeof d);
        return d;
    }
};

// The shown text may differ from the one typed: "sum(a1:a3)" comes back in capitals, "A1..B2" with
// a colon, and "--A1" without its signs. What must not change is the compiled form, so the bytes
// of both compilations are compared.
TEST_F(Formula, TextsCompileShowAndCompileAgainToTheSameBytes)
{
    const struct {
        std::u16string text;
        std::u16string shown;
    } rows[] = {
        {u"A1+B2", u"A1+B2"},
        {u"1 +  2", u"1 +  2"},
        {u"SUM(A1:A3)", u"SUM(A1:A3)"},
        {u"sum(a1:a3)", u"SUM(A1:A3)"},
        {u"A1..B2", u"A1:B2"},
        {u"$A1", u"[A]1"},
        {u"A$1", u"A[1]"},
        {u"$A$1+[B2]", u"[A1]+[B2]"},
        {u"[A]1:B[2]", u"[A]1:B[2]"},
        {u"IF(A1>2,1,0)", u"IF(A1>2,1,0)"},
        {u"--A1", u"A1"},
        {u"--5", u"--5"},
        {u"2^-1", u"2^-1"},
        {u"!!1", u"!!1"},
        {u"!!!1", u"!1"},
        {u"5%", u"5%"},
        {u"7%3", u"7%3"},
        {u"\"ab c\"&'x'", u"\"ab c\"&'x'"},
        {u"A1<>B1", u"A1<>B1"},
        {u"A1<=B1|A1>=B1", u"A1<=B1|A1>=B1"},
        {u"A1!=B1", u"A1!=B1"},
        {u"A1^^B1&&C1", u"A1^^B1&C1"},
        {u"3!*2", u"3!*2"},
        {u"1.5e3+.25", u"1.5e3+.25"},
        {u"0", u"0"},
        {u"DATE(1,2,3)", u"DATE(1,2,3)"},
        {u"(1+2)*3/4-5", u"(1+2)*3/4-5"},
        {u"MAX(A1, >)", u"MAX(A1, >)"},
        {u"AB12+IV3", u"AB12+IV3"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        const auto b = Compile(r.text);
        ASSERT_TRUE(b.has_value()) << "status " << g_wCalcStatus;
        const std::u16string shown = Show(*b);
        EXPECT_EQ(shown, r.shown);
        const auto again = Compile(shown);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, *b);
    }
}

// Under these settings the comma is the decimal sign and the semicolon parts the arguments, so
// "1,5" is one number and not two.
TEST_F(Formula, TheDocumentsSeparatorsAreReadAndWritten)
{
    g_calcSep.wCurDecimal = ',';
    g_calcSep.wList = ';';
    const auto b = Compile(u"1,5+SUM(A1;2,25)");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(Ops(*b), (BYTES{kOpNumber, kOpAdd, kOpSum, kOpCell, kOpListSep, kOpNumber, kOpClose}));
    EXPECT_EQ(Constant(*b, 0), 1.5);
    EXPECT_EQ(Show(*b), u"1,5+SUM(A1;2,25)");
    // Shown under the program's separators the same formula reads with them.
    g_calcSep.wCurDecimal = '.';
    // The bytes are not compiled again here. They hold a separator token and not its character, so
    // the change of globals alone turns "A1;2,25" into "A1,2.25".
    g_calcSep.wList = ',';
    EXPECT_EQ(Show(*b), u"1.5+SUM(A1,2.25)");
}

// Signs before an address cancel in pairs, so "---A1" keeps one. A run of NOTs keeps its parity
// but never drops to none here: two stay two, three become one, four become two. A percent sign
// with a number after it is kOpModulo; at the end, or before an operator, it is kOpPercent.
TEST_F(Formula, TheCasesTheLanguageTreatsSpeciallyGiveTheirTokens)
{
    const struct {
        std::u16string text;
        BYTES ops;
    } rows[] = {
        {u"2^-1", {kOpNumber, kOpPower, kOpNumber}},
        {u"--A1", {kOpCell}},
        {u"---A1", {kOpNeg, kOpCell}},
        {u"--5", {kOpNeg, kOpNumber}},
        {u"!!1", {kOpNot, kOpNot, kOpNumber}},
        {u"!!!1", {kOpNot, kOpNumber}},
        {u"!!!!1", {kOpNot, kOpNot, kOpNumber}},
        {u"5%", {kOpNumber, kOpPercent}},
        {u"7%3", {kOpNumber, kOpModulo, kOpNumber}},
        {u"5%+1", {kOpNumber, kOpPercent, kOpAdd, kOpNumber}},
        {u"0.0", {kOpZero}},
        {u"A1 +B1", {kOpCell, kOpSpaces, kOpAdd, kOpCell}},
        {u"DATEVALUE(\"x\")", {kOpFunc2, kOpDateOrder, kOpText, kOpClose}},
        {u"ABS(1)", {kOpFunc1, kOpNumber, kOpClose}},
        {u"IF(1,2)", {kOpIf, kOpNumber, kOpListSep, kOpNumber, kOpClose}},
        {u"MIN(<,A1)", {kOpFunc1, kOpLessAlone, kOpListSep, kOpCell, kOpClose}},
        {u"A1>B1", {kOpCell, kOpCompare, kOpCell}},
        {u"\u041Ex\"", {kOpText}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        const auto b = Compile(r.text);
        ASSERT_TRUE(b.has_value()) << "status " << g_wCalcStatus;
        EXPECT_EQ(Ops(*b), r.ops);
    }
    // The negative constants hold their sign; the function numbers are their names'.
    EXPECT_EQ(Constant(*Compile(u"2^-1"), 13), -1.0);
    // The first minus is a one-byte kOpNeg at offset 0 and the second belongs to the constant,
    // whose token therefore begins at 1. In "2^-1" above, the token of 2 takes 12 bytes (opcode,
    // double, two-byte length, one digit) and kOpPower one more, which gives 13.
    EXPECT_EQ(Constant(*Compile(u"--5"), 1), -5.0);
    EXPECT_EQ((*Compile(u"ABS(1)"))[1], 2);
    // A function of this group takes two bytes, opcode and number; the date order's opcode is at 2
    // and its operand at 3.
    EXPECT_EQ((*Compile(u"DATEVALUE(\"x\")"))[1], 33);
    EXPECT_EQ((*Compile(u"DATEVALUE(\"x\")"))[3], 2) << "the date order that follows";
}

// The words are row, then column. In the opcode, 1 added to 64 marks an absolute column and 2 an
// absolute row, and a marked part is stored as it is, an unmarked one as the distance from C5. For
// "$B3" that is 65, with row 2 - 4 = -2 and column 1. Ranges start at 48 and have a bit for each
// of their four parts.
TEST_F(Formula, AddressesAreRelativeToTheFormulaCellUnlessMarked)
{
    const struct {
        std::u16string text;
        BYTE bOp;
        std::vector<WORD> words;
    } rows[] = {
        {u"C5", 64, {0, 0}},
        {u"B3", 64, {WORD(-2), WORD(-1)}},
        {u"$B3", 65, {WORD(-2), 1}},
        {u"[B]3", 65, {WORD(-2), 1}},
        {u"B[3]", 66, {2, WORD(-1)}},
        {u"[B3]", 67, {2, 1}},
        {u"A1:B2", 48, {WORD(-4), WORD(-2), WORD(-3), WORD(-1)}},
        {u"A1..B2", 48, {WORD(-4), WORD(-2), WORD(-3), WORD(-1)}},
        {u"$A$1:B2", 48 + 0x08 + 0x04, {0, 0, WORD(-3), WORD(-1)}},
        {u"IV1", 64, {WORD(-4), 255 - 2}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        const auto b = Compile(r.text);
        ASSERT_TRUE(b.has_value());
        // One opcode byte and two bytes a word: 5 for a cell, 9 for a range. The check comes first
        // because the loop below reads that many words.
        ASSERT_EQ(b->size(), 1 + 2 * r.words.size());
        EXPECT_EQ((*b)[0], r.bOp);
        for (size_t k = 0; k < r.words.size(); ++k)
            EXPECT_EQ(CalcGetWord(b->data() + 1 + 2 * k), r.words[k]) << "word " << k;
    }
}

TEST_F(Formula, CompileErrorsLeaveTheirCode)
{
    const struct {
        std::u16string text;
        WORD wCode;
    } rows[] = {
        {u"1e999", kCalcErrNumber},
        {u"A0", kCalcErrCharacter},
        {u"A32767", kCalcErrCharacter},
        {u"FOO(1)", kCalcErrCharacter},
        {u"SUM 1", kCalcErrCharacter},
        {u"1~2", kCalcErrCharacter},
        {u"1 2", kCalcErrOperator},
        {u"1A", kCalcErrOperator},
        {u"A1(2)", kCalcErrCharacter},
        {u"(1)(2)", kCalcErrOperator},
        {u"\"abc", kCalcErrQuote},
        {u"(1", kCalcErrParens},
        {u"1)", kCalcErrParens},
        {u"SUM(1", kCalcErrParens},
        {u"1,2", kCalcErrListSep},
        {u"1*/2", kCalcErrOperand},
        {u"(+1)", kCalcErrOperand},
        {u"(1+)", kCalcErrOperand},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        EXPECT_FALSE(Compile(r.text).has_value());
        // Compile clears the status before it starts, so the code read here belongs to this row
        // and not to the one before.
        EXPECT_EQ(g_wCalcStatus, r.wCode);
    }
    // With the flag that keeps names an unknown identifier is a name reference.
    const auto kept = Compile(u"FOO+1", kCalcKeepNames);
    ASSERT_TRUE(kept.has_value());
    // This fixture defines no names, so FOO resolves to nothing and is still compiled, as a
    // reference to be looked up later.
    EXPECT_EQ(Ops(*kept), (BYTES{kOpName, kOpAdd, kOpNumber}));
}

TEST_F(Formula, NoTokenRunsPastTheLimit)
{
    // Zeros and additions (one byte each), then a token that begins below the limit and would end
    // at or past it.
    auto zeros = [](int n) {
        // Each "0+" compiles to two bytes, so n pairs fill exactly 2n bytes and place the tail's
        // first token where the row wants it.
        std::u16string t;
        for (int k = 0; k < n; ++k)
            t += u"0+";
        return t;
    };
    // A formula may take 893 bytes, as the last check shows. With 445 pairs 890 are used, and the
    // five of A1 would end at 895. With 300 pairs the number token has room for its start but not
    // for its 300 digits: 600 + 11 + 300 = 911.
    const struct {
        int cPairs;
        std::u16string tail;
    } rows[] = {
        {300, std::u16string(300, u'7')},
        {330, u"\"" + std::u16string(120, u'x') + u"\""},
        {445, u"A1"},
        {446, u"0+0"},
    };
    for (const auto& r : rows) {
        // A stray byte equal to the guard would go unseen, so each row runs with two different
        // guards; no single byte can match both.
        for (BYTE bGuard : {BYTE(0x00), BYTE(0xA5)}) {
            EXPECT_FALSE(Compile(zeros(r.cPairs) + r.tail, 0, bGuard).has_value());
            EXPECT_EQ(g_wCalcStatus, kCalcErrTooLong);
        }
    }
    // Spaces take little room, but a source longer than any formula can be is not cut short.
    EXPECT_FALSE(Compile(std::u16string(70000, u' ') + u"1").has_value());
    // A space token counts up to 255 in one byte, so 70000 spaces could pack into 275 tokens, or
    // 550 bytes. The compiled size alone would not bring this error; the length of the source
    // does.
    EXPECT_EQ(g_wCalcStatus, kCalcErrTooLong);
    const auto b = Compile(zeros(446) + u"0");
    ASSERT_TRUE(b.has_value());
    // 446 pairs and a final zero make 2 * 446 + 1 = 893, the longest formula that is accepted.
    EXPECT_EQ(b->size(), kCalcFormulaMax - 1);
}

// A lone sign, or a sign and an address, becomes one token of nine bytes: opcode, the kind twice,
// a 1, then a cell operand. Unlike in ordinary formulas an unmarked address is stored as absolute:
// "*A5" gives 67 with row 4 and column 0, "*5" marks just the row and "=B" just the column. With
// no address the operand is 64 with two zeros.
TEST_F(Formula, TheSubtotalFormsTakeTheirKindAndStartingCell)
{
    const struct {
        std::u16string text;
        BYTE bKind;
        BYTE bCellOp;
        WORD wRow, wColumn;
        std::u16string shown;
    } rows[] = {
        {u"+", 1, 64, 0, 0, u"+"},
        {u"=", 2, 64, 0, 0, u"="},
        {u"*", 3, 64, 0, 0, u"*"},
        {u"*A5", 3, 67, 4, 0, u"*A5"},
        {u"*5", 3, 66, 4, 0, u"*5"},
        {u"=B", 2, 65, 0, 1, u"=B"},
        {u"+B7:A5", 1, 67, 4, 0, u"+A5"},
        {u"*A5+B1", 3, 67, 4, 0, u"*A5"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        const auto b = Compile(r.text);
        ASSERT_TRUE(b.has_value());
        ASSERT_EQ(b->size(), 9U);
        EXPECT_EQ((*b)[0], kOpSubtotal);
        EXPECT_EQ((*b)[1], r.bKind);
        EXPECT_EQ((*b)[2], r.bKind);
        EXPECT_EQ((*b)[3], 1);
        EXPECT_EQ((*b)[4], r.bCellOp);
        EXPECT_EQ(CalcGetWord(b->data() + 5), r.wRow);
        EXPECT_EQ(CalcGetWord(b->data() + 7), r.wColumn);
        EXPECT_EQ(Show(*b), r.shown);
        // What follows the starting cell is dropped, as in "*A5+B1", so the shown text is shorter
        // than the typed one but compiles to the same nine bytes.
        EXPECT_EQ(*Compile(Show(*b)), *b);
    }
    // A sign whose text is no address is compiled as a formula from the start.
    EXPECT_FALSE(Compile(u"*(1)").has_value());
    // Read as an ordinary formula, the text begins with a multiplication that has nothing on its
    // left.
    EXPECT_EQ(g_wCalcStatus, kCalcErrOperand);
}

TEST_F(Formula, WithASpaceListSeparatorTheFirstSpaceAfterAnArgumentSeparates)
{
    // 32 is the space character, which now has two roles: separator between arguments and plain
    // spacing.
    g_calcSep.wList = 32;
    const auto b = Compile(u"SUM(A1   B1)");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(Ops(*b), (BYTES{kOpSum, kOpCell, kOpListSep, kOpSpaces, kOpCell, kOpClose}));
    // kOpSum is at 0, the cell takes 1 to 5, the separator 6 and kOpSpaces 7, so its count is at
    // 8. Of the three typed spaces one became the separator and two are counted.
    EXPECT_EQ((*b)[8], 2) << "the spaces after the first";
    EXPECT_EQ(Show(*b), u"SUM(A1   B1)");
    // Outside parentheses a space stays a space.
    EXPECT_EQ(Ops(*Compile(u"A1 +B1")), (BYTES{kOpCell, kOpSpaces, kOpAdd, kOpCell}));
}

// The long formula is built from the layout table itself, so walking it proves that CalcTokenSize
// follows the table. That the table fits real tokens is for the spot checks below to show.
TEST_F(Formula, TheLayoutTableStepsOverEveryToken)
{
    // Each opcode with the operands its layout names, and a count of 3 where one is counted.
    BYTES all;
    BYTES ops;
    for (int op = 0; op <= kOpLast; ++op) {
        // The low bits give the number of fixed operand bytes; the counted flag adds a two-byte
        // length, low byte first, and as many bytes as it says.
        const BYTE b = g_abCalcOpLayout[op];
        all.push_back(BYTE(op));
        all.insert(all.end(), b & kOpLayoutFixedMask, 0x11);
        if ((b & kOpLayoutCounted) != 0)
            all.insert(all.end(), {3, 0, 0x22, 0x22, 0x22});
        ops.push_back(BYTE(op));
    }
    // A wrong step would land on a filler byte and take it for an opcode, so the lists would
    // differ.
    EXPECT_EQ(Ops(all), ops);
    // Spot checks against the compiled form.
    const struct {
        BYTES token;
        UINT cb;
    } rows[] = {
        {{kOpNumber, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, '5'}, 12},
        {{kOpSubtotal, 1, 1, 1, 64, 0, 0, 0, 0}, 9},
        {{kOpRange + 15, 0, 0, 0, 0, 0, 0, 0, 0}, 9},
        {{kOpCell + 3, 0, 0, 0, 0}, 5},
        {{kOpFunc2, 7}, 2},
        {{kOpText, 2, 0, 'x', 0}, 5},
        {{71}, 0},
        {{0xFF}, 0},
        {{kOpText, 4, 0, 'x', 0}, 0},
        {{kOpCell, 0, 0}, 0},
    };
    // A size of 0 means that no whole token is there: opcodes without a layout, as 71 and 0xFF, or
    // operands cut short, as a text that claims four bytes and has two.
    for (const auto& r : rows)
        EXPECT_EQ(CalcTokenSize(r.token.data(), UINT(r.token.size())), r.cb) << int(r.token[0]);
    const BYTE abOpeners[] = {7, 12, 13, 20, 23, 32};
    int cOpeners = 0;
    for (int op = 0; op <= kOpLast; ++op)
        cOpeners += (g_abCalcOpLayout[op] & kOpLayoutOpensList) != 0 ? 1 : 0;
    // The count and the loop below work together: six opcodes have the flag and these six are
    // among them, so no other opcode has it.
    EXPECT_EQ(cOpeners, 6);
    for (BYTE op : abOpeners)
        EXPECT_NE(g_abCalcOpLayout[op] & kOpLayoutOpensList, 0) << int(op);
}

TEST_F(Formula, TheTextFormStopsAtItsRoom)
{
    const BYTES b = {kOpSpaces, 255, kOpSpaces, 255, kOpSpaces, 255, kOpNumber, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, '1'};
    // The room includes the ending zero, so 100 units hold 99 spaces, and the first token's run is
    // cut in the middle.
    EXPECT_EQ(Show(b, 100), std::u16string(99, u' '));
    // Three runs of 255 spaces and the digit make 766.
    EXPECT_EQ(Show(b, 1000).size(), 766U);
    // Tokens the compiler never writes show nothing but are stepped over.
    const BYTES quiet = {36, kOpNumber, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, '1', 41, 9, 43, 1, 2, 70, kOpZero};
    // Just the number's kept digit and the zero appear. Had the operand bytes after 41 and 43 not
    // been skipped, they would have been read as opcodes.
    EXPECT_EQ(Show(quiet), u"10");
    // In this older form the high bit of a word marks an absolute part: 0x8000 and 0x8001 are row
    // 0 and column 1, [B1]. The other two words are offsets from C5: row 4 + 2 is 6 and column 2 +
    // 0 is 2, C7.
    const BYTES old = {kOpOldRange, 0x00, 0x80, 0x01, 0x80, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(Show(old), u"[B1]:C7");
    // Number text and names show the current decimal separator; kept text shows as it stands.
    g_calcSep.wCurDecimal = ',';
    // The count is in bytes in each token: four make the characters "-1.5" in number text, but
    // just two characters in a name or in uncompiled text.
    const BYTES fromFiles = {kOpNumberText, 4, 0, '-', '1', '.', '5', kOpAdd, kOpName, 4, 0, 'A', 0, '.', 0,
                             kOpAdd, kOpUncompiled, 4, 0, 'a', 0, '.', 0};
    EXPECT_EQ(Show(fromFiles), u"-1,5+A,+a.");
    // A token that runs past the formula ends the text there.
    const BYTES cut = {kOpZero, kOpText, 9, 0, 'x', 0};
    // The text token claims nine bytes where two are left, so the zero before it is all that is
    // shown.
    EXPECT_EQ(Show(cut), u"0");
}

TEST_F(Formula, TheFunctionNamesAreKeptAsOneRecordOfTheKeyIndex)
{
    const WORD awKey[kKeyWords] = {kCalcClassTables, 0, kCalcFunctionNamesRow, 0};
    std::vector<BYTE> rec(kCalcWorkSize);
    // The record is built by the first lookup of a name, so this read has to come before any
    // compiling in the test.
    EXPECT_EQ(CalcReadRecord(awKey, rec.data()), 0) << "not before the first use";
    BYTE bOp = 0;
    BYTE bNumber = 0;
    ASSERT_EQ(CalcFindFunctionName(u"atan2", &bOp, &bNumber), 1);
    EXPECT_EQ(bOp, kOpFunc2);
    EXPECT_EQ(bNumber, 74);
    ASSERT_EQ(CalcReadRecord(awKey, rec.data()), 1);
    // The offsets of the conditional and of the last group-2 name, and the texts they point at.
    const BYTE* pData = rec.data() + kCalcRecHead;
    // The data begins with a table of word offsets, counted from the start of the data, each
    // leading to a text ended by a zero word.
    const auto text = [&](size_t k) {
        std::u16string s;
        for (UINT at = CalcGetWord(pData + 2 * k); CalcGetWord(pData + at) != 0; at += 2)
            s.push_back(char16_t(CalcGetWord(pData + at)));
        return s;
    };
    // The first text lies right behind the table, so its offset gives the table's size: the
    // conditional, the sum, 20 names of group 1 and 81 of group 2 make 103 words.
    EXPECT_EQ(CalcGetWord(pData), 2 * 103);
    EXPECT_EQ(text(0), CalcGetFunctionName(kOpIf, 0));
    EXPECT_EQ(text(102), CalcGetFunctionName(kOpFunc2, 81));
    EXPECT_EQ(CalcGetFunctionName(kOpFunc1, 21), u"") << "no group-1 function 21";
    // Every name finds its own opcode and number again.
    const struct {
        BYTE bOp, bFirst, bLast;
    } groups[] = {{kOpIf, 0, 0}, {kOpSum, 0, 0}, {kOpFunc1, 1, 20}, {kOpFunc2, 1, 81}};
    // Going from number to name and back catches a name that two functions share, since the lookup
    // can return just one of them.
    for (const auto& g : groups) {
        for (int n = g.bFirst; n <= g.bLast; ++n) {
            const std::u16string name = CalcGetFunctionName(g.bOp, BYTE(n));
            ASSERT_FALSE(name.empty());
            ASSERT_EQ(CalcFindFunctionName(name, &bOp, &bNumber), 1);
            EXPECT_EQ(bOp, g.bOp);
            EXPECT_EQ(bNumber, n);
        }
    }
    // A record that went is made again when next needed.
    EngKeyIndexFreeLevels();
    // With the levels freed the index is set back to its empty state, and the lookup that follows
    // has to build the record anew.
    g_eng.keyIndex = ENGKEYINDEX{};
    EXPECT_EQ(CalcFindFunctionName(u"SUM", &bOp, &bNumber), 1);
    EXPECT_EQ(CalcReadRecord(awKey, rec.data()), 1);
}

// ---- Name references ----

class FormulaNames : public Formula {
protected:
    // The data is a kind byte and then words, low byte first. The owner is 0 for names of the
    // whole document and otherwise the table that the name belongs to.
    static void Add(WORD wOwner, const char16_t* pszName, BYTES data, BOOL fAlways = FALSE)
    {
        std::vector<WCHAR16> name(pszName, pszName + std::char_traits<char16_t>::length(pszName));
        name.push_back(0);
        ASSERT_EQ(EngNamedEntryAdd(kDoc, wOwner, name.data(), data.data(), fAlways), kEngNamedAdded);
    }
    void SetUp() override
    {
        // The base resets the cell context and the key index, so it has to run before the names
        // are added and the context is set.
        Formula::SetUp();
        Add(0, u"Sales", {5, 40, 0});
        Add(0, u"Other", {5, 41, 0});
        Add(0, u"Box", {6, 7, 0});
        Add(40, u"Q1", {2, 3, 0});
        Add(40, u"East", {3, 1, 0});
        Add(40, u"Total", {4, 5, 0, 2, 0});
        Add(40, u"Block", {1, 1, 0, 1, 0, 3, 0, 2, 0});
        Add(41, u"Q1", {2, 9, 0});
        // The formula stands in table 40, so a bare Q1 means that table's row 3, although table 41
        // has a Q1 as well.
        g_calcCell = {kDoc, 40, kRow, kColumn};
        while (EngPopNotice(&m_wNotice, nullptr, 0, FALSE) != 0) {
        }
    }
    static constexpr WORD kDoc = 3;
    WORD m_wNotice = 0;
};

// A reference is table, first row, first column, last row, last column. A row name alone is
// narrowed to the formula's column, Q1 to (3, 2), but after a table name it is the whole row, 0 to
// 255. Parts intersect: Block covers columns 1 to 2, and with East just column 1 is left. A colon
// spans both sides, so "Sales.Q1:Total" runs from row 3 to row 5.
TEST_F(FormulaNames, NamesResolveAloneAndInParts)
{
    const struct {
        std::u16string text;
        WORD wError;
        CALCREF ref;
    } rows[] = {
        {u"Q1", 0, {40, 3, kColumn, 3, kColumn}},
        {u"east", 0, {40, kRow, 1, kRow, 1}},
        {u"Total", 0, {40, 5, 2, 5, 2}},
        {u"Block", 0, {40, 1, 1, 3, 2}},
        {u"Sales", 0, {40, 0, 0, 65535, 255}},
        {u"Box", 0, {0, 0, 7, 0, 7}},
        {u"Sales.Q1.East", 0, {40, 3, 1, 3, 1}},
        {u"Q1.East", 0, {40, 3, 1, 3, 1}},
        {u"Other.Q1", 0, {41, 9, 0, 9, 255}},
        {u"Sales.B2", 0, {40, 1, 1, 1, 1}},
        {u"Sales.Q1:Total", 0, {40, 3, 0, 5, 255}},
        {u"Sales.Block.East", 0, {40, 1, 1, 3, 1}},
        {u"Nope", kCalcErrName, {}},
        {u"Sales.Nope", kCalcErrName, {}},
        {u"Box.Q1", kCalcErrName, {}},
        {u"Q1.Total", kCalcErrName, {}},
        {u"Sales.Q1.East.X", kCalcErrName, {}},
        {u"ABCDEFGHIJKLMNOPQRSTU", kCalcErrName, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        CALCREF ref{};
        EXPECT_EQ(CalcResolveName(r.text, &ref), r.wError);
        // After an error the reference is not looked at, so its content is left open.
        if (r.wError == 0) {
            EXPECT_EQ(ref, r.ref);
        }
    }
}

TEST_F(FormulaNames, ANameTwoTablesBearIsError42)
{
    // The last argument makes the index accept a name that is already there. The 42 in the data is
    // the second table's number and has no link with the error code.
    Add(0, u"Sales", {5, 42, 0}, TRUE);
    CALCREF ref{};
    EXPECT_EQ(CalcResolveName(u"Sales", &ref), kCalcErrNameTwice);
    // The doubled name is found as the first part too, before Q1 could decide between the tables.
    EXPECT_EQ(CalcResolveName(u"Sales.Q1", &ref), kCalcErrNameTwice);
}

// No flag is passed, so the name has to be found while compiling. The token keeps its spelling,
// which is why the text comes back unchanged.
TEST_F(FormulaNames, ANameThatResolvesIsCompiledAsANameReference)
{
    const auto b = Compile(u"Sales.Q1 *2");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(Ops(*b), (BYTES{kOpName, kOpSpaces, kOpMul, kOpNumber}));
    EXPECT_EQ(Show(*b), u"Sales.Q1 *2");
    EXPECT_EQ(*Compile(Show(*b)), *b);
    // A name wins over an address; an address that names nothing stays an address.
    Add(40, u"B2", {4, 9, 0, 9, 0});
    // B2 now names row 9, column 9 of the formula's table and is taken as that name, while B3 next
    // to it has no entry and compiles as a cell.
    EXPECT_EQ(Ops(*Compile(u"B2")), (BYTES{kOpName}));
    EXPECT_EQ(Ops(*Compile(u"B3")), (BYTES{kOpCell}));
}

}  // namespace
