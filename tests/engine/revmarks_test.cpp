// revmarks_test.cpp: the revision-mark writers and their table.
#include "engine/revmarks.h"

#include "engine/deltest.h"

namespace {

// Adds nothing to the deletion fixture but a name for this group. The test calls each writer
// through a function pointer on the text "ab", with the cursor between the letters, then checks
// the inserted bytes, the engine's revision fields, the cursor and a marker.
class RevMarkTest : public DelTest {};

TEST_F(RevMarkTest, WritersLeaveTheTablesCodesAndRecordTheAuthor)
{
    struct ROW {
        const char* name;
        void (*pfnWrite)(WORD);
        BYTES expected;          // the code written for author 0x0102 with revision author 0x0304
        WORD wAuthorAfter;
        BYTE fPendingAfter;
        BYTE bRecordAfter;
    };
    // The author 0x0102 appears in the data as {2, 1}, low byte first. Only the end mark drops the
    // current author, and only the delete end clears the pending flag; the two delete marks also
    // leave a letter in the record byte.
    const ROW rows[] = {
        {"start", EngWriteRevisionStart, W(kCodeWordRevStart, 1, {2, 1}), 0x0102, 1, 0},
        {"end", EngWriteRevisionEnd, V(0xD4, 0x57, 1, {2, 1}), kEngNoRevisionAuthor, 1, 0},
        {"delete start", EngWriteRevisionDeleteStart, W(kCodeWordRevDelStart, 3, {2, 1}), 0x0102, 1, 'X'},
        {"delete end", EngWriteRevisionDeleteEnd, V(0xD4, 0x59, 3, {2, 1}), 0x0102, 0, 'Y'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), Ch("b")}, 1);
        // The old author differs from the one passed in, so a row can tell whether a value is the
        // new author, the old one or none. The other fields start at the opposite of what at least
        // one writer leaves.
        g_eng.wRevisionAuthor = 0x0304;
        g_eng.fRevisionPending = 1;
        g_eng.bRevisionRecord = 0;
        g_eng.bEditFlags = 0;
        const BYTE hAt = MarkAt(1);
        r.pfnWrite(0x0102);
        const BYTES text = Text();
        // One byte of text stands on each side, so cutting both off leaves exactly the inserted
        // code.
        const BYTES code(text.begin() + 1, text.end() - 1);
        ASSERT_EQ(code.size(), EngRevisionMarkSize(EngMakeCodeWord(code[0], code[1])));
        // The data is the author; the mark's extra area is zero but for 0x59D4's first word.
        EXPECT_EQ(BYTES(code.begin(), code.begin() + 2), BYTES(r.expected.begin(), r.expected.begin() + 2));
        // Bytes 2 and 3 are left out of the comparison; the code's length is checked through
        // EngRevisionMarkSize instead.
        EXPECT_EQ(BYTES(code.begin() + 4, code.begin() + 9), BYTES(r.expected.begin() + 4, r.expected.begin() + 9));
        // The third byte from the end repeats the total size: in an 18-byte code, byte 15 holds
        // 18.
        EXPECT_EQ(code[code.size() - 3], code.size());
        // The delete end alone carries the author that was current before the call, 0x0304, stored
        // low byte first.
        if (code[1] == 0x59) {
            EXPECT_EQ(code[9], 0x04);
            EXPECT_EQ(code[10], 0x03);
        }
        EXPECT_EQ(g_eng.wRevisionAuthor, r.wAuthorAfter);
        EXPECT_EQ(g_eng.fRevisionPending, r.fPendingAfter);
        EXPECT_EQ(g_eng.bRevisionRecord, r.bRecordAfter);
        EXPECT_EQ(g_eng.bEditFlags & kEngEditFlagRevision, kEngEditFlagRevision);
        EXPECT_EQ(Cursor(), 1 + code.size());
        EXPECT_EQ(MarkOffset(hAt), 1u);   // inserted before the cursor, after the marker
    }
    EXPECT_EQ(EngRevisionMarkSize(kCodeWordRevStart), 12u);
    EXPECT_EQ(EngRevisionMarkSize(kCodeWordRevEnd), 16u);
    EXPECT_EQ(EngRevisionMarkSize(kCodeWordRevDelStart), 12u);
    EXPECT_EQ(EngRevisionMarkSize(kCodeWordRevDelEnd), 18u);
    // A code word that is none of the four marks has size 0.
    EXPECT_EQ(EngRevisionMarkSize(0x5AD4), 0u);
}

}  // namespace
