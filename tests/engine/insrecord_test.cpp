// insrecord_test.cpp: the insertion record's builder and the superseded-code list.
#include "engine/steptest.h"
#include "engine/enginetest.h"

#include "engine/codeprops.h"
#include "engine/insrecord.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcontext.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/restate.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"


namespace {

// Checks the record that is built for a code about to be inserted, and the list of code words it
// supersedes. EngBuildInsertionRecord turns group, subgroup and data into a word and its adjusted
// counterpart, and takes markers from the cursor and selection held in g_eng; EngCodeBuildIdList
// then fills the record's list. The tests give the insertion markers back themselves and then free
// the record, and the count of markers in use shows what is left. Because g_eng outlives a test,
// the fixture clears the selection afterwards.
class InsRecord : public StepTest {
protected:
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        g_eng.doc.hSelAnchor = kEngMarkNone;
        StepTest::TearDown();
    }
    static std::vector<WORD> Ids(const CODEINSERT* p)
    {
        // Copies cIds words, the number in use, not cIdsCapacity, so spare room in the list never
        // enters a comparison.
        return std::vector<WORD>(p->pwIds, p->pwIds + p->cIds);
    }
};

TEST_F(InsRecord, BuildFillsWordKindPageAndMarkers)
{
    Make({Ch("abcd")}, 0);
    EngTextMoveForward(2);
    ScopedPageCounter pageCounter(5);
    struct ROW {
        const char* name;
        BYTE bGroup, bSubgroup;
        WORD wSize;
        BYTES data;
        // The group is the low byte and the subgroup the high byte: group 0xF2 with data 0x05
        // gives 0x05F2, and the subgroup 9 passed in is ignored. The flags follow from the pair:
        // kInsAdjusted where the two words differ, with kInsAdjustedLower where the adjusted one
        // is smaller, as 0x04DD is below 0x06DD.
        WORD wCode, wAdjusted;
        BYTE bFlags;
        WORD wPageValue;
    } rows[] = {
        {"attribute on: subgroup from the data, adjusted to off", 0xF2, 9, 0, {0x05}, 0x05F2, 0x05F3, kInsAdjusted, 0},
        {"attribute off sorts its adjusted word lower", 0xF3, 0, 0, {0x05}, 0x05F3, 0x05F2,
         kInsAdjusted | kInsAdjustedLower, 0},
        {"value pair keeps subgroup 0", 0xFB, 0, 0, {0x07, 0, 0, 0}, 0x00FB, 0x00FC, kInsAdjusted, 0},
        {"plain state code", 0xD4, 0x1A, 8 + 1, {0x00, 0x00}, 0x1AD4, 0x1AD4, 0, 0},
        {"opening pair of kind 2", 0xDD, 0x06, 8 + 2, {0x02, 0x00, 0x00}, 0x06DD, 0x04DD,
         kInsAdjusted | kInsAdjustedLower | kInsPaired, 0},
        {"page text: page level with its value", 0xD1, 0x15, 7 + 8, {0x80, 1, 9, 0, 0x56, 0x05, 3, 0}, 0x15D1,
         0x15D1, kInsPageLevel, 8},
        {"single-byte code looked up with subgroup 0", 0xCC, 7, 0, {}, 0x00CC, 0x00CC, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEINSERT* pRec = nullptr;
        const CODEPROPS* pProps = nullptr;
        // An empty row passes a real null pointer, because data() of an empty vector need not be
        // null.
        ASSERT_EQ(EngBuildInsertionRecord(row.bGroup, row.bSubgroup, row.wSize,
                                          row.data.empty() ? nullptr : row.data.data(), &pRec, &pProps), 0);
        ASSERT_NE(pRec, nullptr);
        EXPECT_EQ(pRec->wCode, row.wCode);
        EXPECT_EQ(pRec->wAdjusted, row.wAdjusted);
        EXPECT_EQ(pRec->bFlags, row.bFlags);
        EXPECT_EQ(pRec->wPageValue, row.wPageValue);
        // The descriptor belongs to the resolved subgroup, not the one passed in: 5 instead of 9
        // in the first row, 0 instead of 7 for 0xCC.
        EXPECT_EQ(pProps, EngCodeProps(row.bGroup, BYTE(row.wCode >> 8)));
        EXPECT_EQ(pRec->bPropsFlags, pProps->bFlags);
        EXPECT_EQ(pRec->bSavedMark, kInsNoMark);
        EXPECT_EQ(pRec->bInsertMark, pRec->bRangeEndMark) << "no selection: one marker";
        // The 2 is the comparison's answer for a marker at the cursor, not a text position; a
        // marker before the cursor answers 1.
        EXPECT_EQ(EngMarkCompare(pRec->bInsertMark), 2) << "at the cursor";
        // Both fields hold the same marker here, so it is given back once; with a selection there
        // are two to free.
        EngMarkFree(pRec->bInsertMark);
        EngFreeInsertionRecord(pRec);
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    }
}

TEST_F(InsRecord, ASelectionGivesItsEndsInDocumentOrder)
{
    Make({Ch("abcdef")}, 0);
    EngTextMoveForward(1);
    // The marker stands after one character and the cursor then goes three further, so the
    // selection covers "bcd" with the anchor as its earlier end.
    const BYTE hAnchor = EngMarkSave();
    EngTextMoveForward(3);
    g_eng.doc.hSelAnchor = hAnchor;
    g_eng.doc.wSelection = 1;
    CODEINSERT* pRec = nullptr;
    const BYTE data[] = {0x00};
    ASSERT_EQ(EngBuildInsertionRecord(0xF2, 0, 0, data, &pRec, nullptr), 0);
    EXPECT_NE(pRec->bInsertMark, pRec->bRangeEndMark);
    // If the record held the anchor itself, freeing the record's marker below would take the
    // selection's anchor away.
    EXPECT_NE(pRec->bInsertMark, hAnchor) << "the anchor itself stays the selection's";
    EXPECT_EQ(EngMarkCompare(pRec->bInsertMark), 1) << "the earlier end: the anchor's place";
    EXPECT_EQ(EngMarkCompare(pRec->bRangeEndMark), 2) << "the later end: the cursor";
    EngMarkFree(pRec->bInsertMark);
    EngMarkFree(pRec->bRangeEndMark);
    EngFreeInsertionRecord(pRec);
    // The one marker still in use is the anchor, which the record never owned.
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 1);
}

