// boxcode_test.cpp: the box anchor codes: the anchor from the subgroup and back, table character
// boxes, boxes without room, stale shapes, the lists refused and the path outside the range.
#include "codes/styletree.h"
#include "boxes/linkedbox.h"
#include "../handlers/handlertest.h"

#include "boxes/seams.h"
#include "engine/redrawflags.h"
#include "engine/codes.h"
#include "engine/pfxcontext.h"
#include "format/interp/boxcode.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"
#include "sgml/seams.h"

#include <gtest/gtest.h>

namespace {

class BoxCode : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        Page()->topLimit = 1000;
        Page()->bottomLimit = 14000;
        g_fmt.vPos = 1000;
        g_fmt.lineRec.heightPage = 200;
        m_box = BOXRECORD{};
        m_box.lLeft = 1200;
        m_box.lRight = 2400;
        m_box.lTop = 2000;
        m_box.lBottom = 3000;
        g_boxSeams.pCodeBox = &m_box;
        g_eng.redraw.flags = DSPREDRAWFLAGS(0);
    }
    void TearDown() override
    {
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        HandlerTest::TearDown();
    }
    // A box code of the subgroup before a character, the cursor on the code.
    void MakeBox(BYTE bSubgroup, std::vector<WORD> ids = {})
    {
        VARCODEDEF def{0xDF, bSubgroup, BYTE(ids.empty() ? 0 : kVarFlagHasIds)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        MakeAt({EngVarCodeMake(def), Ch("a")});
    }
    static BYTE SubgroupInText() { return EngCodePeek() >> 8; }

    BOXRECORD m_box{};
};

TEST_F(BoxCode, TheSubgroupFollowsTheAnchorAndATableCharacterBoxIsWrittenAsACharacterBox)
{
    struct ROW { const char* name; BYTE bSubgroup; bool fTable, fFitsCell; BYTE bKind, bWritten; bool fRedraw, fReleased; };
    const ROW rows[] = {
        {"a page box", 0, false, true, 0, 0, false, false},
        {"a paragraph box", 1, false, true, 1, 1, false, false},
        {"a character box", 2, false, true, 2, 2, false, false},
        {"a paragraph box that fits its cell", 1, true, true, 1, 1, false, false},
        {"a paragraph box whose wrap does not fit a cell", 1, true, false, 6, 2, true, true},
        {"a character box whose wrap does not fit a cell", 2, true, false, 6, 2, false, true},
        {"a page box stays a page box in a table", 0, true, false, 0, 0, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.lTablePos = r.fTable ? 0 : kFmtTablePosUnset;
        g_fmt.iCellColumn = -1;   // no cell limits: a character box has room across
        m_box.bAttach = 0;
        m_box.fFitsCell = r.fFitsCell ? 1 : 0;
        m_box.alPlaceWords[0] = m_box.alPlaceWords[1] = 77;
        g_eng.redraw.flags = DSPREDRAWFLAGS(kRedrawReposition | 0x01);
        g_fmt.fmtMode = 0;
        EngSeamCallsClear();
        MakeBox(r.bSubgroup);
        EXPECT_EQ(FmtApplyBoxCode(0, nullptr, r.bSubgroup), 0);
        EXPECT_EQ(m_box.bAttach & kBoxAnchorBits, r.bKind);
        EXPECT_EQ(SubgroupInText(), r.bWritten);
        EXPECT_EQ(g_eng.redraw.flags, r.fRedraw ? DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole)
                                                : DSPREDRAWFLAGS(kRedrawReposition | 0x01));
        EXPECT_EQ(SeamValues("GfxReleaseCachedBitmap").size(), r.fReleased ? 1u : 0u);
        EXPECT_EQ(m_box.alPlaceWords[0], r.fReleased ? 0 : 77);
        EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, kFmtModeSeekEnd) << "the line is measured again";
    }
    g_fmt.lTablePos = kFmtTablePosUnset;
}

