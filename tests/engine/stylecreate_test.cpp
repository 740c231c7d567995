// stylecreate_test.cpp: the creation of missing system styles from the templates and from their
// built-in definitions.
#include "engine/styledoctest.h"

#include "codes/builtincodes.h"
#include "codes/outline.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "support/seamcalls.h"
#include "engine/stylecreate.h"
#include "engine/systemstyles.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using pfxbuild::BYTES;

class StyleCreate : public StyleDocTest {
protected:
    void SetUp() override
    {
        StyleDocTest::SetUp();
        // The change flags, the chained style and the log of seam calls are globals, so they are
        // emptied here; CallCount then counts only the calls made since the start of the test.
        g_eng.doc.bPfxChange = 0;
        g_eng.wChainedStyle = 0;
        EngSeamCallsClear();
    }
    static size_t CallCount(const char* pszName)
    {
        size_t n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::strcmp(c.pszName, pszName) == 0;
        return n;
    }
    WORD Find(UINT uNumber)
    {
        WORD wId = 0;
        // The lookup answers 0 on success. On failure whatever it left in wId is ignored and 0 is
        // returned, so 0 means not found.
        return PfxFindFontByCode(uNumber, &wId) == 0 ? wId : 0;
    }
};

TEST_F(StyleCreate, AStyleTheDocumentHasIsFoundAndNothingIsMade)
{
    const DWORD have = Add('0', pfxbuild::Style(3, 0, 0, pfxbuild::Packed(24)));
    WORD wId = 0;
    EXPECT_EQ(PfxStyleCreateSystem(24, &wId, 0), 0);
    EXPECT_EQ(wId, have);
    EXPECT_EQ(CallCount("PfxStyleFromTemplatesByNumber"), 0u);
    EXPECT_EQ(g_eng.doc.bPfxChange, 0);
}

TEST_F(StyleCreate, AStyleOfTheTemplatesIsTakenBeforeTheBuiltInOne)
{
    // The default template lacks 24; the additional one has it.
    pfxbuild::TemplateSlot first(0);
    pfxbuild::TemplateSlot second(1);
    // This slot holds a style named "x" only, so a search for 24 must go on to the second slot.
    first.Add('0', pfxbuild::StylePacket(3, 0, u"x", {BYTES{}, BYTES{}, BYTES{}, BYTES{}}));
    second.Add('0', pfxbuild::StylePacket(3, 0, pfxbuild::Packed(24), {BYTES{'t'}, BYTES{}, BYTES{}, BYTES{}}));
    // Both globals start with values other than zero so that their treatment can be told apart:
    // the change flags must come back as 0x02, while the chained style must end as 0, not 77.
    g_eng.doc.bPfxChange = 0x02;
    g_eng.wChainedStyle = 77;
    WORD wId = 0;
    EXPECT_EQ(PfxStyleCreateSystem(24, &wId, 0), 0);
    EXPECT_NE(wId, 0);
    EXPECT_EQ(Find(24), wId) << "the template's style came in";
    BYTES b(size_t(getPrefixSize(m_pArea, wId)), 0);
    ASSERT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
    EXPECT_EQ(b.back(), 't') << "the template's text, not built-in codes";
    EXPECT_EQ(PfxCacheGet(wId)->bWorkFlags, kPfxWorkStyleFresh) << "the imported style is refreshed";
    EXPECT_EQ(g_eng.doc.bPfxChange, 0x02) << "the change flags come back";
    EXPECT_EQ(g_eng.wChainedStyle, 0);
}