TEST_F(InsRecord, OutOfMemoryAnswersOneAndLeavesNothing)
{
    Make({Ch("ab")}, 1);
    const BYTE data[] = {0x00};
    // Starts as a non-null junk value, so the null found afterwards must have been written by the
    // builder on its failure path.
    CODEINSERT* pRec = reinterpret_cast<CODEINSERT*>(1);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngBuildInsertionRecord(0xF2, 0, 0, data, &pRec, nullptr), 1);
    EXPECT_EQ(pRec, nullptr);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    // No marker to be had: the record is given back too.
    PlatHeapFailReset();
    std::vector<BYTE> marks;
    // Handles below 64 are real markers; an answer of 64 or more means none is left. The loop
    // keeps each handle so that they can be given back at the end.
    for (BYTE h = EngMarkSave(); h < 64; h = EngMarkSave())
        marks.push_back(h);
    // The heap works again here, so the 1 can come only from the markers having run out.
    EXPECT_EQ(EngBuildInsertionRecord(0xF2, 0, 0, data, &pRec, nullptr), 1);
    EXPECT_EQ(pRec, nullptr);
    for (BYTE h : marks)
        EngMarkFree(h);
}

TEST_F(InsRecord, FreeGivesUpKeptPacketsAndTheSavedMarker)
{
    Make({Ch("ab")}, 1);
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    // EngFreeInsertionRecord gets only the record, so it must find the packets' area through
    // g_eng; the area is therefore installed before any id is kept.
    g_eng.pfx.pArea = pArea;
    const DWORD a = newPrefix(pArea, 'T', 0, 4);
    const DWORD b = newPrefix(pArea, 'T', 0, 4);
    ASSERT_EQ(incrementPrefixCount(pArea, a), 0);   // a has two uses, b one
    const BYTE data[] = {0x00};
    CODEINSERT* pRec = nullptr;
    ASSERT_EQ(EngBuildInsertionRecord(0xF2, 0, 0, data, &pRec, nullptr), 0);
    EngMarkFree(pRec->bInsertMark);
    // The record stands for one use of each kept packet. Freeing it takes a from two uses to one
    // and b from one to none, which removes b.
    pRec->wKeptIds[0] = WORD(a);
    pRec->wKeptIds[1] = WORD(b);
    pRec->bSavedMark = EngMarkSave();
    // One added word makes the record own a list, and the next line gives it a collected buffer,
    // so the free has both to release besides the packets and the saved marker.
    ASSERT_EQ(EngIdListAdd(pRec, 0x01F2), 0);
    pRec->collected.pb = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, 16));
    EngFreeInsertionRecord(pRec);
    EXPECT_EQ(getPrefixCount(pArea, a), 1);
    EXPECT_EQ(getPrefixSize(pArea, b), -1) << "its last use gone, the packet is removed";
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    // Cleared before the area is freed, so that g_eng is not left pointing at released memory.
    g_eng.pfx.pArea = nullptr;
    freePrefixArea(pArea);
}

