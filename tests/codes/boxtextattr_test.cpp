// boxtextattr_test.cpp: the text attributes of a text box: the packed form and the change form as
// byte fixtures (damaged ones among them), copy, merge and reset as tables, the default font taken
// at init and the text stream's use in a real document's packets, the measurement and the
// availability of the box text commands.
#include "engine/doctest.h"

#include "boxes/delseams.h"
#include "support/currentbox.h"
#include "boxes/seams.h"
#include "boxes/model/boxlist.h"
#include "boxes/textseams.h"
#include "codes/boxtextattr.h"
#include "core/token.h"
#include "engine/namedpackets.h"
#include "format/state/linequeries.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// A record with the packet group (set, present, ids), the flag group and the group mask's high byte.
BOXRECORD Rec(BYTE bMaskHigh, BYTE bSet, BYTE bPresent, WORD wText, WORD wFont, WORD wFile, BYTE bFlagSet,
              BYTE bFlags)
{
    // The two groups are gated by bits of the mask byte: 0x80 stands for the packet group, 0x40
    // for the flag group. In the packet group bit 0x01 is the text stream, 0x02 the default font
    // and 0x04 the text file, in the set byte and the present byte alike. Fields outside the text
    // part stay zero.
    BOXRECORD r{};
    r.bChanged = bMaskHigh;
    r.abChangeMask[0] = bSet;
    r.abChangeMask[1] = bPresent;
    r.wTextId = wText;
    r.wStyleFont = wFont;
    r.wContentFile = wFile;
    r.bAngleSet = bFlagSet;
    r.bRotation = bFlags;
    return r;
}

// The text part of a record, as one comparable list.
std::vector<int> TextPart(const BOXRECORD& r)
{
    // Widened to int so that bytes and words compare in one list and a failed check prints
    // numbers. A field left out here goes unnoticed in the comparisons below.
    return {r.bChanged, r.abChangeMask[0], r.abChangeMask[1], r.wTextId, r.wStyleFont, r.wContentFile,
            r.bAngleSet, r.bRotation};
}

