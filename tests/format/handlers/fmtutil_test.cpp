// fmtutil_test.cpp: numbering letters, attribute-carrying codes, the decimal alignment position
// and the code stack's saved windows.
#include "../breaks/linetest.h"

#include "format/breaks/tblstate.h"
#include "format/handlers/fmtutil.h"
#include "format/state/widewidth.h"

namespace {

TEST(FmtUtil, NumberingLettersGoBothWays)
{
    const struct {
        BYTE letter;
        BYTE style;
    } pairs[] = {{'1', 0}, {'a', 1}, {'A', 2}, {'i', 3}, {'I', 4}, {'0', 6}, {'O', 7}, {'F', 8}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(char(p.letter));
        BYTE style = 0xEE, letter = 0;
        EXPECT_EQ(FmtNumberStyleFromLetter(p.letter, &style), 0);
        EXPECT_EQ(style, p.style);
        EXPECT_EQ(FmtNumberLetterFromStyle(p.style, &letter), 0);
        EXPECT_EQ(letter, p.letter);
    }
    BYTE b = 0xEE;
    EXPECT_EQ(FmtNumberStyleFromLetter('x', &b), 1);
    EXPECT_EQ(FmtNumberStyleFromLetter(0, &b), 1);
    EXPECT_EQ(FmtNumberLetterFromStyle(5, &b), 1);
    EXPECT_EQ(FmtNumberLetterFromStyle(9, &b), 1);
    EXPECT_EQ(b, 0xEE);
}

TEST(FmtUtil, CodesThatEndACellOrAColumnTakeNoAttribute)
{
    const struct {
        const char* name;
        WORD code;
        int takes;
    } rows[] = {
        {"a character", 'a', 1},
        {"a table code", 0x02D4, 1},
        {"a skip code", 0x8C, 0},
        {"a cell end", 0xC6, 0},
        {"a column break", 0xC9, 0},
        {"a soft return ends neither", 0xCF, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtCodeTakesAttr(r.code), r.takes);
    }
}

class DecimalAlign : public LineTest {};

TEST_F(DecimalAlign, TheOffsetComesFromTheColumnOrItsDigits)
{
    const WORD w0 = FmtWideWidth(WCHAR16('0'));
    ASSERT_GT(w0, 0);
    ASSERT_LT(3 * w0, 4000);
    struct ROW {
        const char* name;
        BYTE flags;
        WORD offset;
        WORD paraRight;
        WORD pos;
    };
    // limitLeft 1000: W is paraRight - 1000.
    const ROW rows[] = {
        {"an offset given", 0x08, 300, 5000, 4700},
        {"two digits", 0x20, 300, 5000, WORD(5000 - 3 * w0)},
        {"an offset as wide as the room", 0x08, 4000, 5000, WORD(5000 - (4000 - w0))},
        {"less room than a digit", 0x08, 300, WORD(1000 + w0 / 2), WORD(1000 + w0 / 2)},
    };
    FmtTableStateReset();
    g_fmt.iCellColumn = 1;
    g_fmt.wLimitLeft = 1000;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtTbl.columnDefs[1].alignFlags = r.flags;
        g_fmtTbl.columnDefs[1].alignOffset = r.offset;
        g_fmt.wParaRight = r.paraRight;
        EXPECT_EQ(FmtDecimalAlignPos(), r.pos);
    }
}

TEST(FmtUtil, SavedCodeStacksComeBackUnchangedLastFirst)
{
    FMTCODESTACK& st = g_fmt.codeStack;
    for (UINT i = 0; i < kFmtCodeStackMax; ++i)
        st.aEntries[i] = FMTCODEENTRY{WORD(0x100 + i), 1000 + i};
    st.cEntries = kFmtCodeStackMax;
    const FMTCODESTACK first = st;
    ASSERT_EQ(FmtCodeStackSave(), 0);
    st.cEntries = 3;
    st.aEntries[0].wCode = 0xFB;
    const FMTCODESTACK second = st;
    ASSERT_EQ(FmtCodeStackSave(), 0);     // the array grows past its first 20 entries
    st = FMTCODESTACK{};
    ASSERT_EQ(FmtCodeStackRestore(), 0);
    EXPECT_EQ(std::memcmp(&st, &second, sizeof(st)), 0);
    ASSERT_EQ(FmtCodeStackRestore(), 0);
    EXPECT_EQ(std::memcmp(&st, &first, sizeof(st)), 0);
    EXPECT_EQ(FmtCodeStackRestore(), 1);
    EXPECT_EQ(std::memcmp(&st, &first, sizeof(st)), 0) << "nothing saved: the window stays";
    g_fmt.codeStack = FMTCODESTACK{};
}

}  // namespace

