// stylecodes_test.cpp: whether a style changed since a code recorded its checksum, and the
// sections of a style's text that a kind inserts.
#include "engine/areatest.h"

#include "codes/styseams.h"
#include "engine/pfxcontext.h"
#include "support/seamcalls.h"
#include "engine/codeat.h"
#include "engine/coderoutines.h"
#include "engine/codes.h"
#include "engine/pfxcache.h"
#include "engine/stylecodes.h"
#include "platform/maker/wds/wds.h"

namespace {

class StyleCodes : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        // Style 7: kind 2, flags 0x41, checksum 0x1234.
        BYTE style[34] = {};
        // The kind is at byte 26, the flags at 27 and the checksum at 28 and 29, low byte first:
        // 0x34, 0x12 is 0x1234.
        style[26] = 2;
        style[27] = 0x41;
        style[28] = 0x34;
        style[29] = 0x12;
        // The id is forced to 7 so that the table below can name it, and id 9 can stand for a
        // style that is absent.
        ASSERT_EQ(forceNewPrefix(m_pArea, 7, '0', 0, 0), 7u);
        ASSERT_EQ(writePrefixData(m_pArea, 7, 0, style, sizeof style), LONG(sizeof style));
    }
    void TearDown() override
    {
        g_bStySeamStyleKind = 0;
        AreaTest::TearDown();
    }
};

TEST_F(StyleCodes, ChangedAnswersByTheCachedChecksum)
{
    // The answers are 0 for unchanged or held, 1 for changed and 2 when there is no cache entry to
    // compare with.
    struct ROW {
        const char* name;
        WORD wId;
        WORD wRecorded;
        BYTE fHeld;
        int want;
        WORD wAfter;
        WORD wFlags;
        BYTE bKind;
    } rows[] = {
        {"equal", 7, 0x1234, 0, 0, 0x1234, 0x41, 2},
        {"differs: the new checksum is stored", 7, 0x1111, 0, 1, 0x1234, 0x41, 2},
        {"held from expansion", 7, 0x1111, 1, 0, 0x1111, 0xFFFF, 0xFF},
        {"no cache entry: the styles subsystem's kind", 9, 0x1111, 0, 2, 0x1111, 0, 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.fStyleExpandHeld = row.fHeld;
        g_bStySeamStyleKind = 5;
        WORD wChecksum = row.wRecorded;
        // Filler values that show whether the call wrote its outputs. The held row expects 0xFFFF
        // and 0xFF back, so a held call must leave flags, kind and checksum alone.
        WORD wFlags = 0xFFFF;
        BYTE bKind = 0xFF;
        // The checksum goes in as recorded and comes out current: 0x1111 against the cached 0x1234
        // answers 1 and leaves 0x1234 in the variable, so a second call with it would find no
        // change.
        EXPECT_EQ(EngStyleCodeChanged(row.wId, &wChecksum, &wFlags, &bKind), row.want);
        EXPECT_EQ(wChecksum, row.wAfter);
        EXPECT_EQ(wFlags, row.wFlags);
        EXPECT_EQ(bKind, row.bKind);
    }
    g_eng.fStyleExpandHeld = 0;
}

}  // namespace