TEST_F(InsRecord, SupersededLists)
{
    Make({Ch("ab")}, 1);
    struct ROW {
        const char* name;
        BYTE bGroup, bSubgroup;
        WORD wSize;
        BYTES data;
        // Order counts: the code's own word, its counterpart, then the rest of the family. For
        // attribute 2 off that is 0x02F3, 0x02F2, then both words of 0, 1, 3 and 4, without 2 a
        // second time.
        std::vector<WORD> ids;
    } rows[] = {
        {"attribute 5: its family by both words, each once", 0xF2, 0, 0, {0x05}, {0x05F2, 0x05F3, 0x06F2, 0x06F3}},
        {"attribute 2 off: the five sizes", 0xF3, 0, 0, {0x02},
         {0x02F3, 0x02F2, 0x00F2, 0x00F3, 0x01F2, 0x01F3, 0x03F2, 0x03F3, 0x04F2, 0x04F3}},
        {"attribute 9: no family", 0xF2, 0, 0, {0x09}, {0x09F2, 0x09F3}},
        {"a plain state code: its own word", 0xD4, 0x1A, 9, {0x00, 0x00}, {0x1AD4}},
        {"a pair code: its word and the adjusted one", 0xDD, 0x06, 10, {0x02, 0, 0}, {0x06DD, 0x04DD}},
        {"descriptor flag 0x01: empty", 0xDE, 0x00, 9, {0x00, 0x00}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEINSERT* pRec = nullptr;
        const CODEPROPS* pProps = nullptr;
        ASSERT_EQ(EngBuildInsertionRecord(row.bGroup, row.bSubgroup, row.wSize, row.data.data(), &pRec, &pProps), 0);
        EXPECT_EQ(EngCodeBuildIdList(pRec, pProps), 0);
        EXPECT_EQ(Ids(pRec), row.ids);
        EngMarkFree(pRec->bInsertMark);
        EngFreeInsertionRecord(pRec);
    }
}

TEST_F(InsRecord, IdListHoldsFiftyAndGrowsByFifty)
{
    Make({Ch("ab")}, 1);
    const BYTE data[] = {0x00};
    CODEINSERT* pRec = nullptr;
    ASSERT_EQ(EngBuildInsertionRecord(0xF2, 0, 0, data, &pRec, nullptr), 0);
    // Fills the first fifty places with distinct words, 0x1000 to 0x1031.
    for (WORD w = 0; w < 50; ++w)
        ASSERT_EQ(EngIdListAdd(pRec, WORD(0x1000 + w)), 0);
    EXPECT_EQ(pRec->cIdsCapacity, 50);
    // The list is full, so a word it already holds must be recognised without adding a place.
    EXPECT_EQ(EngIdListAdd(pRec, 0x1000), 0) << "held already";
    EXPECT_EQ(pRec->cIds, 50);
    PlatHeapFailAt(EngHeap(), 1);
    // A failed growth has to leave the old list usable, since the same word is added again once
    // the heap works.
    EXPECT_EQ(EngIdListAdd(pRec, 0x2000), 1) << "cannot grow";
    EXPECT_EQ(pRec->cIds, 50);
    PlatHeapFailReset();
    EXPECT_EQ(EngIdListAdd(pRec, 0x2000), 0);
    EXPECT_EQ(pRec->cIdsCapacity, 100);
    EXPECT_EQ(pRec->cIds, 51);
    // 0x1031 is the last of the first fifty words, so finding it shows that they survived the
    // growth.
    EXPECT_TRUE(EngIdListHas(pRec, 0x1031));
    EngMarkFree(pRec->bInsertMark);
    EngFreeInsertionRecord(pRec);
}

// A style packet holding codes in its first section; with a system number, named by its packed
// name.
BYTES StylePacket(const BYTES& codes, UINT uSystem = 0)
{
    return pfxbuild::StylePacket(0, 0, uSystem != 0 ? pfxbuild::Packed(uSystem) : u"", {codes, {}, {}, {}});
}

TEST_F(InsRecord, StyleCodesJoinWithTheirCounterparts)
{
    Make({Ch("ab")}, 1);
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    // The style lookups read packets through this binding, so it is undone at the end before the
    // area is freed.
    PfxBindCacheReaders(pArea);
    // Style 23's text: attribute 1 on, a state code twice (added once), a character, 0x5FD4.
    const BYTES style23 = StylePacket(Txt({F(0xF2, {0x01}), W(0x1AD4, 0, {1, 2}), Ch("x"), W(0x1AD4, 0, {3, 4})}), 23);
    const DWORD id23 = newPrefix(pArea, '0', 0, 0);
    ASSERT_EQ(writePrefixData(pArea, id23, 0, style23.data(), LONG(style23.size())), LONG(style23.size()));
    // Style 40 named by a 0xDD code's list; a damaged code ends its walk.
    BYTES damaged = StylePacket(Txt({F(0xF2, {0x03}), BYTES{0xD4, 0x1A, 0xFF, 0x7F}}), 12);
    const DWORD id40 = newPrefix(pArea, '0', 0, 0);
    ASSERT_EQ(writePrefixData(pArea, id40, 0, damaged.data(), LONG(damaged.size())), LONG(damaged.size()));
    // A packet whose text offset lies outside it adds nothing.
    BYTES outside = StylePacket(Txt({F(0xF2, {0x04})}));
    // Changing only this byte of a finished packet leaves the rest well formed, so the offset
    // alone is what keeps its codes out.
    outside[6] = 200;
    const DWORD id41 = newPrefix(pArea, '0', 0, 0);
    ASSERT_EQ(writePrefixData(pArea, id41, 0, outside.data(), LONG(outside.size())), LONG(outside.size()));

    struct ROW {
        const char* name;
        BYTE bGroup, bSubgroup;
        BYTES data;
        // Style codes add their word and counterpart but not the family: attribute 1 gives 0x01F2
        // and 0x01F3 only. Style 40 still adds attribute 3, which stands before the damaged code.
        // In the 0xDD rows the third byte is the packet id and the last the system number, used
        // when the id is 0; 12 leads to the same packet as id40, hence the same list.
        std::vector<WORD> ids;
    } rows[] = {
        {"0x34D4 adds system style 23", 0xD4, 0x34, {0x00, 0x00}, {0x34D4, 0x01F2, 0x01F3, 0x1AD4}},
        {"an opening 0xDD code adds its own style", 0xDD, 0x00, {0x80, 1, BYTE(id40), 0, 0, 0, 0},
         {0x00DD, 0x03F2, 0x03F3}},
        {"id 0: the system style named behind the list", 0xDD, 0x00, {0x80, 1, 0, 0, 0, 0, 12},
         {0x00DD, 0x03F2, 0x03F3}},
        {"system number 255: nothing", 0xDD, 0x00, {0x80, 1, 0, 0, 0, 0, 255}, {0x00DD}},
        {"a style whose text lies outside its packet", 0xDD, 0x00, {0x80, 1, BYTE(id41), 0, 0, 0, 0}, {0x00DD}},
        {"a closing 0xDD code: its descriptor looks for none", 0xDD, 0x01, {0x80, 1, BYTE(id40), 0, 0, 0, 0}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEINSERT* pRec = nullptr;
        const CODEPROPS* pProps = nullptr;
        // The size counts 7 bytes besides the data, so two data bytes give 9, as in the 0xD4 row
        // of SupersededLists.
        const WORD wSize = WORD(row.data.size() + 7);
        ASSERT_EQ(EngBuildInsertionRecord(row.bGroup, row.bSubgroup, wSize, row.data.data(), &pRec, &pProps), 0);
        EXPECT_EQ(EngCodeBuildIdList(pRec, pProps), 0);
        EXPECT_EQ(Ids(pRec), row.ids);
        EngMarkFree(pRec->bInsertMark);
        EngFreeInsertionRecord(pRec);
    }
    PfxBindCacheReaders(nullptr);
    freePrefixArea(pArea);
}

}  // namespace