// The text of a style packet after its header and two packed names.
BYTES StyleText(PFXAREA* pArea, WORD wId)
{
    BYTES b(size_t(getPrefixSize(pArea, wId)), 0);
    EXPECT_EQ(readPrefixData(pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
    // The two packed names take four bytes each, at 32 and 36, so the text begins at 40. This
    // holds only while both names are packed; a name spelled out in the packet would move the
    // text.
    constexpr size_t kTextAt = 32 + 8;
    return b.size() > kTextAt ? BYTES(b.begin() + kTextAt, b.end()) : BYTES{};
}

TEST_F(StyleCreate, ABuiltInStyleIsWrittenWithItsCodesAndRefreshed)
{
    struct ROW {
        const char* name;
        BYTE bNumber;
        int iLevel;            // the level its paragraph number shows; -1 for a style without codes
    } rows[] = {
        {"the second level of the numbered outlines", 53, 1},
        {"the first level of another outline kind", 82, 0},
        {"a ninth level", 126, 8},
        {"a style that is no level style", 24, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WORD wId = 0;
        ASSERT_EQ(PfxStyleCreateSystem(r.bNumber, &wId, 0), 0);
        ASSERT_NE(wId, 0);
        EXPECT_EQ(Find(r.bNumber), wId);
        EXPECT_EQ(getPrefixType(m_pArea, wId), '0');
        const PFXCACHEENTRY* e = PfxCacheGet(wId);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->bKind, 3);
        EXPECT_EQ(e->bWorkFlags, kPfxWorkStyleFresh) << "the new style is refreshed";
        BYTES b(size_t(getPrefixSize(m_pArea, wId)), 0);
        ASSERT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        EXPECT_EQ(pfxbuild::NameAt(b, 36), pfxbuild::Packed(r.bNumber)) << "the second name";
        const BYTES text = StyleText(m_pArea, wId);
        // The first section is the whole text: its size at 10, the second's (none) at 14.
        EXPECT_EQ(WdsGetU32(b.data() + 10), text.size());
        EXPECT_EQ(WdsGetU32(b.data() + 14), 0u);
        if (r.iLevel < 0) {
            // A style without codes is still a valid packet: it has its names and an empty first
            // section, and there is nothing to parse.
            EXPECT_TRUE(text.empty());
            continue;
        }
        // One plain tab per level below the first (the level's indent), the paragraph number
        // pair at the level, fixed and starting it, then the plain tab that sets the paragraph's
        // text off from its number.
        VARCODEVIEW v{};
        size_t at = 0;
        // The loop walks the codes one by one, advancing by each code's full size. Style 53 has
        // one tab here, style 82 none and style 126 eight; with the number pair and the closing
        // tab that makes 4, 3 and 11 codes.
        for (int i = 0; i < r.iLevel; ++i) {
            ASSERT_TRUE(EngVarCodeParse(text.data() + at, text.size() - at, &v));
            EXPECT_EQ(WORD(v.bGroup | v.bSubgroup << 8), 0x11E0) << "the indent's tab " << i;
            at += v.cbTotal;
        }
        ASSERT_TRUE(EngVarCodeParse(text.data() + at, text.size() - at, &v));
        EXPECT_EQ(WORD(v.bGroup | v.bSubgroup << 8), kStyParaNumberBegin);
        // Must stop the test on a mismatch, because the two checks below index into the data.
        ASSERT_EQ(v.cbData, kStyParaNumberData);
        EXPECT_EQ(v.pData[kStyParaNumberLevelAt], r.iLevel);
        EXPECT_EQ(v.pData[kStyParaNumberFlagsAt], kStyParaNumberFixed);
        at += v.cbTotal;
        ASSERT_TRUE(EngVarCodeParse(text.data() + at, text.size() - at, &v));
        EXPECT_EQ(WORD(v.bGroup | v.bSubgroup << 8), kStyParaNumberEnd);
        at += v.cbTotal;
        ASSERT_TRUE(EngVarCodeParse(text.data() + at, text.size() - at, &v));
        EXPECT_EQ(WORD(v.bGroup | v.bSubgroup << 8), 0x11E0) << "a tab after the number";
        // The closing tab has to end exactly at the end of the text, so a stray code behind it
        // would fail here.
        EXPECT_EQ(at + v.cbTotal, text.size());
    }
    EXPECT_EQ(g_eng.doc.bPfxChange, 0) << "the change flags come back";
    EXPECT_EQ(g_eng.wChainedStyle, 0);
    EXPECT_EQ(g_eng.pWorkBuffer, nullptr) << "the buffer made for the codes is freed";
}

TEST(BuiltinCodes, LevelAndNoteNumberStylesHaveCodesAndTheyMustFit)
{
    BYTE ab[64] = {};
    // The sizes start at 7 so that a zero afterwards must have been written by the call.
    DWORD cbFirst = 7;
    DWORD cbSecond = 7;
    DWORD cbThird = 7;
    // GoogleTest takes its operands by reference, so cbFirst is compared as the call left it, not
    // as the 7 it held before. The return value equals the first size because the other two are
    // zero here.
    EXPECT_EQ(StyBuiltinCodes(kPfxAltCodes | 52, ab, sizeof ab, &cbFirst, &cbSecond, &cbThird), cbFirst)
        << "the alternative definition of a level style has the same codes";
    EXPECT_NE(cbFirst, 0u);
    EXPECT_EQ(cbSecond, 0u);
    EXPECT_EQ(cbThird, 0u);
    const DWORD cbLevel = cbFirst;
    // One byte too few gives 0 and a first size of 0: the call does not report part of a
    // definition. The size is kept in cbLevel because this call overwrites cbFirst.
    EXPECT_EQ(StyBuiltinCodes(52, ab, cbLevel - 1, &cbFirst, &cbSecond, &cbThird), 0u) << "no room";
    EXPECT_EQ(cbFirst, 0u);
    // The note-number styles (16, 17, 36, 37; tested in notenumberstyle_test.cpp) have theirs.
    for (const DWORD dw : {DWORD(18), DWORD(35), DWORD(51), DWORD(76), DWORD(127), kPfxNoCodes}) {
        SCOPED_TRACE(dw);
        cbFirst = 7;
        EXPECT_EQ(StyBuiltinCodes(dw, ab, sizeof ab, &cbFirst, &cbSecond, &cbThird), 0u);
        EXPECT_EQ(cbFirst, 0u);
    }
    // Style 53 shows level 1, so the run ending at 59 covers levels 0 to 7 and 60 begins the next
    // one. Ninth levels have numbers of their own, such as 111, and a style that is no level style
    // answers -1.
    EXPECT_EQ(StyBuiltinLevelOfStyle(59), 7);
    EXPECT_EQ(StyBuiltinLevelOfStyle(60), 0);
    EXPECT_EQ(StyBuiltinLevelOfStyle(111), 8);
    EXPECT_EQ(StyBuiltinLevelOfStyle(76), -1);
}

// The heading styles (the headings outline kind's levels, 68 to 75, and its ninth level 113) are
// bold, the first two levels larger (the very large and large attributes, 150 and 120 per cent):
// those attributes on as the formatting codes, off as the off codes, and no number or tab.
TEST_F(StyleCreate, TheHeadingStylesAreBoldAndLargerByLevelWithoutANumber)
{
    // An attribute code is three bytes, the attribute's number between two copies of the on or off
    // byte.
    const BYTES bold{kCodeAttrOn, 12, kCodeAttrOn};
    const BYTES boldOff{kCodeAttrOff, 12, kCodeAttrOff};
    struct ROW {
        const char* name;
        BYTE bNumber;
        int iSize;   // the size attribute; -1 for none
    } rows[] = {
        {"Heading 1", 68, 1}, {"Heading 2", 69, 2}, {"Heading 3", 70, -1}, {"Heading 8", 75, -1}, {"Heading 9", 113, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WORD wId = 0;
        ASSERT_EQ(PfxStyleCreateSystem(r.bNumber, &wId, 0), 0);
        ASSERT_NE(wId, 0);
        BYTES b(size_t(getPrefixSize(m_pArea, wId)), 0);
        ASSERT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        BYTES on = bold;
        BYTES off = boldOff;
        // The size attribute follows the bold one in both halves. Heading 1 thus has 6 on bytes
        // and 6 off bytes, giving sizes 6, 0 and 6; Heading 3 has sizes 3, 0 and 3.
        if (r.iSize >= 0) {
            on.insert(on.end(), {kCodeAttrOn, BYTE(r.iSize), kCodeAttrOn});
            off.insert(off.end(), {kCodeAttrOff, BYTE(r.iSize), kCodeAttrOff});
        }
        BYTES all = on;
        all.insert(all.end(), off.begin(), off.end());
        EXPECT_EQ(StyleText(m_pArea, wId), all);
        // The section sizes at 10, 14 and 18: the formatting codes, no further on codes, the off codes.
        EXPECT_EQ(WdsGetU32(b.data() + 10), on.size());
        EXPECT_EQ(WdsGetU32(b.data() + 14), 0u);
        EXPECT_EQ(WdsGetU32(b.data() + 18), off.size());
        BYTE ab[64] = {};
        DWORD cbFirst = 0, cbSecond = 0, cbThird = 0;
        // The array has 64 bytes, but the call is told it has one fewer than it needs, 11 instead
        // of 12 for Heading 1, and must then report no sizes either.
        EXPECT_EQ(StyBuiltinCodes(r.bNumber, ab, all.size() - 1, &cbFirst, &cbSecond, &cbThird), 0u) << "no room";
        EXPECT_EQ(cbFirst + cbSecond + cbThird, 0u);
    }
}

TEST_F(StyleCreate, Failures)
{
    // Starts at 5 so that the 0 expected after the failure shows that the call clears the id. The
    // change flags must come back on this path too.
    WORD wId = 5;
    g_eng.doc.bPfxChange = 0x02;
    EXPECT_EQ(PfxStyleCreateSystem(130, &wId, 0), kPfxErrNoDescriptor) << "no built-in definition";
    EXPECT_EQ(wId, 0);
    EXPECT_EQ(g_eng.doc.bPfxChange, 0x02);
}

TEST_F(StyleCreate, ASystemOutlineDefinitionIsWrittenFromTheDefaults)
{
    for (const BYTE bAlt : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(bAlt ? "alternative defaults" : "main defaults");
        g_eng.fAltDefaults = bAlt;
        WORD wId = 0;
        const UINT uNumber = 50;
        ASSERT_EQ(PfxStyleCreateSystem(BYTE(uNumber), &wId, 0), 0);
        ASSERT_NE(wId, 0);
        EXPECT_EQ(getPrefixType(m_pArea, wId), '1');
        EXPECT_EQ(PfxCacheGet(wId)->bKind, kPfxKindOutline);
        EXPECT_EQ(Find(uNumber), wId);
        // Both the packet and its cache entry go, so the second pass has to create definition 50
        // again. If it stayed, the call would find it and the alternative defaults would go
        // untested.
        deletePrefix(m_pArea, wId);
        PfxCacheDrop(wId);
    }
    g_eng.fAltDefaults = 0;
    // Definition 51 gets flag 0x04 outside the alternative defaults.
    WORD wId = 0;
    ASSERT_EQ(PfxStyleCreateSystem(BYTE(kPfxOutlineNumberedDefault), &wId, 0), 0);
    BYTE bFlags = 0;
    // The flag byte is at offset 18 of the packet data, and the mask in the next check ignores its
    // other bits.
    ASSERT_EQ(readPrefixData(m_pArea, wId, 18, &bFlags, 1), 1);
    EXPECT_EQ(bFlags & kPfxOutlineFlagNumbered, kPfxOutlineFlagNumbered);
}

}  // namespace
