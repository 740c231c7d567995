// styleonoff_test.cpp: a style switched on or off at the cursor brings its codes from its packet
// into the text; packets of outside origin that state more than they hold bring nothing.
#include "engine/styleonoff.h"

#include "engine/codetext.h"
#include "engine/styledoctest.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace style_on_off_test {

using pfxbuild::BYTES;

constexpr WORD kTab = 0x01E0;

// The code words of a run the engine passed with formatting as it went in: a code may take its
// saved values there, and a tab its kind as the layout decides it (its subgroup), so a tab is
// named by its group alone.
std::vector<WORD> LaidOutWordsOf(const BYTES& run)
{
    std::vector<WORD> words = CodeWordsOf(run);
    for (WORD& w : words)
        if (BYTE(w) == BYTE(kTab))
            w = BYTE(kTab);
    return words;
}

BYTES Cat(std::initializer_list<BYTES> parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// A style code as EngStyleOnOff writes it: the id listed, data 0 0 level.
BYTES StyleCode(WORD wCode, WORD wId, BYTE bLevel)
{
    const WORD ids[1] = {wId};
    const BYTE data[3] = {0, 0, bLevel};
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 1;
    def.pData = data;
    def.cbData = sizeof data;
    return EngVarCodeMake(def);
}

// A code that lists packet wId, as a style's codes name the packets they use.
BYTES Listing(WORD wId)
{
    const WORD ids[1] = {wId};
    VARCODEDEF def{0xD4, 0x1A, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 1;
    return EngVarCodeMake(def);
}

class StyleOnOff : public StyleDocTest {
protected:
    void SetUp() override
    {
        StyleDocTest::SetUp();
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        EngInsertByte('x');   // text after the cursor, which the codes go in front of
    }
    void TearDown() override
    {
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        StyleDocTest::TearDown();
    }
    static BYTES WholeText()
    {
        const std::vector<BYTE> v = AllText();
        return BYTES(v.begin(), v.end());
    }
};

// The style's code areas: the formatting codes and the further on codes follow its on code, the
// off codes (the third area) precede its off code; the fourth area goes with neither.
TEST_F(StyleOnOff, TheStyleBringsItsCodeAreasAroundItsCode)
{
    const WORD wUsed = WORD(Add('C', BYTES(12, 0)));
    const BYTES format = Cat({W(kTab), Listing(wUsed)});
    const BYTES moreOn = Cat({{'*'}, W(0x30E0)});
    const BYTES off = Listing(wUsed);   // a code the layout keeps (a tab it would rewrite)
    const BYTES fourth = W(0x11E0);
    const WORD wStyle = WORD(Add('0', pfxbuild::StylePacket(3, 0, u"S", {format, moreOn, off, fourth})));
    struct ROW {
        const char* name;
        BYTE bOff;
        BYTES want;            // the text before the 'x' that was there
        LONG lGained;          // the uses the listed packet gains
        bool fLaidOut;         // passed with formatting as they go in: a code may take its saved
                               // values there, so the codes are compared code by code
    } rows[] = {
        {"on: the code, the formatting codes, the further on codes", kEngStyleOn,
         Cat({StyleCode(kEngStyleOnCode, wStyle, 0xFF), format, moreOn}), 1, true},
        {"off: the off codes, then the code", kEngStyleOff, Cat({off, StyleCode(kEngStyleOffCode, wStyle, 0xFF)}), 1,
         true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const LONG lBefore = getPrefixCount(m_pArea, wUsed);
        const LONG lStyleBefore = getPrefixCount(m_pArea, wStyle);
        const DWORD dwAt = EngTextCursorOffset();
        ASSERT_EQ(EngStyleOnOff(wStyle, r.bOff, kEngStyleNoLevel, 1), 0);
        EXPECT_EQ(getPrefixCount(m_pArea, wStyle) - lStyleBefore, 1) << "the style's code holds a use of the style";
        const BYTES text = WholeText();
        ASSERT_GT(text.size(), dwAt);
        const BYTES run(text.begin() + dwAt, text.end() - 1);
        EXPECT_EQ(EngTextCursorOffset(), dwAt + run.size()) << "the cursor ends after what went in";
        if (r.fLaidOut)
            EXPECT_EQ(LaidOutWordsOf(run), LaidOutWordsOf(r.want));
        else
            EXPECT_EQ(run, r.want);
        EXPECT_EQ(text.back(), 'x');
        EXPECT_EQ(getPrefixCount(m_pArea, wUsed) - lBefore, r.lGained) << "each listed packet gains a use";
    }
}

TEST_F(StyleOnOff, APacketThatStatesMoreThanItHoldsBringsNoCodes)
{
    const BYTES good = W(kTab);
    // A section whose size runs past the packet; a run cut by a damaged code (a size word of 3).
    BYTES tooLong = pfxbuild::StylePacket(3, 0, u"L", {good, BYTES{}, BYTES{}, BYTES{}});
    pfxbuild::PutWord(tooLong, 10, 0x7000);
    const BYTES damaged = {0xD4, 0x1A, 0x03, 0x00, 0x00};
    const BYTES cut = pfxbuild::StylePacket(3, 0, u"D", {Cat({good, damaged, good}), BYTES{}, BYTES{}, BYTES{}});
    struct ROW {
        const char* name;
        BYTES packet;
        BYTES codes;           // what follows the on code
    } rows[] = {
        {"a section past the packet", tooLong, {}},
        {"a damaged code ends the run", cut, good},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wStyle = WORD(Add('0', r.packet));
        // Each style in a paragraph of its own: a paragraph style's code laid out after another
        // paragraph style's in the same paragraph ends that paragraph first.
        EngInsertByte(0xCC);
        EngTextMoveForward(1);
        const DWORD dwAt = EngTextCursorOffset();
        ASSERT_EQ(EngStyleOnOff(wStyle, kEngStyleOn, 2, 1), 0);
        const BYTES want = Cat({StyleCode(kEngStyleOnCode, wStyle, 2), r.codes});
        // Passed with formatting as they go in (the on code takes its saved area): compared
        // code by code.
        const BYTES text = WholeText();
        ASSERT_GT(text.size(), dwAt);
        const BYTES run(text.begin() + dwAt, text.end() - 1);
        EXPECT_EQ(LaidOutWordsOf(run), LaidOutWordsOf(want));
        EXPECT_EQ(EngTextCursorOffset(), dwAt + run.size());
    }
}

TEST_F(StyleOnOff, ANumbersOnlyOutlineTakesAParagraphNumberInPlaceOfTheStyle)
{
    const WORD wStyle = WORD(Add('0', pfxbuild::StylePacket(3, 0, u"S", {W(kTab), BYTES{}, BYTES{}, BYTES{}})));
    g_eng.wCurOutline = 9;
    g_eng.bCurOutlineFlags = kEngOutlineNumbersOnly;
    struct ROW {
        const char* name;
        int nFlag;
        BYTE bLevel;
        BYTES want;
    } rows[] = {
        {"flag 0: the number at the level", 0, 3, Cat({W(0x32D4, 2, {0, 0, 3, 3}), W(0x33D4, 3)})},
        {"flag 0 without a level: the first", 0, kEngStyleNoLevel, Cat({W(0x32D4, 2, {0, 0, 0, 3}), W(0x33D4, 3)})},
        {"flag 1: the style", 1, kEngStyleNoLevel, Cat({StyleCode(kEngStyleOnCode, wStyle, 0xFF), W(kTab)})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DWORD dwAt = EngTextCursorOffset();
        ASSERT_EQ(EngStyleOnOff(wStyle, kEngStyleOn, r.bLevel, r.nFlag), 0);
        // The style's codes pass with formatting as they go in: compared code by code.
        const BYTES text = WholeText();
        ASSERT_GT(text.size(), dwAt);
        const BYTES run(text.begin() + dwAt, text.end() - 1);
        EXPECT_EQ(LaidOutWordsOf(run), LaidOutWordsOf(r.want));
        if (r.nFlag == 0) {
            EXPECT_EQ(run, r.want) << "a paragraph number goes in as written";
        }
        EXPECT_EQ(EngTextCursorOffset(), dwAt + run.size());
    }
}

}  // namespace style_on_off_test