TEST_F(BoxCode, ABoxWithoutRoomIsDeferredOrStaysInATable)
{
    // A paragraph box 20000 high runs past the bottom of any page. With text on the line the page
    // is balanced first; here no line stands before the cursor's, so the balancing moves nothing.
    struct ROW { const char* name; WORD wText; bool fTable; int iWant; bool fDeferred; };
    const ROW rows[] = {
        {"no text on the line: deferred", 0, false, 5, true},
        {"text, and the page could not end here: deferred", 3, false, 5, true},
        {"in a table the box stays", 3, true, 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_box.lTop = 2000;
        m_box.lBottom = 22000;
        g_fmt.lineTextChars = r.wText;
        g_fmt.lTablePos = r.fTable ? 0 : kFmtTablePosUnset;
        g_fmt.fmtMode = 0;
        g_sgcSeams.fSgmlDocument = TRUE;
        EngSeamCallsClear();
        MakeBox(1);
        // A deferred box raises the pending mark; a placed one lowers it.
        g_boxEdit.boxPending = r.fDeferred ? 0 : 1;
        EXPECT_EQ(FmtApplyBoxCode(0, nullptr, 1), r.iWant);
        EXPECT_EQ(g_boxEdit.boxPending, r.fDeferred ? 1 : 0);
        // The element tree of an SGML document hears of the code, and that it went when deferred.
        const LONG lAt = LONG(Cursor());
        const std::vector<LONG> told = r.fDeferred ? std::vector<LONG>{lAt, LONG(0x80000000u | DWORD(lAt))}
                                                   : std::vector<LONG>{lAt};
        EXPECT_EQ(SeamValues("SgmTreeNoteBox"), told);
        EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, r.iWant == 0 ? kFmtModeSeekEnd : 0);
    }
    g_fmt.lTablePos = kFmtTablePosUnset;
    g_sgcSeams = SGCSEAMS{};
    g_boxEdit.boxPending = 0;
}

// A stale shape whose record has no drawing box behind it cannot be drawn again: it is placed
// as it stands, once, its code's packets unchanged, and is no longer stale. (A drawing box's own
// regeneration and the new packet it gives are tested with the drawing objects.)
TEST_F(BoxCode, AStaleShapeThatCannotBeDrawnAgainIsPlacedAsItStands)
{
    PFXAREA* pArea = newPrefixArea();
    PfxBindCacheReaders(pArea);
    const WORD wText = WORD(newPrefix(pArea, 0x12, 0, 4));
    const WORD wOld = WORD(newPrefix(pArea, 0x6F, 0, 4));
    m_box.bContentKind = kBoxContentShape;
    m_box.fShapeStale = 1;
    MakeBox(1, {wText, wOld});
    EXPECT_EQ(FmtApplyBoxCode(0, nullptr, 1), 0) << "no restart";
    EXPECT_EQ(m_box.fShapeStale, 0);
    const FMTHCODE c = Code();
    ASSERT_EQ(c.nIds, 2u);
    EXPECT_EQ(WdsGetU16(c.pIds), wText);
    EXPECT_EQ(WdsGetU16(c.pIds + 2), wOld);
    PfxBindCacheReaders(nullptr);
    freePrefixArea(pArea);
}

