// styletemplates_test.cpp: styles and outline definitions imported from the two templates by
// their exact names.
#include "engine/pfxbuild.h"

#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "support/seamcalls.h"
#include "engine/styletemplates.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using pfxbuild::BYTES;

// An import is refused while wContextKind is 16, so the fixture zeroes it before and after each
// test; g_eng outlives a single test.
class StyleTemplates : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_eng.doc.wContextKind = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.doc.wContextKind = 0;
        PfxAreaTest::TearDown();
    }
    static BYTES Text(BYTE b) { return pfxbuild::StylePacket(3, 0, u"", {BYTES{b}, BYTES{}, BYTES{}, BYTES{}}); }
    // The single text byte tells which template's style was imported when two share a name.
    static BYTES Styled(const std::u16string& name, BYTE b)
    {
        return pfxbuild::StylePacket(3, 0, name, {BYTES{b}, BYTES{}, BYTES{}, BYTES{}});
    }
    // The first text byte of a document style.
    BYTE FirstText(WORD wId)
    {
        // Bytes 6 to 9 of a style packet hold the offset of its text, counted from the packet's
        // start, so the text byte takes two reads.
        BYTE ab[4] = {};
        readPrefixData(m_pArea, wId, 6, ab, 4);
        BYTE b = 0;
        readPrefixData(m_pArea, wId, LONG(WdsGetU32(ab)), &b, 1);
        return b;
    }
    static WORD Import(const std::u16string& name)
    {
        // The start value is neither 0 nor a likely id, so a 0 afterwards was written by the call.
        // A name that is not found is no error: the call still answers 0 and the id is 0.
        WORD wId = 0xFFFF;
        EXPECT_EQ(PfxStyleFromTemplates(reinterpret_cast<LPCWSTR16>(name.c_str()), 1, &wId), 0);
        return wId;
    }
};

TEST_F(StyleTemplates, ExactNamesDefaultTemplateFirst)
{
    pfxbuild::TemplateSlot first(0);
    pfxbuild::TemplateSlot second(1);
    first.Add('0', Styled(u"Body", 'a'));
    first.Add('0', Styled(u"Head", 'b'));
    second.Add('0', Styled(u"body", 'c'));
    second.Add('0', Styled(u"Head", 'd'));

    const WORD wHead = Import(u"Head");
    ASSERT_NE(wHead, 0);
    EXPECT_EQ(FirstText(wHead), 'b') << "the default template first";
    const WORD wBody = Import(u"body");
    ASSERT_NE(wBody, 0);
    EXPECT_EQ(FirstText(wBody), 'c') << "letter case counts: only the additional template has it";
    EXPECT_EQ(Import(u"BODY"), 0);
    EXPECT_NE(PfxCacheGet(wBody)->bWorkFlags & kPfxWorkStyleFresh, 0) << "an imported style is refreshed";
}

TEST_F(StyleTemplates, OutlineDefinitionsComeWithTheirCompanion)
{
    pfxbuild::TemplateSlot first(0);
    first.Add('0', Styled(u"Other", 'x'));
    const DWORD def = first.Add('1', pfxbuild::OutlineDefinition(0x20, u"Legal", u"L2", {}));
    // Word 2 of the companion holds the definition's id in the template, which is how the two are
    // matched. The 9 in byte 6 marks this one, as the all-zero packet added before it would be
    // picked by a search that took the first of type '7'.
    BYTES companion(50, 0);
    pfxbuild::PutWord(companion, 0, 2);
    pfxbuild::PutWord(companion, 2, WORD(def));
    companion[6] = 9;
    first.Add('7', BYTES(50, 0));   // another definition's
    first.Add('7', companion);
    // Calls recorded while the templates were being filled must not count towards the import.
    EngSeamCallsClear();
    const WORD wId = Import(u"Legal");
    ASSERT_NE(wId, 0);
    EXPECT_EQ(PfxCacheGet(wId)->bKind, kPfxKindOutline);
    std::vector<LONG> updates;
    size_t cRefreshes = 0;
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::strcmp(c.pszName, "EdtUpdatePacketFrom") == 0)
            updates.push_back(c.lValue);
        cRefreshes += std::strcmp(c.pszName, "PfxStyleRefreshOne") == 0;
    }
    EXPECT_EQ(updates, (std::vector<LONG>{0x10200, 0x10200})) << "the definition, then its companion";
    EXPECT_EQ(cRefreshes, 0u) << "outline definitions are not refreshed";
    const BYTE type[] = {'7'};
    // The import may give the companion a new id, so it is looked up in the document by its type.
    const DWORD dwCompanion = getPrefixList(m_pArea, type, 1, 1);
    ASSERT_NE(dwCompanion, 0u);
    BYTE b = 0;
    readPrefixData(m_pArea, dwCompanion, 6, &b, 1);
    EXPECT_EQ(b, 9) << "the definition's own companion came in";
}

TEST_F(StyleTemplates, NothingInASubDocumentOrWithoutTemplatesOrForDamagedNames)
{
    EXPECT_EQ(Import(u"Body"), 0) << "no template open";
    pfxbuild::TemplateSlot first(0);
    first.Add('0', Styled(u"Body", 'a'));
    // A name of 21 characters has no terminator within the field: passed over.
    BYTES longName = Text('z');
    // The name field starts at byte 32 with two bytes a character, so the 21 letters overwrite it
    // with no zero left to end the name.
    for (size_t i = 0; i < 21; ++i)
        pfxbuild::PutWord(longName, 32 + 2 * i, 'L');
    first.Add('0', longName);
    // A reader that simply cut the name off at the end of its field could match this run of the
    // same letter.
    EXPECT_EQ(Import(u"LLLLLLLLLLLLLLLLLLLL"), 0);

    g_eng.doc.wContextKind = 16;
    WORD wId = 5;
    // "Body" is in the open template, so the context kind alone causes the refusal. The call
    // answers that kind, 16, and sets the id to 0 in place of the 5.
    EXPECT_EQ(PfxStyleFromTemplates(reinterpret_cast<LPCWSTR16>(u"Body"), 1, &wId), 16);
    EXPECT_EQ(wId, 0);
    EXPECT_EQ(PfxStyleFromTemplatesByNumber(24, 1), 0);
    // The import by number below needs the zero context again.
    g_eng.doc.wContextKind = 0;

    // By number: the system name of the number.
    first.Add('0', Styled(pfxbuild::Packed(30), 'n'));
    const WORD w30 = PfxStyleFromTemplatesByNumber(30, 1);
    ASSERT_NE(w30, 0);
    EXPECT_EQ(FirstText(w30), 'n');
}

}  // namespace
