// notenumberstyle_test.cpp: the note-number styles: their built-in codes (the number of their
// note kind, raised), and a style code named by its system number that the formatter finishes:
// the style is made, the code names it, and its codes come in between the code and its off code
// once.
#include "engine/codetext.h"
#include "engine/styledoctest.h"

#include "codes/builtincodes.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/stylecreate.h"
#include "engine/stylecodes.h"
#include "engine/textstore.h"

#include <vector>

namespace note_number_style_test {

using pfxbuild::BYTES;

constexpr BYTE kSuper = 5;

// A style's first section: superscript on, then the display pair of the kind (14 footnotes, 16
// endnotes) at level 0; its second: superscript off, with the space after a number in a note.
BYTES FirstSection(BYTE bDisplay)
{
    return Txt({F(kCodeAttrOn, {kSuper}), V(0xDA, bDisplay, 3, {0}), V(0xDA, BYTE(bDisplay + 1), 3)});
}
BYTES SecondSection(bool fInNote)
{
    BYTES v = F(kCodeAttrOff, {kSuper});
    if (fInNote)
        v.push_back(0x80);
    return v;
}

TEST(NoteNumberStyles, EachBringsItsKindsNumberRaised)
{
    struct ROW {
        BYTE bNumber;
        BYTE bDisplay;
        bool fInNote;
    } rows[] = {{16, 14, false}, {17, 16, false}, {36, 14, true}, {37, 16, true}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(int(r.bNumber));
        BYTE ab[64] = {};
        DWORD cbFirst = 7, cbSecond = 7, cbThird = 7;
        const BYTES first = FirstSection(r.bDisplay), second = SecondSection(r.fInNote);
        ASSERT_EQ(StyBuiltinCodes(r.bNumber, ab, sizeof ab, &cbFirst, &cbSecond, &cbThird), first.size() + second.size());
        EXPECT_EQ(cbFirst, first.size());
        EXPECT_EQ(cbSecond, second.size());
        EXPECT_EQ(cbThird, 0u) << "an open style: no off codes";
        EXPECT_EQ(BYTES(ab, ab + cbFirst), first);
        EXPECT_EQ(BYTES(ab + cbFirst, ab + cbFirst + cbSecond), second);
        EXPECT_EQ(StyBuiltinCodes(r.bNumber, ab, first.size() + second.size() - 1, &cbFirst, &cbSecond, &cbThird), 0u) << "no room";
        EXPECT_EQ(cbFirst + cbSecond, 0u);
    }
}

class StyleFinish : public StyleDocTest {
protected:
    void SetUp() override
    {
        StyleDocTest::SetUp();
        EngInsertByte('x');   // the text after the pair
        (void)EngTextMoveBack(1);
    }
    static BYTES WholeText()
    {
        const std::vector<BYTE> v = AllText();
        return BYTES(v.begin(), v.end());
    }
    // The on code of the pair at the cursor.
    static VARCODEVIEW OnCode()
    {
        VARCODEVIEW v{};
        EXPECT_TRUE(EngVarCodeAtCursor(&v));
        return v;
    }
};

TEST_F(StyleFinish, APairNamedByNumberGetsItsStyleAndItsCodesOnce)
{
    EngInsertStylePairByNumber(16);
    const BYTES before = WholeText();
    VARCODEVIEW v = OnCode();
    ASSERT_GT(v.cbData, 2u);
    EXPECT_EQ(v.pData[2], 16) << "the pair names the style by its number";

    EXPECT_EQ(EngStyleCodeFinish(), 5) << "read again with its codes behind it";
    WORD wStyle = 0;
    ASSERT_EQ(PfxFindFontByCode(16, &wStyle), 0) << "the missing style was made";
    v = OnCode();
    ASSERT_EQ(v.nIds, 1u);
    EXPECT_EQ(WORD(v.pIds[0] | (v.pIds[1] << 8)), wStyle) << "the code names the style";
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wStyle);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(WORD(v.pData[0] | (v.pData[1] << 8)), pEntry->wHeader) << "the style's checksum recorded";
    EXPECT_GE(getPrefixCount(m_pArea, wStyle), 1) << "the code holds a use of it";
    const BYTES whole = WholeText();
    ASSERT_GE(whole.size(), v.cbTotal);
    const BYTES on(whole.begin(), whole.begin() + v.cbTotal);
    const BYTES want = Txt({on, FirstSection(14), SecondSection(false), W(0x0BDD, 3), Ch("x")});
    EXPECT_EQ(WholeText(), want);
    EXPECT_EQ(EngTextCursorOffset(), 0u) << "the cursor stays in front of the code";

    EXPECT_EQ(EngStyleCodeFinish(), 0) << "finished once";
    EXPECT_EQ(WholeText(), want) << "nothing comes in twice";
    EXPECT_NE(before, want);
}

TEST_F(StyleFinish, OtherStyleCodesAreLeftAsTheyStand)
{
    struct ROW {
        const char* name;
        BYTES text;
    } rows[] = {
        {"an outline level's code", Txt({V(0xDD, 0x0A, 0x83, {0, 0, 3}), W(0x0BDD, 3)})},
        {"a code naming no style", Txt({V(0xDD, 0x0A, 0x83, {0, 0, 0xFF}), W(0x0BDD, 3)})},
        {"a style on code of another kind", Txt({V(0xDD, 0x04, 0x83, {0, 0, 16}), W(0x05DD, 3)})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EngInsertBytes(r.text.data(), DWORD(r.text.size()), 0);
        const BYTES before = WholeText();
        EXPECT_EQ(EngStyleCodeFinish(), 0);
        EXPECT_EQ(WholeText(), before);
        EngDeleteBytesChunked(DWORD(r.text.size()));
    }
}

// A pair that names its style by id (copied, or written with the style's codes already) brings
// nothing in, even with nothing between its codes.
TEST_F(StyleFinish, APairNamingItsStyleByIdBringsNothing)
{
    WORD wStyle = 0;
    ASSERT_EQ(PfxStyleCreateSystem(16, &wStyle, 0), 0);
    VARCODEDEF def{0xDD, 0x0A, 0x83};
    def.pIds = &wStyle;
    def.nIds = 1;
    const BYTE data[3] = {0, 0, 16};
    def.pData = data;
    def.cbData = sizeof data;
    const BYTES pair = Txt({EngVarCodeMake(def), W(0x0BDD, 3)});
    EngInsertBytes(pair.data(), DWORD(pair.size()), 0);
    const BYTES before = WholeText();
    EXPECT_EQ(EngStyleCodeFinish(), 0);
    EXPECT_EQ(WholeText(), before);
}

TEST_F(StyleFinish, APairWithTextBetweenKeepsIt)
{
    EngInsertStylePairByNumber(36);
    // Something already stands between the codes: the style's codes came in before.
    (void)EngTextSkipCode();
    EngInsertByte('7');
    (void)EngTextMoveBack(EngTextCursorOffset());
    const BYTES before = WholeText();
    EXPECT_EQ(EngStyleCodeFinish(), 0);
    WORD wStyle = 0;
    ASSERT_EQ(PfxFindFontByCode(36, &wStyle), 0) << "the number still names the document's style";
    VARCODEVIEW v = OnCode();
    EXPECT_EQ(WORD(v.pIds[0] | (v.pIds[1] << 8)), wStyle);
    const BYTES after = WholeText();
    EXPECT_EQ(after.size(), before.size()) << "nothing came in";
    EXPECT_EQ(after.back(), 'x');
}

}  // namespace note_number_style_test