// The packed form is a length word of 2, which does not count itself, then the present byte cut
// down to bit 0x02, then the flag byte as it stands. With present bits 0x07 the third byte is 0x07
// & 0x02 = 2, and only the font id 22 reaches the list; ids 11 and 33 are left out.
TEST(BoxTextPacked, WritesFourBytesAndTheDefaultFontToTheList)
{
    struct ROW {
        const char* name;
        BOXRECORD rec;
        BYTES bytes;
        std::vector<WORD> list;    // what goes into the named-packet list
    };
    const ROW rows[] = {
        {"nothing present", Rec(0, 0, 0, 0, 0, 0, 0, 0x0C), {2, 0, 0, 0x0C}, {}},
        {"only the default font", Rec(0x80, 0x02, 0x02, 0, 0x1234, 0, 0, 0x05), {2, 0, 2, 0x05}, {0x1234}},
        // The text stream and text file are not part of this form; only bit 0x02 is written.
        {"all three present", Rec(0xC0, 0x07, 0x07, 11, 22, 33, 0x0C, 0x08), {2, 0, 2, 0x08}, {22}},
        {"stream and file only", Rec(0x80, 0x05, 0x05, 11, 22, 33, 0, 0x3F), {2, 0, 0, 0x3F}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts above zero to show that the size call adds to the caller's count: a row with a
        // font gives 6, one without leaves 5. The size stays 4 either way, because the id travels
        // in the list and not in the bytes.
        BYTE cNamed = 5;
        EXPECT_EQ(BoxTextPackedSize(row.rec, &cNamed), 4);
        EXPECT_EQ(cNamed, 5 + row.list.size());
        BYTES out(6, 0xEE);
        // The writer moves pList past what it stores, so the span from awList to pList is exactly
        // its output. At most one id is expected, so the slot after it is still inside the array
        // and must keep its 0xEEEE.
        WORD awList[3] = {0xEEEE, 0xEEEE, 0xEEEE};
        WORD* pList = awList;
        EXPECT_EQ(BoxTextWritePacked(row.rec, out.data(), &pList), out.data() + 4);
        EXPECT_EQ(BYTES(out.begin(), out.begin() + 4), row.bytes);
        EXPECT_EQ(out[4], 0xEE) << "nothing written past the form";
        EXPECT_EQ(std::vector<WORD>(awList, pList), row.list);
        EXPECT_EQ(awList[row.list.size()], 0xEEEE);
    }
}

// A change record is a length word L, a mask word, then two bytes (set, value) for each group the
// mask's high byte names. Set bits choose what changes and value bits say to what. A stream or
// file bit that is turned on takes the next id from the list, the stream first; the reader returns
// the start of the next record, L + 2 bytes on.
TEST(BoxTextChanges, ReadsTheGroupsOfTheMaskAndTakesIdsInOrder)
{
    // Non-zero ids and flags make an untouched field tell itself apart from a cleared one. In the
    // flag row, set 0x0C and value 0x08 turn 0x31 into (0x31 & ~0x0C) | 0x08 = 0x39. Turning the
    // stream off clears its id from 7 to 0, while the font id stays 8 even when its present bit
    // goes.
    const BOXRECORD before = Rec(0x00, 0x00, 0x02, 7, 8, 9, 0x00, 0x31);
    struct ROW {
        const char* name;
        BYTES bytes;               // the change record, then two trailing bytes of the next one
        std::vector<WORD> ids;     // the named-packet list
        BOXRECORD after;
        size_t cIdsTaken;
        size_t cbRead;             // L + 2
    };
    const ROW rows[] = {
        {"length 0 reads nothing more", {0, 0, 0x80, 0x00}, {50}, before, 0, 2},
        {"length 1 is skipped whole", {1, 0, 0xC0, 0xFF}, {50}, before, 0, 3},
        {"mask without groups", {2, 0, 0x00, 0x20}, {50}, Rec(0x20, 0x00, 0x02, 7, 8, 9, 0x00, 0x31), 0, 4},
        {"text stream turned on takes an id",
         {4, 0, 0x00, 0x80, 0x01, 0x01}, {50, 51}, Rec(0x80, 0x01, 0x03, 50, 8, 9, 0x00, 0x31), 1, 6},
        {"text stream turned off takes no id",
         {4, 0, 0x00, 0x80, 0x01, 0x00}, {50}, Rec(0x80, 0x01, 0x02, 0, 8, 9, 0x00, 0x31), 0, 6},
        {"stream then file, in that order",
         {4, 0, 0x00, 0x80, 0x05, 0x05}, {60, 61}, Rec(0x80, 0x05, 0x07, 60, 8, 61, 0x00, 0x31), 2, 6},
        {"the default font merges its bit but keeps its id",
         {4, 0, 0x00, 0x80, 0x02, 0x00}, {70}, Rec(0x80, 0x02, 0x00, 7, 8, 9, 0x00, 0x31), 0, 6},
        {"flag group sets the angle",
         {4, 0, 0x00, 0x40, 0x0C, 0x08}, {}, Rec(0x40, 0x00, 0x02, 7, 8, 9, 0x0C, 0x39), 0, 6},
        {"both groups, packets first",
         {6, 0, 0x00, 0xC0, 0x04, 0x04, 0x30, 0x00}, {80},
         Rec(0xC0, 0x04, 0x06, 7, 8, 80, 0x30, 0x01), 1, 8},
        {"a longer record is skipped to its end",
         {7, 0, 0x00, 0x40, 0x01, 0x01, 0xAA, 0xBB, 0xCC}, {}, Rec(0x40, 0x00, 0x02, 7, 8, 9, 0x01, 0x31), 0, 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTES in = row.bytes;
        // The input goes on after the record, so the reader has to stop by the length word and not
        // by the end of the buffer.
        in.push_back(0x5A);
        in.push_back(0x5A);
        BOXRECORD rec = before;
        // The last member is the index of the next id to take. For a row without ids the data
        // pointer may be null, so the count has to be what guards the list.
        BOXIDLIST ids{row.ids.data(), row.ids.size(), 0};
        const BYTE* pAfter = BoxTextReadChanges(&rec, in.data(), in.data() + in.size(), &ids);
        EXPECT_EQ(size_t(pAfter - in.data()), row.cbRead);
        EXPECT_EQ(TextPart(rec), TextPart(row.after));
        EXPECT_EQ(ids.iNext, row.cIdsTaken);
    }
}

// The reader must check the whole record and the id list before it stores anything. The last row
// shows why: set and value 0x05 need two ids and the list has one, yet the index must still be 0
// afterwards, so the stream may not take its id before the file's is known to exist.
TEST(BoxTextChanges, DamagedRecordsThrowAndChangeNothing)
{
    struct ROW {
        const char* name;
        BYTES bytes;               // the whole input
        std::vector<WORD> ids;
    };
    const ROW rows[] = {
        {"no length word", {3}, {}},
        {"length past the input", {6, 0, 0x00, 0x80, 0x01}, {50}},
        {"length 1 past the input", {1, 0}, {}},
        {"mask past the length", {2, 0, 0x00}, {}},
        {"packet group past the length", {2, 0, 0x00, 0x80, 0x01, 0x01}, {50}},
        {"flag group past the length", {5, 0, 0x00, 0xC0, 0x00, 0x00, 0x0C, 0x04}, {}},
        {"stream id missing from the list", {4, 0, 0x00, 0x80, 0x01, 0x01}, {}},
        {"file id missing from the list", {4, 0, 0x00, 0x80, 0x05, 0x05}, {50}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The mask, packet and flag fields are all filled, so a store made before the exception
        // shows up in the comparison.
        const BOXRECORD before = Rec(0x40, 0x01, 0x01, 7, 8, 9, 0x0C, 0x04);
        BOXRECORD rec = before;
        BOXIDLIST ids{row.ids.data(), row.ids.size(), 0};
        try {
            (void)BoxTextReadChanges(&rec, row.bytes.data(), row.bytes.data() + row.bytes.size(), &ids);
            ADD_FAILURE() << "no exception";
        } catch (const CQuillmarkException& e) {
            // Each kind of damage, in the bytes or in the id list, is reported with the same code.
            EXPECT_EQ(e.GetCode(), 3);
        }
        EXPECT_EQ(TextPart(rec), TextPart(before));
        EXPECT_EQ(ids.iNext, 0u);
    }
}

// The count and the reader must agree, or the ids of the records that follow would be taken from
// the wrong place in the list. An id counts when its bit is on in both set and value and is 0x01
// or 0x04: 0x07 with 0x07 gives two, while set 0x00 with value 0x05 gives none.
TEST(BoxTextChanges, IdCountAgreesWithTheReader)
{
    struct ROW {
        const char* name;
        BYTES bytes;
        size_t cIds;
    };
    const ROW rows[] = {
        {"empty", {0, 0}, 0},
        {"flag group only", {4, 0, 0x00, 0x40, 0x0C, 0x04}, 0},
        {"stream on", {4, 0, 0x00, 0x80, 0x01, 0x01}, 1},
        {"stream off", {4, 0, 0x00, 0x80, 0x01, 0x00}, 0},
        {"value without its set bit", {4, 0, 0x00, 0x80, 0x00, 0x05}, 0},
        {"stream and file on, font ignored", {4, 0, 0x00, 0x80, 0x07, 0x07}, 2},
        {"both groups", {6, 0, 0x00, 0xC0, 0x04, 0x04, 0x0C, 0x04}, 1},
    };
    // Longer than the largest count in the rows, so the reader cannot fail for want of an id.
    const std::vector<WORD> list{91, 92, 93};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BoxTextChangeIdCount(row.bytes.data(), row.bytes.data() + row.bytes.size()), row.cIds);
        BOXRECORD rec{};
        BOXIDLIST ids{list.data(), list.size(), 0};
        (void)BoxTextReadChanges(&rec, row.bytes.data(), row.bytes.data() + row.bytes.size(), &ids);
        EXPECT_EQ(ids.iNext, row.cIds) << "the reader takes as many";
    }
    // The length word asks for 4 + 2 = 6 bytes and only 5 are there. The counter answers 0 here,
    // where the reader throws for a length past its input.
    const BYTES cut{4, 0, 0x00, 0x80, 0x01};
    EXPECT_EQ(BoxTextChangeIdCount(cut.data(), cut.data() + cut.size()), 0u) << "a record past its input";
}

// Three ways to change a record. Copy takes the flags whole and leaves the packet group alone,
// merge applies only the groups and bits the change names, and reset clears the flags while
// keeping ids and packet bits.
TEST(BoxTextRecord, CopyMergeAndResetTakeTheirGroups)
{
    const BOXRECORD dst = Rec(0x80, 0x05, 0x05, 11, 12, 13, 0x0C, 0x34);
    const BOXRECORD src = Rec(0x40, 0x02, 0x02, 21, 22, 23, 0x03, 0x0B);
    BOXRECORD r = dst;
    BoxTextCopy(&r, src);
    // The mask byte becomes the source's 0x40 together with the target's own 0x80, so the record
    // goes on owning the packets whose ids it kept.
    EXPECT_EQ(TextPart(r), TextPart(Rec(0xC0, 0x05, 0x05, 11, 12, 13, 0x03, 0x0B)))
        << "ids and ownership kept, flags taken";
    r = Rec(0x00, 0x05, 0x05, 11, 12, 13, 0x0C, 0x34);
    BoxTextCopy(&r, src);
    EXPECT_EQ(r.bChanged, 0x40) << "no ownership bit to keep";

    struct ROW {
        const char* name;
        BOXRECORD change;
        BOXRECORD after;
    };
    // Merge takes over the change's mask byte, then works bit by bit. In the third row present
    // goes from 0x05 to (0x05 & ~0x03) | 0x02 = 0x06 and the font id becomes 32. The stream loses
    // its bit but keeps id 11, unlike in the reader, which clears the id.
    const ROW rows[] = {
        {"no group: only the mask", Rec(0x00, 0x07, 0x07, 31, 32, 33, 0xFF, 0xFF),
         Rec(0x00, 0x05, 0x05, 11, 12, 13, 0x0C, 0x34)},
        {"flag group", Rec(0x40, 0x07, 0x07, 31, 32, 33, 0x0C, 0x08),
         Rec(0x40, 0x05, 0x05, 11, 12, 13, 0x0C, 0x38)},
        {"packet group turns the font on and the stream off", Rec(0x80, 0x03, 0x02, 31, 32, 33, 0xFF, 0xFF),
         Rec(0x80, 0x03, 0x06, 11, 32, 13, 0x0C, 0x34)},
        {"packet group replaces the file", Rec(0x80, 0x04, 0x04, 31, 32, 33, 0, 0),
         Rec(0x80, 0x04, 0x05, 11, 12, 33, 0x0C, 0x34)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXRECORD m = dst;
        BoxTextMerge(&m, row.change);
        EXPECT_EQ(TextPart(m), TextPart(row.after));
    }

    // Of the mask byte only 0x80 survives a reset: 0xC5 becomes 0x80, and 0x45 below becomes 0.
    r = Rec(0xC5, 0x07, 0x07, 11, 12, 13, 0x0C, 0x34);
    BoxTextReset(&r);
    EXPECT_EQ(TextPart(r), TextPart(Rec(0x80, 0x07, 0x07, 11, 12, 13, 0, 0)));
    r = Rec(0x45, 0x07, 0x07, 11, 12, 13, 0x0C, 0x34);
    BoxTextReset(&r);
    EXPECT_EQ(r.bChanged, 0);
}

TEST(BoxTextRecord, UsesPacketComparesSixteenBitIds)
{
    const BOXRECORD r = Rec(0, 0, 0, 0x0011, 0x0022, 0, 0, 0);
    struct ROW {
        DWORD dwId;
        int result;
    };
    // Only the low sixteen bits count, so 0x10011 matches id 0x0011. An id whose low word is 0
    // matches nothing, although the record's unused file id is 0 too.
    const ROW rows[] = {{0x11, 1}, {0x22, 1}, {0x10011, 1}, {0x33, 0}, {0, 0}, {0x10000, 0}};
    for (const ROW& row : rows)
        EXPECT_EQ(BoxTextUsesPacket(r, row.dwId), row.result) << row.dwId;
    // The answer comes from the stream id alone: this record's present bits are all clear. A font
    // or file id, as in the next record, does not make a stream.
    EXPECT_EQ(BoxTextHasStream(r), 1);
    const BOXRECORD noStream = Rec(0, 0, 0, 0, 5, 5, 0, 0);
    EXPECT_EQ(BoxTextHasStream(noStream), 0);
    // The box engine's question (the document statistics count a box's text only when it has
    // one), asked of the text content of the box a record stands for.
    BOXINST box{};
    box.working.content.bType = kBoxCtText;
    box.working.content.pText = new BOXRECORD(r);
    BOXRECORD code{};
    // The asking record has no ids of its own, so a positive answer can only come through pInst
    // from the text content of the box.
    code.pInst = &box;
    EXPECT_TRUE(BoxHasTextContent(&code));
    *box.working.content.pText = noStream;
    EXPECT_FALSE(BoxHasTextContent(&code));
    code.pInst = nullptr;
    EXPECT_FALSE(BoxHasTextContent(&code)) << "a record of no box";
    EXPECT_FALSE(BoxHasTextContent(nullptr));
}

// Fixture for the tests that need real packets: it creates a document and keeps its packet area,
// so use counts can be read before and after a call.
class BoxTextDoc : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        g_boxDelSeams = BOXDELSEAMS{};
        // Empties the call log, so that a test sees only the calls it causes itself.
        Calls();
    }
    void TearDown() override
    {
        g_boxDelSeams = BOXDELSEAMS{};
        // The measurement test points this at a local variable, which is gone by now; it is
        // cleared before the base class takes the document down.
        g_eng.pEditedBox = nullptr;
        DocTest::TearDown();
    }
    WORD TextPacket()
    {
        const BYTES data{1, 0, 10, 0, 0, 0, 0, 0, 0, 0};
        const DWORD dwId = newPrefix(m_pArea, 8, 0x02, LONG(data.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        // Records hold sixteen-bit ids, so the packet id is cut to a word here.
        return WORD(dwId);
    }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
};

// Init must wipe whatever the record held and leave only the font id. The kind decides whether the
// record also counts as a user of that font: a text box adds one use and gets present bit 0x02,
// the other kinds hold the id without either.
TEST_F(BoxTextDoc, InitTakesTheFontOfStyle34AndATextBoxCountsItsUse)
{
    BOXRECORD plain = Rec(0xC0, 0x07, 0x07, 11, 12, 13, 0x0C, 0x34);
    BoxTextInit(&plain, kBoxTextNoKind);
    ASSERT_NE(plain.wStyleFont, 0);
    EXPECT_EQ(EngStyleSystemNumber(plain.wStyleFont), 34);
    EXPECT_EQ(TextPart(plain), TextPart(Rec(0, 0, 0, 0, plain.wStyleFont, 0, 0, 0)));
    // Read after the first init, which has no kind and so adds no use; the rows below count on
    // from here.
    const LONG cUses = getPrefixCount(m_pArea, plain.wStyleFont);

    struct ROW {
        int nKind;
        LONG cAdded;
        BYTE bPresent;
    };
    const ROW rows[] = {{kBoxTextKindTextBox, 1, 0x02}, {-3, 0, 0}, {0, 0, 0}, {kBoxTextNoKind, 0, 0}};
    // Runs on across the rows, since no row gives its use back: the first raises it by one and the
    // later ones must leave it there.
    LONG cExpected = cUses;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nKind);
        BOXRECORD r = Rec(0xC0, 0x07, 0x07, 11, 12, 13, 0x0C, 0x34);
        BoxTextInit(&r, row.nKind);
        cExpected += row.cAdded;
        EXPECT_EQ(r.wStyleFont, plain.wStyleFont);
        EXPECT_EQ(getPrefixCount(m_pArea, r.wStyleFont), cExpected);
        EXPECT_EQ(r.abChangeMask[1], row.bPresent);
        EXPECT_EQ(r.abChangeMask[0], 0) << "the set bit stays clear";
        EXPECT_EQ(r.bChanged, 0) << "the mask stays clear";
    }
}

