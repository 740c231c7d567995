// notes_test.cpp: the note code: its packet, the note record and number, the web view's saved
// note-style byte, and the running note numbers that the numbering codes of notes set and step.
#include "format/handlers/handlertest.h"
#include "engine/tokenparam.h"
#include "format/fonts/envqueries.h"

#include "format/handlers/notes.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/breaks/tblstate.h"
#include "support/latenotices.h"
#include "engine/codes.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for note codes, whose text lives in packets of a prefix area and is named in the code by
// packet id. Each test gets an area of its own in place of the current one, with the once-only
// notice byte cleared. Three things are tested on top of this: the record and number a note gets,
// the running number read back from the text, and the conversion of footnotes to endnotes.
class Notes : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_bSavedOnce = g_eng.pfx.bOnceNotices;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_eng.pfx.bOnceNotices = 0;   // a document that has given no notice yet
    }
    void TearDown() override
    {
        // The tests change the view, the table position and the table row state in globals, so
        // these are returned to neutral values here.
        g_fmt.bViewFlags = 0;
        g_fmt.lTablePos = kFmtTablePosUnset;
        g_fmtTbl.headerByte = 0;
        g_fmtTbl.rowState = 0;
        // The engine must point at its former area again before this test's area is freed.
        g_eng.pfx.pArea = m_pSaved;
        g_eng.pfx.bOnceNotices = m_bSavedOnce;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    // Makes a packet of type 0x20 and returns its id, the value a note code carries. A later type
    // of 0 for that id means the packet has been released.
    WORD Packet() { return WORD(newPrefix(m_pArea, 0x20, 0, 4)); }
    // The vectors are taken by value because def holds bare pointers into them; they stay alive
    // until EngVarCodeMake has built the bytes. The id flag is set only when there are ids.
    // Subgroup 0x02 makes an endnote and 0x00 a footnote.
    static BYTES N(std::vector<WORD> ids, BYTES data, BYTE bSubgroup = 0x02)
    {
        VARCODEDEF def{0xD7, bSubgroup, BYTE(ids.empty() ? 0 : kVarFlagHasIds)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
    BYTE m_bSavedOnce = 0;
};

TEST_F(Notes, ANoteFillsTheRecordAndCountsItself)
{
    const WORD wText = Packet();
    const WORD wStyle = Packet();
    // The first byte is the note's flags, the next ten are its state, and 99 is one byte more than
    // the record takes.
    const BYTES data{0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99};
    const auto parts = {N({wText, wStyle}, data), N({wText}, data), Ch("x")};
    MakeAt(parts, 0);
    // The list is emptied so that the single call counted below is the one made by the handler.
    EngSeamCallsClear();
    EXPECT_EQ(FmtNoteCode(0, nullptr, nullptr), ActMove);
    const FMTNOTEREC& r = g_fmtStruct.noteRec;
    EXPECT_EQ(r.wPacket, wText);
    // The second id names the style packet. The handler frees it, so the record must not go on
    // naming it; the text packet stays.
    EXPECT_EQ(r.wPacket2, 0) << "the style packet was released";
    EXPECT_EQ(getPrefixType(m_pArea, wStyle), 0);
    EXPECT_EQ(r.bFlags, 0x05);
    EXPECT_EQ(r.abState[9], 10) << "ten state bytes, no more";
    EXPECT_EQ(r.wNumber, 1);
    EXPECT_EQ(EngSeamCalls().size(), 1u) << "the packet was registered";
    MakeAt(parts, 1);
    // The first argument is the replay flag. This note has no style packet, and its number follows
    // from the first note's 1.
    EXPECT_EQ(FmtNoteCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtStruct.noteRec.wNumber, 2) << "replayed notes count too";
    EXPECT_EQ(g_fmtStruct.bNoteFlags & 0x04, 0x04);
}

TEST_F(Notes, ANoteWithoutItsPacketIsDeletedAndTheWebViewKeepsItsStyle)
{
    // Without an id there is no text for the note, so the code itself is to be deleted.
    MakeAt({N({}, {1}), Ch("x")});
    EXPECT_EQ(FmtNoteCode(0, nullptr, nullptr), ActDelete);
    g_fmt.bViewFlags = 0x01;
    MakeAt({N({Packet()}, {0x07}), Ch("x")});
    EXPECT_EQ(FmtNoteCode(0, nullptr, nullptr), ActMove);
    const BYTES saved = Saved();
    // This is an ASSERT because saved[4] would read past the end of a shorter saved area.
    ASSERT_GE(saved.size(), 5u);
    EXPECT_EQ(saved[4], 0x07);
    EXPECT_EQ(g_fmt.bDisplayChange & 0x80, 0x80);
}

// The running note numbers at the cursor: what the next note-number query and the note
// commands read. Footnotes are 0x00D7, endnotes 0x02D7; the numbering codes of kind 7 number
// footnotes and those of kind 8 endnotes.
TEST_F(Notes, TheRunningNumberFollowsTheNumberingCodes)
{
    // All the notes built here share one packet, as only the codes in the text are counted, not
    // their contents.
    const WORD wText = Packet();
    auto note = [wText](BYTE bSub) {
        WORD ids[1] = {wText};
        VARCODEDEF def{0xD7, bSub, kVarFlagHasIds};
        def.pIds = ids;
        def.nIds = 1;
        return EngVarCodeMake(def);
    };
    const BYTES foot = note(0x00);
    const BYTES end = note(0x02);
    // Set value: count 1, first level 0, the value; a step: its level.
    auto set = [](BYTE bKind, WORD wValue) { return V(0xD8, bKind, 0, {1, 0, BYTE(wValue), BYTE(wValue >> 8)}); };
    // The data byte of a step is its level, and notes are numbered by level 0 alone.
    auto inc = [](BYTE bKind, BYTE bLevel = 0) { return V(0xDB, bKind, 0, {bLevel}); };
    auto dec = [](BYTE bKind) { return V(0xDC, bKind, 0, {0}); };
    struct ROW {
        const char* name;
        std::vector<BYTES> parts;   // the cursor stands at the end
        WORD wCode;
        DWORD want;
    };
    // Each note adds one before it takes its number, so a set code leaves the running number one
    // below its value: set 10 gives 9, the next note 10, the one after 11. A step moves the same
    // number: note 1, increment 2, note 3. With set 5 and one increment it goes 4, 5, and the next
    // note is 6.
    const std::vector<ROW> rows = {
        {"no notes before the cursor", {Ch("ab")}, 0x00D7, 0},
        {"footnotes count one each", {foot, Ch("a"), foot, Ch("b")}, 0x00D7, 2},
        {"endnotes are not footnotes", {foot, end, end, Ch("b")}, 0x00D7, 1},
        {"and the other way round", {foot, end, end, Ch("b")}, 0x02D7, 2},
        {"a set code makes the next footnote take its value", {foot, set(7, 10), foot}, 0x00D7, 10},
        {"notes after the set code go on from it", {set(7, 10), foot, foot, Ch("x")}, 0x00D7, 11},
        {"before any note after the set code", {foot, set(7, 10), Ch("x")}, 0x00D7, 9},
        {"only the nearest set code counts", {set(7, 3), foot, set(7, 40), foot}, 0x00D7, 40},
        {"an endnote set code leaves footnotes alone", {foot, set(8, 20), foot}, 0x00D7, 2},
        {"and sets the endnotes", {end, set(8, 20), end}, 0x02D7, 20},
        {"endnotes after an endnote step", {end, inc(8), end, Ch("y")}, 0x02D7, 3},
        {"an increment skips a number", {foot, inc(7), foot}, 0x00D7, 3},
        {"a decrement takes one back", {foot, foot, dec(7), foot}, 0x00D7, 2},
        {"steps after a set code", {set(7, 5), inc(7), foot}, 0x00D7, 6},
        {"a step of another level does not number notes", {foot, inc(7, 1), foot}, 0x00D7, 2},
        {"never below 0", {dec(7), dec(7), Ch("x")}, 0x00D7, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The parts are joined into one piece so that index 1 in MakeAt puts the cursor on the z,
        // right after everything in the row.
        BYTES all;
        for (const BYTES& b : r.parts)
            all.insert(all.end(), b.begin(), b.end());
        MakeAt({all, Ch("z")}, 1);
        // The query looks at text before the cursor, so the offset is noted to check that it is
        // left unchanged.
        const DWORD dwAt = EngTextCursorOffset();
        EXPECT_EQ(FmtRunningNoteNumber(r.wCode), r.want);
        EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the cursor comes back";
        // Query 0x4153 is about endnotes, so the footnote rows end here.
        if (r.wCode != 0x02D7)
            continue;
        // The endnote query a macro asks answers the same number.
        int n = 0;
        TOKENPARAM* p = FmtEnvQuery(0x4153, nullptr, 0, &n);
        // Stops the test before p[0] is read if the query answered with no value.
        ASSERT_EQ(n, 1);
        EXPECT_EQ(p[0].GetValue(), LONG(r.want));
        // The array belongs to the caller and must be given back, on each pass of the loop.
        EngParamArrayFree(p);
        EXPECT_EQ(EngTextCursorOffset(), dwAt);
    }
}

// ---- Footnotes that must become endnotes -----------------------------------------------------

// The variable-length code at offset i of the text.
VARCODEVIEW CodeAt(const BYTES& text, size_t i)
{
    // The view starts zeroed because a failed parse only records a test failure and still returns
    // it; the callers then read defined values.
    VARCODEVIEW v{};
    EXPECT_TRUE(EngVarCodeParse(text.data() + i, text.size() - i, &v));
    return v;
}

TEST_F(Notes, AFootnoteWithoutItsTextPacketIsDeletedWithWhatItHolds)
{
    // The place is one where a footnote with a text packet is converted, so the missing packet
    // alone explains the deletion.
    g_fmt.lTablePos = 0;
    g_fmtTbl.headerByte = kFmtTblHeaderRow;   // where a footnote would be converted
    const struct {
        const char* name;
        std::vector<WORD> ids;
    } rows[] = {{"no id list", {}}, {"first id 0", {0, Packet()}}};
    // Only the first id names the text. In the second row a valid packet follows a 0 and does not
    // save the note.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({N(r.ids, {}, 0x00), Ch("x")});
        const BYTES before = Text();
        EXPECT_EQ(FmtConvertNoteCode(0, nullptr, nullptr), ActDeleteNested);
        // The handler answers that the code and its contents are to go, but takes nothing out of
        // the text itself.
        EXPECT_EQ(Text(), before) << "nothing changed";
        EXPECT_TRUE(TakeLateNotices().empty());
    }
}

TEST_F(Notes, AFootnoteInATableHeaderRowBecomesAnEndnoteOfACopyOfItsText)
{
    // Each row meets just one of the conditions for converting. The first three stand in a table,
    // while the web view row stands outside one, so it shows that this view needs no table.
    const struct {
        const char* name;
        BYTE bHeader;
        BYTE bRowFlags;
        BYTE bView;
    } places[] = {
        {"a header row", kFmtTblHeaderRow, 0, 0},
        {"a row flagged as header", 0, 0x04, 0},
        {"a row that may span pages", 0, 0x08, 0},
        {"the web view", 0, 0, 0x01},
    };
    // The rows share one document: the notice byte is cleared in SetUp and not between rows.
    bool bFirst = true;
    for (const auto& r : places) {
        SCOPED_TRACE(r.name);
        g_fmt.lTablePos = r.bView != 0 ? kFmtTablePosUnset : 0;
        g_fmtTbl.headerByte = r.bHeader;
        g_fmtTbl.rowState = r.bRowFlags;
        g_fmt.bViewFlags = r.bView;
        const WORD wText = Packet();
        MakeAt({N({wText}, {}, 0x00), Ch("x")});
        EXPECT_EQ(FmtConvertNoteCode(0, nullptr, nullptr), ActInterpretNext);
        const BYTES t = Text();
        const VARCODEVIEW open = CodeAt(t, 0);
        EXPECT_EQ(open.bSubgroup, 0x02) << "the endnote code first";
        EXPECT_EQ(open.bFlags, 0x83);
        ASSERT_EQ(open.nIds, 1u);
        // The endnote needs a packet of its own, since the footnote's packet is released together
        // with its code. After the call the copy has type 0x20 and the old id has type 0.
        const WORD wCopy = WdsGetU16(open.pIds);
        EXPECT_NE(wCopy, 0);
        EXPECT_NE(wCopy, wText) << "a copy of the text";
        EXPECT_EQ(getPrefixType(m_pArea, wCopy), 0x20);
        EXPECT_EQ(getPrefixType(m_pArea, wText), 0) << "the footnote's own text went with its code";
        // The closing code follows the opening one directly, so it is found at the opening code's
        // total length.
        const VARCODEVIEW close = CodeAt(t, open.cbTotal);
        EXPECT_EQ(close.bSubgroup, 0x03);
        EXPECT_EQ(close.nIds, 0u);
        EXPECT_EQ(close.cbData, 0u);
        EXPECT_EQ(close.bFlags & 0x07, 0x01) << "marked as the pair's closing member";
        // The sum leaves room for the two endnote codes and the x only, which proves that no byte
        // of the footnote remains.
        EXPECT_EQ(t.size(), open.cbTotal + close.cbTotal + 1) << "the footnote is gone";
        EXPECT_EQ(t.back(), 'x');
        // The notice comes with the document's first converted note only.
        EXPECT_EQ(TakeLateNotices(), bFirst ? std::vector<DWORD>{0x5072} : std::vector<DWORD>{});
        bFirst = false;
    }
}

TEST_F(Notes, TheNoticeOfConvertedNotesComesOnceForEachDocument)
{
    g_fmt.lTablePos = 0;
    g_fmtTbl.headerByte = kFmtTblHeaderRow;
    // The rows build on each other and must run in this order: each one starts with the notice
    // byte as the row before left it.
    const struct {
        const char* name;
        bool bNewDocument;     // the family's prefix block is a new document's
        bool bNotice;
    } rows[] = {
        {"the document's first converted note", false, true},
        {"its second", false, false},
        // The prefix area is the allocator's to hand out again: a document made after one was
        // released may get the area where the released one's lay, and still has had no notice.
        {"a new document whose prefix area lies where the released one's lay", true, true},
        {"that document's second", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Only the byte is cleared, while m_pArea stays the same object. A notice remembered by
        // the address of the area would therefore be missing in the third row.
        if (r.bNewDocument)
            g_eng.pfx.bOnceNotices = 0;   // as a new document's prefix block is made
        MakeAt({N({Packet()}, {}, 0x00), Ch("x")});
        EXPECT_EQ(FmtConvertNoteCode(0, nullptr, nullptr), ActInterpretNext);
        EXPECT_EQ(TakeLateNotices(), r.bNotice ? std::vector<DWORD>{0x5072} : std::vector<DWORD>{});
    }
}

TEST_F(Notes, AFootnoteElsewhereTakesItsOrdinaryStep)
{
    const WORD wText = Packet();
    // Each row lacks one thing that conversion needs: a table around the note, a header row, or a
    // step that is not a replay.
    const struct {
        const char* name;
        LONG lTablePos;
        BYTE bHeader;
        int replay;
    } rows[] = {
        {"the running text", kFmtTablePosUnset, kFmtTblHeaderRow, 0},
        {"an ordinary table row", 0, 0, 0},
        {"a header row beyond the reformat range", 0, kFmtTblHeaderRow, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.lTablePos = r.lTablePos;
        g_fmtTbl.headerByte = r.bHeader;
        MakeAt({N({wText}, {}, 0x00), Ch("x")});
        // The handler's answer is ignored here; what counts is that the text is byte for byte the
        // same and no notice was given.
        const BYTES before = Text();
        (void)FmtConvertNoteCode(r.replay, nullptr, nullptr);
        EXPECT_EQ(Text(), before) << "the footnote stays";
        EXPECT_TRUE(TakeLateNotices().empty());
    }
}

} // namespace
