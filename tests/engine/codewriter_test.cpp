// Tests of the raw writers, the 0xDD templates and the code image writer.
#include "engine/codewriter.h"
#include "engine/instest.h"

#include "core/qmexception.h"
#include "engine/codes.h"
#include "support/seamcalls.h"

namespace {

class CodeWriterTest : public InsTest {};

TEST_F(CodeWriterTest, PutVarCodeWritesAfterTheCursorAndAnswersTheTrailingSizeWord)
{
    // The second argument of Make is the index of a piece, not a byte offset: index 1 lies behind
    // "ab", so the cursor starts at offset 2.
    Make({Ch("ab"), Ch("cd")}, 1);
    // flags 0x80: count 1, id 7, then three data bytes; n = 3 + 3 = 6, total 16.
    const BYTE src[] = {1, 7, 0, 0xA1, 0xA2, 0xA3};
    const BYTE* pSize = EngPutVarCode(0x1AD4, 0x80, src, sizeof src);
    ASSERT_NE(pSize, nullptr);
    EXPECT_EQ(Cursor(), 2u) << "the cursor stays in front of the code";
    const BYTES code = VI(0x1AD4, {7}, {0xA1, 0xA2, 0xA3});
    // A code without list or data takes 10 bytes, as the DDTemplates case measures; the 6 source
    // bytes behind the flags make 16.
    ASSERT_EQ(code.size(), 16u);
    ExpectText({Ch("ab"), code, Ch("cd")});
    EXPECT_EQ(pSize[0] | (pSize[1] << 8), 16) << "the answer points at the trailing size word";
    // The group byte stands again behind the size word and closes the code, so the answer lies
    // three bytes before the code's end.
    EXPECT_EQ(pSize[2], 0xD4);
}

TEST_F(CodeWriterTest, PutVarCodeKeepsUseCountsAndRefusesAListLongerThanTheSource)
{
    Packet(7);
    Make({Ch("x")}, 0);
    const BYTE src[] = {1, 7, 0};
    ASSERT_NE(EngPutVarCode(0x1AD4, 0x80, src, sizeof src), nullptr);
    // Packet 7 starts at a count of 1, so 1 after the write means that listing the id added no
    // use.
    EXPECT_EQ(getPrefixCount(m_pArea, 7), 1) << "the raw writer changes no use count";
    // A count of 3 asks for 1 + 3 * 2 = 7 list bytes, but the source has 3. The refusal must come
    // before any byte is inserted.
    const BYTE tooShort[] = {3, 7, 0};
    const BYTES before = Text();
    EXPECT_EQ(EngPutVarCode(0x1AD4, 0x80, tooShort, sizeof tooShort), nullptr);
    EXPECT_EQ(Text(), before);
}

TEST_F(CodeWriterTest, ClosingAndPlainFlags)
{
    Make({}, 0);
    EngPutVarCodeClosing(0x0BDD, 0, nullptr);
    EngPutVarCodePlain(0x10D4, 0, nullptr);
    // Both writers leave the cursor in front of their code, so the second code written stands
    // first. The closing writer sets flags 3 by itself; the plain one keeps the 0 it is given.
    ExpectText({W(0x10D4, 0), W(0x0BDD, 3)});
}

TEST_F(CodeWriterTest, ToolsStateCodeCarriesTheSerialTwice)
{
    Make({}, 0);
    g_eng.wToolsSerial = 0x1234;
    EXPECT_EQ(EngPutCode5FD4(3, 9), 1);
    ExpectText({W(0x5FD4, 0, {3, 0x34, 0x12, 0x34, 0x12, 9})});
    // Six data bytes on the 10 of a bare code: the kind, the serial twice with its low byte first
    // (0x34, 0x12), and the mask.
    EXPECT_EQ(Text().size(), 16u);
}

TEST_F(CodeWriterTest, SkipCode54D4GoesBeforeTheCursorAndCountsTheFirstPacketOnly)
{
    Packet(5);
    Packet(6);
    Make({Ch("a"), Ch("b")}, 1);
    EngPutCode54D4(5, 6);
    const BYTES code = VI(0x54D4, {5, 6});
    // Two ids make a list of 1 + 2 * 2 = 5 bytes, so the code has 10 + 5.
    ASSERT_EQ(code.size(), 15u);
    // The second list pairs ids with use counts. Both packets start at 1 and both ids are listed,
    // yet packet 5 alone goes to 2.
    ExpectText({Ch("a"), code, Ch("b")}, {{5, 2}, {6, 1}});
    EXPECT_EQ(Cursor(), 1u + 15u) << "written before the cursor";
}

TEST_F(CodeWriterTest, SkipCode54D4StepsOverCodesWhileTheCodeStateAsks)
{
    Packet(5);
    Make({Ch("ab")}, 0);
    g_fmt.bCodeState = 0x10;
    // The stand-in state never clears, so the step runs to the end of the text.
    EngPutCode54D4(5, 0);
    // The cursor started at 0, so the code behind "ab" shows that the step is made before the
    // write. An id of 0 is still listed.
    ExpectText({Ch("ab"), VI(0x54D4, {5, 0})});
}

TEST_F(CodeWriterTest, CharactersBecomeBytesOrExtendedCodes)
{
    Make({}, 0);
    struct Row {
        const char* pszName;
        WORD wChar;
        BYTES expected;
    };
    // A space is stored as the code 0x80 and not as 0x20; 0x2400 becomes the four bytes F0 00 24
    // F0.
    const Row rows[] = {
        {"space", 0x20, B(0x80)},
        {"plain letter", 'q', Ch("q")},
        {"outside the map", 0x2400, Ext(0x2400)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({}, 0);
        EngInsertCharCode(r.wChar);
        ExpectText({r.expected});
    }
}

TEST_F(CodeWriterTest, RawBytesSetTheReformatFlag)
{
    Make({Ch("z")}, 0);
    // Cleared first, so that the flag found below can come from the insert alone.
    g_eng.doc.bFmtFlags = 0;
    const BYTE ab[] = {'a', 'b'};
    EngInsertRawBytes(ab, 2);
    ExpectText({Ch("abz")});
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(CodeWriterTest, DDTemplates)
{
    Make({}, 0);
    EngInsertCodeDDClose(0x05);
    ExpectText({W(0x05DD, 3)});
    EXPECT_EQ(Text().size(), 10u);

    Make({}, 0);
    EngInsertCodePairDD0A(0x42);
    // The argument 0x42 becomes the one listed id. The list takes 1 + 2 bytes and the data 3,
    // hence 10 + 6 = 16 below.
    const BYTES open0A = VI(0x0ADD, {0x0042}, {0x00, 0x00, 0xFF}, 0x03);
    ASSERT_EQ(open0A.size(), 16u);
    ExpectText({open0A, W(0x0BDD, 3)});

    Make({}, 0);
    EngInsertCodePairDD06();
    const BYTES open06 = VI(0x06DD, {0}, {0x00, 0x00}, 0x02);
    ASSERT_EQ(open06.size(), 15u);
    ExpectText({open06, W(0x07DD, 3)});
}

TEST_F(CodeWriterTest, PairDD08EnclosesTheHardBreaksAfterTheCursor)
{
    Make({Ch("a"), B(kCodeHardReturn), Ch("b")}, 1);
    EngInsertCodePairDD08();
    // The hard return behind the cursor is drawn into the pair between two 0x8C bytes, while "b"
    // stays outside. The second case has no break to enclose and still gets both 0x8C bytes.
    ExpectText({Ch("a"), VI(0x08DD, {0}, {0, 0}, 0x03), B(0x8C), B(kCodeHardReturn), B(0x8C), W(0x09DD, 3), Ch("b")});

    Make({Ch("a"), Ch("b")}, 1);
    EngInsertCodePairDD08();
    ExpectText({Ch("a"), VI(0x08DD, {0}, {0, 0}, 0x03), B(0x8C), B(0x8C), W(0x09DD, 3), Ch("b")});
}

// The image writer: byte-exact codes, use counts by the flagged-only rule, partners.
TEST_F(CodeWriterTest, ImageWriterCountsListedIdsByTheFlaggedRule)
{
    FlaggedPacket(5, 0x08);
    FlaggedPacket(6, 0x00);
    struct Row {
        const char* pszName;
        BOOL fFlaggedOnly;
        LONG lUses5, lUses6;
    };
    // The counts add up over the rows, because the packets outlive the text that Make replaces.
    // Packet 5 goes 1, 2, 3; packet 6, which lacks flag 0x08, goes 1, 1, 2. Swapping the rows
    // would need other numbers.
    const Row rows[] = {{"flagged only", TRUE, 2, 1}, {"every id", FALSE, 3, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({}, 0);
        // flags 0x80 kind 0, count 2, ids 5 and 6, one zero id, data AB
        const BYTE data[] = {0x80, 3, 5, 0, 6, 0, 0, 0, 0xAB};
        // The count byte 3 covers the zero id too: 1 + 3 * 2 = 7 list bytes. The flags byte in
        // front belongs to the 8, as a bare code passes 8 with its flags alone.
        const UINT wSizeArg = 8 + 7 + 1;   // list bytes 7, data 1
        ASSERT_EQ(EngWriteCodeImage(0xD4, 0x1A, wSizeArg, data, r.fFlaggedOnly, 255), 0);
        ExpectText({VI(0x1AD4, {5, 6, 0}, {0xAB})}, {{5, r.lUses5}, {6, r.lUses6}});
    }
}

TEST_F(CodeWriterTest, ImageWriterWritesThePartnerOfPairedKindsOnly)
{
    struct Row {
        const char* pszName;
        WORD wCode;
        BYTE bFlags;
        BYTES expected;
    };
    // A partner has the subgroup one higher and normally flags 3; 0x34D4 and 0x36D4 give theirs
    // flags 2.
    const Row rows[] = {
        {"kind 2 opens a pair", 0x04DD, 0x02, Txt({W(0x04DD, 2), W(0x05DD, 3)})},
        {"kind 3 gets a partner too", 0x04DD, 0x03, Txt({W(0x04DD, 3), W(0x05DD, 3)})},
        {"0x34D4 of kind 2: partner with flags 2", 0x34D4, 0x02, Txt({W(0x34D4, 2), W(0x35D4, 2)})},
        {"0x36D4 of kind 2: partner with flags 2", 0x36D4, 0x02, Txt({W(0x36D4, 2), W(0x37D4, 2)})},
        {"kind 1: no partner", 0x04DD, 0x01, W(0x04DD, 1)},
        {"group 0xD7: no partner", 0x00D7, 0x02, W(0x00D7, 2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a")}, 1);
        ASSERT_EQ(EngWriteCodeImageAll(BYTE(r.wCode), BYTE(r.wCode >> 8), 8, &r.bFlags), 0);
        EXPECT_EQ(Text(), Txt({Ch("a"), r.expected}));
        // The cursor stays in front of the whole pair, not between the two codes.
        EXPECT_EQ(Cursor(), 1u);
    }
}

TEST_F(CodeWriterTest, ImageWriterFixedAndSingleByteCodes)
{
    Make({Ch("a")}, 1);
    const BYTE bAttr = 2;
    ASSERT_EQ(EngWriteCodeImageAll(kCodeAttrOn, 0, 0, &bAttr), 0);
    ASSERT_EQ(EngWriteCodeImageAll(kCodeHardReturn, 0, 0, nullptr), 0);
    // The attribute code was written first but ends up second, since the cursor stays in front of
    // what is written.
    ExpectText({Ch("a"), B(kCodeHardReturn), F(kCodeAttrOn, {2})});
}

TEST_F(CodeWriterTest, ImageWriterRefusesASizeThatDoesNotHoldItsList)
{
    Make({Ch("a")}, 0);
    // A count of 4 needs 1 + 4 * 2 = 9 list bytes, while the size passed below leaves room for 3.
    const BYTE data[] = {0x80, 4, 5, 0};
    EXPECT_EQ(EngWriteCodeImageAll(0xD4, 0x1A, 8 + 3, data), 1);
    ExpectText({Ch("a")});
}

TEST_F(CodeWriterTest, ImageWriterMovesAMarkerStandingAtTheCursor)
{
    Make({Ch("a"), Ch("b")}, 1);
    const BYTE hAt = MarkAt(1);
    const BYTE hAfter = MarkAt(2);
    const BYTE bFlags = 0;
    ASSERT_EQ(EngWriteCodeImageAtMark(0xD4, 0x10, 8, &bFlags, hAt), 0);
    EXPECT_EQ(MarkOffset(hAt), 1u) << "the marker stays in front of the new code";
    // This marker stood at offset 2, behind "b", and moves by the 10 bytes of the bare code.
    EXPECT_EQ(MarkOffset(hAfter), 12u);
    EngMarkFree(hAt);
    EngMarkFree(hAfter);
}

TEST_F(CodeWriterTest, ImageWriterTellsTheSgmlTreeOnlyWhileSgmlIsActive)
{
    Make({}, 0);
    const BYTE bFlags = 0;
    // Drops the calls logged while the text was set up, so that the loop sees those of the write.
    EngSeamCallsClear();
    ASSERT_EQ(EngWriteCodeImageAll(0xD4, 0x10, 8, &bFlags), 0);
    for (const std::string& s : Calls())
        EXPECT_NE(s, "SgmReportInsertedCode");
}

}  // namespace

namespace {

class PacketTextTest : public InsTest {};

TEST_F(PacketTextTest, TheDocumentsTextPacketLandsAfterTheCursorInOrder)
{
    const BYTE bDoc = 3;
    g_eng.doc.bDocNumber = 5;   // a sub-document's text is its own packet, not its number's
    g_eng.doc.wTextId = bDoc;
    // Ten header bytes precede the text. The 10 in them matches the header's length and the 3 that
    // of "hi!"; none of the header may reach the document.
    const BYTE packet[] = {1, 0, 10, 0, 0, 0, 3, 0, 0, 0, 'h', 'i', '!'};
    ASSERT_EQ(forceNewPrefix(m_pArea, bDoc, 8, 0, sizeof packet), DWORD(bDoc));
    ASSERT_EQ(writePrefixData(m_pArea, bDoc, 0, packet, sizeof packet), LONG(sizeof packet));
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(EngInsertTextFromPacket(), 1);
    ExpectText({Ch("a"), Ch("hi!"), Ch("b")});
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(PacketTextTest, AMissingPacketInsertsNothing)
{
    // No packet 9 has been made in this test, so the text id leads nowhere.
    g_eng.doc.wTextId = 9;
    Make({Ch("a")}, 0);
    EXPECT_EQ(EngInsertTextFromPacket(), 0);
    ExpectText({Ch("a")});
}

}  // namespace