// The old stream loses a use only if the mask bit 0x80, the set bit 0x01 and the present bit 0x01
// are all on. With one of them clear the record merely names the packet, and giving it up would
// take away a use that belongs to someone else.
TEST_F(BoxTextDoc, SetStreamGivesUpTheOldStreamOnlyWhenOwned)
{
    struct ROW {
        const char* name;
        BYTE bMaskHigh;
        BYTE bSet;
        BYTE bPresent;
        LONG cUsesLeft;            // of the old stream, which had two
    };
    const ROW rows[] = {
        {"owned", 0x80, 0x01, 0x01, 1},
        {"mask bit clear", 0x40, 0x01, 0x01, 2},
        {"set bit clear", 0x80, 0x00, 0x01, 2},
        {"present bit clear", 0x80, 0x01, 0x00, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wOld = TextPacket();
        // A second use keeps the old packet alive when the record gives up one, so its count can
        // still be read.
        incrementPrefixCount(m_pArea, wOld);
        const LONG cBefore = getPrefixCount(m_pArea, wOld);
        const WORD wNew = TextPacket();
        BOXRECORD r = Rec(row.bMaskHigh, row.bSet, row.bPresent, wOld, 0, 0, 0, 0);
        EXPECT_EQ(BoxTextSetStream(&r, wNew), DWORD(wNew));
        // Both uses are taken off the count and the row's remainder added back: the owned row ends
        // at cBefore - 1, the others at cBefore.
        EXPECT_EQ(getPrefixCount(m_pArea, wOld), cBefore - 2 + row.cUsesLeft);
        EXPECT_EQ(r.wTextId, wNew);
        // Whatever the row began with, all three ownership bits are on afterwards, so the next
        // change of stream will release this one.
        EXPECT_EQ(r.abChangeMask[0] & 0x01, 0x01);
        EXPECT_EQ(r.abChangeMask[1] & 0x01, 0x01);
        EXPECT_EQ(r.bChanged & 0x80, 0x80);
    }
    // Setting the stream it already owns keeps the packet.
    const WORD wSame = TextPacket();
    const LONG cSame = getPrefixCount(m_pArea, wSame);
    // Releasing the old stream without comparing ids would drop a use of the very packet being
    // set.
    BOXRECORD r = Rec(0x80, 0x01, 0x01, wSame, 0, 0, 0, 0);
    (void)BoxTextSetStream(&r, wSame);
    EXPECT_EQ(getPrefixCount(m_pArea, wSame), cSame);
}

// The measures are stored in every case. The edited box is refreshed only when there is one and
// the change byte has bit 0x02 or 0x04; bit 0x01 alone does not cause it.
TEST_F(BoxTextDoc, MeasureStoresTheFirstLinesMeasuresAndRefreshesTheEditedBoxAfterPacketChanges)
{
    struct ROW {
        const char* name;
        BYTE bChangeBits;
        bool fEdited;
        bool fRefresh;
    };
    const ROW rows[] = {
        {"bit 0x02 with a box edited", 0x02, true, true},
        {"bit 0x04 with a box edited", 0x04, true, true},
        {"bit 0x01 only", 0x01, true, false},
        {"no box edited", 0x06, false, false},
    };
    ENGEDITEDBOX edited{};
    WORD want[4] = {};
    // The expected values come from the formatter itself, so the test does not depend on the
    // metrics of a particular font.
    FmtMeasureFirstLine(0, &want[0], &want[1], &want[2], &want[3]);
    // The empty text's one line: no width, the height of one line of the document's font, at
    // the page body's top (B is its top, twice D, plus its height C).
    EXPECT_EQ(want[0], 0);
    EXPECT_GT(want[2], 0);
    EXPECT_GT(want[3], 0);
    EXPECT_EQ(want[1], want[2] + 2 * want[3]);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is emptied for each row; otherwise the refresh of the first two rows would still
        // be found in the later ones.
        Calls();
        // The bits the measure's formatting leaves in the change byte.
        g_eng.hDocCurrent->bPfxChange = row.bChangeBits;
        g_eng.pEditedBox = row.fEdited ? &edited : nullptr;
        BOXRECORD r{};
        BoxTextMeasure(&r);
        EXPECT_EQ(std::vector<int>(r.awMeasure, r.awMeasure + 4), std::vector<int>(want, want + 4));
        EXPECT_EQ(Calls().find("BoxRefreshEditedBox") != std::string::npos, row.fRefresh);
    }
}

