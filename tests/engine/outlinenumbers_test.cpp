// outlinenumbers_test.cpp: paragraph numbers rebuilt from the current outline definition, and
// outline definition codes refreshed from their definition.
#include "engine/areatest.h"
#include "engine/numpair.h"

#include "codes/outlinerecord.h"
#include "engine/numberdisplay.h"
#include "engine/outlinenumbers.h"
#include "engine/outlinepackets.h"
#include "engine/pfxbuild.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using pfxbuild::OutlineDefinition;

// The tests steer the engine through globals, so TearDown puts them back. pOutlineRecord matters
// most: a test points it at a record on its own stack, which is gone once the test body returns.
class OutlineNumbers : public AreaTest {
protected:
    void TearDown() override
    {
        g_eng.wCurOutline = 0;
        g_eng.bOutlineNumbering = 0;
        g_eng.pOutlineRecord = nullptr;
        std::fill(std::begin(g_eng.abLevelMethods), std::end(g_eng.abLevelMethods), BYTE(0));
        AreaTest::TearDown();
    }
    // Makes a packet of exactly the data's size, then fills it. An id of 0 means that no packet
    // was made.
    WORD Add(BYTE bType, const BYTES& data, BYTE bFlags = 0)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(id);
    }
    // The level byte in the pair counts from 1, while the codes and the method table count from 0,
    // so level index 1 goes with Pair(2).
    static BYTES Pair(BYTE bLevel, BYTES text = {}) { return NumberPair(bLevel, std::move(text)); }
    static BYTES Open(BYTE bLevel) { return W(0x10D4, 2, {0, 0, bLevel}); }
    static BYTES Close() { return W(0x11D4, 3); }
    // Rebuilds the number of the code at the cursor (the text's start).
    static int Rebuild(BYTE bLevel)
    {
        // These are the same three data bytes that Open puts into the text, so the call and the
        // code at the cursor agree.
        const BYTE abData[] = {0, 0, bLevel};
        return EngRebuildParagraphNumber(abData, sizeof abData);
    }
};