namespace {

class StyleSection : public AreaTest {
protected:
    // A style whose four sections are "1", "22", "333" and "4" from text offset 32.
    DWORD Style(DWORD dwTextOffset = 32)
    {
        BYTES b(32, 0);
        // Only the low byte of the offset is stored, so the argument must stay below 256. The text
        // itself is appended at 32 whatever offset is given, which lets a caller build a packet
        // whose offset is wrong.
        b[6] = BYTE(dwTextOffset);
        b[10] = 1;
        b[14] = 2;
        b[18] = 3;
        b[22] = 1;
        // The sizes 1, 2, 3 and 1 add up to these seven bytes; changing a size means changing the
        // text with it.
        const BYTES text = Ch("1223334");
        b.insert(b.end(), text.begin(), text.end());
        const DWORD id = newPrefix(m_pArea, '0', 0, 0);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return id;
    }
};

TEST_F(StyleSection, TheKindSelectsTheSections)
{
    const BYTES codeA = W(0x1AD4, 0, {1, 2});
    const BYTES codeB = W(0x1BD4, 0, {3, 4});
    struct ROW {
        const char* name;
        BYTE bKind;
        BYTES text;
    } rows[] = {
        {"kind 0: sections 1 and 2", 0, Txt({Ch("x"), Ch("122"), codeA, codeB, Ch("y")})},
        {"kind 10 as kind 0", 10, Txt({Ch("x"), Ch("122"), codeA, codeB, Ch("y")})},
        {"kind 4: section 1", 4, Txt({Ch("x"), Ch("1"), codeA, codeB, Ch("y")})},
        {"kind 6: section 2", 6, Txt({Ch("x"), Ch("22"), codeA, codeB, Ch("y")})},
        {"kind 8: section 3, two codes, section 4", 8, Txt({Ch("x"), Ch("333"), codeA, codeB, Ch("4"), Ch("y")})},
        {"another kind: sections 3 and 4", 2, Txt({Ch("x"), Ch("3334"), codeA, codeB, Ch("y")})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DWORD id = Style();
        Make({Ch("x"), codeA, codeB, Ch("y")}, 1);
        // The cursor stands before the two codes, so the sections go in ahead of them. Kind 8 is
        // the split case: "333" is inserted, codeA and codeB are passed over, and "4" goes in
        // behind them.
        EXPECT_EQ(EngInsertStyleSection(WORD(id), row.bKind), 0);
        EXPECT_EQ(Text(), row.text);
        EXPECT_EQ(Cursor(), 1u) << "back where it was";
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    }
}

TEST_F(StyleSection, SectionsOutsideThePacketInsertNothing)
{
    // The packet is 39 bytes long, 32 of header and 7 of text, so an offset of 200 points past its
    // end.
    const DWORD id = Style(200);
    Make({Ch("x"), Ch("y")}, 1);
    EXPECT_EQ(EngInsertStyleSection(WORD(id), 0), 1);
    EXPECT_EQ(Text(), Ch("xy"));
    EXPECT_EQ(EngInsertStyleSection(999, 0), 1) << "no such packet";
}

}  // namespace

namespace {

// A style code listing the style, with the checksum it recorded and its number.
BYTES StyleCode(WORD wCode, DWORD dwId, WORD wChecksum, BYTE bNumber)
{
    // The definition holds pointers to the local id and data, so both must live until
    // EngVarCodeMake has built the bytes that are returned.
    VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), kVarFlagHasIds};
    const WORD wId = WORD(dwId);
    def.pIds = &wId;
    def.nIds = 1;
    const BYTE data[] = {BYTE(wChecksum & 0xFF), BYTE(wChecksum >> 8), bNumber};
    def.pData = data;
    def.cbData = sizeof data;
    return EngVarCodeMake(def);
}

class StyleExpand : public StyleSection {
protected:
    // Style() with its kind byte and checksum set.
    DWORD KindStyle(BYTE bKind, WORD wChecksum)
    {
        const DWORD id = Style();
        const BYTE hdr[] = {bKind, 0x40, BYTE(wChecksum & 0xFF), BYTE(wChecksum >> 8)};
        // Overwrites bytes 26 to 29 only, leaving the section sizes before them and the text at 32
        // as Style() wrote them. The cache entry is refreshed afterwards because the change check
        // compares with the cached checksum.
        EXPECT_EQ(writePrefixData(m_pArea, id, 26, hdr, sizeof hdr), LONG(sizeof hdr));
        (void)PfxCacheRefresh(id);
        return id;
    }
    void TearDown() override
    {
        g_eng.bScanState = 0;
        g_eng.bNumberingState = 0;
        StyleSection::TearDown();
    }
};

TEST_F(StyleExpand, TheVariantSelectsWhatGoesInAfterTheCodeAndItsSkipCodes)
{
    const DWORD id = KindStyle(4, 0x1234);
    const BYTES on = StyleCode(0x00DD, id, 0x1234, 0xFF);
    const BYTES off = StyleCode(0x01DD, id, 0x1234, 0xFF);
    const BYTES skip = B(kCodeSkip88);
    struct ROW {
        const char* name;
        BYTES code;
        int nVariant;
        BYTES after;   // what stands after the code and the skip code
    } rows[] = {
        {"the on code: the sections of the style's kind (4: section 1)", on, kEngApplyStyleOn, Ch("1")},
        {"the off code: section 2", off, kEngApplyStyleOff, Ch("22")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("x"), row.code, skip, Ch("y")}, 1);
        ENGCODEAT code{};
        EXPECT_EQ(EngApplyStyleAtCursor(row.nVariant, &code), 0);
        // The section lands behind the skip code, not directly behind the style code. The off
        // variant takes section 2 although the style's kind is 4, which by itself selects section
        // 1.
        EXPECT_EQ(Text(), Txt({Ch("x"), row.code, skip, row.after, Ch("y")}));
        EXPECT_EQ(Cursor(), 1u) << "back at the code";
        EXPECT_EQ(code.bLead, 0xDD) << "the code at the cursor is decoded";
        EXPECT_EQ(code.bSubgroup, row.code[1]);
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    }
}

