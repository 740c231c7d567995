// comment_test.cpp: the comment code's line, its packets and its step back.
#include "format/handlers/handlertest.h"

#include "format/handlers/comment.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the comment code's forward handler and its step back over text built in memory, and checks
// the counters, line positions and packets they leave in the global format state. Each test makes
// its packets first, because the code bytes carry their ids, then places the code with MakeAt and
// calls FmtCommentCode. Tests of the reverse path call Back before FmtCommentBack and expect the
// earlier values again. The fixture puts its own prefix area in the engine's global for the length
// of a test, so the packets never land in the area that was there before.
class Comment : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        FMTSTATE& f = g_fmt;
        f.wLimitLeft = 1200;
        f.wLimitRight = 9000;
    }
    void TearDown() override
    {
        // The global goes back before the area is freed, so it never points at released memory.
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    // Every byte is 1, so the packet's content can't be mistaken for an empty one. The id is
    // narrowed to a WORD because the code holds its ids as words.
    WORD Packet(LONG cb)
    {
        const DWORD id = newPrefix(m_pArea, 0x20, 0, cb);
        std::vector<BYTE> bytes(size_t(cb), 1);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, bytes.data(), cb), cb);
        return WORD(id);
    }
    static BYTES CommentCode(std::vector<WORD> ids)
    {
        VARCODEDEF def{0xD4, 0x1D, ids.empty() ? BYTE(0) : kVarFlagHasIds};
        // Points into the by-value parameter, so def must not outlive this call; the returned
        // bytes are their own object.
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        return EngVarCodeMake(def);
    }
    static int Count(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(Comment, ACommentTakesALineAndRegistersItsPacket)
{
    FMTSTATE& f = g_fmt;
    const WORD wText = Packet(8);
    const WORD wStyle = Packet(8);
    MakeAt({CommentCode({wText, wStyle}), Ch("a")});
    EXPECT_EQ(FmtCommentCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.vCount, 4);
    EXPECT_EQ(f.layoutChangeCount, 1);
    EXPECT_EQ(Count("EngRegisterPacketUse"), 1);
    EXPECT_NE(getPrefixType(m_pArea, wStyle), 0x20) << "the style packet is deleted without style tracking";
    // Two bytes on, past the first id, is the slot that held wStyle.
    EXPECT_EQ(FmtGetWord(Code().pIds + 2), 0) << "and cleared in the code";
    EXPECT_EQ(getPrefixType(m_pArea, wText), 0x20);
    Back();
    EXPECT_EQ(FmtCommentBack(nullptr), 0);
    EXPECT_EQ(f.vCount, 0);
    EXPECT_EQ(f.layoutChangeCount, 0);
    // The seam log isn't cleared between the steps, so 2 is one call forward plus one back.
    EXPECT_EQ(Count("EngRegisterPacketUse"), 2) << "registered again";
}

TEST_F(Comment, CommentsShownAsLinesOnlyCountAChange)
{
    FMTSTATE& f = g_fmt;
    f.bCommentLines = 1;
    MakeAt({CommentCode({Packet(8)}), Ch("a")});
    EXPECT_EQ(FmtCommentCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.vCount, 0);
    EXPECT_EQ(f.layoutChangeCount, 1);
}

TEST_F(Comment, ACommentWithoutAReadablePacketIsDeleted)
{
    MakeAt({CommentCode({}), Ch("a")});
    EXPECT_EQ(FmtCommentCode(0, nullptr, nullptr), ActDelete) << "no packet";
    MakeAt({CommentCode({Packet(3)}), Ch("a")});
    EXPECT_EQ(FmtCommentCode(0, nullptr, nullptr), ActDelete) << "a packet shorter than its head";
}

// A comment inside a line takes the room of a line in draft view without closing the line it
// stands in: the line's record stays the current one and keeps the text before the code, and
// the step back gives the room back.
TEST_F(Comment, ACommentKeepsTheLineItStandsInOpen)
{
    FMTSTATE& f = g_fmt;
    LineOf270();
    f.lineRec.textStart = 7;
    f.lineRec.topPage = 2000;
    MakeAt({CommentCode({Packet(8)}), Ch("a")});
    // Read after MakeAt, so a later difference can come only from the handlers.
    const DWORD iBefore = List(kDspListLines)->iCurrent;
    EXPECT_EQ(FmtCommentCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(List(kDspListLines)->iCurrent, iBefore) << "no line record is closed at the code";
    EXPECT_EQ(f.lineRec.textStart, 7u);
    EXPECT_EQ(f.lineRec.topPage, 2000);
    EXPECT_EQ(f.vPos, 2000) << "page view shows the comment as an icon";
    EXPECT_EQ(f.vPos2, 800 + 270) << "draft view's lines after it stand lower by its height";
    Back();
    EXPECT_EQ(FmtCommentBack(nullptr), 0);
    EXPECT_EQ(f.vPos2, 800);
    EXPECT_EQ(List(kDspListLines)->iCurrent, iBefore);
    EXPECT_EQ(f.lineRec.textStart, 7u);
}

} // namespace
