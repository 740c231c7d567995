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