TEST_F(OutlineNumbers, AParagraphNumberIsRebuiltWithItsLevelsFormat)
{
    const WORD idDef = Add('1', OutlineDefinition(0x01, u"Legal", u"", {u"1.", u"a)", u"", u"", u"", u"", u"", u""}));
    STYOUTLINEREC rec{};
    ASSERT_EQ(PfxLoadDefinitionPacket(idDef, &rec), 0);
    // The definition packet carries eight formats. The ninth goes into a companion written from
    // the loaded record, and level index 8 reads it from there.
    const std::u16string ninth = u"(i)";
    std::copy(ninth.begin(), ninth.end(), rec.szName9);
    ASSERT_EQ(PfxOutlineWriteCompanion(idDef, &rec), 0);
    const WORD idPlain = Add('1', OutlineDefinition(0x00, u"Plain", u"", {u"1.", u"a)"}));
    // The table is indexed by level from 0. The character of the level's method marks where the
    // number goes, and the rest of the format is kept: "a)" becomes the pair and ")", while "(i)"
    // becomes "(", the pair and ")".
    g_eng.abLevelMethods[1] = kEngNumLower;
    g_eng.abLevelMethods[8] = kEngNumRomanLower;

    struct ROW {
        const char* name;
        WORD wOutline;
        BYTE bNumbering;
        BYTE bLevel;
        BYTES number;          // what stands between the codes afterwards
    };
    // No packet is made here with id 999, so that row has no format to use. The last two rows
    // share the single-format bit: idPlain has flags 0x00 and gets the one character, idDef has
    // flag 0x01 and keeps its own "1.".
    const ROW rows[] = {
        {"level index 1", idDef, 0, 1, Txt({Pair(2), Ch(")")})},
        {"level byte 12 takes index 8", idDef, 0, 12, Txt({Ch("("), Pair(9), Ch(")")})},
        {"an unreadable definition: the old number goes", 999, 0, 1, {}},
        {"one character for a definition without its own formats", idPlain, kEngOutlineSingleFormat, 0,
         Ext(kEngOutlineSingleChar)},
        {"the single format only without flags 0x01 and 0x02", idDef, kEngOutlineSingleFormat, 0,
         Txt({Pair(1), Ch(".")})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.wCurOutline = r.wOutline;
        g_eng.bOutlineNumbering = r.bNumbering;
        // The old number "7." has to go, while the x behind the end code shows that nothing
        // outside the pair is touched.
        Make({Open(r.bLevel), Ch("7."), Close(), Ch("x")}, 0);
        EXPECT_EQ(Rebuild(r.bLevel), 0);
        EXPECT_EQ(Text(), Txt({Open(r.bLevel), r.number, Close(), Ch("x")}));
        EXPECT_EQ(Cursor(), 0u) << "before the begin code";
    }
    // The record held in memory serves while its bit is set.
    rec.aszLevelNames[1][0] = u'A';
    // Only the copy in memory is changed to "A)"; the packet that wCurOutline names still holds
    // "a)".
    g_eng.pOutlineRecord = &rec;
    g_eng.bOutlineNumbering = kEngOutlineRecordHeld;
    g_eng.abLevelMethods[1] = kEngNumUpper;
    Make({Open(1), Close()}, 0);
    EXPECT_EQ(Rebuild(1), 0);
    EXPECT_EQ(Text(), Txt({Open(1), Pair(2), Ch(")"), Close()}));
}

TEST_F(OutlineNumbers, AnOutlineCodeTakesItsDefinitionsSettingsAndChildren)
{
    // Level styles 1 to 3 exist; the definition names the first two, the code names 2 and 3.
    std::vector<WORD> styles;
    for (int i = 0; i < 3; ++i)
        styles.push_back(Add('0', pfxbuild::Style(2, 0, 0, u"S" + std::u16string(1, char16_t(u'1' + i)))));
    BYTES def = OutlineDefinition(0x08, u"Def", u"", {});
    // The definition holds its eight child ids as words from offset 2, so the last one ends at
    // byte 17. Unused places are 0.
    for (size_t i = 0; i < 8; ++i)
        pfxbuild::PutWord(def, 2 + 2 * i, i < 2 ? styles[i] : 0);
    pfxbuild::PutWord(def, 19, 0xBEEF);
    const WORD idDef = Add('1', def);
    std::vector<WORD> ids(9, 0);
    ids[0] = styles[1];
    ids[1] = styles[2];
    // Filled with 0xEE so that each byte checked below must have been written by the refresh.
    std::vector<BYTE> content(kEngOutlineCodeContent, 0xEE);
    VARCODEDEF cd{0xDD, 0x20, kVarFlagHasIds};
    cd.pIds = ids.data();
    cd.nIds = 9;
    cd.pData = content.data();
    cd.cbData = UINT(content.size());
    const BYTES code = EngVarCodeMake(cd);
    ASSERT_FALSE(code.empty());
    Make({code, Ch("x")}, 0);
    // Taken once the code is in the text, so the checks measure only what the refresh adds and
    // releases.
    const std::vector<LONG> before = {getPrefixCount(m_pArea, styles[0]), getPrefixCount(m_pArea, styles[1]),
                                      getPrefixCount(m_pArea, styles[2])};
    EXPECT_EQ(EngRefreshOutlineCode(idDef), 0);
    const BYTES text = Text();
    VARCODEVIEW view{};
    ASSERT_TRUE(EngVarCodeParse(text.data(), text.size(), &view));
    ASSERT_EQ(view.nIds, 9u);
    EXPECT_EQ(view.pIds[0] | (view.pIds[1] << 8), styles[0]);
    EXPECT_EQ(view.pIds[2] | (view.pIds[3] << 8), styles[1]);
    EXPECT_EQ(view.pIds[4] | (view.pIds[5] << 8), 0);
    // The children go from (2, 3) to (1, 2): style 1 gains a use, style 3 loses one, and style 2
    // only changes place. A count that missed a release or a new use would show here.
    EXPECT_EQ(getPrefixCount(m_pArea, styles[0]), before[0] + 1);
    EXPECT_EQ(getPrefixCount(m_pArea, styles[1]), before[1]) << "lost one use as child 0, gained one as child 1";
    EXPECT_EQ(getPrefixCount(m_pArea, styles[2]), before[2] - 1);
    const BYTE* c = view.pData;
    // The content starts with the word from offset 19 of the definition, low byte first. The eight
    // code bytes 0 to 7 follow, then the definition's flags at byte 10.
    EXPECT_EQ(c[0] | (c[1] << 8), 0xBEEF);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c[2 + i], i) << "code byte " << i;
    EXPECT_EQ(c[10], 0x08);
    EXPECT_EQ(c[11], 0) << "flag 0x08 set";
    EXPECT_EQ(c[12], 0);
    EXPECT_EQ(c[13], 1);
    EXPECT_NE(g_eng.doc.bPfxChange & kEngPfxOutlineCodeChanged, 0);

    // A code with fewer children, or a definition that cannot be read: nothing changes.
    ids.resize(8);
    // The size and the pointer are set again after the resize, so this code carries eight ids
    // where the refresh needs nine.
    cd.pIds = ids.data();
    cd.nIds = 8;
    const BYTES shortCode = EngVarCodeMake(cd);
    Make({shortCode}, 0);
    EXPECT_EQ(EngRefreshOutlineCode(idDef), 1);
    EXPECT_EQ(Text(), shortCode);
    // The code as first built, with its old children and its 0xEE content, so a partial refresh
    // would be seen.
    Make({code}, 0);
    EXPECT_EQ(EngRefreshOutlineCode(999), 1);
    EXPECT_EQ(Text(), code);
}

}  // namespace
