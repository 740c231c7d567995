// quickstyles_test.cpp: the style services QuickFormat uses, on real style packets and a text
// holding their codes: names and ids, the styles at the cursor and the QuickFormat link; the
// exchange of two definitions that the undo of a definition change makes.
#include "codes/quickstyles.h"

#include "codes/docvars.h"
#include "codes/stylepackettest.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/styleonoff.h"
#include "engine/stylepackets.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "support/currenttext.h"

#include "cmdnumbers.h"

#include <string>
#include <vector>

namespace quick_styles_test {

class QuickStyles : public StylePacketTest {
protected:
    void SetUp() override
    {
        StylePacketTest::SetUp();
        g_eng.wOpenStyle = 0;
        g_fmt.openStyles.clear();
    }
    void TearDown() override
    {
        g_eng.wOpenStyle = 0;
        g_fmt.openStyles.clear();
        StylePacketTest::TearDown();
    }
    WORD Make(const std::u16string& name, LONG lType)
    {
        Run(StyleCreate, kCmdStyleCreate, name, {lType});
        EXPECT_TRUE(Drain().empty());
        return StyIdOfName(name);
    }
    static STYRECORD Read(WORD wId)
    {
        STYRECORD rec{};
        EXPECT_EQ(PfxReadEntryDescriptor(wId, &rec), 0);
        return rec;
    }
};

TEST_F(QuickStyles, NamesAndIdsAreTheDocumentsStyles)
{
    const WORD wBody = Make(u"Body Text", 3);
    ASSERT_NE(wBody, 0);
    EXPECT_EQ(StyIdOfName(u"body text"), wBody) << "case is ignored, as the style commands ignore it";
    EXPECT_TRUE(StyIsDocumentStyle(u"BODY TEXT"));
    EXPECT_FALSE(StyIsDocumentStyle(u"Body"));
    EXPECT_FALSE(StyIsDocumentStyle(u""));
    std::u16string name;
    LONG lBuiltin = 7;
    ASSERT_TRUE(StyNameOfId(wBody, &name, &lBuiltin));
    EXPECT_EQ(name, u"Body Text");
    EXPECT_EQ(lBuiltin, -1);

    // A system style in the document is named by its packed number: QuickFormat turns it on by
    // that number.
    WCHAR16 wzPacked[2] = {};
    PfxPackedName(68, wzPacked);
    STYRECORD rec{};
    rec.bKind = kStyKindParagraph;
    ASSERT_EQ(StyDefSetText(&rec, wzPacked, reinterpret_cast<LPCWSTR16>(u"")), 0);
    WORD wSystem = 0;
    ASSERT_EQ(StyWriteStyle(&rec, {}, &wSystem, FALSE), 0);
    ASSERT_TRUE(StyNameOfId(wSystem, &name, &lBuiltin));
    EXPECT_EQ(lBuiltin, 68);

    // A packet that is no style has no name here.
    const DWORD idOther = newPrefix(m_pArea, 'A', 0, 4);
    ASSERT_NE(idOther, 0u);
    EXPECT_FALSE(StyNameOfId(WORD(idOther), &name, &lBuiltin));
    EXPECT_FALSE(StyNameOfId(0, &name, &lBuiltin));
}

TEST_F(QuickStyles, TheStylesAtTheCursorComeFromTheText)
{
    const WORD wBody = Make(u"Body", 3);
    const WORD wOpen = Make(u"Letterhead", 1);
    const WORD wEm = Make(u"Em", 2);
    struct ROW {
        const char* name;
        std::vector<WORD> on;          // styles switched on at the paragraph's start, in order
        WORD wParagraph;
        BOOL fParagraphUsable;
        WORD wCharacter;
    } rows[] = {
        {"plain text", {}, 0, FALSE, 0},
        {"a paragraph style", {wBody}, wBody, TRUE, 0},
        {"an open style is no paragraph style to link", {wOpen}, wOpen, FALSE, 0},
        {"a character style on in the paragraph", {wBody, wEm}, wEm, FALSE, wEm},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const CTestCurrentText text;
        for (WORD w : r.on)
            ASSERT_EQ(EngStyleOnOff(w, kEngStyleOn, kEngStyleNoLevel, 1), 0);
        EngTextPutByte('a');
        EngTextPutByte('b');
        BOOL fUsable = 2;
        EXPECT_EQ(StyCurrentParagraphStyle(&fUsable), r.wParagraph);
        EXPECT_EQ(fUsable, r.fParagraphUsable);
        EXPECT_EQ(StyCurrentCharacterStyle(&fUsable), r.wCharacter);
        EXPECT_EQ(fUsable, r.wCharacter != 0 ? TRUE : FALSE);
    }
    // Without a text there is nothing at the cursor.
    BOOL fUsable = TRUE;
    EXPECT_EQ(StyCurrentParagraphStyle(&fUsable), 0);
    EXPECT_FALSE(fUsable);
}

TEST_F(QuickStyles, TheLinkIsTheAutomaticFlagAndKeepsTheRestOfTheStyle)
{
    g_fmt.wAttrMask = 0x0005;   // bold and another attribute: the style gets two codes
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3, 5});   // from the current formatting, not automatic
    ASSERT_TRUE(Drain().empty());
    const WORD wBody = StyIdOfName(u"Body");
    g_fmt.wAttrMask = 0;
    const STYRECORD before = Read(wBody);
    std::vector<BYTE> codesBefore;
    ASSERT_TRUE(StyReadStyleCodes(wBody, before, &codesBefore));
    ASSERT_FALSE(codesBefore.empty());
    ASSERT_EQ(before.bFlags & kStyFlagAutomatic, 0);
    const LONG lUses = getPrefixCount(m_pArea, wBody);
    g_eng.bEditFlags = 0;

    StyQuickFormatLink(wBody, TRUE);
    STYRECORD after = Read(wBody);
    EXPECT_EQ(after.bFlags, BYTE(before.bFlags | kStyFlagAutomatic));
    EXPECT_NE(g_eng.bEditFlags & kEngEditFlagReformat, 0) << "the document is formatted again";
    std::vector<BYTE> codes;
    ASSERT_TRUE(StyReadStyleCodes(wBody, after, &codes));
    EXPECT_EQ(codes, codesBefore);
    EXPECT_EQ(StyDefName(after), u"Body");
    EXPECT_EQ(getPrefixCount(m_pArea, wBody), lUses) << "the link takes no use";

    StyQuickFormatLink(wBody, FALSE);
    after = Read(wBody);
    EXPECT_EQ(after.bFlags, before.bFlags);
    ASSERT_TRUE(StyReadStyleCodes(wBody, after, &codes));
    EXPECT_EQ(codes, codesBefore);
    EXPECT_TRUE(Drain().empty());

    // No style: nothing is written, nothing reported.
    const DWORD idOther = newPrefix(m_pArea, 'A', 0, 4);
    EXPECT_EQ(StySetQuickFormatFlag(WORD(idOther), TRUE), 0);
    EXPECT_EQ(getPrefixType(m_pArea, idOther), BYTE('A'));
    StyQuickFormatLink(0, TRUE);
    EXPECT_TRUE(Drain().empty());
}

}   // namespace quick_styles_test

