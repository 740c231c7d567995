// contentlink_test.cpp: a page entry of a box linked to the box's working record: made from the
// box of its number (fill, content, wrap, layer), the entry's content reference set, refreshed in
// place later with its cached rendering dropped only when the box changed or has a new size,
// nothing for a number without a box, and the record freed with the entry.
#include "engine/enginetest.h"

#include "boxes/draw/boxwork.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/styles/fillstyle.h"
#include "display/lines/dspbox.h"

#include <gtest/gtest.h>

namespace {

class ContentLink : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_pBox = BoxInstNew();
        (void)BoxListNode(0, 2, BOXPOS{kBoxPosDetached, 0}, m_pBox);
        m_entry.width = 3000;
        m_entry.height = 2000;
        m_entry.contentRef = -1;
    }
    void TearDown() override
    {
        BoxUnlinkContent(&m_entry);
        BoxListsFree();
        EngineTest::TearDown();
    }
    BOXINST* m_pBox = nullptr;
    DSPBOX m_entry{};
};

TEST_F(ContentLink, TheEntryGetsAWorkingRecordMadeFromItsBox)
{
    BOXATTRS& a = m_pBox->working;
    FILLSTYLE* pFill = BoxNewFillStyle();
    ASSERT_NE(pFill, nullptr);
    BoxFillStyleDefaults(pFill, ENGCOUNTEDTEXT{-3, nullptr});
    BoxApplyPredefinedFill(pFill, -3);
    a.fill.edit.pStyle = pFill;
    a.content.bType = kBoxCtImage;
    a.content.bOption = 0x05;            // right, bottom
    a.wrap.bWrap = kBoxWrapNone;
    a.position.bPageFlags = 0x01;        // the upper layer
    BoxLinkContent(&m_entry, 2);
    BOXWORKREC* pWork = BoxWorkRecord(&m_entry);
    ASSERT_NE(pWork, nullptr);
    EXPECT_EQ(m_entry.contentRef, 2) << "the number a hit answers";
    EXPECT_EQ(pWork->border.pData, nullptr) << "no border style";
    ASSERT_NE(pWork->border.pFill, nullptr);
    EXPECT_NE(pWork->border.pFill, pFill) << "a copy of the box's fill";
    EXPECT_EQ(pWork->content.bType, kBoxCtImage);
    EXPECT_EQ(pWork->content.bPlacement, 0x33) << "right, bottom";
    EXPECT_EQ(pWork->content.alScale[0], 0x10000);
    EXPECT_EQ(pWork->bWrap, kBoxWrapNone);
    EXPECT_EQ(pWork->bLayer, kBoxWorkUpperLayer);
    EXPECT_EQ(pWork->bKeep, 1);
    EXPECT_EQ(pWork->wScope, kBoxScopeBorder | kBoxScopeCaption);
    EXPECT_EQ(pWork->nCacheHandle, kBoxNoCacheHandle) << "drawn straight onto the page";
    EXPECT_EQ(a.wDisplay & kBoxDisplayValid, kBoxDisplayValid) << "the box is shown as it is";
}

TEST_F(ContentLink, ARefreshKeepsTheRecordAndDropsTheRenderingOnlyWhenTheBoxChanged)
{
    BoxLinkContent(&m_entry, 2);
    BOXWORKREC* pWork = BoxWorkRecord(&m_entry);
    ASSERT_NE(pWork, nullptr);
    struct ROW { const char* name; bool fChanged; WORD wHeight; bool fDropped; };
    const ROW rows[] = {
        {"the same box at its size", false, 2000, false},
        {"the box changed", true, 2000, true},
        {"a new size", false, 2400, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The rendering as the last drawing left it, at the rectangle it was drawn at.
        pWork->cache.flags = kDbcValid;
        pWork->border.rc.cx = m_entry.width;
        pWork->border.rc.cy = m_entry.height;
        if (r.fChanged)
            m_pBox->working.wDisplay &= WORD(~kBoxDisplayValid);
        m_entry.height = r.wHeight;
        m_entry.contentRef = -1;
        BoxLinkContent(&m_entry, 2);
        EXPECT_EQ(BoxWorkRecord(&m_entry), pWork);
        EXPECT_EQ(m_entry.contentRef, 2);
        EXPECT_EQ((pWork->cache.flags & kDbcValid) == 0, r.fDropped);
    }
}

TEST_F(ContentLink, ANumberWithoutABoxStaysUnlinkedAndUnlinkingFreesTheRecord)
{
    BoxLinkContent(&m_entry, 3);
    EXPECT_EQ(BoxWorkRecord(&m_entry), nullptr);
    EXPECT_EQ(m_entry.contentRef, -1);
    BoxLinkContent(&m_entry, 0x10002);   // past the numbers a box can have
    EXPECT_EQ(BoxWorkRecord(&m_entry), nullptr);
    BoxLinkContent(&m_entry, 2);
    ASSERT_NE(BoxWorkRecord(&m_entry), nullptr);
    BoxUnlinkContent(&m_entry);
    EXPECT_EQ(BoxWorkRecord(&m_entry), nullptr);
    EXPECT_EQ(m_entry.contentRef, -1);
    BoxUnlinkContent(&m_entry);   // nothing linked: nothing to free
}

}  // namespace

namespace {

// Whether the box list holds an entry's number: a listed node (taken up or not) answers TRUE,
// an unlisted number and one past the numbers a node can have FALSE.
TEST_F(ContentLink, TheBoxListHoldsTheNumbersOfItsNodes)
{
    (void)BoxListNode(0, 5, BOXPOS{kBoxPosDetached, 0}, nullptr);   // a node with no box taken up
    struct ROW {
        const char* name;
        DWORD iBox;
        BOOL fHeld;
    };
    const ROW rows[] = {
        {"a node with its box", 2, TRUE},
        {"a node without a box taken up", 5, TRUE},
        {"a number no node has", 3, FALSE},
        {"a number past the nodes' range", 0x10002, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BoxInTable(&m_entry, row.iBox), row.fHeld);
    }
}

}  // namespace