TEST_F(StyleExpand, ANumberedParagraphGetsItsOutlineCodeUnderItsNumberingCharacter)
{
    const DWORD id = KindStyle(1, 0x1234);
    const BYTES code = StyleCode(0x00DD, id, 0x1234, '#');
    const BYTES a = W(0x1AD4, 0, {1});
    const BYTES b = W(0x1BD4, 0, {2});
    Make({Ch("x"), code, a, b, Ch("y")}, 1);
    // Starts at 2, a value other than the 3 that '#' sets, so that the final check can tell a
    // restored state from one left behind.
    g_eng.bNumberingState = 2;
    ENGCODEAT at{};
    EXPECT_EQ(EngApplyStyleAtCursor(kEngApplyStyleNumbered, &at), 0);
    // '#' sets the numbering state 3 while the outline code goes in: subgroup 4.
    const BYTES text = Text();
    const size_t after = 1 + code.size();
    // The last 2 counts the "4" and the "y". This must be an ASSERT, since the lines below index
    // into the text by these sizes.
    ASSERT_EQ(text.size(), after + kEngOutlineCodeSize + 3 + a.size() + b.size() + 2);
    EXPECT_EQ(text[after], 0xDD);
    EXPECT_EQ(text[after + 1], 4) << "the outline code of numbering state 3";
    EXPECT_EQ(BYTES(text.begin() + after + kEngOutlineCodeSize, text.end()), Txt({Ch("333"), a, b, Ch("4"), Ch("y")}))
        << "section 3 after it, section 4 after the two codes that follow";
    EXPECT_EQ(g_eng.bNumberingState, 2) << "the numbering state comes back";
}

TEST_F(StyleExpand, NothingHappensForAPacketThatIsNoStyle)
{
    // A packet of type '8' where a style has type '0': the id exists, but the code must be refused
    // and the text left as it was.
    const DWORD id = newPrefix(m_pArea, '8', 0, 0);
    const BYTES code = StyleCode(0x00DD, id, 0, 0xFF);
    Make({Ch("x"), code, Ch("y")}, 1);
    ENGCODEAT at{};
    EXPECT_EQ(EngApplyStyleAtCursor(kEngApplyStyleOn, &at), 1);
    EXPECT_EQ(Text(), Txt({Ch("x"), code, Ch("y")}));
    const BYTES none = StyleCode(0x00DD, 999, 0, 0xFF);
    Make({Ch("x"), none, Ch("y")}, 1);
    EXPECT_EQ(EngApplyStyleAtCursor(kEngApplyStyleOn, &at), 1) << "no such packet";
}

TEST_F(StyleExpand, TheStepExpandsAChangedStyleUnlessTheScanHoldsIt)
{
    const DWORD id = KindStyle(4, 0x1234);
    struct ROW {
        const char* name;
        WORD wRecorded;
        BYTE bScan;
        bool bExpanded;
    } rows[] = {
        {"a changed style is expanded", 0x1111, 0x00, true},
        {"an unchanged style is not", 0x1234, 0x00, false},
        {"bit 0x04 of the scan state holds the step", 0x1111, 0x04, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES code = StyleCode(0x02DD, id, row.wRecorded, 0xFF);
        Make({Ch("x"), code, Ch("y")}, 1);
        g_eng.bScanState = row.bScan;
        ENGCODEAT at{};
        ASSERT_TRUE(EngCodeAtCursor(&at));
        (void)EngStyleCodeStep(&at, 1);
        const BYTES text = Text();
        // One byte each for "x" and "y" around the code, plus one when the style is expanded,
        // because kind 4 inserts only section 1, the single "1".
        EXPECT_EQ(text.size(), 1 + code.size() + 1 + (row.bExpanded ? 1 : 0));
        // The mask tests two things at once: 0x80 must be set and 0x04 must be clear, also in the
        // row that started with 0x04 set.
        EXPECT_EQ(g_eng.bScanState & 0x84, 0x80) << "the step is recorded";
        EXPECT_EQ(g_eng.dwCodeDataOffset, 1u + 4u) << "the code's data offset is noted";
    }
}

}  // namespace