namespace quick_styles_test {

// The undo of a definition change: its two style packets trade contents; the first keeps the
// text position its cache entry holds, both read anew, and the document is formatted again.
TEST_F(QuickStyles, ADefinitionSwapTradesTheTwoPackets)
{
    const WORD wOld = Make(u"Before", 3);
    const WORD wNew = Make(u"After", 2);
    ASSERT_NE(wOld, 0);
    ASSERT_NE(wNew, 0);
    PFXCACHEENTRY* pEntry = PfxCacheGet(wOld);
    ASSERT_NE(pEntry, nullptr);
    pEntry->lPosition = 123;
    g_eng.bEditFlags = 0;
    EXPECT_EQ(StySwapStylePackets(wOld, wNew), 0);
    EXPECT_EQ(StyDefName(Read(wOld)), u"After");
    EXPECT_EQ(Read(wOld).bKind, kStyKindCharacter);
    EXPECT_EQ(StyDefName(Read(wNew)), u"Before");
    ASSERT_NE(PfxCacheGet(wOld), nullptr);
    EXPECT_EQ(PfxCacheGet(wOld)->lPosition, 123) << "the first packet keeps its position";
    EXPECT_EQ(PfxCacheGet(wOld)->bKind, kStyKindCharacter) << "its cache entry read anew";
    EXPECT_NE(g_eng.bEditFlags & kEngEditFlagReformat, 0);

    // A packet that is missing: nothing changes.
    g_eng.bEditFlags = 0;
    EXPECT_EQ(StySwapStylePackets(wOld, 0x300), 1);
    EXPECT_EQ(StyDefName(Read(wOld)), u"After");
    EXPECT_EQ(g_eng.bEditFlags & kEngEditFlagReformat, 0);

    // The undo names the document's area, whichever is bound: it is bound for the swap only.
    PFXAREA* pOther = newPrefixArea();
    ASSERT_NE(pOther, nullptr);
    PfxBindCacheReaders(pOther);
    EXPECT_EQ(StySwapDefinitionPackets(m_pArea, wOld, wNew), 0);
    EXPECT_EQ(PfxBoundArea(), pOther);
    PfxBindCacheReaders(m_pArea);
    freePrefixArea(pOther);
    EXPECT_EQ(StyDefName(Read(wOld)), u"Before");
    EXPECT_EQ(StyDefName(Read(wNew)), u"After");
    EXPECT_EQ(StySwapDefinitionPackets(nullptr, wOld, wNew), 1);
}

}   // namespace quick_styles_test
