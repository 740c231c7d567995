// stylecreate_test.cpp: the creation of missing system styles from the templates and from their
// built-in definitions.
#include "engine/styledoctest.h"

#include "codes/styseams.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "support/seamcalls.h"
#include "engine/stylecreate.h"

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
        std::memset(g_styBuiltinCodes, 0, sizeof g_styBuiltinCodes);
        g_eng.doc.bPfxChange = 0;
        g_eng.wChainedStyle = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        std::memset(g_styBuiltinCodes, 0, sizeof g_styBuiltinCodes);
        StyleDocTest::TearDown();
    }
    static size_t CallCount(const char* pszName)
    {
        size_t n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::strcmp(c.pszName, pszName) == 0;
        return n;
    }
    // The built-in codes of a system number: the first section, then the second.
    void Builtin(size_t i, DWORD dwNumber, const BYTES& first, const BYTES& second)
    {
        m_codes[i] = first;
        m_codes[i].insert(m_codes[i].end(), second.begin(), second.end());
        g_styBuiltinCodes[i] = {dwNumber, m_codes[i].data(), DWORD(first.size()), DWORD(second.size())};
    }
    WORD Find(UINT uNumber)
    {
        WORD wId = 0;
        return PfxFindFontByCode(uNumber, &wId) == 0 ? wId : 0;
    }
    BYTES m_codes[kStySeamBuiltins];
};

// A code that refers to system style k (255: to none).
BYTES RefCode(BYTE k)
{
    const BYTE data[3] = {0, 0, k};
    VARCODEDEF def{kPfxStyleRefGroup, kPfxStyleRefSubgroup, 0};
    def.pData = data;
    def.cbData = 3;
    return EngVarCodeMake(def);
}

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
    first.Add('0', pfxbuild::StylePacket(3, 0, u"x", {BYTES{}, BYTES{}, BYTES{}, BYTES{}}));
    second.Add('0', pfxbuild::StylePacket(3, 0, pfxbuild::Packed(24), {BYTES{'t'}, BYTES{}, BYTES{}, BYTES{}}));
    g_eng.doc.bPfxChange = 0x02;
    g_eng.wChainedStyle = 77;
    WORD wId = 0;
    EXPECT_EQ(PfxStyleCreateSystem(24, &wId, 0), 0);
    EXPECT_NE(wId, 0);
    EXPECT_EQ(Find(24), wId) << "the template's style came in";
    EXPECT_EQ(CallCount("StyBuiltinCodes"), 0u) << "no style was built";
    EXPECT_EQ(PfxCacheGet(wId)->bWorkFlags, kPfxWorkStyleFresh) << "the imported style is refreshed";
    EXPECT_EQ(g_eng.doc.bPfxChange, 0x02) << "the change flags come back";
    EXPECT_EQ(g_eng.wChainedStyle, 0);
}

TEST_F(StyleCreate, ABuiltInStyleIsWrittenWithItsCodesAndRefreshed)
{
    const BYTES first = {'a', 'b', 'c'};
    const BYTES second = {'d', 'e'};
    Builtin(0, 24, first, second);
    WORD wId = 0;
    ASSERT_EQ(PfxStyleCreateSystem(24, &wId, 0), 0);
    ASSERT_NE(wId, 0);
    EXPECT_EQ(Find(24), wId);
    EXPECT_EQ(getPrefixType(m_pArea, wId), '0');
    const PFXCACHEENTRY* e = PfxCacheGet(wId);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->bKind, 3);
    // The header: text at 32 + 8 (two packed names), sections of 3 and 2, the text behind it.
    BYTES b(size_t(getPrefixSize(m_pArea, wId)), 0);
    ASSERT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
    ASSERT_EQ(b.size(), 32u + 8u + 5u);
    EXPECT_EQ(BYTES(b.end() - 5, b.end()), (BYTES{'a', 'b', 'c', 'd', 'e'}));
    EXPECT_EQ(pfxbuild::NameAt(b, 36), pfxbuild::Packed(24)) << "the second name";
    EXPECT_EQ(PfxCacheGet(wId)->bWorkFlags, kPfxWorkStyleFresh) << "the new style is refreshed";
    EXPECT_EQ(g_eng.doc.bPfxChange, 0) << "the change flags come back";
    EXPECT_EQ(g_eng.wChainedStyle, 0);
    EXPECT_EQ(g_eng.pWorkBuffer, nullptr) << "the buffer made for the codes is freed";
}

TEST_F(StyleCreate, ReferredSystemStylesAreMadeLastFoundFirstWhenMissing)
{
    // 34 refers to 25, to none, to 24 (which the document has) and to 26.
    const DWORD have24 = Add('0', pfxbuild::Style(3, 0, 0, pfxbuild::Packed(24)));
    BYTES first = RefCode(25);
    for (const BYTES& c : {RefCode(255), RefCode(24)})
        first.insert(first.end(), c.begin(), c.end());
    Builtin(0, 34, first, RefCode(26));
    WORD wId = 0;
    ASSERT_EQ(PfxStyleCreateSystem(34, &wId, 0), 0);
    EXPECT_EQ(Find(34), wId);
    EXPECT_EQ(Find(24), have24) << "a style the document has is not made again";
    const WORD w25 = Find(25);
    const WORD w26 = Find(26);
    ASSERT_NE(w25, 0);
    ASSERT_NE(w26, 0);
    EXPECT_LT(w26, w25) << "the last referred style is made first";
    EXPECT_NE(w25, wId);
    EXPECT_EQ(getPrefix(m_pArea, '0', w25 + 1), 0u) << "nothing else was made";
}

TEST_F(StyleCreate, Failures)
{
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
        deletePrefix(m_pArea, wId);
        PfxCacheDrop(wId);
    }
    g_eng.fAltDefaults = 0;
    // Definition 51 gets flag 0x04 outside the alternative defaults.
    WORD wId = 0;
    ASSERT_EQ(PfxStyleCreateSystem(BYTE(kPfxOutlineNumberedDefault), &wId, 0), 0);
    BYTE bFlags = 0;
    ASSERT_EQ(readPrefixData(m_pArea, wId, 18, &bFlags, 1), 1);
    EXPECT_EQ(bFlags & kPfxOutlineFlagNumbered, kPfxOutlineFlagNumbered);
}

}  // namespace