#include "format/handlers/tabledef.h"

namespace {

TEST(TableDef, TheSavedAreaGrowsByColumnUpToTheTableLimit)
{
    EXPECT_EQ(FmtTableDefSavedSize(0), 45);
    EXPECT_EQ(FmtTableDefSavedSize(3), 3 * 19 + 45);
    EXPECT_EQ(FmtTableDefSavedSize(64), 64 * 19 + 45);
    EXPECT_EQ(FmtTableDefSavedSize(65), 0);
    EXPECT_EQ(FmtTableDefSavedSize(3447), 0) << "would wrap the 16-bit length";
}

TEST(TableDef, LineGeometryIsWrittenInItsOrder)
{
    g_fmt.wParaLeft = 0x0102;
    g_fmt.wParaRight = 0x0304;
    g_fmt.wLimitLeft = 0x0506;
    g_fmt.wLimitRight = 0x0708;
    BYTE buf[10] = {};
    EXPECT_EQ(FmtSaveLineGeometry(buf + 1), buf + 9);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 10), (std::vector<BYTE>{0, 2, 1, 4, 3, 6, 5, 8, 7, 0}));
}

}  // namespace

#include "boxes/seams.h"
#include "engine/codes.h"

namespace {

using FmtUtilText = LineTest;

// A paragraph-number pair is replaced from a whole begin code, the old number text going with it;
// a line without a pair, or a code that is not whole, changes nothing.
TEST_F(FmtUtilText, AParagraphNumberPairIsReplacedFromAWholeCode)
{
    const BYTES oldBegin = W(0x32D4, 0x82, {1, 1});
    const BYTES end = W(0x33D4, 0x83);
    Make({oldBegin, Ch("1."), end, Ch("ab")}, 0);
    const BYTES newBegin = W(0x32D4, 0x82, {7, 8, 9});
    EXPECT_EQ(FmtParaNumberCodeReplace(newBegin.data(), UINT(newBegin.size())), 0);
    EXPECT_EQ(Text(), Txt({newBegin, end, Ch("ab")}));
    EXPECT_EQ(Cursor(), 0u) << "before the new begin code";

    Make({Ch("ab")}, 1);
    EXPECT_EQ(FmtParaNumberCodeReplace(newBegin.data(), UINT(newBegin.size())), 1);
    EXPECT_EQ(Text(), Txt({Ch("ab")}));
    Make({oldBegin, end}, 0);
    EXPECT_EQ(FmtParaNumberCodeReplace(newBegin.data(), UINT(newBegin.size()) - 1), 1) << "not whole";
    EXPECT_EQ(Text(), Txt({oldBegin, end}));
}

TEST_F(FmtUtilText, TheNumberStyleCodeIsWrittenBeforeTheCursor)
{
    Make({Ch("ab")}, 1);
    FmtInsertNumberStyleCode(3, 0x41);
    EXPECT_EQ(Text(), Txt({Ch("a"), W(0x06D9, 0, {3, 0x41}), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u);
}

TEST(FmtUtil, ShiftingDownMovesOverlappingBytes)
{
    BYTES b{1, 2, 3, 4, 5, 6};
    FmtCodeShiftDown(b.data() + 1, 3, b.data() + 3);
    EXPECT_EQ(b, (BYTES{1, 4, 5, 6, 5, 6}));
    FmtCodeShiftDown(b.data(), 0, b.data() + 5);
    EXPECT_EQ(b[0], 1);
}

// Alignment kinds across the range 1000 to 1999 for a box 200 wide at 1300 (right edge 1499).
TEST(FmtUtil, ABoxTakesItsPlaceByItsAlignmentKind)
{
    const struct {
        const char* name;
        BYTE bKind;
        LONG lLeft, lRight;
    } rows[] = {
        {"right", kFmtBoxAlignRight, 1800, 1999},
        {"centre", kFmtBoxAlignCentre, 1400, 1599},
        {"full width", kFmtBoxAlignFull, 1000, 1999},
        {"none: kept", 0, 1300, 1499},
        {"another kind: kept", 16, 1300, 1499},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD box{};
        box.lLeft = 1300;
        box.lRight = 1499;
        box.lTop = 10;
        box.lBottom = 20;
        FmtBoxAlignPos(&box, r.bKind, 1000, 1999);
        EXPECT_EQ(box.lLeft, r.lLeft);
        EXPECT_EQ(box.lRight, r.lRight);
        EXPECT_EQ(box.lTop, 10);
        EXPECT_EQ(box.lBottom, 20);
    }
    EXPECT_EQ(FmtBoxAlignKindOffset(kFmtBoxAlignCentre, 0, 100, 50, 7), 25) << "the odd unit goes right";
}

}  // namespace