TEST_F(BoxCode, WithoutTheBoxListsNothingChanges)
{
    g_boxSeams.fListsRefused = TRUE;
    m_box.bAttach = kBoxAnchorChar;
    MakeBox(1);
    const BYTES before = Text();
    EXPECT_EQ(FmtApplyBoxCode(0, nullptr, 1), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(m_box.bAttach, kBoxAnchorChar) << "the box was not fetched: its anchor is not set";
    EXPECT_EQ(g_fmt.fmtMode, 0);
}

TEST_F(BoxCode, OutsideTheRangeACharacterBoxFollowsTheLinesWidth)
{
    g_fmt.lineWidth = 3000;
    MakeBox(2);
    EXPECT_EQ(FmtApplyBoxCode(1, nullptr, 2), 0);
    EXPECT_EQ(m_box.lLeft, 3000);
    EXPECT_EQ(m_box.lRight, 4200);
    EXPECT_EQ(m_box.lExtraWidth, 3000 - 2400);
    EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, kFmtModeSeekEnd);
    // A width short of the box's old right edge adds nothing; a paragraph box does not move.
    g_fmt.lineWidth = 3500;
    EXPECT_EQ(FmtApplyBoxCode(1, nullptr, 2), 0);
    EXPECT_EQ(m_box.lExtraWidth, 0);
    const BOXRECORD before = m_box;
    EXPECT_EQ(FmtApplyBoxCode(1, nullptr, 1), 0);
    EXPECT_EQ(m_box.lLeft, before.lLeft);
}

TEST_F(BoxCode, WhileStylesAreTrackedABoxsStyleBecomesCurrentOnBothPaths)
{
    g_styTree = STYTREESTATE{};
    g_styTree.bFlags = kStyTreeTracking;
    STYLETREE* pSaved = g_eng.pfx.pStyleTree;
    g_eng.pfx.pStyleTree = StyTreeCreate();
    const auto Current = [] { return g_styTree.pCurrent != nullptr ? g_styTree.pCurrent->wId : WORD(0); };
    m_box.wTextStyle = 0x0123;
    MakeBox(1);
    EXPECT_EQ(FmtApplyBoxCode(0, nullptr, 1), 0);
    EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot, nullptr) << "not tracked";
    g_fmt.bStyleTrack = 0x01;
    for (int replay : {0, 1}) {
        SCOPED_TRACE(replay);
        g_styTree.pCurrent = nullptr;
        MakeBox(1);
        EXPECT_EQ(FmtApplyBoxCode(replay, nullptr, 1), 0);
        EXPECT_EQ(Current(), 0x0123);
        ASSERT_NE(g_eng.pfx.pStyleTree->pRoot, nullptr);
        EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot->pNext, nullptr) << "the same node both times";
    }
    g_styTree.pCurrent = nullptr;
    m_box.wTextStyle = 0;
    EXPECT_EQ(FmtApplyBoxCode(0, nullptr, 1), 0);
    EXPECT_EQ(g_styTree.pCurrent, nullptr) << "a box without a style";
    g_fmt.bStyleTrack = 0;
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = pSaved;
    g_styTree = STYTREESTATE{};
}

}  // namespace

namespace {

// A linked box counts among the hypertext only while the pass is tracked, and only in the full
// pass that places it.
TEST_F(BoxCode, ALinkedBoxRaisesTheHypertextCounterWhileTracked)
{
    const struct {
        const char* name;
        WORD wTrack;
        BOOL fLink;
        int replay;
        BYTE bWant;
    } rows[] = {
        {"tracked, a link", 1, TRUE, 0, 1},
        {"tracked, no link", 1, FALSE, 0, 0},
        {"not tracked", 0, TRUE, 0, 0},
        {"outside the range: the short path", 1, TRUE, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wTrackWord = r.wTrack;
        PFXAREA* pSavedArea = g_eng.pfx.pArea;
        PFXAREA* pArea = newPrefixArea();
        g_eng.pfx.pArea = pArea;
        g_fmt.settings.bHyperCount1 = 0;
        MakeAt({LinkedBoxCode(pArea, 1, r.fLink != FALSE), Ch("a")});
        (void)FmtApplyBoxCode(r.replay, nullptr, 1);
        EXPECT_EQ(g_fmt.settings.bHyperCount1, r.bWant);
        g_eng.pfx.pArea = pSavedArea;
        freePrefixArea(pArea);
    }
    g_eng.doc.wTrackWord = 0;
}

}  // namespace
