// undelete_test.cpp: deletions made by the engine's range deletion, kept in the deletion
// buffer's ring and put back at the insertion point by Undelete; the count query.
#include "edittest.h"

#include "commands/undelete.h"
#include "engine/rangedelete.h"
#include "engine/undostep.h"
#include "engine/undostream.h"
#include "format/fmtstate.h"
#include "engine/notices.h"

#include <string>
#include <vector>

namespace {

class UndeleteTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        EngUndoBufferFree();
    }
    // Deletes the characters [dwFrom, dwTo) of the current text with the Delete key as one
    // deletion group (the group before it closed, as a new command does); the cursor ends at
    // dwFrom.
    static void Delete(DWORD dwFrom, DWORD dwTo)
    {
        EngUndoStepClose();
        MoveTo(dwFrom);
        for (DWORD i = dwFrom; i < dwTo; ++i)
            ASSERT_NE(EngDeleteForward(), 0);
    }
    static int Run(std::initializer_list<LONG> params)
    {
        CQMToken tok(0x033E);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return Undelete(&tok);
    }
    static LONG DeletionCount()
    {
        int n = 0;
        TOKENPARAM* p = EdtEnvDeletionCount(0x414E, nullptr, 0, &n);
        EXPECT_EQ(n, 1);
        const LONG l = p != nullptr ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }
};

TEST_F(UndeleteTest, LastDeletionComesBackAndStaysKept)
{
    Make({Ch("abcdef")}, 0);
    MoveTo(1);
    Delete(1, 3);
    EXPECT_EQ(Text(), Ch("adef"));
    EXPECT_EQ(Run({1}), 0);
    EXPECT_EQ(Text(), Ch("abcdef"));
    EXPECT_EQ(Cursor(), 3u) << "the Delete key's bytes let the insertion point follow the text";
    EXPECT_EQ(DeletionCount(), 1);
    // The slot is read, not consumed: the same text comes back a second time.
    EXPECT_EQ(Run({1}), 0);
    EXPECT_EQ(Text(), Ch("abcbcdef"));
    EXPECT_TRUE(Notices().empty());
}

TEST_F(UndeleteTest, RingKeepsTheLastThreeAndWhichCountsBack)
{
    Make({Ch("abcdefgh")}, 0);
    EXPECT_EQ(DeletionCount(), 0);
    MoveTo(1);
    for (int i = 0; i < 4; ++i) {
        Delete(1, 2);   // b, then c, then d, then e
        EXPECT_EQ(DeletionCount(), std::min(i + 1, 3));
    }
    EXPECT_EQ(Text(), Ch("afgh"));
    EXPECT_EQ(Run({3}), 0);
    EXPECT_EQ(Text(), Ch("acfgh")) << "the oldest kept is the second deletion; the first is gone";
    MoveTo(0);
    EXPECT_EQ(Run({1}), 0);
    EXPECT_EQ(Text(), Ch("eacfgh"));
}

TEST_F(UndeleteTest, WhichOutsideOneToThreeIsRefusedWithNotice21)
{
    const struct ROW {
        const char* pszName;
        std::initializer_list<LONG> params;
    } rows[] = {{"0", {0}}, {"4", {4}}, {"-1", {-1}}, {"none", {}}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("abcd")}, 0);
        MoveTo(1);
        Delete(1, 2);
        EXPECT_EQ(Run(row.params), 0);
        EXPECT_EQ(Text(), Ch("acd"));
        EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeBadUndelete});
        EngUndoBufferFree();
    }
}

TEST_F(UndeleteTest, NothingKeptAnswersOneAndChangesNothing)
{
    Make({Ch("abcd")}, 2);
    EXPECT_EQ(Run({1}), 1);
    EXPECT_EQ(Text(), Ch("abcd"));
    EXPECT_TRUE(Notices().empty());
}

TEST_F(UndeleteTest, DeletedAttributesComeBackAroundTheTextOnly)
{
    // "bc" is deleted while attribute bit 1 is on and restored where it is off: the restored
    // text is bracketed on and off, and "d" after it keeps its own attributes.
    Make({Ch("abcd")}, 0);
    MoveTo(1);
    g_fmt.wAttrMask = 0x0002;
    Delete(1, 3);
    EXPECT_EQ(Text(), Ch("ad"));
    MoveTo(2);
    g_fmt.wAttrMask = 0x0000;
    EXPECT_EQ(Run({1}), 0);
    EXPECT_EQ(Text(), Txt({Ch("ad"), F(0xF2, {1}), Ch("bc"), F(0xF3, {1})}));
}

TEST_F(UndeleteTest, LongDeletionReadBackFromTheSlotFile)
{
    std::string s;
    for (int i = 0; i < 300; ++i)
        s.push_back(char('a' + i % 26));
    Make({Ch(s)}, 0);
    MoveTo(5);
    Delete(5, 295);
    const DELSLOT& slot = g_eng.undo.aSlots[g_eng.undo.iRing];
    ASSERT_NE(slot.pFile, nullptr) << "the deletion spans more than one page";
    EXPECT_GT(slot.cPages, 1);
    EXPECT_EQ(Run({1}), 0);
    EXPECT_EQ(Text(), Ch(s));
}

}  // namespace