// For 0x0155 the parameter decides: 0 to 3 answer 0, while 4, -1 and a missing one answer 1. For
// 0x0156 and 0x0157 bit 0x01 of the current box's flags decides, in opposite directions, and 0xFE
// shows that the other bits have no say. A command outside these answers 1.
TEST_F(BoxTextDoc, CheckCommandAnswersByAngleAndTheBoxFlag)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        LONG lParam;               // -99: no parameter
        BOOL fBox;
        BYTE bFlags;
        int result;
    };
    const ROW rows[] = {
        {"angle 0", 0x0155, 0, FALSE, 0, 0},
        {"angle 3", 0x0155, 3, FALSE, 0, 0},
        {"angle 4", 0x0155, 4, FALSE, 0, 1},
        {"angle -1", 0x0155, -1, FALSE, 0, 1},
        {"angle missing", 0x0155, -99, FALSE, 0, 1},
        {"default style, flag clear", 0x0156, -99, TRUE, 0xFE, 0},
        {"default style, flag set", 0x0156, -99, TRUE, 0x01, 1},
        {"default style, no box record", 0x0156, -99, FALSE, 0x01, 0},
        {"file name, flag set", 0x0157, -99, TRUE, 0x01, 0},
        {"file name, flag clear", 0x0157, -99, TRUE, 0xFE, 1},
        {"another command", 0x0140, 0, TRUE, 0x01, 1},
    };
    // The same zeroed record serves all rows, so the answers differ only through the token and the
    // current box.
    const BOXRECORD rec{};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Made only for rows with a box and destroyed at the end of the round, so the next row
        // does not inherit it.
        std::optional<TestCurrentBox> current;
        if (row.fBox)
            current.emplace(row.bFlags);
        CQMToken tok(row.wNumber);
        // -99 leaves the token without a parameter, which must stay distinct from -1, a value that
        // is really passed.
        if (row.lParam != -99) {
            tok.SetParamCount(1);
            tok.SetParamInteger(0, row.lParam);
        }
        EXPECT_EQ(BoxTextCheckCommand(rec, tok), row.result);
    }
}

}  // namespace
